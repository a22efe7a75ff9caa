#include "VXLlib/NgrD3DSetZMax.h"

// Start-up sets 65000; the same scale holds before it does.
double _dev_maximum_z = 0.99609 / 65000.0;
double _rev_maximum_z = 65000.0 / 0.99609;

void NgrD3DSetZMax(float zmax) {
    _dev_maximum_z = 0.99609 / static_cast<double>(zmax);
    _rev_maximum_z = 1.0 / _dev_maximum_z;
}
