// Special-move slots, the special-move table, the shot processes and the normal
// shot.
#include "player/famain.h"

#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "player/plhooks.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/world.h"

namespace {

// The list names every row once, in order, with nothing left out.
constexpr int kRowNumbers[] = {
#define KS_MOVE_ROW_NUMBER(row, name, entry, owner) row,
    KS_MOVE_ROWS(KS_MOVE_ROW_NUMBER)
#undef KS_MOVE_ROW_NUMBER
};
// Evaluated by the compiler, so a row out of place stops the build. The lookups below index by row
// number and depend on position i in the list holding row i.
constexpr bool rowsDenseAndInOrder() {
    for (int i = 0; i < FUNC_TBL_NUM; ++i)
        if (kRowNumbers[i] != i) return false;
    return true;
}
// The count is checked apart from the order because the name and owner arrays have a fixed size:
// with a row too few, their last entries would silently become null and 0.
static_assert(sizeof kRowNumbers / sizeof kRowNumbers[0] == FUNC_TBL_NUM, "one line per row of the special-move table");
static_assert(rowsDenseAndInOrder(), "the rows of the special-move table are numbered 0.. in order");

// The # operator turns each entry function's identifier into text, so the name of row i is the
// spelling of its function in KS_MOVE_ROWS.
constexpr const char* kRowNames[FUNC_TBL_NUM] = {
#define KS_MOVE_ROW_NAME(row, name, entry, owner) #entry,
    KS_MOVE_ROWS(KS_MOVE_ROW_NAME)
#undef KS_MOVE_ROW_NAME
};
constexpr int kRowOwners[FUNC_TBL_NUM] = {
#define KS_MOVE_ROW_OWNER(row, name, entry, owner) owner,
    KS_MOVE_ROWS(KS_MOVE_ROW_OWNER)
#undef KS_MOVE_ROW_OWNER
};

}  // namespace

const char* moveRowName(int row) { return row >= 0 && row < FUNC_TBL_NUM ? kRowNames[row] : nullptr; }

// A row outside the table gives -2, where moveRowName gives null, so callers may pass an unchecked
// number to both.
int moveRowOwner(int row) { return row >= 0 && row < FUNC_TBL_NUM ? kRowOwners[row] : -2; }

// ---- slots ----------------------------------------------------------------------------

FA_DATA* searchFA(FA_DATA* slots) {
    if (!slots) return nullptr;
    // Slot 0 speaks for the whole array: its owner is the fighter whose refused bit is changed
    // below. With a null owner the search still works and only the bit is left out.
    PL_DATA* owner = slots[0].owner;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        FA_DATA* fa = &slots[i];
        // Status 0 is the mark of a free slot, and the search leaves it at 0. A caller that
        // doesn't set it before the next search is handed the same slot again.
        if (fa->status != 0) continue;
        fa->cls = uint16_t(2 * i);
        fa->threat = 0;
        fa->radius = -1.0f;
        for (int32_t& w : fa->priv) w = 0;
        // A new use: references kept to the slot's earlier use read as null.
        ++fa->serial;
        if (owner) owner->status &= ~PL_ST_SPECIAL_REFUSED;
        return fa;
    }
    if (owner) owner->status |= PL_ST_SPECIAL_REFUSED;
    return nullptr;
}

FA_DATA* startFA(FA_DATA* slots, int32_t move, int32_t atkKind, int32_t power, uint32_t targetType,
                 uint32_t attackMask) {
    FA_DATA* fa = searchFA(slots);
    if (!fa) return nullptr;
    // The slot is marked used and filled before the process is created, since the process gets
    // nothing but the slot's pointer and reads everything else from it.
    fa->status = FA_ST_USED;
    fa->cue = 0;
    fa->move = uint16_t(move);
    fa->atkKind = uint16_t(atkKind);
    fa->power = int16_t(power);
    fa->targetType = targetType;
    fa->attackMask = attackMask;
    fa->threat = 0;
    fa->radius = -1.0f;
    for (int32_t& w : fa->priv) w = 0;
    // One number serves twice: it is the process type (side 0 gives PROC_P1_SHOT, side 1 the next
    // one) and the tag normalShot passes to setTarget. A slot without an owner counts as side 0.
    fa->ownerTag = uint16_t(PROC_P1_SHOT + (fa->owner ? (fa->owner->side & 1) : 0));
    if (!TSCreateProcess(fa->ownerTag, 0, 0, fa)) {
        fa->status = 0;
        return nullptr;
    }
    return fa;
}

