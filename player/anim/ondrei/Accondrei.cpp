// Ondrei's accessories: the wings' state machines, their mesh morph and
// transparency pulse, and the gated robe.
#include "player/anim/ondrei/Accondrei.h"

#include <cmath>

#include "VXLlib/NgrScene.h"
#include "player/anim/Accroutine.h"
#include "player/anim/mtctrl.h"
#include "player/plact.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"
#include "state/world.h"

namespace {

// The pulse's period in frames for each half of it, by costume.
constexpr int kAlphaPeriod[4] = {30, 30, 40, 25};

// True through a full stop and on frames where timeSlow is odd. Only the shrinking in WING_SHRINK
// and the transparency pulse consult it; the easing toward targets and the timed states run on
// regardless.
bool ondreiTimeHeld() { return timeStop != 0 || (timeSlow & 1) != 0; }

bool in(uint16_t kind, const int16_t* list) { return checkAction(kind, list) != 0xffff; }

// Moves the wing's part toward target n: rotation with rate ra and largest step
// ma, translation with rp and mp.
void toward(ONDREI_WING* g, int w, int n, float ra, float ma, float rp, float mp) {
    // Either triple may be null, so rotation and translation are eased independently and a missing
    // one is skipped.
    if (g->R) changeOndreiWing(g->R, wingAngTarget[w][n], g->angStep, ra, ma);
    if (g->T) changeOndreiWing(g->T, wingPosTarget[w][n], g->posStep, rp, mp);
}

void setScale(ONDREI_WING* g) {
    if (!g->S) return;
    g->S[0] = g->S[1] = g->S[2] = g->q;
}

// Only sets up the steps and the counter; the vertices move in ondreiWingMorph, which accOndrei
// calls right after the state step, so the first morph frame falls in the same turn.
void morphTo(ONDREI_WING* g, int shape, MIME_WORK* work, const MIME_DATA* data) {
    setMovePartSpeedOndrei(work->part, g->morph, data, ondreiMoveDataP[shape], &g->shapeCounter,
                           WING_MORPH_FRAMES);
}

// Picks a pose from this frame's movement, then separately looks for a reason to leave the state.
// Dash is tested before walk because a dashing distance normally passes the walk threshold too.
// The exits are ranked: the first match wins, so a hide command beats a spread, and both beat a
// knock-out or a fall.
void normal(ONDREI_WING* g, int w, const ONDREI_FRAME& f, ONDREI_ALPHA* alpha, MIME_WORK* work,
            const MIME_DATA* data) {
    const SPEED_DATA& sp = speedData[FT_ONDREI];
    if (f.direction == 1 && f.distance >= sp.dash)
        toward(g, w, 2, 0.25f, 12.0f, 0.25f, 0.1f);
    else if (f.direction == 1 && f.distance >= sp.walk)
        toward(g, w, 1, 0.125f, 6.0f, 0.125f, 0.05f);
    else if (f.direction == -1 && f.distance >= sp.dash)
        toward(g, w, 4, 0.25f, 12.0f, 0.25f, 0.1f);
    else if (f.direction == -1 && f.distance >= sp.walk)
        toward(g, w, 3, 0.125f, 6.0f, 0.125f, 0.05f);
    else
        toward(g, w, 0, 0.125f, 6.0f, 0.125f, 0.05f);

    if (attractDemoFlag == 1 && (f.flags & ONDREI_FLAP)) {
        // The flap lasts its seven frames however the last timed state left the
        // counter.
        g->state = WING_FLAP;
        g->counter = 0;
    } else if (f.flags & ONDREI_HIDE) {
        g->q = 0.01f;
        setScale(g);
        g->state = WING_SHRINK;
    } else if (f.flags & ONDREI_SPREAD) {
        g->state = WING_SPREAD;
    } else if (f.status & PL_ST_KO) {
        g->state = WING_SHRINK;
        // Lets the pulse sink to fully transparent while he is knocked out. The bound stays at 0
        // until the regrow command puts 64 back.
        alpha->low = 0.0f;
    } else if (in(f.damKind, fallAction)) {
        g->state = WING_FALL;
    } else if (in(f.damKind, downAction)) {
        g->state = WING_DOWN;
    } else if (f.status & PL_ST_BURST_FIRST) {
        g->state = WING_BURST;
        morphTo(g, 2 * w + 1, work, data);
    }
}

}  // namespace

