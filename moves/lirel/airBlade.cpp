// The blade ribbons (airBlade.h).
#include "moves/lirel/airBlade.h"

#include <cstring>

#include "effect/Effect.h"
#include "effect/Poly.h"
#include "game/state/world.h"

const float noSpeed[3] = {0.0f, 0.0f, 0.0f};

void airBladeInit(const float* head, const float* tail, int n, float* headHistory, float* tailHistory) {
    for (int i = 0; i < n; ++i) {
        std::memcpy(headHistory + 3 * i, head, 3 * sizeof(float));
        std::memcpy(tailHistory + 3 * i, tail, 3 * sizeof(float));
    }
}

void airBladeSet(const float* head, const float* tail, int n, int m, int hidden, uint8_t* colours, float* headHistory,
                 float* tailHistory, int shift1, int shift2, const float* drift, int flags, int) {
    if (n < 2) return;
    if (!timeStop && !(timeSlow & 1)) {
        for (int i = 0; i + 1 < n; ++i)
            for (int k = 0; k < 3; ++k) {
                headHistory[3 * i + k] = headHistory[3 * (i + 1) + k] + drift[k];
                tailHistory[3 * i + k] = tailHistory[3 * (i + 1) + k] + drift[k];
            }
        std::memcpy(headHistory + 3 * (n - 1), head, 3 * sizeof(float));
        std::memcpy(tailHistory + 3 * (n - 1), tail, 3 * sizeof(float));
    }
    const int last = (flags & AIR_BLADE_NEWEST) ? n - 1 : n - 2;
    const int step = m > 0 ? 255 / m : 255;
    for (int k = 0; k < last; ++k) {
        if (k < hidden) continue;  // older than the hidden count: transparent
        int older = k * step, newer = (k + 1) * step;
        if (older > 255) older = 255;
        if (newer > 255) newer = 255;
        if (k == hidden) older = 0;
        colours[0 * 4 + 3] = uint8_t(newer >> shift1);
        colours[1 * 4 + 3] = uint8_t(newer >> shift2);
        colours[2 * 4 + 3] = uint8_t(older >> shift2);
        colours[3 * 4 + 3] = uint8_t(older >> shift1);
        POLY_WORK* p = SetPolyGT4(nullptr, nullptr, -1, 256);
        if (!p) return;
        float q[12];
        std::memcpy(q + 0, headHistory + 3 * (k + 1), 3 * sizeof(float));
        std::memcpy(q + 3, tailHistory + 3 * (k + 1), 3 * sizeof(float));
        std::memcpy(q + 6, tailHistory + 3 * k, 3 * sizeof(float));
        std::memcpy(q + 9, headHistory + 3 * k, 3 * sizeof(float));
        p->bias = 0.0f;
        p->flags = POLY_ONE_FRAME;
        for (int c = 0; c < 4; ++c) {
            std::memcpy(p->vertex[c], q + 3 * c, 3 * sizeof(float));
            std::memcpy(p->color[c], colours + 4 * c, 4);
        }
        static const float kZero[3] = {0.0f, 0.0f, 0.0f}, kOne[3] = {1.0f, 1.0f, 1.0f};
        setPolyMatrix(p, nullptr, kZero, kZero, kOne);
        decideSortPos(p, kZero, q);
    }
}
