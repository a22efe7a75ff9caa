// The clash and vanish requests: the work slots, the selection tables, the two
// requests the moves make and the effect process.
#include "effect/eraseeff.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "player/Hitcheck.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"

// Chooses and starts the effect shown when a shot vanishes or two shots clash. A request claims a
// slot from this shared pool, fills in place, motion and side, picks an effect function by fighter
// and move, and starts a process with the slot as its parameter; eraseEffTask then calls that
// function. Bit 0 of flags marks a slot as taken, and each path that starts no process has to give
// the slot back. The function must be set before the process starts. Claiming may wait, so the
// game state can change during a request.
ERASE_EFF_DATA eraseEffData[ERASE_EFF_MAX];

// ---- the tables ----------------------------------------------------------------------------

// clang-format off
const ERASE_EFF_FUNC eraseBothEffFunc[ERASE_ELEMENTS][ERASE_ELEMENTS] = {
    // Ravo      Solen     Dorak     Tamuron  Vorlash  Lirel    Ondrei   Zhal   Brond    Ikarumi  Nessa    Fenro    Ylvane
    {Exp,      VapBsmk,  FpowSpk,  ExpFu,   Exp,     FpowWnd, FpowLit, Exp,   Exp,     FpowDrk, ExpSwv,  WbstF2,  Exp},      // Ravo
    {VapBsmk,  Ibrk,     IbrkSpk,  IbrkFu,  IbrkGrv, IbrkWnd, IbrkLit, Ibrk,  IbrkBom, IbrkDrk, IbrkSwv, Ibrk,    VapBsmk},  // Solen
    {FpowSpk,  IbrkSpk,  Spk,      SpkFu,   SpkGrv,  Spk,     SpkLit,  Spk,   SpkBom,  Drk,     SpkSwv,  SpkSpl,  FpowSpk},  // Dorak
    {ExpFu,    IbrkFu,   SpkFu,    Fu,      Grv,     FuWnd,   FuLit,   TimFu, FuBom,   FuDrk,   FuSwv,   FuWbst,  ExpFu},    // Tamuron
    {Exp,      IbrkGrv,  SpkGrv,   Grv,     Grv,     Grv,     GrvLit,  Tim,   GrvBom,  GrvDrk,  Grv,     GrvWbst, Exp},      // Vorlash
    {FpowWnd,  IbrkWnd,  Spk,      FuWnd,   Grv,     Wnd,     WndLit,  Tim,   Bom,     Drk,     WndSwv,  WndSpl,  FpowWnd},  // Lirel
    {FpowLit,  IbrkLit,  SpkLit,   FuLit,   GrvLit,  WndLit,  Lit,     Lit,   LitBom,  Drk,     LitSwv,  LitSpl,  FpowLit},  // Ondrei
    {Exp,      Ibrk,     Spk,      TimFu,   Grv,     Wnd,     Lit,     Tim,   Bom,     Drk,     Swv,     WbstM,   Exp},      // Zhal
    {Exp,      IbrkBom,  SpkBom,   FuBom,   GrvBom,  Bom,     LitBom,  Bom,   Bom,     BomDrk,  BomSwv,  BomWbst, Exp},      // Brond
    {FpowDrk,  IbrkDrk,  Drk,      FuDrk,   GrvDrk,  Drk,     Drk,     Drk,   BomDrk,  Drk,     Drk,     DrkSpl,  FpowDrk},  // Ikarumi
    {ExpSwv,   IbrkSwv,  SpkSwv,   FuSwv,   Grv,     WndSwv,  LitSwv,  Swv,   BomSwv,  Drk,     Swv,     SwvSpl,  ExpSwv},   // Nessa
    {WbstF2,   Ibrk,     SpkSpl,   FuWbst,  GrvWbst, WndSpl,  LitSpl,  WbstM, BomWbst, DrkSpl,  SwvSpl,  WbstM,   WbstF},    // Fenro
    {Exp,      VapBsmk,  FpowSpk,  ExpFu,   Exp,     FpowWnd, FpowLit, Exp,   Exp,     FpowDrk, ExpSwv,  WbstF,   Exp},      // Ylvane
};

// Indexed by fighter number, like the other tables, so the column order must match the FT_ values.
// It serves a plain shot whose effect depends on its own element alone.
const ERASE_EFF_FUNC eraseEffFunc[ERASE_ELEMENTS] = {
    Exp, Ibrk, Spk, Fu, Grv, Wnd, Lit, Tim, Bom, Drk, Swv, WbstS, Exp,
};

