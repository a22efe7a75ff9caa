// What the fighter core measures of the records (plsense.h).
#include "player/plsense.h"

#include "player/moveRows.h"
#include "state/records.h"

int64_t senseTrunc(double v) {
    // NaN is the one value unequal to itself. It passes both range tests below, so without this
    // line it would reach the integer cast, whose result is undefined for it.
    if (!(v == v)) return 0;
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483648LL;
    return int64_t(v);
}

int32_t senseClampS32(int64_t v) { return v > SENSE_NONE ? SENSE_NONE : int32_t(v); }

int64_t senseDist2(float ax, float ay, float bx, float by) {
    const int64_t dx = senseTrunc(double(bx) - ax), dy = senseTrunc(double(by) - ay);
    return dx * dx + dy * dy;
}

int32_t getDist2(const float a[2], const float b[2]) { return senseClampS32(senseDist2(a[0], a[1], b[0], b[1])); }

int32_t calcCrossPos(const float a[2], const float b[2], float vx, float vy) {
    // Dividing |v|^2 by 256 first gives the result its 256 scale. With a = (0,0), b = (100,0) and
    // v = (32,0), n is 1024 / 256 = 4, dot is 3200 and the result 800, which is 256 x 3.125.
    const int64_t n = senseTrunc(double(vx) * vx + double(vy) * vy) / 256;
    if (n == 0) return SENSE_NONE;
    const int64_t dot = senseTrunc(double(b[0] - a[0]) * vx + double(b[1] - a[1]) * vy);
    return int32_t(dot / n);
}

FA_DATA* checkFa(const PL_DATA* p, int16_t frames, int16_t range) {
    const PL_DATA* e = p ? p->opponent : nullptr;
    if (!e || !e->slots) return nullptr;
    FA_DATA* best = nullptr;
    int64_t bestD = SENSE_NONE;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        FA_DATA& fa = e->slots[i];
        if (fa.status == 0 || fa.threat != 1) continue;
        const float x = fa.posX + float(frames) * fa.velX;
        const float y = fa.posY + float(frames) * fa.velY;
        const int64_t d = senseDist2(p->posX, p->posY, x, y);
        if (d < bestD) best = &fa, bestD = d;
    }
    // The limit is inclusive: a range of 100 accepts a squared distance of 10000 and rejects
    // 10001.
    return best && int64_t(range) * range >= bestD ? best : nullptr;
}

namespace {

FA_DATA* nearestSenseSlot(const PL_DATA* p, FA_DATA* slots, int row, bool skipFairy, int32_t* outDist2) {
    FA_DATA* best = nullptr;
    int64_t bestD = SENSE_NONE;
    if (p && slots) {
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            FA_DATA& fa = slots[i];
            if (fa.status == 0) continue;
            if (row >= 0 && fa.move != row) continue;
            if (skipFairy && fa.move == MV_TINKER_BELL) continue;
            const int64_t d = senseDist2(p->posX, p->posY, fa.posX, fa.posY);
            // Strictly nearer wins, so of two equally distant slots the lower index stays.
            if (d < bestD) best = &fa, bestD = d;
        }
    }
    if (outDist2) *outDist2 = best ? senseClampS32(bestD) : SENSE_NONE;
    return best;
}

}  // namespace

FA_DATA* checkSelectFa(const PL_DATA* p, FA_DATA* slots, int16_t row, int32_t* outDist2) {
    // A negative row would switch the filter off in nearestSenseSlot. 0x10000 keeps it on with a
    // number no int16_t row can have.
    return nearestSenseSlot(p, slots, row < 0 ? 0x10000 : row, false, outDist2);
}

FA_DATA* checkNearestFa(const PL_DATA* p, FA_DATA* slots, int32_t* outDist2) {
    return nearestSenseSlot(p, slots, -1, true, outDist2);
}
