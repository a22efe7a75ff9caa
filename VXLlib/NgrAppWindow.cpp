#include "VXLlib/NgrAppWindow.h"

plat::Device3D* _ngr_d3dDevice = nullptr;
int32_t _ngr_ScreenSize[2] = {640, 480};

void NgrSetD3DDevice(plat::Device3D* device) {
    _ngr_d3dDevice = device;
    if (device != nullptr) {
        _ngr_ScreenSize[0] = device->width();
        _ngr_ScreenSize[1] = device->height();
    }
}

void NgrGetWindowSize(int* width, int* height) {
    if (width != nullptr) *width = _ngr_ScreenSize[0];
    if (height != nullptr) *height = _ngr_ScreenSize[1];
}

void NgrD3DSwapBuffers(int wait) {
    (void)wait;
    if (_ngr_d3dDevice != nullptr) _ngr_d3dDevice->present();
}
