// Volume control: nothing to do.
#include "runtime/volctrl.h"

void VOLSet() {}