// Row 1 serves the moves marked in eraseEffMeddleType, row 0 the remaining ones. For Ondrei that
// means Lit in row 1 and LitL in row 0.
const ERASE_EFF_FUNC meddleEffFunc[2][ERASE_ELEMENTS] = {
    {Exp,  IbrkSL, SpkL,  FuL,  GrvL,  WndL, LitL, TimSL, BomH, DrkL, SwvL, WbstR, Exp},
    {ExpL, IbrkSS, SpkL2, FuL2, GrvL2, WndL, Lit,  TimSS, BomT, Drk,  Swv,  Wbst,  ExpL},
};
// clang-format on

namespace {

// Move m sits in word m / 32 at bit m % 32, so 139 becomes bit 11 of word 4. A number that belongs
// to another word is skipped, and one from 192 up would land in none of the six.
constexpr uint32_t bitsOf(std::initializer_list<int> moves, int word) {
    uint32_t w = 0;
    for (int m : moves)
        if (m / 32 == word) w |= 1u << (m % 32);
    return w;
}

// Moves without an effect of their own. MV_NORMAL_SHOT is among them, which is why the requests
// test for a plain shot before they look here.
constexpr std::initializer_list<int> kMeddle = {
    MV_NORMAL_SHOT, MV_TRI_CRESCENT, MV_ATOMIC_BURNER, MV_SYLPHEED_DANCE, MV_ASTEROID_MOTHER, MV_GRAVITY_MOTHER,
    MV_EXECUTION_CHIELD, MV_PRISM_SEAL_CHIELD, MV_METEO_BUTCHER_ROCK, MV_ONDREI_THROW_EFFECT, MV_WAKE_UP_ATTACK,
    MV_LIREL_THROW_EFFECT, MV_RAVO_ABA, MV_SOLEN_ABA, MV_DORAK_ABA, MV_TAMURON_ABA, MV_VORLASH_ABA, MV_LIREL_ABA,
    MV_ONDREI_ABA, MV_ZHAL_ABA, MV_BROND_ABA, MV_IKARUMI_ABA, MV_NESSA_ABA, MV_FENRO_ABA, MV_YLVANE_ABA, MV_FUUMETSU,
    MV_YLVANE_THROW_EFFECT, MV_ALL_RANGE_MISSILE, MV_BOOST_ARM_MOTHER, MV_TERROR_SYMPHONY_PARENT,
    MV_BRUTAL_HARP_PARENT, MV_BRUTAL_HARP_CHILD, MV_AQUA_GIMLET_MOTHER, MV_DAGGERS_SHADOW_PARENT, MV_BUBBLE_MINE,
    MV_BLACK_SUN, MV_MIRRORS_COFFIN_MOTHER, MV_SHADY_CLOUD, MV_AQUA_SPLASH, MV_NESSA_THROW_EFFECT, MV_BLAZE_CORE,
    MV_NOVA_FLARE, MV_IKARUMI_THROW_EFFECT, MV_FREEZIT_LANCE_CHILD, MV_FREEZIT_NEEDLE, MV_EARTH_GALE, MV_UNMEI,
    MV_SERPENT_PRESS_MOTHER, MV_BOMBER_PARENT, MV_NEGATIVE_DRAIN, MV_TINKER_BELL, MV_HOLY_PURGE_MOTHER,
    MV_NORMAL_SHOT_SPARE,
    // bits 139 to 159 belong to no move
    139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159,
};
// These moves take their effect from the second row of meddleEffFunc.
constexpr std::initializer_list<int> kMeddleType = {
    MV_SPARK_RAIN, MV_MISTRAL_TRAP, MV_ATOMIC_BURNER2, MV_SYLPHEED_STORM, MV_HYPER_NAPALM, MV_ELEC_TRIGGER,
    MV_ONIBIDAMA, MV_BLAZE_SHOT_CHILD, MV_RENENFU, MV_SHINING_ARROW, MV_STAN_CHOREDER, MV_HYDRO_SPIRAL,
    MV_BOOST_ARM_CHIELD, MV_HYDRO_BLADE, MV_PRELUDE_KEY, MV_DISCODE, MV_SONIC_RHAPSODY, MV_TYRANT_NOISE,
    MV_SAINT_REQUIEM_CHILD, MV_TERROR_SYMPHONY_CHILD, MV_AQUA_GIMLET_CHILD, MV_LIQUID_TEETH_PARENT,
    MV_LIQUID_TEETH_CHILD, MV_FLAME_SHOOT2, MV_DANGEROUS_FRAGRANCE, MV_FREEZIT_SPINE, MV_FREEZIT_LANCE,
    MV_CRACKER_CHILD,
};

}  // namespace