namespace {

// Body shared by both players' shot processes. It takes the slot pointer out of the creation
// event, runs the move's entry function to its end and then gives the slot back.
void shotTask() {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    FA_DATA* fa = reinterpret_cast<FA_DATA*>(ev.param);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    if (!fa) return;
    const FA_FUNC* table = plScriptHooks().moveTable;
    // A move number past the table or a row without a function runs nothing, and the slot is freed
    // at once.
    if (table && fa->move < FUNC_TBL_NUM && table[fa->move]) table[fa->move](fa);
    // A move releases its slot by returning to this point. Whatever it keeps on its own stack must
    // be unlinked by then.
    fa->status = 0;
}

}  // namespace

void p1ShotTask(void*) { shotTask(); }
void p2ShotTask(void*) { shotTask(); }

// ---- the normal shot ------------------------------------------------------------------

// Effect rows, scales, speeds, direction offsets and options of each fighter's
// normal shot. Tamuron's row here is never used (his shot is row 40).
const NORMAL_SHOT_PARAM normalShotParam[13] = {
    {&ravoEffectInfo[2], nullptr, 0.3f, 0.3f, 0, 0, 62, 0, 0},
    {&solenEffectInfo[7], &solenEffectInfo[22], 0.15f, 0.15f, 0.3f, 0.3f, 60, 0, NS_OPT_SINGLE},
    {&dorakEffectInfo[2], nullptr, 0.6f, 0.6f, 0, 0, 60, 1024, 0},
    {&commonEffectInfo[0], nullptr, 0.3f, 0.3f, 0, 0, 46, 0, 0},
    {&vorlashEffectInfo[8], nullptr, 0.9f, 0.9f, 0, 0, 50, 0, 0},
    {&lirelEffectInfo[0], nullptr, 0.4f, 0.25f, 0, 0, 70, 0, NS_OPT_FULL | NS_OPT_FOLLOW},
    {&ondreiEffectInfo[3], &ondreiEffectInfo[15], 0.7f, 0.7f, 0.2f, 0.4f, 72, 0, NS_OPT_SINGLE},
    {&zhalEffectInfo[0], nullptr, 0.6f, 0.6f, 0, 0, 64, 0, 0},
    {&brondEffectInfo[9], nullptr, 0.4f, 0.4f, 0, 0, 56, 0, NS_OPT_SINGLE | NS_OPT_SPIN | NS_OPT_STRAIGHT},
    {&ikarumiEffectInfo[4], nullptr, 0.4f, 0.4f, 0, 0, 56, 0, 0},
    {&nessaEffectInfo[0], nullptr, 0.5f, 0.5f, 0, 0, 62, 0, NS_OPT_FULL | NS_OPT_SPIN},
    {&fenroEffectInfo[5], &fenroEffectInfo[23], 0.25f, 0.25f, 0.5f, 0.5f, 68, 0, NS_OPT_FOLLOW},
    {&ylvaneEffectInfo[4], nullptr, 0.4f, 0.4f, 0, 0, 58, 0, 0},
};

namespace {

// 360 / 4096: directions count 4096 units to the full turn, so 1024 is 90 degrees.
constexpr float kFamainDegPerUnit = 0.087890625f;
constexpr float kFamainSpriteScale = 32.0f * 0.2f;  // effect scale per unit of the tables
constexpr float kShotRadius = 80.0f;
// Distance from the centre at which a flying shot ends. A barrier 4000 wide has its walls at 2000,
// so such a shot passes them by 500 before it goes.
constexpr float kArenaEdge = 2500.0f;
constexpr int kHomingFrames = 100;
// Six entries are the least that place() can work with: its third record reads entry 2 * 2 + 1 =
// 5.
constexpr int kTrail = 6;

// False while time is stopped and also when the low bit of timeSlow is set, so things that wait
// for it stand still on those frames.
bool timeRuns() { return !timeStop && !(timeSlow & 1); }

// World position of the owner's attack part (the hand that fires).
void handPosition(const PL_DATA* pl, float* x, float* y, float* z) {
    *x = pl->posX;
    *y = pl->posY;
    *z = pl->posZ;
    // Without motion data, or with a part number out of range, the fighter's own position set
    // above stays as the answer.
    const MT_DATA* mt = pl->motion;
    if (mt && pl->attackPart >= 0 && pl->attackPart < MT_PART_MAX) {
        *x = mt->pos[pl->attackPart][0];
        *y = mt->pos[pl->attackPart][1];
        *z = mt->pos[pl->attackPart][2];
    }
}

// The effect records of one normal shot, its trail and its muzzle flash. They
// live on the shot process's stack.
struct ShotEffects {
    // The draw list is handed the addresses of these records, so remove() has to run on each way
    // out of normalShot before the stack frame is gone.
    EFF_WORK rec[3];
    EFF_WORK flash;
    int n = 3;            // records in use
    // True only while the flash is linked, which lets both remove() and the flight loop delete it
    // without doing so twice.
    bool flashOn = false;
    float trail[kTrail][2];
    uint16_t option = 0;

