// The hold reactions of special moves (see pldam.h): the victim is spun, pulled
// in, pinned to an object, frozen or shaken, and let go on a cue of the move that
// holds it.
//
// Every hold runs inside the victim's fighter process, one frame per plPutObj, and
// returns at once on a new hit (the script then calls plDamage again). The move
// drives the hold through the slot that struck: its cue word, its private words
// or its position; some holds also watch the move's owner (the victim's
// opponent) and let go when it is struck.
//
// A hold takes its own copy of the hit at entry, and keeps the striking slot as an
// FA_REF: once the move frees the slot (or the slot is handed to another move) the
// hold reads no more of it, and the holds that only the slot can end let go.
#include <cstddef>

#include "VXLlib/NgrPrjGroup.h"
#include "state/world.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/anim/facectrl.h"
#include "player/kekkai.h"
#include "player/anim/mtctrl.h"
#include "player/pldam.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"

// The point of the victim held at the move's object, by the victim's fighter.
static_assert(FIGHTER_NUM == 13);
const float pileOffsetTbl[13][3] = {
    {-80.0f, -70.0f, 0.0f},   // Ravo
    {-80.0f, -70.0f, 0.0f},   // Solen
    {-70.0f, -74.0f, 0.0f},   // Dorak
    {-61.0f, -37.0f, 0.0f},   // Tamuron
    {-104.0f, -77.0f, 0.0f},  // Vorlash
    {-49.0f, -45.0f, 0.0f},   // Lirel
    {-80.5f, -65.9f, 0.0f},   // Ondrei
    {-80.0f, -75.0f, 0.0f},   // Zhal
    {-120.0f, -88.0f, 0.0f},  // Brond
    {-80.0f, -70.0f, 0.0f},   // Ikarumi
    {-50.0f, -45.0f, 0.0f},   // Nessa
    {-80.0f, -70.0f, 0.0f},   // Fenro
    {-67.0f, -63.0f, 0.0f},   // Ylvane
};

namespace {

constexpr float kHoldDegPerUnit = 0.087890625f;  // 360 / 4096


constexpr uint32_t kHoldBodyTarget[2] = {1, 2};
constexpr uint32_t kPrisonMark = PL_ST_CONNECTED;  // 0x10000 while the prison holds

// The hit as the hold saw it at entry, and the slot that struck (null when a
// fighter dealt the kind, and from the moment the move lets the slot go).
class HoldHit {
public:
    explicit HoldHit(const DAMAGE_INFO* info) : has_(info != nullptr) {
        if (info) hit_ = *info;
        slot_ = damAttacker(has_ ? &hit_ : nullptr).slot;
    }
    const DAMAGE_INFO* info() const { return has_ ? &hit_ : nullptr; }
    FA_DATA* slot() const { return slot_.get(); }

private:
    bool has_;
    DAMAGE_INFO hit_{};
    FA_REF slot_;
};

bool opponentHit(const PL_DATA* pl) { return pl->opponent && (pl->opponent->status & PL_ST_BEING_HIT); }

// The common set-up of the holds: out of depth and roll, every speed and
// acceleration 0 (the pitch too where `pitch` is set), one scaled hit when
// `scaled`, the pitch turned to the opponent unless `aim` is clear, the hit
// counted for the combo and the face expression (none for a negative `face`).
struct SetUp {
    bool pitch = true;
    bool scaled = false;
    bool aim = true;
    bool combo = true;
    int16_t face = 2;
};

void holdSetUp(PL_DATA* pl, const SetUp& s) {
    pl->posZ = 0.0f;
    pl->rotZ = 0;
    if (s.pitch) pl->rotX = 0;
    pl->speedX = pl->speedY = pl->speedZ = 0.0f;
    pl->accelX = pl->accelY = pl->accelZ = 0.0f;
    if (s.scaled) ++pl->scaledHits;
    if (s.aim) plRotateX(pl, 1);
    if (s.combo) hitComboSet(pl);
    if (s.face >= 0) faceAnimInit(pl, s.face);
}

void restoreBodyTarget(PL_DATA* pl) { pl->targetType = kHoldBodyTarget[damSide(pl)]; }

// One frame of a hold: move and put the fighter; 1 when a new hit arrived.
int holdFrame(PL_DATA* pl) {
    plMove(pl);
    return plPutObj(pl);
}

// The victim's point held at the move's object: the fighter's row of
// pileOffsetTbl turned by the holder's pitch, facing and roll.
void pileOffset(const PL_DATA* pl, float out[3]) {
    const float* row = pileOffsetTbl[pl->fighter < FIGHTER_NUM ? pl->fighter : 0];
    const PL_DATA* holder = pl->opponent;
    float m[16];
    NgrPushMatrix();
    NgrLoadIdentity();
    if (holder) {
        NgrRotateXf(float(holder->rotX) * kHoldDegPerUnit);
        NgrRotateYf(float(holder->rotY) * kHoldDegPerUnit);
        NgrRotateZf(float(holder->rotZ) * kHoldDegPerUnit);
    }
    NgrTranslatef(row[0], row[1], row[2]);
    NgrGetMatrixf(m);
    NgrPopMatrix();
    out[0] = m[12];
    out[1] = m[13];
    out[2] = m[14];
}

// Plays the reaction motion out: each frame `before(frame)` runs, then the frame
// is put; `release` ends the hold earlier when it returns true after the frame is
// put. 0 on a new hit, 1 when the hold is over.
template <class Before, class Release>
int playHold(PL_DATA* pl, Before before, Release release) {
    for (int f = 0;; ++f) {
        before(f);
        if (holdFrame(pl)) return 0;
        if (release()) return 1;
        if (!damStepMotion(pl)) return 1;
    }
}

template <class Release>
int playHold(PL_DATA* pl, Release release) {
    return playHold(pl, [](int) {}, release);
}

// playHold that lets go once the holder has been struck (seen before the frame is
// put) and `ready` holds after it; `place(frame)` runs first in every frame.
template <class Place, class Ready>
int holdUntilStruck(PL_DATA* pl, Place place, Ready ready) {
    bool struck = false;
    return playHold(
        pl,
        [&](int f) {
            place(f);
            if (opponentHit(pl)) struck = true;
        },
        [&] { return struck && ready(); });
}

int holdUntilStruck(PL_DATA* pl) {
    return holdUntilStruck(pl, [](int) {}, [] { return true; });
}

}  // namespace

