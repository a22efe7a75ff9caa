// The library's window and device: the 3D device the command buffer replays into,
// the display size, and frame presentation.
#pragma once

#include <cstdint>

#include "platform/device.h"

// The device every replay talks to; null until the window set-up (or a test) sets it.
extern plat::Device3D* _ngr_d3dDevice;
// The display size actually set: width, height (640 x 480 until a device is set).
extern int32_t _ngr_ScreenSize[2];

// Makes `device` the library's device and takes the display size from it.
void NgrSetD3DDevice(plat::Device3D* device);

// The 2D virtual size while the 2D virtual space is on, otherwise the display size.
void NgrGetWindowSize(int* width, int* height);

// Presents the frame drawn so far. Reached through the swap record of the command
// buffer; wait asks the presentation to wait until it can be done.
void NgrD3DSwapBuffers(int wait);

// Records the render states the device starts with: depth test and writes on,
// depth function less-or-equal, no culling, no wrapping, perspective-correct
// texturing, linear magnification, alpha test and blending enabled; then the
// inverse-source-alpha blend function and blending off.
void Init3DRenderStates();
