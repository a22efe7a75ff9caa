// Zhal's chains until their own program lands: a stand-in that keeps the
// contracts his script relies on (the cues they take, the cues and private
// words they answer with, when they end), with plain looks of his time-blue
// sprites. It follows the move frame: its class first, the start-up guard,
// no registration while time stands, its records on its own stack and out of
// the lists before it returns.
#include <cmath>

#include "effect/Effect.h"
#include "fighters/zhal/zhalActions.h"
#include "game/state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/common/movesPending.h"
#include "moves/zhal/zhalMoves.h"
#include "runtime/Tssvc.h"

namespace {

// A sprite of the move's own on its stack.
struct OwnSprite {
    EFF_WORK rec{};
    bool made = false;

    void make(const EFFECT_INFO* row, int slot, uint32_t flags) {
        if (made) return;
        made = effectSet(&rec, row, slot, flags) != nullptr;
    }
    bool live() const { return made && (rec.flags & EFF_IN_USE) && !(rec.flags & EFF_FREEING); }
    void place(float x, float y, float z, float scale, int16_t alpha) {
        if (!live()) return;
        rec.pos[0] = x;
        rec.pos[1] = y;
        rec.pos[2] = z;
        rec.scaleX = rec.scaleY = scale;
        rec.alpha = alpha;
    }
};

// Takes every sprite out of the lists and waits until none is listed.
template <int N>
void removeAll(OwnSprite (&s)[N]) {
    EFF_WORK* recs[N];
    for (int i = 0; i < N; ++i) recs[i] = s[i].made ? &s[i].rec : nullptr;
    faReleaseOwn(recs, N);
}

bool held(const PL_DATA* v, const FA_DATA* fa) {
    return (v->status & PL_ST_BEING_HIT) && (v->damKind == fa->atkKind || v->damKind == fa->atkKind + 1);
}

}  // namespace

// The chain sword (row 101): on cue 1 the chains leave from the slot's position
// along its direction, reach out seeking the opponent and come back; chains that strike a fighter
// who takes the hit (the kind 90 or 91) bind him, and the move writes cue 2.
// While he is bound it takes cue 4 (the pull, with the power and kind Zhal's
// follow-up writes) and strikes him with it, then his third private word and
// cue 5, the end of the pull. The fourth private word marks the replay.
void imashime(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    const uint16_t launched = pl->action;
    if (!faStartupGuard(fa, launched, FT_ZHAL)) return;
    const int side = pl->side & 1;
    while (fa->cue != 1) {
        if (pl->action != launched || (pl->status & PL_ST_BEING_HIT)) return;
        TSNextProcess(1);
    }
    const float ox = fa->posX, oy = fa->posY;
    fa->threat = 3;
    // The one part of the stand-in carries the power its parts would share.
    if (fa->power < 0) fa->power = int16_t(-fa->power);
    constexpr int kLinks = 8;
    OwnSprite link[kLinks + 1];
    for (int i = 0; i < kLinks; ++i) link[i].make(&zhalEffectInfo[0], side, 0);

    constexpr int kReach = 20;      // moving frames out (60 a frame)
    constexpr int kHold = 90;       // moving frames the binding waits for the pull
    PL_DATA* bound = nullptr;
    int t = 0, pulls = 0;
    bool back = false;
    for (;;) {
        while (timeStop) TSNextProcess(1);
        const bool moving = faMovingFrame();
        if (!bound) {
            // Out, the chain's end seeking the opponent; then back to the hand.
            if (moving && !back) {
                if (++t >= kReach) back = true;
                const PL_DATA* opp = pl->opponent;
                if (opp && autoRotateFlag) faHomeToward(fa, opp->posX, opp->posY, 4);
                faSetVelocity(fa, 60.0f);
                fa->posX += fa->velX;
                fa->posY += fa->velY;
            } else if (moving) {
                const float d = std::hypot(ox - fa->posX, oy - fa->posY);
                if (d <= 120.0f) break;
                fa->posX += (ox - fa->posX) / d * 120.0f;
                fa->posY += (oy - fa->posY) / d * 120.0f;
            }
        } else {
            fa->posX = bound->posX;
            fa->posY = bound->posY;
            if (moving) ++t;
            // Let go at the end of the pull, when Zhal is struck, when the hold is
            // over before a pull, when no pull came in time, or when the pulling
            // action has gone without its end.
            if (fa->cue == 5 || (pl->status & PL_ST_BEING_HIT)) break;
            if (fa->cue < 4 && (!held(bound, fa) || t > kHold)) break;
            if (fa->cue == 4 && pl->action != ZHAL_CHAIN_PULL) break;
        }
        for (int i = 0; i < kLinks; ++i) {
            const float k = float(i + 1) / float(kLinks);
            link[i].place(ox + (fa->posX - ox) * k, oy + (fa->posY - oy) * k, 0.0f, 1.6f, 200);
        }
        // Out: the chain's end strikes; bound: the pull strikes once in 8 moving frames.
        const bool strike = bound ? fa->cue == 4 && moving && (pulls++ % 8) == 0 : !back;
        if (strike) faRegister(fa, bound ? 120.0f : 150.0f);
        TSNextProcess(1);
        if (!strike) continue;
        const FA_READ got = faRead(fa);
        if (got.clash && !bound) {
            shotOutSel(fa);
            back = true;
        }
        if (!bound && got.strike == FA_MET_FIGHTER && got.struck && held(got.struck, fa)) {
            bound = got.struck;
            fa->cue = 2;
            t = 0;
            link[kLinks].make(&zhalEffectInfo[12], side, 0);
            link[kLinks].place(bound->posX, bound->posY, 0.0f, 6.4f, 255);
        } else if (!bound && got.strike) {
            back = true;
        }
        fa->targetId = fa->attackId = -1;
    }
    faUnregister(fa);
    removeAll(link);
}