// ---- the holds --------------------------------------------------------------------

void damMistral(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    holdSetUp(pl, {.pitch = true, .scaled = true});
    // Fifteen full turns: the victim ends facing where it started.
    for (int f = 0; f < 60; ++f) {
        if (holdFrame(pl)) return;
        pl->rotY = uint16_t((pl->rotY + 256) % 4096);
        damStepMotion(pl);
    }
    damCommonEnd(pl);
}

void damMagnet(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    holdSetUp(pl, {.pitch = false, .scaled = true});
    const float d = plDistance();
    const uint16_t toward =
        pl->opponent ? uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, pl->opponent->posX, pl->opponent->posY) & 0xfff)
                     : pl->rotY;
    int state = 0;  // 0 held, 1 pulled in, -1 the holder was struck
    for (;;) {
        if (opponentHit(pl)) state = -1;
        if (holdFrame(pl)) return;
        if (state < 0) break;
        const FA_DATA* slot = hit.slot();
        if (state == 0 && slot && slot->cue == 2) {
            // The pull: the key running now ends at once, and the victim flies at
            // the holder, slowed by friction.
            state = 1;
            if (pl->motion) pl->motion->stepDone = pl->motion->stepNum;
            damSpeedAlong(pl, d / 12.0f, toward);
        }
        if (!damStepMotion(pl)) break;
    }
    damCommonEnd(pl);
}

void damExecute(PL_DATA* pl, const DAMAGE_INFO* info, int watch) {
    const HoldHit hit(info);
    holdSetUp(pl, {.pitch = true});
    if (!(watch ? holdUntilStruck(pl) : playHold(pl, [] { return false; }))) return;
    restoreBodyTarget(pl);
    damCommonEnd(pl);
}

int damRoll(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    setHitEffect1(pl, hit.info());
    soundOnSE(SE_BLOW_HEAVY);
    holdSetUp(pl, {.pitch = false, .scaled = true, .face = -1});
    // Thrown a quarter of a half turn off the blow, always toward the centre.
    damSpeedAlong(pl, 120.0f, uint16_t((pl->aimDir + 512) & 0xfff));
    if ((pl->posX < 0.0f && pl->speedX < 0.0f) || (pl->posX > 0.0f && pl->speedX > 0.0f)) pl->speedX = -pl->speedX;
    if ((pl->posY < 0.0f && pl->speedY < 0.0f) || (pl->posY > 0.0f && pl->speedY > 0.0f)) pl->speedY = -pl->speedY;
    faceAnimInit(pl, (pl->fighter == FT_LIREL && (ksRand() & 3) == 0) ? 16 : 2);
    awayFlag = 1;

    DAM_ESCAPE escape;
    int spin = 256;
    for (;;) {
        if (holdFrame(pl)) return 0;
        if (checkWallHit(pl, 1)) return 1;
        const DAM_ESCAPE_STATE state = damEscapeFrame(pl, escape);
        if (state == DAM_ESCAPED) {
            awayFlag = 0;
            return 0;
        }
        if (state == DAM_NOT_AVOIDING) {
            // The tumble: spinning and rolling over, the spin slowing down.
            pl->rotY = uint16_t(((pl->rotY + spin) % 4096 + 4096) % 4096);
            pl->rotX = uint16_t((pl->rotX + 32) % 4096);
            spin -= 2;
        }
        if (!damStepMotion(pl)) break;
    }
    awayFlag = 0;
    damCommonEnd(pl);
    return 0;
}

