// Fog settings and fog tables, kept for callers; they never reach the device.
#pragma once

#include <cstdint>

enum : int { NGR_FOG_TABLE_SIZE = 64 };

extern uint32_t fog_color;  // ARGB, alpha 255
extern int32_t fog_mode;    // 0, never changed

void NgrSetFogColor(int red, int green, int blue);
uint32_t NgrGetFogColor();
int NgrSetFogMode(int mode);  // the argument is ignored; returns fog_mode
int NgrGetFogMode();
// A 64-entry table (0 no fog .. 255 full fog); entry i stands for the eye distance
// znear x 2^(i / 4). Fog reaches 255 at far, rising with (distance ratio)^power;
// the second form starts from near. Free with NgrFreeFogTable.
uint8_t* NgrCreateFogTable(float far, float power);
uint8_t* NgrCreateFogTable2(float near, float far, float power);
void NgrFreeFogTable(uint8_t* table);
void NgrSetFogTable(const uint8_t* table);