    void rotation(float degrees) {
        for (int i = 0; i < n; ++i) rec[i].rot = degrees;
    }
    void scale(float a, float b) {
        for (int i = 0; i < n; ++i) {
            // Without NS_OPT_FULL the three records shrink to 1, 2/3 and 1/3. A table scale of 0.3
            // becomes 1.92, 1.28 and 0.64 after the factor 6.4.
            const float k = (option & NS_OPT_FULL) ? 1.0f : 1.0f - float(i) / 3.0f;
            rec[i].scaleX = a * k * kFamainSpriteScale;
            rec[i].scaleY = b * k * kFamainSpriteScale;
        }
    }
    void shiftTrail() {
        // Copies from the old end forward so that no entry is overwritten before it has been moved
        // on. Entry 0 keeps its old value until the caller writes the new position there.
        for (int k = kTrail - 1; k > 0; --k) {
            trail[k][0] = trail[k - 1][0];
            trail[k][1] = trail[k - 1][1];
        }
    }
    // Record k sits on trail entry k (records following the trail one by one) or
    // 2k + 1; a single record sits on entry 0.
    void place() {
        for (int k = 0; k < n; ++k) {
            const int e = (option & NS_OPT_SINGLE) ? 0 : (option & NS_OPT_FOLLOW) ? k : 2 * k + 1;
            rec[k].pos[0] = trail[e][0];
            rec[k].pos[1] = trail[e][1];
            // Depths 5, 15 and 25 keep the records of one shot apart in z; a single record lies at
            // 0.
            rec[k].pos[2] = (option & NS_OPT_SINGLE) ? 0.0f : float(2 * k + 1) * 5.0f;
        }
    }
    void remove() {
        for (int i = 0; i < n; ++i) deleteDrawList(&rec[i].head);
        if (flashOn) deleteDrawList(&flash.head);
        flashOn = false;
    }
};

float directionDegrees(uint32_t direction) { return float(direction & 0xfff) * kFamainDegPerUnit; }

}  // namespace