void damButcher(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    if (pl->opponent && pl->opponent->fighter == FT_TAMURON) {
        setHitEffect0(pl, hit.info());
    } else {
        // Slammed into the floor.
        pl->param[3] = 1;
        TSCreateProcess(PROC_EF_KEKKAI_HIT2, 4096, 0, pl);
        setFlashSurface(5, damSide(pl));
    }
    soundOnSE(SE_BLOW_HEAVY);
    holdSetUp(pl, {.pitch = false, .face = 3});
    // Let go at the motion's 0x40 key once the holder is struck.
    if (!holdUntilStruck(pl, [](int) {}, [&] { return (damKeyFlags(pl) & MTK_CUE40) != 0; })) return;
    damCommonEnd(pl);
}

void damCannon(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    holdSetUp(pl, {.pitch = true, .scaled = true});
    // Held until the move lets go: its first private word back at 0, or the slot
    // itself freed (a move that dies or ends early must not keep the victim).
    for (;;) {
        if (holdFrame(pl)) return;
        const FA_DATA* slot = hit.slot();
        if (!slot || slot->priv[0] == 0) break;
        damStepMotion(pl);
    }
    damCommonEnd(pl);
}

void damPile0(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    pl->status &= ~(PL_ST_PUSH_X | PL_ST_PUSH_Y);
    holdSetUp(pl, {.pitch = false, .aim = false, .combo = false});
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    // Pinned to the object from the second frame on, for as long as it exists.
    const auto pin = [&](int f) {
        const FA_DATA* slot = hit.slot();
        if (f > 0 && slot) {
            float o[3];
            pileOffset(pl, o);
            pl->posX = slot->posX + o[0];
            pl->posY = slot->posY + o[1];
            pl->posZ = slot->posZ + o[2];
        }
    };
    if (!holdUntilStruck(pl, pin, [] { return true; })) return;
    damCommonEnd(pl);
}

void damPrison(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    pl->status |= kPrisonMark;
    const bool solen = pl->opponent && pl->opponent->fighter == FT_SOLEN;
    holdSetUp(pl, {.pitch = false, .scaled = solen, .face = -1});
    // The pose stays as it was caught; only frames of running time count.
    for (int counted = 0; counted < 100;) {
        if (holdFrame(pl)) return;
        if (!timeStop && !(timeSlow & 1)) ++counted;
    }
    pl->status &= ~kPrisonMark;
    damCommonEnd(pl);
}

void damCoffin(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    pl->targetType = damSide(pl) == 0 ? 0x100000 : 0x200000;  // the held target
    holdSetUp(pl, {.pitch = false});
    // The pose stays as it was caught until the holder is struck, or the coffin
    // itself is gone (its slot freed) without letting go.
    bool struck = false;
    for (;;) {
        if (opponentHit(pl)) struck = true;
        if (holdFrame(pl)) return;
        if (struck || !hit.slot()) break;
    }
    restoreBodyTarget(pl);
    damCommonEnd(pl);
}

void damVortex(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    holdSetUp(pl, {.pitch = true});
    if (!holdUntilStruck(pl)) return;
    damCommonEnd(pl);
}

void damNoise(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    holdSetUp(pl, {.pitch = true});
    const auto shake = [&](int f) { pl->speedX = (f & 1) ? 8.0f : -8.0f; };
    if (!playHold(pl, shake, [] { return false; })) return;
    damCommonEnd(pl);
}

void damHeat(PL_DATA* pl, const DAMAGE_INFO* info) {
    const HoldHit hit(info);
    pl->rotY = 0;
    holdSetUp(pl, {.pitch = true, .scaled = true, .aim = false});
    if (!playHold(pl, [&] {
            const FA_DATA* slot = hit.slot();
            return slot && slot->cue == 5;
        }))
        return;
    damCommonEnd(pl);
}

int damSpear(PL_DATA* pl, const DAMAGE_INFO* info, int phase) {
    const HoldHit hit(info);
    holdSetUp(pl, {.pitch = true, .face = 3});
    if (phase == 0) {
        // Run through until the move's third private word is set.
        if (!playHold(pl, [&] {
                const FA_DATA* slot = hit.slot();
                return slot && slot->priv[2] != 0;
            }))
            return 1;
        pl->damKind = uint16_t((pl->damKind & 1) ? DAM_SPEAR2_BACK : DAM_SPEAR2);
        return 0;
    }
    if (!playHold(pl, [] { return false; })) return 1;
    damCommonEnd(pl);
    return 0;
}
