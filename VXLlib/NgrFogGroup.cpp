#include "VXLlib/NgrFogGroup.h"

#include <cmath>

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrPrjGroup.h"

uint32_t fog_color = 0xFF000000u;
int32_t fog_mode = 0;

void NgrSetFogColor(int red, int green, int blue) {
    fog_color = 0xFF000000u | (static_cast<uint32_t>(red & 0xFF) << 16) |
                (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
}

uint32_t NgrGetFogColor() {
    return fog_color;
}

int NgrSetFogMode(int mode) {
    (void)mode;
    return fog_mode;
}

int NgrGetFogMode() {
    return fog_mode;
}

namespace {

// The integer part of e + 0.999999, kept within 0..64 (far at or below znear,
// or a distance beyond the table, gives a table without a rising part).
int tableEnd(double e) {
    if (!(e > 0.0)) return 0;
    if (e >= static_cast<double>(NGR_FOG_TABLE_SIZE)) return NGR_FOG_TABLE_SIZE;
    return static_cast<int>(e + 0.999999);
}

uint8_t fogLevel(double t, double power) {
    const double v = 255.0 * std::pow(t, power) + 0.5;
    if (!(v >= 0.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<uint8_t>(v);
}

// Entries below `from` are 0, entries from `from` to n - 1 rise from s to e, and
// entries from n on are 255 (written last, so they win when n lies below `from`).
uint8_t* buildTable(double s, double e, int from, double power) {
    uint8_t* table = static_cast<uint8_t*>(NgruCmalloc(NGR_FOG_TABLE_SIZE));
    const int n = tableEnd(e);
    for (int i = 0; i < from; ++i) table[i] = 0;
    for (int i = from; i < n; ++i) table[i] = fogLevel((i - s) / (e - s), power);
    for (int i = n; i < NGR_FOG_TABLE_SIZE; ++i) table[i] = 255;
    return table;
}

double quarterOctaves(float distance) {
    return 4.0 * std::log2(static_cast<double>(distance) / static_cast<double>(_znear));
}

}  // namespace

uint8_t* NgrCreateFogTable(float far, float power) {
    return buildTable(0.0, quarterOctaves(far), 1, power);
}

uint8_t* NgrCreateFogTable2(float near, float far, float power) {
    const double s = near > _znear ? quarterOctaves(near) : 0.0;
    const int from = tableEnd(s);
    return buildTable(s, quarterOctaves(far), from, power);
}

void NgrFreeFogTable(uint8_t* table) {
    NgruCfree(table);
}

void NgrSetFogTable(const uint8_t* table) {
    (void)table;
}
