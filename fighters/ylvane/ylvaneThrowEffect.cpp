// Ylvane's throw effect (row 60): at her throw's first cue two fire glows light
// up on her hands; at the blow they die down, a burst of flame covers the
// victim's face with a flash there, and the face fire throws four bursts of
// sparks before it dies down too. It registers nothing and writes nothing into
// its slot: the throw's own blow does the damage.
//
// The hand glows live in the program's own storage while they are listed: it
// ends once glow A has played out its end animation (at once when it was never
// made), and takes B off the lists before it returns. The face fire and the
// flash are the pool's and outlive it.
#include "effect/Effect.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "moves/common/moveFrame.h"
#include "moves/common/throwCue.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/records.h"
#include "state/world.h"

namespace {

constexpr int kHandA = 8, kHandB = 11;           // her right and left hands
constexpr int kFace = 1;                         // the victim's face
constexpr int kYlvaneThrowEffectSoundBlow = 47;  // own bank
constexpr uint16_t kCueAlight = THROW_CUE_FIRST, kCueBlow = THROW_CUE_SECOND;
constexpr int kFireLife = 30;           // the face fire dies down at this age
constexpr int kBursts = 4, kBurstEvery = 8;
// The sparks' colours in turn: dark red, orange-yellow, orange, light orange.
constexpr uint8_t kSparkColour[4][4] = {{192, 0, 0, 255}, {255, 192, 0, 255}, {255, 127, 0, 255}, {255, 127, 63, 255}};

bool inUse(const EFF_WORK& e) { return (e.flags & EFF_IN_USE) != 0; }
bool onEnd(const EFF_WORK& e) { return e.anim[0] == e.animEnd[0]; }

void moveTo(EFF_WORK& e, const PL_DATA* pl, int part) { faPartPosition(pl, part, e.pos); }

// A glow on one hand, in the program's own record (which stays not in use when
// it cannot be made).
void lightHand(EFF_WORK& e, const PL_DATA* pl, int part) {
    if (!effectSet(&e, &ylvaneEffectInfo[0], pl->side & 1, EFF_NO_SCALE)) return;
    moveTo(e, pl, part);
    e.scaleX = e.scaleY = 1.28f;
    e.flags &= ~EFF_TOWARD;
    e.offsetY = 20.0f;
    e.rayOffset = -45.0f;
}

// Puts a glow on its end animation (nothing for one never made).
void douse(EFF_WORK& e) {
    if (inUse(e)) effectToEndAnimation(&e);
}

// The blow: the face fire and the flash on the victim's face.
void setAlight(const PL_DATA* owner, PL_DATA* victim) {
    float face[3];
    faPartPosition(victim, kFace, face);
    if (EFF_WORK* f = effectSet(nullptr, &ylvaneEffectInfo[4], owner->side & 1, 0)) {
        for (int k = 0; k < 3; ++k) f->pos[k] = face[k];
        f->scaleX = f->scaleY = 3.2f;
        f->flags &= ~EFF_TOWARD;
        f->rayOffset = -60.0f;
        f->func = faceFireFunc;
        f->work[0] = reinterpret_cast<uintptr_t>(victim);  // a fighter record: never freed
        effSetWorkF(f, 1, 0.0f);
        f->work[4] = 0;
    }
    if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
        for (int k = 0; k < 3; ++k) e->pos[k] = face[k];
        e->scaleX = e->scaleY = 6.4f;
    }
}

}  // namespace

const unsigned char* faceFireColour(int burst) { return kSparkColour[burst & 3]; }

void faceFireFunc(EFF_WORK* f) {
    auto* victim = reinterpret_cast<PL_DATA*>(f->work[0]);
    if (!victim) return;
    if (f->age == kFireLife) effectToEndAnimation(f);
    float face[3];
    faPartPosition(victim, kFace, face);
    for (int k = 0; k < 3; ++k) f->pos[k] = face[k];
    const float calls = effWorkF(f, 1);
    const int t = int(calls);
    const int burst = int(f->work[4]);
    if (t % kBurstEvery == 0 && burst < kBursts) {
        const float x = face[0] + 25.0f - float(ksRand() % 50);
        const float y = face[1] + 25.0f - float(ksRand() % 50);
        const float centre[3] = {x, y, face[2]};
        // Out of the face, away from where the victim was struck from.
        const float rot[3] = {0.0f, 0.0f, 180.0f - float((victim->aimDir + 2048) & 0xffff) * 360.0f / 4096.0f};
        if (DOTS* d = setDots(centre, nullptr, 400.0f, 400.0f, rot, 30.0f, -15.0f, kSparkColour[burst & 3], 8)) {
            d->state |= 1;  // a single burst: its sparks are not renewed
            f->work[4] = uintptr_t(burst + 1);
        }
    }
    effSetWorkF(f, 1, calls + 1.0f);
}

void ylvaneThrowEffect(FA_DATA* fa) {
    PL_DATA* owner = fa ? fa->owner : nullptr;
    if (!owner) return;
    EFF_WORK glow[2] = {};  // A on her right hand, B on her left
    uint16_t last = fa->cue;
    bool alive = true, ended = false;
    while (alive) {
        const uint16_t cue = fa->cue;
        if (cue == kCueAlight || cue == kCueBlow) {
            if (cue == kCueAlight && cue != last) {
                lightHand(glow[0], owner, kHandA);
                lightHand(glow[1], owner, kHandB);
            }
            if (cue == kCueBlow && cue != last) {
                douse(glow[0]);
                douse(glow[1]);
                if (owner->opponent) setAlight(owner, owner->opponent);
                plSound(owner, kYlvaneThrowEffectSoundBlow);
            } else if (!inUse(glow[0])) {
                alive = false;
            }
            moveTo(glow[0], owner, kHandA);
            moveTo(glow[1], owner, kHandB);
        }
        last = cue;
        TSNextProcess(1);
        if (!ended && (owner->status & PL_ST_BEING_HIT)) {
            // Hit: the glows die down (they already do after the blow).
            if (inUse(glow[0]) && !onEnd(glow[0])) {
                douse(glow[0]);
                if (!onEnd(glow[1])) douse(glow[1]);
            }
            ended = true;
        }
        if (ended && !inUse(glow[0])) alive = false;
        while (timeStop) TSNextProcess(1);
    }
    EFF_WORK* const own[2] = {&glow[0], &glow[1]};
    faReleaseOwn(own, 2);
}
