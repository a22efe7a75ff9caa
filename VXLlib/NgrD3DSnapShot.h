// Screenshots: the presented game frame as a 24-bit bottom-up bitmap file.
#pragma once

#include <cstdint>

#include "platform/device.h"

// Writes the device's presented frame (its front buffer, width() x height()) to
// the host file `fileName`; 1, or 0 when there is no frame or the file cannot be
// written.
int NgrD3DSnapShot(plat::Device3D* device, const char* fileName);

// Writes width x height RGB565 pixels, bottom row first, as a 24-bit bitmap: a
// 14-byte file header, a 40-byte info header, then blue, green, red per pixel,
// each row filled up to a multiple of 4 bytes. 1, or 0.
int NgrWriteFbImage(const char* fileName, int width, int height, const uint16_t* pixels);
