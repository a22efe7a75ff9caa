// Ikarumi's darkness: she pays at the end of the cancel window and, at the
// first key flagged 0x40, sends out the aura and starts the darkness process
// (killing any earlier one); at the next key flagged 0x80 she laughs. The
// darkness process holds `darknessFlag` up for 600 frames of running time (a
// time stop or a slow frame does not count) or until a knock-out. While it is
// up the stage fades to black (the stage's backdrop swap), the others' gauges
// stand still, and her dashes leave no trail but fade her away.
//
// Refused (the originating action instead) while it is dark already, or while
// the other fighter is Ikarumi in her own darkness's casting (60).
#include <cstdint>

#include "effect/Direct.h"
#include "effect/Effect.h"
#include "fighters/fighters.h"
#include "fighters/ikarumi/ikarumiCommands.h"
#include "fighters/ikarumi/ikarumiScript.h"
#include "fighters/launcher.h"
#include "moves/common/moveFrame.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "state/actions/ikarumiActions.h"
#include "state/world.h"

namespace {

constexpr int kDarknessCost = IKARUMI_DARKNESS_COST;
constexpr int kDarknessFrames = 600;
constexpr uint16_t kCasting = IKARUMI_DARKNESS;
constexpr int kDarknessHand = 11;

// Time runs this frame (neither stopped nor a slow frame held).
bool timeRuns() { return !timeStop && !(timeSlow & 1); }

// One frame, and on through a time stop or a held slow frame.
void waitRunning() {
    do TSNextProcess(1);
    while (!timeRuns());
}

// ---- the aura ------------------------------------------------------------------------

constexpr int kBolts = 4;
constexpr int kBoltFrames = 50;  // the bolts' life and the frames they follow her hand
constexpr float kBoltSize[2] = {400.0f, 150.0f};
constexpr float kFar = 1200.0f, kDarknessNear = 1000.0f;

// The aura's fade length: 64 frames with the fighters 1200 or more apart, less
// as they stand nearer, at least 1.
int fadeLength() {
    const float d = plDistance();
    if (d >= kFar) return 64;
    const int l = int(d / kFar * 64.0f);
    return l < 1 ? 1 : l;
}

}  // namespace

void* ikarumiScript::taskArgument() {
    return reinterpret_cast<void*>(TSTakeArgument());
}

void darkness(PL_DATA* pl) {
    const PL_DATA* o = pl->opponent;
    if (darknessFlag || (o && o->fighter == FT_IKARUMI && o->action == kCasting)) {
        launchFallBack(pl);
        return;
    }
    launchStart(pl, pl->attackPart);
    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        const int flags = launchKeyFlags(pl);
        if (st.phase == 0) {
            if (launchPay(pl, st, kDarknessCost)) plSound(pl, 32);
        } else if (st.phase == 1 && (flags & MTK_CUE40)) {
            TS_FREE_FUNC aura = (pl->side & 1) ? darkEffectTask2P : darkEffectTask1P;
            TSCreateProcess(PROC_FREE, 0, 0, reinterpret_cast<void*>(aura));
            TSDealJob(PROC_DARKNESS, TS_JOB_KILL);
            TSCreateProcess(PROC_DARKNESS, 4096, 0, pl);
            st.phase = 2;
        } else if (st.phase == 2 && (flags & MTK_CUE80)) {
            plSound(pl, 33);
            st.phase = 3;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}

void darknessTask(void*) {
    auto* pl = static_cast<PL_DATA*>(ikarumiScript::taskArgument());
    darknessFlag = 1;
    if (pl) plSound(pl, 48);
    for (int n = 0; n < kDarknessFrames; ++n) {
        if (koFlag) break;
        waitRunning();
    }
    darknessFlag = 0;
}

void darkEffectTask1P(void*) {
    ikarumiScript::taskArgument();
    darkEffect(&pl1data);
}

void darkEffectTask2P(void*) {
    ikarumiScript::taskArgument();
    darkEffect(&pl2data);
}

void darkEffect(PL_DATA* pl) {
    const int side = pl->side & 1;
    float hand[3];
    faPartPosition(pl, kDarknessHand, hand);
    // The bolts are pool records that end on their own clock (they run on
    // slow frames, which the aura waits out): each is moved only while it is
    // still the bolt made here, never a record made anew meanwhile.
    EFF_REF bolt[kBolts];
    for (int i = 0; i < kBolts; ++i) {
        const float dir[3] = {(i & 1) ? 1.0f : -1.0f, 0.0f, 0.0f};
        EFF_WORK* e = setElectric2(pl, hand, dir, kBoltSize, 8);
        if (e) e->frame = kBoltFrames;
        bolt[i] = e;
    }
    // Her own dark disc and a black one that darkens what lies behind it; both
    // on the aura's stack, out of the lists before it ends.
    EFF_WORK a{}, b{};
    for (EFF_WORK* e : {&a, &b}) {
        e->pos[0] = pl->posX;
        e->pos[1] = pl->posY;
        e->pos[2] = pl->posZ;
        e->scaleX = e->scaleY = 0.0f;
    }
    effectSet(&a, &ikarumiEffectInfo[11], side, EFF_AWAY);  // EFA12
    if (effectSet(&b, &commonEffectInfo[15], 2, EFF_AWAY | EFF_BLEND))  // EF016
        for (auto& c : b.color) c[0] = c[1] = c[2] = 0;
    float sa = 0.0f, sb = 0.0f;
    int t = 0, n = 0;
    for (;;) {
        const bool over = t < 0;
        const int l = fadeLength();
        if (t >= 0) {
            sa += 0.15f;
            sb += 0.1f;
            a.scaleX = a.scaleY = sa * 6.4f;
            b.scaleX = b.scaleY = sb * 6.4f;
            a.alpha = int16_t(255 - t * (256 / l));
            b.alpha = int16_t(255 - t * (128 / l));
            if (++t > l) {
                deleteDrawList(&a.head);
                deleteDrawList(&b.head);
                t = -9999;
            }
        }
        if (n < kBoltFrames) {
            const float d = plDistance();
            faPartPosition(pl, kDarknessHand, hand);
            for (const EFF_REF& k : bolt) {
                EFF_WORK* e = k.get();
                if (!e) continue;
                for (int c = 0; c < 3; ++c) e->pos[c] = hand[c];
                effSetWorkF(e, 1, -effWorkF(e, 1));  // it whips to the other side
                if (d < kDarknessNear) {
                    e->scaleX = d / kDarknessNear * kBoltSize[0];
                    e->scaleY = d / kDarknessNear * kBoltSize[1];
                }
            }
            ++n;
        }
        waitRunning();
        if (over) break;
    }
    EFF_WORK* own[2] = {&a, &b};
    faReleaseOwn(own, 2);
}