const uint32_t eraseEffMeddle[6] = {bitsOf(kMeddle, 0), bitsOf(kMeddle, 1), bitsOf(kMeddle, 2),
                                    bitsOf(kMeddle, 3), bitsOf(kMeddle, 4), bitsOf(kMeddle, 5)};
const uint32_t eraseEffMeddleType[6] = {bitsOf(kMeddleType, 0), bitsOf(kMeddleType, 1), bitsOf(kMeddleType, 2),
                                        bitsOf(kMeddleType, 3), bitsOf(kMeddleType, 4), bitsOf(kMeddleType, 5)};
// The -1 ends the list for otherOn, so it must stay last.
const int16_t eraseeffOtherOn[] = {
    MV_HYPER_NAPALM, MV_FLARE_BLAST,  MV_FLARE_BLAST2, MV_FLAME_CHASER, MV_VORTEX_STREAM, MV_BURNING_TRAIL,
    MV_BURST_END,    MV_GOD_PHOENIX,  MV_EARTH_GALE2,  MV_BOMBER_CHILD, -1,
};

// ---- the slots ---------------------------------------------------------------------------

void initEraseEffWork() {
    // Clears the flags alone; the other fields keep their old contents, whereas eraseEffReset
    // wipes the whole pool.
    for (ERASE_EFF_DATA& d : eraseEffData) d.flags = 0;
}

void eraseEffReset() { std::memset(eraseEffData, 0, sizeof eraseEffData); }

// Test and claim happen without a wait between them, so two processes can't get the same slot.
// Nothing else is cleared: the caller must set each field its effect reads, or values from the
// previous use show through.
ERASE_EFF_DATA* searchEraseEffWork() {
    for (ERASE_EFF_DATA& d : eraseEffData) {
        if (d.flags != 0) continue;
        d.flags |= 1;
        return &d;
    }
    return nullptr;
}

void freeEraseEffWork(ERASE_EFF_DATA* slot) {
    // Only bit 0 is cleared, while the search wants flags to be zero, so a slot with another bit
    // set still counts as busy. A null slot is ignored.
    if (slot) slot->flags &= ~1;
}

// Tries four times and gives way to other processes after each failure, then returns null.
// Anything read from the game state before the call may be out of date after it.
ERASE_EFF_DATA* waitEraseEffWork() {
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (ERASE_EFF_DATA* d = searchEraseEffWork()) return d;
        TSNextProcess(1);
    }
    return nullptr;
}

// On a 0 return the slot is already back in the pool, so the caller must not touch it again.
int startEraseEffTask(ERASE_EFF_DATA* slot, bool now) {
    if (TSCreateProcess(now ? -PROC_ERASE_EFF : PROC_ERASE_EFF, 0, 0, slot)) return 1;
    // Without a process nobody would hand the slot back: free it here.
    freeEraseEffWork(slot);
    return 0;
}

// Starts a further effect with the place, motion and side of an existing one, but with its own
// function and mode. The flags are not copied, since they belong to each slot. The claim may wait,
// so from has to stay valid until the copy is done.
int startEraseEffCompanion(const ERASE_EFF_DATA* from, ERASE_EFF_FUNC func, int mode, bool now) {
    ERASE_EFF_DATA* d = waitEraseEffWork();
    if (!d) return 0;
    for (int k = 0; k < 3; ++k) {
        d->pos[k] = from->pos[k];
        d->vel[k] = from->vel[k];
    }
    d->dir = from->dir;
    d->param = from->param;
    d->side = from->side;
    d->mode = int16_t(mode);
    d->func = func;
    return startEraseEffTask(d, now);
}

int eraseEffPlainShot(const FA_DATA* slot) {
    return slot->cls == FA_CLS_SHOT && (slot->move == MV_NORMAL_SHOT || slot->move == MV_FUDA);
}

int eraseEffMoveBit(const uint32_t* bitmap, int move) {
    // Six words hold moves 0 to 191; any other number, such as -1, counts as not marked instead of
    // reading outside the bitmap.
    if (move < 0 || move >= 6 * 32) return 0;
    return (bitmap[move / 32] >> (move % 32)) & 1;
}

// Gives 1 only while timeStop is zero and timeSlow is even.
int eraseEffRunning() { return !timeStop && !(timeSlow & 1); }

