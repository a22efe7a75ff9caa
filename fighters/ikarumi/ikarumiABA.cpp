// Ikarumi's dash attack: a dark orb gathers at her striking hand, crackling
// with small lightning arcs; the strike leaves fading echoes of it, and it
// fades out after.
#include "VXLlib/Exproduc.h"
#include "fighters/abaEffect.h"
#include "moves/common/moveFrame.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "stage/camera.h"

namespace {

constexpr float kIkarumiABAScale = 1.92f;
constexpr float kIkarumiABARayOffset = -55.0f;
constexpr float kArcOffset = -57.5f;  // the arcs start this far nearer the camera
constexpr int kIkarumiABAShownFrom = 4;
constexpr int16_t kFull = 256;
constexpr int16_t kAppear = 32;
constexpr int16_t kIkarumiABAVanish = 16;
constexpr float kEchoShrink = -0.1f;
constexpr int kEchoFade = -32;

// Also covers an orb that could not be made, so every use of it below tests this first, and again
// after each sleep.
bool ikarumiABALive(const EFF_WORK* e) { return e && (e->flags & EFF_IN_USE); }

// Leaves a separate sprite where the orb stands; abaFade is given its fade and shrink rates, so no
// handle is kept here.
void echo(const PL_DATA* pl, const EFF_WORK* orb, int16_t alpha) {
    EFF_WORK* e = abaSprite(pl, &ikarumiEffectInfo[11], 0, orb->pos, kIkarumiABAScale, kIkarumiABAScale);  // EFA12
    if (!e) return;
    e->alpha = alpha;
    e->rayOffset = kIkarumiABARayOffset;
    abaFade(e, kEchoFade, kEchoShrink);
}

// Small arcs out of the orb, as many as the coin comes up odd.
void crackle(const PL_DATA* pl, const EFF_WORK* orb) {
    // The ray runs from the camera to the orb, so a negative offset steps back toward the viewer:
    // an orb 500 away gets its arcs at 442.5.
    float u[3] = {orb->pos[0] - cameraPosition[0], orb->pos[1] - cameraPosition[1], orb->pos[2] - cameraPosition[2]};
    NgrVect_normal(u);
    const float x[3] = {orb->pos[0] + u[0] * kArcOffset, orb->pos[1] + u[1] * kArcOffset,
                        orb->pos[2] + u[2] * kArcOffset};
    static constexpr uint8_t kWhite[3] = {191, 191, 191}, kViolet[3] = {127, 0, 127}, kGold[3] = {210, 152, 0};
    // Half the calls make no arc, a quarter one, an eighth two, so the average is one a frame.
    while (ksRand() & 1) {
        const float rot[3] = {0.0f, 0.0f, float(ksRand() % 180)};
        const uint8_t* colour = (ksRand() & 7) == 0 ? kWhite : pl->costume == 0 ? kViolet : kGold;
        setElectric(x, rot, colour, nullptr, 75.0f, 1, 25.0f, 2.0f);
    }
}

}  // namespace

void ikarumiABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int p = abaAttackPart(pl);
    static constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};
    EFF_WORK* orb = abaSprite(pl, &ikarumiEffectInfo[11], 0, kOrigin, kIkarumiABAScale, kIkarumiABAScale);
    if (orb) {
        // Starts invisible because it is made at the origin and gets its place at the hand only in
        // the loop.
        orb->alpha = 0;
        orb->rayOffset = kIkarumiABARayOffset;
    }
    int counter = 0;
    uint16_t prevCue = ABA_NO_CUE;
    for (;;) {
        const uint16_t cue = fa->cue;
        // Repeats on each pass while the cue stands, unlike the flash below, which needs the cue
        // to have just changed.
        if (cue == ABA_CUE_STRIKE && ikarumiABALive(orb)) echo(pl, orb, kFull);
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        if (ikarumiABALive(orb)) {
            abaPart(pl, p, orb->pos);
            if (counter >= kIkarumiABAShownFrom) {
                // Climbs from 32 at counter 4 to 256 at counter 11, then stays there.
                orb->alpha = int16_t(orb->alpha + kAppear > kFull ? kFull : orb->alpha + kAppear);
                crackle(pl, orb);
            }
        }
        prevCue = cue;
        ++counter;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
        abaWaitStopSlow();
    }
    // From full, 16 passes reach zero, each leaving an echo at the lowered alpha. An orb that
    // never showed skips this and is only removed below.
    while (ikarumiABALive(orb) && orb->alpha != 0) {
        abaPart(pl, p, orb->pos);
        orb->alpha = int16_t(orb->alpha > kIkarumiABAVanish ? orb->alpha - kIkarumiABAVanish : 0);
        echo(pl, orb, orb->alpha);
        TSNextProcess(1);
        abaWaitStopSlow();
    }
    if (ikarumiABALive(orb)) deleteDrawList(&orb->head);
}
