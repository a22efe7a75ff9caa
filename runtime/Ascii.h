// Sprite-font text: one shared text state (cursor, glyph size, corner colours,
// depth, layout) that every caller sets before printing; printing advances the
// cursor. Also the episode caption and the fatal data-error screen.
#pragma once

#include <cstdint>

extern float ascPosition[2];      // cursor (x, y) in 2D units; y is the glyphs' bottom edge
extern int ascDispSize[2];        // glyph cell on screen (width, height)
extern uint8_t ascColor[4][4];    // corner colours, RGBA, in the glyph rectangle's corner order
extern int ascPriority;           // depth of the glyphs
extern uint8_t ascKind;           // 0 sprite font, 1 second layout, 2 third layout

extern int ascNormalSize;         // normal glyph width (9)
extern float maskSizeRate;        // height = width x 8 / 9
extern float asciiSizeRate;       // the ratio callers use for larger text (15 / 9)
extern int ascSceneID;            // the font scene
extern int ascTexID;              // the second-layout texture
extern int overseaFile;           // 1 when the second texture file was chosen

void initAscii();

void pstr(const char* text);
void pstrC(const char* text);
void pstrR(const char* text);
void pstrOrder(const char* text, int n);
void pstrCOrder(const char* text, int n);

void pdecU(unsigned value);
void pdec(int value);
void pdec8(int value);
void pdec16(int value);
void pdecF(float value);
void phex4(unsigned value);
void phex8(unsigned value);
void phex16(unsigned value);
void phex32(unsigned value);
void pbin8(unsigned value);

void pstr2(const char* text);
void pstr2C(const char* text);
void pstr2R(const char* text);
void pstr2Order(const char* text, int n);
void pstr2COrder(const char* text, int n);
void pdec2(int value);

void pstr3(const char* text);
void pstr3C(const char* text);
void pstr3R(const char* text);
void pstr3Order(const char* text, int n);
void pstr3COrder(const char* text, int n);
void pdec3(int value);

void LOCATE3D(float x, float y, float z);
void drawCursor(int height);
[[noreturn]] void readErrorReport(const char* fileName);
void debugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void drawEpisode();