float ondreiAlphaRate(int costume) {
    const int period = costume >= 0 && costume < 4 ? kAlphaPeriod[costume] : kAlphaPeriod[0];
    // 128 is the distance between the pulse's usual bounds, 64 and 192, so one half takes the
    // costume's period: costume 3 moves 128 / 25 = 5.12 a frame and crosses in 25 frames.
    return 128.0f / float(period);
}

void ondreiWingInit(ONDREI_WING* wing, int w, MT_DATA* mt) {
    *wing = ONDREI_WING{};
    wing->R = accPartRotation(mt, 57 + w);
    wing->T = accPartTranslation(mt, 57 + w);
    wing->S = accPartScale(mt, 57 + w);
    for (int j = 0; j < 3; ++j) {
        if (wing->R) wing->R[j] = wingAngTarget[w][0][j];
        if (wing->T) wing->T[j] = wingPosTarget[w][0][j];
    }
    setScale(wing);
}

// The state is read once per call, so a state chosen here first acts in the next frame; this
// frame's easing still belongs to the old one.
void ondreiWingStep(ONDREI_WING* g, int w, const ONDREI_FRAME& f, ONDREI_ALPHA* alpha, MIME_WORK* work,
                    const MIME_DATA* data) {
    const uint16_t d = f.damKind;
    const bool changed = f.damKind != f.prevDamKind;
    switch (g->state) {
    case WING_NORMAL:
        normal(g, w, f, alpha, work, data);
        break;
    case WING_SHRINK:
        if (!ondreiTimeHeld()) {
            // Each frame keeps 15/16 of the scale (1, 0.9375, 0.879 and so on), so the wing nears
            // zero gradually instead of vanishing at once.
            g->q += (0.0f - g->q) * 0.0625f;
            setScale(g);
        }
        // Falling frontward shares target 5 with lying on the back, and falling backward shares
        // target 6 with lying on the front, so the wing keeps its pose from the fall to the floor.
        // WING_FALL and WING_DOWN pair them the same way.
        if (in(d, frontFallKOAction) || in(d, backDownKOAction))
            toward(g, w, 5, 0.125f, 4.0f, 0.125f, 0.05f);
        else if (in(d, backFallKOAction) || in(d, frontDownKOAction))
            toward(g, w, 6, 0.125f, 4.0f, 0.125f, 0.05f);
        // The sole way out of this state. Any other command arriving meanwhile is lost, since the
        // word is cleared every frame.
        if (f.flags & ONDREI_REGROW) {
            g->state = WING_REGROW;
            g->counter = 0;
            alpha->low = 64.0f;
        }
        break;
    case WING_FALL:
        if (in(d, frontFallAction))
            toward(g, w, 5, 0.125f, 4.0f, 0.125f, 0.05f);
        else if (in(d, backFallAction))
            toward(g, w, 6, 0.125f, 4.0f, 0.125f, 0.05f);
        // Exits are considered only on the frame the damage kind changes; moving from one fall
        // kind to another stays here and merely changes the target.
        if (changed) {
            if (in(d, downAction)) {
                g->state = WING_DOWN;
            } else if (!in(d, fallAction)) {
                g->state = WING_FLAP;
                g->counter = 0;
            }
        }
        break;
    case WING_DOWN:
        if (in(d, frontDownAction))
            toward(g, w, 6, 1.0f / 12.0f, 4.0f, 1.0f / 12.0f, 0.05f);
        else if (in(d, backDownAction))
            toward(g, w, 5, 1.0f / 12.0f, 4.0f, 1.0f / 12.0f, 0.05f);
        // Even a new fall kind leaves by way of the flap and the settling; WING_NORMAL then picks
        // the fall up if it still lasts.
        if (changed && !in(d, downAction)) {
            g->state = WING_FLAP;
            g->counter = 0;
        }
        break;
    case WING_REGROW:
        // The wing keeps growing while time is ondreiTimeHeld.
        g->q += (1.0f - g->q) * 0.0625f;
        setScale(g);
        toward(g, w, 7, 1.0f / 3.0f, 24.0f, 1.0f / 3.0f, 0.5f);
        // Runs 33 frames. From near zero the easing reaches only about 0.88 by then (1 -
        // (15/16)^33), so the scale is set to exactly 1 to finish.
        if (++g->counter > 32) {
            g->state = WING_SETTLE;
            g->counter = 0;
            g->q = 1.0f;
            setScale(g);
        }
        break;
    case WING_FLAP:
        toward(g, w, 7, 1.0f / 3.0f, 24.0f, 1.0f / 3.0f, 0.5f);
        if (++g->counter > 6) {
            g->state = WING_SETTLE;
            g->counter = 0;
        }
        break;
    case WING_SETTLE:
        toward(g, w, 8, 0.125f, 12.0f, 0.125f, 0.25f);
        // Leaves after 13 frames with the counter still at 13, which is why whoever enters a timed
        // state must zero it first.
        if (++g->counter > 12) g->state = WING_NORMAL;
        break;
    case WING_BURST:
        toward(g, w, 9, 0.125f, 12.0f, 0.125f, 1.25f);
        // Both burst bits must be clear, so the wing stays rolled when the first bit gives way to
        // the second.
        if (!(f.status & (PL_ST_BURST_FIRST | PL_ST_BURST))) {
            g->state = WING_NORMAL;
            morphTo(g, 2 * w, work, data);
        }
        break;
    case WING_SPREAD:
        toward(g, w, 10, 0.125f, 6.0f, 0.125f, 0.5f);
        if ((f.flags & ONDREI_SPREAD_END) || (f.status & PL_ST_BEING_HIT)) g->state = WING_NORMAL;
        break;
    default:  // no such state: the wing stays as it is
        break;
    }
}

