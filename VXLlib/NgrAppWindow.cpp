#include "VXLlib/NgrAppWindow.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/Ngru2Dfunction.h"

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
    const bool virtualSpace = _2DForceMode != 0;
    if (width != nullptr) *width = virtualSpace ? _2DForceSize[0] : _ngr_ScreenSize[0];
    if (height != nullptr) *height = virtualSpace ? _2DForceSize[1] : _ngr_ScreenSize[1];
}

void NgrD3DSwapBuffers(int wait) {
    (void)wait;
    if (_ngr_d3dDevice != nullptr) _ngr_d3dDevice->present();
}

void Init3DRenderStates() {
    NgrD3DSetRenderState_Buff(plat::RS_ZENABLE, 1);
    NgrD3DSetRenderState_Buff(plat::RS_ZWRITEENABLE, 1);
    NgrD3DSetRenderState_Buff(plat::RS_ZFUNC, plat::CMP_LESSEQUAL);
    NgrD3DSetRenderState_Buff(plat::RS_CULLMODE, plat::CULL_NONE);
    NgrD3DSetRenderState_Buff(plat::RS_WRAPU, 0);
    NgrD3DSetRenderState_Buff(plat::RS_WRAPV, 0);
    NgrD3DSetRenderState_Buff(plat::RS_TEXTUREPERSPECTIVE, 1);
    NgrD3DSetRenderState_Buff(plat::RS_TEXTUREMAG, plat::FILTER_LINEAR);
    NgrD3DSetRenderState_Buff(plat::RS_ALPHATESTENABLE, 1);
    NgrD3DSetRenderState_Buff(plat::RS_ALPHABLENDENABLE, 1);
    NgrSetAlphaBlendFunction(0);
    NgrAlphaBlendingMode(0);
}
