/*
 * Drives the ASCII font through its globals: printing sets size and place itself, while the colour
 * is set separately beforehand.
 */
#include "tools/viewerText.h"

#include "runtime/Ascii.h"

int viewerGlyphH() {
    // A zero divisor falls back to a square cell.
    return maskSizeRate[1] ? ascNormalSize * maskSizeRate[0] / maskSizeRate[1] : ascNormalSize;
}

void viewerColour(uint8_t r, uint8_t g, uint8_t b) {
    for (auto& c : ascColor) {
        c[0] = r;
        c[1] = g;
        c[2] = b;
        c[3] = 255;
    }
}

void viewerAt(int line, int column) {
    ascDispSize[0] = ascNormalSize;
    ascDispSize[1] = viewerGlyphH();
    ascPosition[0] = float(column * ascNormalSize);
    // Height is measured from the bottom, so later lines get smaller values.
    ascPosition[1] = float(windowSizeY - line * viewerGlyphH());
}

void viewerPrint(int line, int column, const char* text) {
    viewerAt(line, column);
    pstr(text);
}