void ondreiWingMorph(ONDREI_WING* g, MIME_WORK* work, const MIME_DATA* data) {
    // No morph is running, so the mesh and everything computed from it can stay as they are.
    if (g->shapeCounter <= 0) return;
    movePartDataOndrei(work->part, g->morph, data, &g->shapeCounter);
    if (!work->part) return;
    setLimitLength(work->part, data, work->base, 0.02f, 0.02f);
    checkMinMaxCubeS(work->part->bbox, work->part->vertex, data->base, data->baseNum);
    moveAroundData(work->around, data);
    calcSpeNormal(work->part, data, work->triList);
}

void ondreiAlphaStep(ONDREI_ALPHA* al) {
    if (ondreiTimeHeld()) return;
    if (!al->up) {
        al->a -= al->rate;
        // Clamping also covers a bound that has moved: if a regrow raises low to 64 while the
        // value is falling at 20, the next step lands on 64 and turns upward.
        if (al->a <= al->low) {
            al->a = al->low;
            al->up = true;
        }
    } else {
        al->a += al->rate;
        if (al->a >= al->high) {
            al->a = al->high;
            al->up = false;
        }
    }
}

// Never returns: the locals hold the wings' state from frame to frame, and TSNextProcess gives up
// the turn once per pass.
void accOndrei(PL_DATA* pl) {
    MT_DATA* mt = pl->motion;
    MIME_WORK work[3];
    for (int i = 0; i < 3; ++i) mimeDataInit(&mimeOndrei[i], &work[i], pl);
    ONDREI_WING wing[2];
    for (int w = 0; w < 2; ++w) ondreiWingInit(&wing[w], w, mt);
    ONDREI_ALPHA alpha;
    alpha.rate = ondreiAlphaRate(pl->costume);
    // Starting from the current position makes the first frame's distance zero, so the wings begin
    // at rest.
    float prevX = pl->posX, prevY = pl->posY;
    int32_t prevView = viewNumber;
    uint16_t prevDam = pl->damKind;
    int32_t& command = accOndreiFlag[pl->side];
    // Drops a command left in the word before the routine started.
    command = 0;
    for (;;) {
        ONDREI_FRAME f;
        const float dx = pl->posX - prevX, dy = pl->posY - prevY;
        f.distance = std::sqrt(dx * dx + dy * dy);
        f.direction = checkFrontBack(pl, prevX, prevY);
        f.flags = command;
        command = 0;
        f.status = pl->status;
        f.damKind = pl->damKind;
        f.prevDamKind = prevDam;

        // The robe; the wings run whatever the gate decides.
        accGatedStep(pl, &work[0], &mimeOndrei[0], 1, prevView, true, 0.02f, 0.02f);
        for (int w = 0; w < 2; ++w) {
            ondreiWingStep(&wing[w], w, f, &alpha, &work[1 + w], &mimeOndrei[1 + w]);
            ondreiWingMorph(&wing[w], &work[1 + w], &mimeOndrei[1 + w]);
        }
        ondreiAlphaStep(&alpha);
        MTSetAlpha(mt, 57, int(alpha.a));
        MTSetAlpha(mt, 58, int(alpha.a));

        accTail(pl);
        // Saved last, after every step has compared against the old values, so the next pass
        // measures exactly one turn's change.
        prevX = pl->posX;
        prevY = pl->posY;
        prevView = viewNumber;
        prevDam = pl->damKind;
        TSNextProcess(1);
    }
}