// Entry function of the normal shot, running in the shot process from the hand to the end of the
// flight. It gives up control at each TSNextProcess, so the owner's state and the slot's status
// may have changed whenever it goes on.
void normalShot(FA_DATA* fa) {
    PL_DATA* p = fa ? fa->owner : nullptr;
    if (!p) return;
    const int side = p->side & 1;
    // A fighter number beyond the 13 rows falls back to row 0 and so stays inside the table.
    const int fighter = p->fighter < 13 ? p->fighter : 0;
    const NORMAL_SHOT_PARAM& prm = normalShotParam[fighter];
    // This fighter's shot keeps moving and keeps its hit circles while time is stopped; the flight
    // loop tests the flag for both.
    const bool zhal = p->fighter == FT_ZHAL;
    uint8_t colour[3] = {255, 255, 255};
    if (p->fighter == FT_IKARUMI && p->costume == 0) {
        colour[0] = 153;
        colour[1] = 0;
        colour[2] = 255;
    }

    ShotEffects fx;
    std::memset(fx.rec, 0, sizeof fx.rec);
    std::memset(&fx.flash, 0, sizeof fx.flash);
    fx.option = prm.option;
    fx.n = (prm.option & NS_OPT_SINGLE) ? 1 : 3;
    float hx, hy, hz;
    handPosition(p, &hx, &hy, &hz);
    for (int i = 0; i < fx.n; ++i) {
        EFF_WORK& r = fx.rec[i];
        effectSet(&r, prm.row, side, 0);
        r.pos[0] = hx;
        r.pos[1] = hy;
        r.pos[2] = float(i) * 10.0f;
        // Gives 255, 170 and 85, so the records further back are fainter.
        r.alpha = int16_t(255 - i * 255 / 3);
        r.flags |= EFF_HIDDEN;
        for (auto& c : r.color) {
            c[0] = colour[0];
            c[1] = colour[1];
            c[2] = colour[2];
        }
    }
    fx.scale(prm.s1, prm.s2);
    // The whole trail starts at the hand, because place() reads entries as far back as 5 before
    // that many frames have gone by.
    for (auto& t : fx.trail) {
        t[0] = hx;
        t[1] = hy;
    }
    // Replaces the class preset by searchFA. Another shot that meets this one compares the
    // attacker's class with this value to recognise a clash.
    fa->cls = FA_CLS_SHOT;

    // Until the owner's action releases the shot (SHOT_CUE_RELEASE) the records
    // follow the hand; the shot is dropped when the owner is hit or leaves the
    // shot action.
    int frames = 0;
    while (fa->cue == SHOT_CUE_HELD) {
        handPosition(p, &hx, &hy, &hz);
        if (!(prm.option & NS_OPT_SINGLE)) fx.shiftTrail();
        fx.trail[0][0] = hx;
        fx.trail[0][1] = hy;
        fx.place();
        fx.rotation(directionDegrees(uint32_t(p->rotY + prm.offset)));
        // Frames in the hand count towards the homing limit as well: a shot held for 20 frames can
        // home for 80 more.
        ++frames;
        if (frames == 5)
            for (int i = 0; i < fx.n; ++i) fx.rec[i].flags &= ~EFF_HIDDEN;
        TSNextProcess(1);
        // Tested after the yield, as the owner may have been hit or changed action meanwhile.
        // Returning here lets shotTask free the slot.
        if ((p->status & PL_ST_BEING_HIT) || p->action != ACT_SHOOT_W) {
            fx.remove();
            return;
        }
    }

    // Brond's gun: the bullet leaves after a delay, with a cartridge and a flash.
    if (p->fighter == FT_BROND) {
        // The first private word holds the delay. It is 0 from startFA unless set afterwards, in
        // which case the bullet leaves at once, and it counts down only on frames where time runs.
        while (fa->priv[0] > 0) {
            TSNextProcess(1);
            if ((p->status & PL_ST_BEING_HIT) || p->action != ACT_SHOOT_W) {
                fx.remove();
                return;
            }
            if (timeRuns()) --fa->priv[0];
        }
        fx.rec[0].flags &= ~EFF_HIDDEN;
        const MT_DATA* mt = p->motion;
        plScriptHooks().ejectCartridge(side, mt ? mt->pos[10][0] : p->posX, mt ? mt->pos[10][1] : p->posY);
        handPosition(p, &hx, &hy, &hz);
        // Only a record that effectSet really set counts as on, so that remove() doesn't unlink
        // one that was never linked.
        fx.flashOn = effectSet(&fx.flash, &brondEffectInfo[12], side, 0) != nullptr;
        fx.flash.pos[0] = hx;
        fx.flash.pos[1] = hy;
        fx.flash.pos[2] = 0.0f;
        fx.flash.scaleX = fx.flash.scaleY = 2.56f;
        fx.flash.rot = directionDegrees(uint32_t(p->rotY + 2048));
    }

    // Working copies of the second scales: the growth during flight changes them, while the table
    // is shared by all shots.
    float second1 = prm.t1, second2 = prm.t2;
    if (prm.row2) {
        for (int i = 0; i < fx.n; ++i) EffectChange(&fx.rec[i], prm.row2, side);
        fx.scale(second1, second2);
    }

    // Launch from the hand, along the owner's facing.
    handPosition(p, &hx, &hy, &hz);
    fa->posX = hx;
    fa->posY = hy;
    fa->posZ = 0.0f;
    fa->rotY = p->rotY;
    float ux, uy;
    plDirVector(fa->rotY, &ux, &uy);
    fa->velX = ux * prm.speed;
    fa->velY = uy * prm.speed;
    fx.rotation(directionDegrees(uint32_t(fa->rotY + prm.offset)));
    fa->threat = 1;
    fa->radius = kShotRadius;
    if (p->fighter != FT_BROND) soundOnSE(SE_SHOT);

    // A copy, since a shot that is knocked away gains NS_OPT_STRAIGHT for itself alone.
    uint16_t option = prm.option;
    float spin = 0.0f;
    uint16_t pulse = 0;
    // One pass registers circles at the old position, steers, moves, adds circles at the new
    // position and places the records. Only after the yield does it read what the circles met,
    // using the ids from this same pass.
    for (;;) {
        const bool runs = timeRuns();
        const bool moves = runs || zhal;
        // On a frame skipped by slow time the shot doesn't move but still has its circles; stopped
        // time takes them away except for the zhal case.
        const bool registers = !(fa->status & FA_ST_NO_CIRCLE) && (!timeStop || zhal);
        if (registers) {
            fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, kShotRadius));
            fa->attackId = int16_t(
                setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, kShotRadius));
        } else {
            fa->targetId = -1;
            fa->attackId = -1;
        }

        // Homing: 8 units a frame toward the opponent, during the first 100 frames.
        const PL_DATA* opp = p->opponent;
        if (!(option & NS_OPT_STRAIGHT) && frames < kHomingFrames && autoRotateFlag && runs && opp) {
            const uint16_t t = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY));
            if (t != fa->rotY) {
                // The difference is wrapped to 0..4095, which picks the shorter way round. From
                // 4000 to a wanted 10, d is 106 and the shot turns up by 8. Differences of 8 or
                // less either way are left alone, so it doesn't swing about its aim.
                const int d = (t - fa->rotY) & 0xfff;
                if (d > 8 && d < 2048)
                    fa->rotY = uint16_t(fa->rotY + 8);
                else if (d >= 2048 && d < 4088)
                    fa->rotY = uint16_t(fa->rotY - 8);
                plDirVector(fa->rotY, &ux, &uy);
                fa->velX = ux * prm.speed;
                fa->velY = uy * prm.speed;
                fx.rotation(directionDegrees(uint32_t(fa->rotY + prm.offset)));
            }
        }
        // Comes after homing, so the spin angle replaces the one homing has just set.
        if ((option & NS_OPT_SPIN) && moves) {
            spin += 30.0f;
            if (spin > 360.0f) spin -= 360.0f;
            fx.rotation(spin);
        }
        if (moves) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        // The circle at the new position joins the one at the old.
        if (registers) {
            addTarget(uint16_t(fa->targetId), fa->posX, fa->posY, kShotRadius);
            addAttack(uint16_t(fa->attackId), fa->posX, fa->posY, kShotRadius);
        }
        // A shot standing still must not shift its trail, or the entries would gather on one point
        // and the records would fall together.
        if (moves && !(option & NS_OPT_SINGLE)) fx.shiftTrail();
        fx.trail[0][0] = fa->posX;
        fx.trail[0][1] = fa->posY;
        fx.place();

        if (runs) {
            if (p->fighter == FT_ONDREI) {
                // Stretches one axis and narrows the other: from 0.2 and 0.4, ten running frames
                // lead to 0.23 and 0.39.
                second1 += 0.003f;
                second2 -= 0.001f;
                fx.scale(second1, second2);
            } else if (p->fighter == FT_SOLEN) {
                static const uint8_t kSparkle[2][4] = {{255, 255, 255, 192}, {160, 160, 255, 192}};
                const float at[3] = {fa->posX, fa->posY, fa->posZ};
                static const float kTurn[3] = {0, 0, 270};
                DOTS* dots = setDots(at, nullptr, 10, 200, kTurn, 80, -12, kSparkle[ksRand() & 1], 1);
                if (dots) dots->state |= 1;
            } else if (p->fighter == FT_VORLASH) {
                // 256 of 4096 units a frame makes a full cycle in 16 running frames. The x part of
                // that direction scales the records, so they shrink, turn over and grow again.
                pulse = uint16_t((pulse + 256) & 0xfff);
                float c, unused;
                plDirVector(pulse, &c, &unused);
                fx.scale(prm.s1 * c, prm.s2 * c);
            }
        }

        TSNextProcess(1);

        // Something struck the shot: a quick-dashing fighter knocks it away; anything
        // else ends it (a clash with another small shot, else the vanish effect).
        if (fa->status & FA_ST_HIT) {
            const DAMAGE_INFO* dam = getDamInfo(fa->targetId);
            const PL_DATA* by = dam ? static_cast<const PL_DATA*>(dam->attacker) : nullptr;
            // The attacker can be a fighter or a slot. The field read as side is 0 or 1 for a
            // fighter and is compared with a slot's class otherwise, so both records must keep it
            // in the same place.
            const uint16_t byClass = by ? by->side : 0xffff;
            if (!by || byClass > 1 || by->action != ACT_QDASH) {
                fx.remove();
                if (byClass == FA_CLS_SHOT)
                    shotOutSel(fa);
                else
                    shotOutSel2(fa);
                return;
            }
            const int r = ksRand();
            // Turns by a random multiple of 128 units from -2048 to 1920. If r & 0xfa0 is 2048,
            // subtracting 1984 leaves 64, which the mask rounds down to 0.
            fa->rotY = uint16_t(fa->rotY + (uint16_t((r & 0xfa0) - 1984) & 0xff80));
            plDirVector(fa->rotY, &ux, &uy);
            fa->velX = ux * prm.speed * 1.7f;
            fa->velY = uy * prm.speed * 1.7f;
            // The hit bit has to go, or the next pass would treat the same strike again. With
            // FA_ST_NO_CIRCLE set the shot registers no more circles, and going straight keeps
            // homing from undoing the new course and speed.
            fa->status &= ~FA_ST_HIT;
            fa->status |= FA_ST_NO_CIRCLE;
            fx.rotation(directionDegrees(uint32_t(fa->rotY + prm.offset)));
            option |= NS_OPT_STRAIGHT;
            soundOnSE(SE_CLASH);
        }
        // The shot struck a fighter: it ends (the damage code shows the hit; a guard
        // or a barrier shows the vanish effect). A hit on another slot is ignored.
        if (const HIT_INFO* hit = getHitInfo(fa->attackId)) {
            const PL_DATA* victim = static_cast<const PL_DATA*>(hit->target);
            // Targets are read the same way: only a side below 2 is a fighter.
            if (victim && victim->side < 2) {
                fx.remove();
                if (victim->status & (PL_ST_GUARD | PL_ST_BARRIER)) shotOutSel2(fa);
                return;
            }
        }
        if (runs) {
            // Frames without running time aren't counted, so they use up neither the homing time
            // nor the flash.
            ++frames;
            if (p->fighter == FT_BROND && frames > 2 && fx.flashOn) {
                deleteDrawList(&fx.flash.head);
                fx.flashOn = false;
            }
        }
        // Written as "not inside", so a coordinate that is not a number ends the flight too.
        if (!(fa->posX > -kArenaEdge && fa->posX < kArenaEdge && fa->posY > -kArenaEdge && fa->posY < kArenaEdge))
            break;
    }
    fx.remove();
}

// ---- what a move's slot gets by side, and the held slot ----------------------------------

uint32_t launchTargetType(int side) { return side ? 0x20 : 0x10; }

// In both pairs side 0's mask is side 1's shifted left by one bit. Each mask holds the target type
// that launchTargetType gives the other side: 0x20 for side 0, 0x10 for side 1.
uint32_t launchAttackMask(int side, bool shotsToo) {
    if (shotsToo) return side ? 0x54014 : 0xa8028;
    return side ? 0x51115 : 0xa222a;
}

// Stores the serial next to the pointer, as the pointer alone can't tell one use of a slot from
// the next. A null slot clears the hold.
void holdSlot(PL_DATA* pl, FA_DATA* fa) {
    pl->heldSlot = fa;
    pl->heldSerial = fa ? fa->serial : 0;
}

FA_DATA* takeHeldSlot(const PL_DATA* pl, int row) {
    FA_DATA* fa = pl->heldSlot;
    // A slot held at serial 5 and since handed out again has serial 6 and is refused, even if it
    // runs the same row. The hold itself is not cleared here.
    if (!fa || fa->status == 0 || fa->serial != pl->heldSerial || fa->move != row) return nullptr;
    return fa;
}