void eraseEffCosSin(int angle, float* c, float* s) {
    // This works out to 180 degrees minus the angle, so the cosine changes sign and the sine does
    // not. Angle 0 gives a cosine of -1 and a sine of about 0.
    const float rad = (float(angle) * ERASE_DEG_PER_UNIT - 180.0f) * -1.0f * ERASE_DEG_TO_RAD;
    *c = std::cos(rad);
    *s = std::sin(rad);
}

// ---- the requests ------------------------------------------------------------------------

namespace {

// The element of a slot: its owner's fighter number, -1 without a valid owner.
int elementOf(const FA_DATA* slot) {
    // The limit keeps the result usable as a table index; callers test for -1 before they index.
    if (!slot || !slot->owner || slot->owner->fighter >= ERASE_ELEMENTS) return -1;
    return slot->owner->fighter;
}

bool isFire(int e) { return e == FT_RAVO || e == FT_YLVANE; }

bool otherOn(int move) {
    for (const int16_t* m = eraseeffOtherOn; *m >= 0; ++m)
        if (*m == move) return true;
    return false;
}

}  // namespace

// Handles a shot that goes out on its own, so only its own element and move decide the effect.
void shotOutSel2(FA_DATA* fa) {
    const int element = elementOf(fa);
    if (element < 0) return;
    ERASE_EFF_DATA* d = waitEraseEffWork();
    // With no free slot the request ends here, without effect or sound.
    if (!d) return;
    const int side = fa->owner->side;
    d->side = int16_t(side);
    d->pos[0] = fa->posX;
    d->pos[1] = fa->posY;
    d->pos[2] = fa->posZ;
    d->vel[0] = fa->velX;
    d->vel[1] = fa->velY;
    d->vel[2] = fa->work2;
    d->dir = uint16_t(fa->rotY & 0xfff);
    bool start = true;
    // This test has to come first: the bit of MV_NORMAL_SHOT is also set in eraseEffMeddle, and a
    // plain shot would otherwise lose its effect.
    if (eraseEffPlainShot(fa)) {
        d->func = eraseEffFunc[element];
    } else if (eraseEffMoveBit(eraseEffMeddle, fa->move)) {
        freeEraseEffWork(d);  // no effect of its own; the sound still plays
        start = false;
    } else {
        d->func = meddleEffFunc[eraseEffMoveBit(eraseEffMeddleType, fa->move) ? 1 : 0][element];
        // Reached when MV_FUDA is not of the shot class; it gets the same Fu as the plain one
        // instead of the meddle entry.
        if (element == FT_TAMURON && fa->move == MV_FUDA) d->func = Fu;
    }
    if (start) {
        d->param = side;
        d->mode = 0;
        startEraseEffTask(d, true);
    }
    soundOnSE(SE_CLASH);
}

// Sees the clash from the side of fa only. The branches below decide, from both elements and the
// side number, whether this side starts an effect, so that a pair can yield one or two.
void shotOutSel(FA_DATA* fa) {
    const DAMAGE_INFO* dam = getDamInfo(fa->targetId);
    if (!dam || !dam->attacker) return;
    const FA_DATA* other = static_cast<const FA_DATA*>(dam->attacker);
    if (other->cls < 2) return;  // struck by a fighter
    // Everything is read now: the hit result and the other slot may change while
    // this call waits for a work slot.
    const int mine = elementOf(fa), theirs = elementOf(other);
    if (mine < 0 || theirs < 0) return;
    const int myMove = fa->move, theirMove = other->move;
    const bool myPlain = eraseEffPlainShot(fa) != 0, theirPlain = eraseEffPlainShot(other) != 0;
    const float contact[3] = {dam->x, dam->y, 0.0f};
    const float myPos[3] = {fa->posX, fa->posY, fa->posZ};
    const float myVel[3] = {fa->velX, fa->velY, fa->work2};
    const uint16_t dir = uint16_t(fa->rotY & 0xfff);
    const int side = fa->owner->side;

    ERASE_EFF_DATA* d = waitEraseEffWork();
    if (!d) return;
    d->side = int16_t(side);
    // Components not asked for are set to zero rather than left alone, because a reused slot still
    // holds its last velocity.
    auto velocity = [&](bool xy, bool z) {
        d->vel[0] = xy ? myVel[0] : 0.0f;
        d->vel[1] = xy ? myVel[1] : 0.0f;
        d->vel[2] = z ? myVel[2] : 0.0f;
    };
    auto drop = [&] { freeEraseEffWork(d); };
    for (int k = 0; k < 3; ++k) d->pos[k] = contact[k];
    d->dir = dir;

    if (myPlain && theirPlain) {
        d->mode = 0;
        d->param = 0;
        velocity(false, false);
        // Tamuron's side starts the shared effect whichever side it is on. It stays still against
        // the four fighters named here and drifts with the shot against the others.
        if (mine == FT_TAMURON) {
            if (!(theirs == FT_YLVANE || theirs == FT_RAVO || theirs == FT_VORLASH || theirs == FT_ZHAL))
                velocity(true, false);
        } else if (theirs == FT_TAMURON) {
            // Tamuron's own call already covers this pair, so only Lirel and Fenro add a second
            // effect, told apart by mode 1.
            if (mine != FT_LIREL && mine != FT_FENRO) return drop();
            d->mode = 1;
            d->param = side;
            velocity(true, false);
        } else if (mine == FT_BROND && theirs == FT_BROND) {
            // Two Bronds both get here, so each side starts a moving effect.
            velocity(true, false);
            d->mode = 1;
        } else if (mine == FT_FENRO && theirs == FT_BROND) {
            velocity(true, false);
            d->mode = 1;
        } else if (mine == FT_BROND && theirs == FT_FENRO) {
            velocity(true, false);
        } else if (mine == theirs && (mine == FT_ONDREI || mine == FT_IKARUMI || mine == FT_NESSA)) {
            // both sides start theirs
        } else if (side != 0) {
            // For the remaining pairs side 0 alone starts the effect; without this the same clash
            // would show it twice.
            return drop();
        }
        // The table is not symmetric, so the order matters: Vorlash on side 0 against Zhal gives
        // Tim, and with the sides swapped Zhal picks Grv.
        d->func = eraseBothEffFunc[mine][theirs];
    } else if (myPlain) {
        // Only this shot is plain, so it shows its own element's effect and keeps its full motion,
        // depth included.
        velocity(true, true);
        d->func = eraseEffFunc[mine];
        if (mine == FT_TAMURON && (theirs == FT_RAVO || theirs == FT_YLVANE)) d->func = ExpFu;
        d->param = side;
        d->mode = 0;
    } else {
        // One marked move on either side is enough to start nothing here. A special move that
        // meets MV_NORMAL_SHOT therefore shows no effect, while the plain shot's own call takes
        // the branch above.
        if (eraseEffMoveBit(eraseEffMeddle, theirMove) || eraseEffMoveBit(eraseEffMeddle, myMove)) return drop();
        if (eraseEffMoveBit(eraseEffMeddleType, myMove)) {
            d->func = meddleEffFunc[1][mine];
        } else if ((isFire(mine) && (isFire(theirs) || theirs == FT_LIREL)) || (mine == FT_LIREL && isFire(theirs))) {
            // Side 0 starts Roll only if the opposing move is in eraseeffOtherOn, while side 1
            // starts it regardless. With neither move listed, one Roll appears.
            if (!otherOn(theirMove) && side == 0) return drop();
            d->func = Roll;
        } else if (mine == FT_FENRO) {
            // Fenro's effect starts at the shot itself, depth included, not at the contact point,
            // whose depth is 0.
            for (int k = 0; k < 3; ++k) d->pos[k] = myPos[k];
            d->func = meddleEffFunc[0][FT_FENRO];
        } else {
            d->func = meddleEffFunc[0][mine];
        }
        // Comes after the selection so that it overrides whichever entry was picked above.
        if (mine == FT_TAMURON && myMove == MV_FUDA) d->func = Fu;
        velocity(true, true);
        d->param = side;
        d->mode = 0;
    }
    // Only side 0 plays the sound, so a clash with two effects is not heard twice. The start comes
    // first in the test because it must run for both sides.
    if (startEraseEffTask(d, true) && side == 0) soundOnSE(SE_CLASH);
}

// ---- the process ---------------------------------------------------------------------------

void eraseEffTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    // The slot arrives as the parameter of the create event; any other first event leaves d null,
    // and the process ends with nothing to free.
    ERASE_EFF_DATA* d = ev.kind == TS_EV_CREATE ? reinterpret_cast<ERASE_EFF_DATA*>(ev.param) : nullptr;
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    if (!d) return;
    // No effect function will run to give the slot back, so it is freed here.
    if (!d->func) {
        freeEraseEffWork(d);
        return;
    }
    // The effect runs inside this process for as long as the function takes. Nothing after the
    // call frees the slot, so that is left to the effect function.
    d->func(d);
}
