// The fighter record and the fighter process.
#include "player/player.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "state/actions/brondActions.h"
#include "state/actions/dorakActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/vorlashActions.h"
#include "state/actions/ylvaneActions.h"
#include "state/actions/zhalActions.h"
#include "state/world.h"
#include "player/Hitcheck.h"
#include "player/anim/Accmain.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/anim/mtctrl.h"
#include "player/plact.h"
#include "player/plctrl.h"
#include "player/plhooks.h"
#include "player/pldam.h"
#include "player/plsub.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"

// Prepares the two fighter records, runs a process for each and supplies the small processes that
// follow them. A fighter's entry point wires its record to its models, opponent, slots and key
// history, then `player` loads the models, resets the record and hands control to that fighter's
// script. The helper processes share no messages with the scripts: they watch fields such as
// `status`, `action` and `comboHits` and finish when these change. Positions flow from the records
// through the separation pass into the model roots. Effect records live on their process's stack,
// so they are taken off the draw list before it returns.
const int16_t plSizeTbl[FIGHTER_NUM] = {200, 200, 190, 180, 210, 180, 190, 200, 230, 200, 170, 200, 200};

// Entries 0 to 71 stand at the index equal to their number. The last three are extra spellings
// that all give 26, the number of ATTACK_W, so a number does not lead back to a single name.
const ACTION_NAME actionName[ACTION_NAME_NUM] = {
    {"NEUTRAL", 0},    {"START0", 1},     {"START1", 2},     {"TALK0", 3},      {"TALK1", 4},
    {"WON0", 5},       {"WON1", 6},       {"WON2", 7},       {"LOST0", 8},      {"LOST1", 9},
    {"MOVE_R", 10},    {"MOVE_L", 11},    {"MOVE_U", 12},    {"MOVE_D", 13},    {"MOVE_RU", 14},
    {"MOVE_RD", 15},   {"MOVE_LU", 16},   {"MOVE_LD", 17},   {"DASH", 18},      {"DASH_T", 19},
    {"QDASH", 20},     {"QDASH_T", 21},   {"GUARD", 22},     {"BGUARD", 23},    {"NCHARGE", 24},
    {"HCHARGE", 25},   {"ATTACK_W", 26},  {"ATTACK_S", 27},  {"DATTACK_W", 28}, {"DATTACK_S", 29},
    {"COMBO_A1", 30},  {"COMBO_A2", 31},  {"COMBO_A3", 32},  {"COMBO_B1", 33},  {"COMBO_B2", 34},
    {"COMBO_B3", 35},  {"COMBO_C1", 36},  {"COMBO_C2", 37},  {"COMBO_C3", 38},  {"SHOOT_W", 39},
    {"SHOOT_S0", 40},  {"SHOOT_S1", 41},  {"CATCH", 42},     {"THROW0", 43},    {"THROW1", 44},
    {"ABA", 45},       {"REVERSAL0", 46}, {"REVERSAL1", 47}, {"WAIT", 48},      {"DUMMY", 49},
    {"SPECIAL1", 50},  {"SPECIAL2", 51},  {"SPECIAL3", 52},  {"SPECIAL4", 53},  {"SPECIAL5", 54},
    {"SPECIAL6", 55},  {"SPECIAL7", 56},  {"SPECIAL8", 57},  {"SPECIAL9", 58},  {"SPECIAL10", 59},
    {"SPECIAL11", 60}, {"SPECIAL12", 61}, {"SPECIAL13", 62}, {"SPECIAL14", 63}, {"SPECIAL15", 64},
    {"SPECIAL16", 65}, {"SPECIAL17", 66}, {"SPECIAL18", 67}, {"SPECIAL19", 68}, {"SPECIAL20", 69},
    {"WONS", 70},      {"LOSTS", 71},     {"COMBO A", 26},   {"COMBO B", 26},   {"COMBO C", 26},
};

namespace {


// Each side passes the other's record as `opponent`, so the two records point at each other
// whichever process starts first. Only the wiring is done here; the values of a round come from
// `plWorkReset`.
void workInit(PL_DATA* pl, uint16_t side, uint16_t ownerTag, MT_DATA* mt, EM_DATA* em, PL_DATA* opponent,
              FA_DATA* slots, uint16_t* keys) {
    pl->side = side;
    pl->ownerTag = ownerTag;
    pl->motion = mt;
    pl->effectModels = em;
    pl->opponent = opponent;
    pl->slots = slots;
    pl->keyHistory = keys;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        slots[i].status = 0;
        // The back pointer lets code that holds only a slot find the fighter it belongs to.
        slots[i].owner = pl;
    }
    plActionKeepInit(side);
}

// The creation argument is taken but not used, because the entry point already fixes the record.
// `init` has to come before `player`, which reads the motion and effect model pointers it sets.
void fighterTask(PL_DATA* pl, void (*init)()) {
    TSTakeArgument();
    init();
    player(pl);
}

}  // namespace

void player1WorkInit() { workInit(&pl1data, 0, PROC_PLAYER1, &mt1data, &em1data, &pl2data, fa1data, key1data); }

void player2WorkInit() { workInit(&pl2data, 1, PROC_PLAYER2, &mt2data, &em2data, &pl1data, fa2data, key2data); }

void player1Task(void*) { fighterTask(&pl1data, player1WorkInit); }

void player2Task(void*) { fighterTask(&pl2data, player2WorkInit); }

// An unknown fighter number gives null. Costumes 2 and 3 of Ondrei have face rows of their own, 13
// and 14; every other valid pair shares the row of its fighter, whatever the costume.
FACE_DATA* plFaceSet(int fighter, int costume) {
    if (fighter < 0 || fighter >= FIGHTER_NUM) return nullptr;
    if (fighter == FT_ONDREI && costume == 2) return plFaceTbl[13];
    if (fighter == FT_ONDREI && costume == 3) return plFaceTbl[14];
    return plFaceTbl[fighter];
}

// Clears what lies outside the fighter records: key histories, kept actions, wall flags, and the
// hit check and barrier state. The records themselves are left alone, since `plWorkReset` handles
// them one at a time.
void plReset() {
    for (uint16_t& k : key1data) k = 0;
    for (uint16_t& k : key2data) k = 0;
    for (int s = 0; s < 2; ++s) {
        for (int16_t& k : plActionKeep[s]) k = 0;
        for (uint16_t& k : keyKeep[s]) k = 0;
        keyOld[s] = 0;
        wallCrashFlag[s] = 0;
    }
    keyFlag = 0;
    awayFlag = 0;
    ylvaneWon0Flag = 0;
    hitCheckReset();
    kekkaiReset();
}

// Relies on `side`, `fighter` and `motion` being set already, as they choose the start position,
// the body radius and the root pointers. `player` therefore calls it after `MTInit`.
void plWorkReset(PL_DATA* pl) {
    // Without motion data the roots become null, which `awayPass` tests for before it writes a
    // position.
    pl->rootPos = pl->motion ? pl->motion->rootPos : nullptr;
    pl->rootRot = pl->motion ? pl->motion->rootRot : nullptr;
    pl->posZ = 0.0f;
    pl->posY = 0.0f;
    // Angles count 4096 to a full turn, so 4095 is one step short of a whole turn and the 2048
    // given to side 1 below is 180 degrees.
    pl->rotX = 4095;
    pl->rotZ = 0;
    pl->status = 0;
    pl->actSpeedX = pl->actSpeedY = 0.0f;
    pl->pushX = pl->pushY = 0.0f;
    pl->speedX = pl->accelX = pl->speedY = pl->accelY = pl->speedZ = pl->accelZ = 0.0f;
    pl->actionFrames = 0;
    pl->request = ACT_NEUTRAL;
    pl->vital = 1000;
    for (int32_t& p : pl->param) p = 0;
    pl->scaledHits = 0;
    pl->damKind = 0;
    pl->damageTotal = 0;
    pl->comboHits = 0;
    // A fighter number past the table falls back to the first row. The radius also sets the wall
    // margin in `clampToArena` and the contact distance in `awayDistance`.
    pl->bodyRadius = pl->fighter < FIGHTER_NUM ? plSizeTbl[pl->fighter] : plSizeTbl[0];
    pl->gaugeCap = 1000;
    pl->gauge = 1000;
    pl->attackBonus = 0;
    pl->cmdExtra = 0;
    // The sides start 800 units apart, turned half a turn from each other. Side 0's attack mask is
    // side 1's shifted left by one bit, so the two have no bit in common.
    if (pl->side == 0) {
        pl->posX = 400.0f;
        pl->rotY = 0;
        pl->targetType = 1;
        pl->attackMask = 0x802a02;
    } else {
        pl->posX = -400.0f;
        pl->rotY = 2048;
        pl->targetType = 2;
        pl->attackMask = 0x401501;
    }
}

// The order matters: models first, then the reset that reads their root pointers, then the faces
// and the accessory process, and last the script, which keeps control.
void player(PL_DATA* pl) {
    if (MTInit(pl->motion, pl->fighter, pl->costume) != 0) {
        // A record without a fighter the models know: nothing to play.
        for (;;) TSNextProcess(1);
    }
    EMInit(pl->effectModels, pl->fighter, pl->costume);
    plWorkReset(pl);
    TSNextProcess(1);
    pl->faces = plFaceSet(pl->fighter, pl->costume);
    faceDebugInit(pl);
    TSCreateProcess(PROC_ACCESSORY, 0, 0, pl);
    // The script table is indexed by fighter number. When no table is installed the process falls
    // through to the idle loop, so it stays alive and gives up every frame.
    if (const PL_MAIN_LOOP* loops = plScriptHooks().mainLoops) loops[pl->fighter](pl);
    for (;;) TSNextProcess(1);  // the scripts never return
}

// Prints through the shared text settings and leaves them changed, so later text must set its own
// size, colour and position. Side 0 starts at character column 3 and side 1 at column 26.
void dispStatus(PL_DATA* pl) {
    const int w = ascNormalSize;
    const int h = ascNormalSize * maskSizeRate[0] / maskSizeRate[1];
    ascDispSize[0] = w;
    ascDispSize[1] = h;
    for (auto& corner : ascColor)
        for (uint8_t& c : corner) c = 255;
    ascPriority = 1;
    ascKind = 0;
    const float x = float((pl->side == 0 ? 3 : 26) * w);
    int row = 17;
    // Each label starts a new row, with y falling as the row number grows: at a character height
    // of 10, row 17 lands at 70 and row 18 at 60. The value after it is printed by a separate
    // call.
    auto line = [&](const char* label) {
        ascPosition[0] = x;
        ascPosition[1] = float(240 - row * h);
        ++row;
        pstr(label);
    };
    line("DDIRC");
    pdec(pl->aimDir);
    line("ATK  ");
    pdec(pl->atkKind);
    line("DAM  ");
    pdec(pl->damKind);
    line("STUS ");
    phex32(pl->status);
    line("XVEC ");
    pdec(pl->rotX);
    line("YVEC ");
    pdec(pl->rotY);
    line("ZVEC ");
    pdec(pl->rotZ);
    line("XPOS ");
    pdecF(pl->posX);
    line("YPOS ");
    pdecF(pl->posY);
    line("XSPD ");
    pdecF(pl->speedX);
    line("YSPD ");
    pdecF(pl->speedY);
}

// ---- processes attached to the fighters -------------------------------------------------
//
// Around the two fighter processes run small processes that each do one job for a
// fighter: the separation keeps the bodies apart, the barrier, dash-trail and
// wall-impact processes show their effects, the combo process the hit count and
// the throw camera picks a view. All read the records directly every frame.

int32_t awayFlag = 0;

namespace {

constexpr float kDeg = 0.087890625f;  // degrees per 4096th of a turn
constexpr float kRad = 0.01745328f;   // radians per degree
constexpr float kPlayerSpriteScale = 32.0f * 0.2f;
constexpr uint32_t kWalls = PL_ST_WALL_X | PL_ST_WALL_Y;
constexpr uint32_t kPush = PL_ST_PUSH_X | PL_ST_PUSH_Y;

// Time stands still for the fighter: a time stop, or a skipped frame of slow
// motion, for anyone but Zhal.
bool frozen(const PL_DATA* pl) { return (timeStop || (timeSlow & 1)) && pl->fighter != FT_ZHAL; }

// A corner needs both wall bits and a wall needs either one, so a cornered fighter also passes
// `atWall`. That is why `separate` asks about corners first.
bool atCorner(const PL_DATA* pl) { return (pl->status & kWalls) == kWalls; }
bool atWall(const PL_DATA* pl) { return (pl->status & kWalls) != 0; }

// The process's creation argument; other queued events are dropped and the
// process then sleeps only by frame counts.
void* takeArgument() {
    return reinterpret_cast<void*>(TSTakeArgument());
}

// The unit vector from (bx, by) to (ax, ay); along +x when the points coincide.
void unitFrom(float ax, float ay, float bx, float by, float* ux, float* uy) {
    const float dx = ax - bx, dy = ay - by;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Coinciding points have length 0, and dividing by it would put invalid numbers into the
    // fighters' positions.
    if (len > 0.0f) {
        *ux = dx / len;
        *uy = dy / len;
    } else {
        *ux = 1.0f;
        *uy = 0.0f;
    }
}

// Places `a` at distance m from the point (ox, oy), on the side of `from`
// (a = o + m x unit(from - o)).
void placeAway(PL_DATA* a, float fromX, float fromY, float ox, float oy, float m) {
    // The `from` point arrives by value, so callers can pass the fighter's own position although
    // it is overwritten here.
    float ux, uy;
    unitFrom(fromX, fromY, ox, oy, &ux, &uy);
    a->posX = ox + m * ux;
    a->posY = oy + m * uy;
}

// Decides who gives way from the wall bits left by the last clamp. A cornered fighter stays put,
// then one at a wall; fighter 2 is tested first, so fighter 1 moves when both are cornered. If
// both merely touch a wall, or neither does, they share the move.
void separate(PL_DATA* p1, PL_DATA* p2, float m) {
    PL_DATA* moved = nullptr;
    const PL_DATA* fixed = nullptr;
    if (atCorner(p2)) {
        moved = p1, fixed = p2;
    } else if (atCorner(p1)) {
        moved = p2, fixed = p1;
    } else if (atWall(p2) && !atWall(p1)) {
        moved = p1, fixed = p2;
    } else if (atWall(p1) && !atWall(p2)) {
        moved = p2, fixed = p1;
    }
    if (moved) {
        placeAway(moved, moved->posX, moved->posY, fixed->posX, fixed->posY, m);
        return;
    }
    // Both move, symmetrically about their midpoint.
    float ux, uy;
    // Direction and midpoint are both worked out before either position is written. With x at 40
    // and -40 and m at 300, the midpoint is 0 and the fighters end at 150 and -150.
    unitFrom(p1->posX, p1->posY, p2->posX, p2->posY, &ux, &uy);
    const float mx = (p1->posX + p2->posX) / 2.0f, my = (p1->posY + p2->posY) / 2.0f;
    p1->posX = mx + m / 2.0f * ux;
    p1->posY = my + m / 2.0f * uy;
    p2->posX = mx - m / 2.0f * ux;
    p2->posY = my - m / 2.0f * uy;
}

void clampToArena(PL_DATA* pl) {
    // Leaving here keeps the old wall bits as well, because they are cleared only on the next
    // line.
    if (pl->status & PL_ST_NO_CLAMP) return;
    pl->status &= ~kWalls;
    // A knocked-out fighter keeps twice the distance: a radius of 200 gives a margin of 400.
    const int margin = (pl->status & PL_ST_KO) ? 2 * pl->bodyRadius : pl->bodyRadius;
    // The low two bits of the result become status bits 28 and 29, the fresh wall flags that the
    // next `separate` reads.
    pl->status |= uint32_t(playerAreaCheck(pl, margin) & 3) << 28;
}

// Fighters that push into each other share their speed: (dx, dy) is fighter 1
// minus fighter 2 before this pass moved them.
void stickTogether(PL_DATA* p1, PL_DATA* p2, float dx, float dy) {
    // Speed is shared only when the fighters are closing in on each other, judged along the axis
    // on which they were further apart. Fighters already drawing apart keep their own speeds.
    const float sx1 = p1->speedX, sy1 = p1->speedY, sx2 = p2->speedX, sy2 = p2->speedY;
    bool share;
    // On the same point there is no direction to compare speeds along, so speed is shared whatever
    // the speeds are.
    if (dx == 0.0f && dy == 0.0f) {
        p1->posX -= 1.0f;
        p2->posX += 1.0f;
        share = true;
    } else if (dx == dy) {
        // On this exact diagonal both axes must be closing. With dx and dy at -50, fighter 1 has
        // the smaller coordinates and must be faster than fighter 2 in both x and y.
        share = dx < 0.0f ? (sx2 < sx1 && sy2 < sy1) : (sx1 < sx2 && sy1 < sy2);
    } else if (std::fabs(dx) <= std::fabs(dy)) {
        // The gap in y decides, also when both gaps are equally large but of opposite sign. With
        // dy at 80, speeds of -5 for fighter 1 and 0 for fighter 2 mean they are closing, so speed
        // is shared.
        share = dy >= 0.0f ? sy1 < sy2 : sy2 < sy1;
    } else {
        share = dx >= 0.0f ? sx1 < sx2 : sx2 < sx1;
    }
    if (share) awaySet();
}

// During a time stop only Zhal moves: he stops at distance m from the frozen
// opponent, who is moved only when Zhal stands in a corner.
void timeStopPlace(PL_DATA* z, PL_DATA* o, float m) {
    // No clamp runs on this path, so the wall flags stay as they were before the time stop
    // placement.
    if (!atCorner(z)) {
        placeAway(z, z->posX, z->posY, o->posX, o->posY, m);
        return;
    }
    float rx = o->posX, ry = o->posY;
    // With both in a corner the two points may coincide and give no useful direction. Drawing the
    // reference 5 units toward the centre, for example from (900, -900) to (895, -895), makes the
    // opponent come out into the arena in that case.
    if (atCorner(o)) {
        rx += rx > 0.0f ? -5.0f : 5.0f;
        ry += ry > 0.0f ? -5.0f : 5.0f;
    }
    placeAway(o, rx, ry, z->posX, z->posY, m);
}

}  // namespace

// One pass of the separation: it clears the push flags, moves fighters that are in contact, and
// copies both positions to the model roots even when nobody touched.
void awayPass(float m) {
    PL_DATA* p1 = &pl1data;
    PL_DATA* p2 = &pl2data;
    p1->status &= ~kPush;
    p2->status &= ~kPush;
    // Taken before anything moves, because `stickTogether` needs to know how the fighters stood
    // when they met.
    const float dx = p1->posX - p2->posX, dy = p1->posY - p2->posY;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Both sides are cut to whole numbers, and equality counts as contact. Fighters just placed at
    // 300 still touch on the next pass, and at 300.9 they are drawn back to 300.
    if (int32_t(d) <= int32_t(m)) {
        const bool z1 = p1->fighter == FT_ZHAL, z2 = p2->fighter == FT_ZHAL;
        // Two Zhals both move during a time stop, so the ordinary rules apply to them. With one
        // Zhal only the time stop placement runs, and with none nobody is moved.
        if (!timeStop || (z1 && z2)) {
            separate(p1, p2, m);
            // Either the wall flags are renewed or the speed is shared, not both: the sticking
            // branch keeps the flags of an earlier clamp.
            if (!stickToCheck(p1, p2)) {
                clampToArena(p1);
                clampToArena(p2);
            } else {
                stickTogether(p1, p2, dx, dy);
            }
        } else if (z1) {
            timeStopPlace(p1, p2, m);
        } else if (z2) {
            timeStopPlace(p2, p1, m);
        }
    }
    for (PL_DATA* pl : {p1, p2}) {
        if (!pl->rootPos) continue;
        pl->rootPos[0] = pl->posX;
        pl->rootPos[1] = pl->posY;
        pl->rootPos[2] = pl->posZ;
    }
}

// The first two tests are vetoes and must stay ahead of the loop: an untargetable fighter or an
// ACT_DASH_T on either side wins over any attack. After that one fighter in a quick dash or attack
// is enough. Attacks are tested as a range, so the action numbers from ACT_ATTACK_W to
// ACT_COMBO_C3 must stay together.
int32_t stickToCheck(PL_DATA* a, PL_DATA* b) {
    if ((a->status | b->status) & PL_ST_UNTARGET) return 0;
    if (a->action == ACT_DASH_T || b->action == ACT_DASH_T) return 0;
    for (const PL_DATA* pl : {a, b}) {
        if (pl->action == ACT_QDASH || pl->action == ACT_QDASH_T) return 1;
        if (pl->action >= ACT_ATTACK_W && pl->action <= ACT_COMBO_C3) return 1;
    }
    const bool zhalPair = a->fighter == FT_ZHAL && b->fighter == FT_ZHAL;
    return timeStop && !zhalPair ? 1 : 0;
}

// Both fighters get the mean of their speeds: 10 and -4 give 3 each, and equal speeds head on
// cancel to 0. The flags last until the next `awayPass` clears them.
void awaySet() {
    const float x = (pl1data.speedX + pl2data.speedX) / 2.0f;
    const float y = (pl1data.speedY + pl2data.speedY) / 2.0f;
    for (PL_DATA* pl : {&pl1data, &pl2data}) {
        pl->pushX = x;
        pl->pushY = y;
        pl->status |= kPush;
    }
}

// One and a half times the mean radius. Radii of 200 and 190 have a mean of 195 and give 292.5.
float awayDistance() {
    const int mean = (pl1data.bodyRadius + pl2data.bodyRadius) / 2;
    return float(mean * 3) / 2.0f;
}

void awayTask(void*) {
    takeArgument();
    // Measured once when the process starts, so a body radius changed later has no effect on it.
    const float m = awayDistance();
    for (;;) {
        // While the flag is set the whole pass is skipped, including the copy of the positions to
        // the model roots.
        if (awayFlag) {
            TSNextProcess(1);
            continue;
        }
        // The first pass places the bodies and then renews the wall flags; the second can use
        // those flags to hold a fighter at the wall and move the other one.
        awayPass(m);
        awayPass(m);
        TSNextProcess(1);
    }
}

// Adds up the frames of the current key list up to the entry without a pose, which ends it. No
// record, motion or list gives 0. The sum is cut to 16 bits, so it has to stay within 32767.
int16_t getAnimFlame(PL_DATA* pl) {
    const MT_DATA* mt = pl ? pl->motion : nullptr;
    if (!mt) return 0;
    int sum = 0;
    for (const MOT_ANIM* k = mt->nowKey; k && k->pose; ++k) sum += k->frames;
    return int16_t(sum);
}

// ---- the barrier ----------------------------------------------------------------------

namespace {

// Model-space corners of the seven shards of a broken barrier.
constexpr float kShard[7][3][3] = {
    {{0, 40, 0}, {-30, -30, 0}, {10, -20, 0}},   {{10, 35, 0}, {-20, -30, 0}, {10, -35, 0}},
    {{-5, 25, 0}, {-10, -20, 0}, {20, -10, 0}},  {{0, 15, 0}, {-20, 25, 0}, {20, -30, 0}},
    {{-10, 35, 0}, {20, 20, 0}, {-15, -35, 0}},  {{0, 15, 0}, {-35, -20, 0}, {20, -20, 0}},
    {{5, 32, 0}, {-15, 20, 0}, {30, -15, 0}},
};

// Copies the position once, so an effect stays behind unless this is called again every frame.
void follow(EFF_WORK* e, const PL_DATA* pl) {
    e->pos[0] = pl->posX;
    e->pos[1] = pl->posY;
    e->pos[2] = pl->posZ;
}

// Callers give sizes on a scale where a full barrier is 0.7; the factor 6.4 turns that into a
// drawn scale of 4.48.
void sized(EFF_WORK* e, float s) { e->scaleX = e->scaleY = s * kPlayerSpriteScale; }

// Draws one shard for one frame. `k` picks one of four rings and `j` the shape and the place
// within the ring; `r` is the distance from the centre and `t` the spin so far. For k and j at 0
// both angles are 180 degrees, which puts the shard at distance `r` along +x.
void shard(const float* at, int k, int j, float r, float t, int16_t alpha, bool zhal) {
    const float step = 360.0f / 7.0f;
    const float e = -(float(k) * 11.25f + float(j) * step - 180.0f) * kRad;
    const float b = -(float(k) * 45.0f - 180.0f) * kRad;
    const float trans[3] = {at[0] + std::cos(b) * std::cos(e) * r, at[1] + std::sin(b) * std::cos(e) * r,
                            at[2] + std::sin(e) * r};
    // Outer values of `k` spin faster: with `t` at 6, ring 0 has turned 6 degrees and ring 3 has
    // turned 24.
    const float tk = t * float(k + 1);
    const float rot[3] = {float(j) * step + tk, tk * 0.5f + float(j) * step, 360.0f - float(j) * step - tk};
    const float scale[3] = {2.4f, 2.4f, 2.4f};
    float v[9];
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c) v[i * 3 + c] = kShard[j][i][c];
    // The shards carry no texture of their own.
    POLY_WORK* poly = SetPolyFT3(calcSpe(v, 0), nullptr, -1, alpha);
    // Without a polygon this shard is left out for the frame; the caller asks again on the next
    // one.
    if (!poly) return;
    poly->bias = 0.0f;
    poly->flags = zhal ? 2 : 0;
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c) poly->vertex[i][c] = v[i * 3 + c];
    for (auto& col : poly->color) {
        col[0] = 100;
        col[1] = col[2] = col[3] = 255;
    }
    setPolyMatrix(poly, nullptr, trans, rot, scale);
    decideSortPos(poly, trans, v);
}

}  // namespace

// Runs through three stages: grow and hold while PL_ST_BARRIER is set, then either shrink away or
// shatter. The fighter's code controls it only through the status bits.
void EFBarrierTask(void*) {
    PL_DATA* pl = static_cast<PL_DATA*>(takeArgument());
    if (!pl) return;
    const bool zhal = pl->fighter == FT_ZHAL;
    const uint32_t flags = zhal ? EFF_TIME_STOP | EFF_TIME_SLOW : 0;
    // Records of the process: the barrier, the burst and the hit flash.
    EFF_WORK rec[3];
    // Cleared up front because the clean-up calls `deleteDrawList` on all three records, including
    // those `effectSet` never filled.
    std::memset(rec, 0, sizeof rec);
    EFF_WORK* const barrier = &rec[0];
    EFF_WORK* const burstFx = &rec[1];
    EFF_WORK* const flash = &rec[2];
    bool burst = (pl->status & PL_ST_BURST_FIRST) != 0;
    EFF_WORK* body = burst ? burstFx : barrier;
    effectSet(body, burst ? &commonEffectInfo[18] : &commonEffectInfo[0], 2, flags | EFF_DEPTH_CURVE);
    follow(body, pl);
    sized(body, 0.0f);
    soundOnSE(SE_BARRIER);
    float s = 0.0f, h = 0.0f;

    while (pl->status & PL_ST_BARRIER) {
        // Grows to its full size; the size stays that of the last step (0.7) while
        // s reads 0.65.
        if (s < 0.65f) {
            s += 0.1f;
            sized(body, s);
        } else {
            s = 0.65f;
        }
        follow(body, pl);
        // A new flash waits until the last has finished, so a hit flag that stays set does not
        // restart it every frame. The size climbs from 0.1 in steps of 0.1, and the flash is
        // removed in the step that sets 0.6.
        if ((pl->status & PL_ST_HIT) && h == 0.0f) {
            effectSet(flash, burst ? &commonEffectInfo[18] : &commonEffectInfo[0], 2, 0);
            follow(flash, pl);
            h = 0.1f;
        }
        if (h != 0.0f) {
            follow(flash, pl);
            sized(flash, h);
            h += 0.1f;
            if (h >= 0.65f) {
                h = 0.0f;
                deleteDrawList(&flash->head);
            }
        }
        // While the fighter is frozen nothing grows, and the end of the barrier is noticed only
        // once time moves again.
        do {
            TSNextProcess(1);
        } while (frozen(pl));
        // The opening burst gives way to the plain barrier at the size already reached, so the
        // change does not restart the growth.
        if (burst && !(pl->status & PL_ST_BURST_FIRST)) {
            deleteDrawList(&burstFx->head);
            effectSet(barrier, &commonEffectInfo[0], 2, EFF_DEPTH_CURVE);
            barrier->scaleX = burstFx->scaleX;
            barrier->scaleY = burstFx->scaleY;
            follow(barrier, pl);
            body = barrier;
            burst = false;
        }
    }

    // A hit breaks the barrier only when its damage kind lies below DAM_THROW; being held breaks
    // it in any case. Every other ending is the quiet one.
    const bool broken = ((pl->status & PL_ST_BEING_HIT) && pl->damKind < DAM_THROW) || (pl->status & PL_ST_HELD);
    if (!broken) {
        // It shrinks away: 7 frames from its full size.
        deleteDrawList(&flash->head);
        // From 0.65 the sizes run 0.65, 0.55 and so on to 0.05. A barrier dropped while still
        // growing starts from its current size and is gone sooner.
        while (s > 0.0f) {
            sized(body, s);
            follow(body, pl);
            TSNextProcess(1);
            s -= 0.1f;
        }
        deleteDrawList(&barrier->head);
        deleteDrawList(&burstFx->head);
        return;
    }

    // Broken: a flash, then the shards fly apart for 60 frames.
    soundOnSE(SE_BARRIER_BREAK);
    for (EFF_WORK& e : rec) deleteDrawList(&e.head);
    effectSet(barrier, &commonEffectInfo[15], 2, flags);
    follow(barrier, pl);
    barrier->scaleX = barrier->scaleY = 3.2f;
    for (int i = 0; i < 4; ++i) TSNextProcess(1);
    deleteDrawList(&barrier->head);
    // The place is taken once, so the shards fly out from where the barrier broke even if the
    // fighter is thrown clear.
    const float at[3] = {pl->posX, pl->posY, pl->posZ};
    float r = 240.0f, t = 0.0f;
    int alpha = 180;
    for (int frame = 0; frame < 60; ++frame) {
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 7; ++j) shard(at, k, j, r, t, int16_t(alpha), zhal);
        // Without a freeze the last drawn frame has alpha 3 and radius 1184, after 59 steps from
        // 180 and 240. Frozen frames hold the shards still but count toward the 60.
        if (!frozen(pl)) {
            r += 16.0f;
            alpha -= 3;
            t += 6.0f;
        }
        TSNextProcess(1);
    }
}

// ---- the dash trail -------------------------------------------------------------------

namespace {

constexpr int kTrailSlots = 8;

// Driven by events, at most one a pass: creation stores the fighter and the drift, each wake
// advances the trail by a step, and the end event clears it. Wakes are ignored until a fighter is
// known.
void dashTask() {
    if (TCB* me = TSGetTCBPointer()) me->flag |= TCB_FPSTATE;
    TSSetEventMask(1, TS_EV_END);
    PL_DATA* pl = nullptr;
    uint16_t action = 0;
    EFF_WORK fx[kTrailSlots];
    EFF_WORK flare;
    std::memset(fx, 0, sizeof fx);
    std::memset(&flare, 0, sizeof flare);
    int state[kTrailSlots] = {};  // 0 free, 1..7 drifting, 8 finished
    float driftX = 0.0f, driftY = 0.0f;
    uint32_t flags = 0;
    int counter = 0;
    // The records are on this process's stack, so every way out after they are set must go through
    // here.
    auto end = [&] {
        for (EFF_WORK& e : fx) deleteDrawList(&e.head);
        deleteDrawList(&flare.head);
    };
    for (;;) {
        TS_EVENT ev{};
        if (TSGetEvent(&ev)) {
            if (ev.kind == TS_EV_CREATE) {
                pl = reinterpret_cast<PL_DATA*>(ev.param);
                if (!pl) return;
                action = pl->action;
                for (int& st : state) st = 0;
                // The drift is fixed at the start, so turning later does not bend the trail. A
                // `rotY` of 0 gives (25, 0) and 1024, a quarter turn, gives (0, -25).
                const float q = -(float(pl->rotY) * kDeg - 180.0f) * kRad;
                driftX = -std::cos(q) * 25.0f;
                driftY = -std::sin(q) * 25.0f;
                flags = pl->fighter == FT_ZHAL ? EFF_TIME_STOP | EFF_TIME_SLOW : 0;
                if (action == ACT_QDASH) {
                    effectSet(&flare, &commonEffectInfo[2], 2, flags);
                    flare.pos[0] = pl->posX;
                    flare.pos[1] = pl->posY;
                    flare.pos[2] = 0.0f;
                    flare.scaleX = flare.scaleY = 3.52f;
                    // Adds half a turn and wraps at 4096: 3072 becomes 5120, then 1024, which is
                    // 90 degrees.
                    flare.rot = float((pl->rotY + 0x800) & 0xfff) * kDeg;
                }
                counter = 0;
            } else if (ev.kind == TS_EV_WAKE && pl) {
                if (counter % 3 == 0) {
                    for (int i = 0; i < kTrailSlots; ++i) {
                        // A finished slot holds 8, not 0, so it is not used again and one dash
                        // leaves at most eight marks.
                        if (state[i] != 0) continue;
                        EFF_WORK& e = fx[i];
                        const bool turn = action == ACT_DASH_T;
                        effectSet(&e, turn ? &commonEffectInfo[3] : &commonEffectInfo[1], 2, flags);
                        e.pos[0] = pl->posX;
                        e.pos[1] = pl->posY;
                        e.pos[2] = 0.0f;
                        // Negative scales mirror the picture. A turning dash is flipped along its
                        // length, and also across it when `param[1]` is 0.
                        e.scaleX = turn ? -2.24f : 2.24f;
                        e.scaleY = turn && pl->param[1] == 0 ? -2.24f : 2.24f;
                        e.rot = float(pl->rotY) * kDeg;
                        state[i] = 1;
                        break;
                    }
                }
                // Leaving the dash actions or being hit removes the whole trail at once, marks
                // still fading included.
                if (pl->action < ACT_DASH || pl->action > ACT_QDASH_T || (pl->status & PL_ST_BEING_HIT)) {
                    end();
                    return;
                }
                const bool still = frozen(pl);
                if (!still) {
                    for (int i = 0; i < kTrailSlots; ++i) {
                        if (state[i] < 1 || state[i] > 7) continue;
                        fx[i].pos[0] += driftX;
                        fx[i].pos[1] += driftY;
                        // Alpha falls from 213 in state 1 to 3 in state 6. State 7 would give -39,
                        // hence the floor at 0, and the mark is removed in that same step.
                        const int a = 255 - 42 * state[i];
                        fx[i].alpha = int16_t(a > 0 ? a : 0);
                        if (++state[i] > 7) {
                            state[i] = 8;
                            deleteDrawList(&fx[i].head);
                        }
                    }
                }
                flare.pos[0] = pl->posX;
                flare.pos[1] = pl->posY;
                flare.pos[2] = 0.0f;
                flare.rot = float((pl->rotY + 0x800) & 0xfff) * kDeg;
                bool all = true;
                // With no freeze the marks start at counts 0, 3 and so on to 21, and the last one
                // finishes at count 27, which ends the process.
                for (int st : state) all = all && st == 8;
                if (all) {
                    end();
                    return;
                }
                if (!still) ++counter;
            } else if (ev.kind == TS_EV_END) {
                end();
                return;
            }
        }
        TSNextProcess(1);
    }
}

}  // namespace

void EFDashTask1P(void*) { dashTask(); }
void EFDashTask2P(void*) { dashTask(); }

// ---- the combo count ------------------------------------------------------------------

namespace {

// Shows the count while the combo lasts, then blinks it. The blink does not look at `comboHits`
// again, so a combo begun meanwhile is not shown by this process.
void comboTask() {
    PL_DATA* pl = static_cast<PL_DATA*>(takeArgument());
    if (!pl) return;
    int hits = pl->comboHits;
    if (hits <= 0) return;
    while (pl->comboHits > 0 && playFlag < 3) {
        // The last positive count is kept, because the record may already read 0 when the blink
        // needs it.
        hits = pl->comboHits;
        matchDispCombo(pl, hits, 255, 64, 64, -1, 128, 128, 255);
        TSNextProcess(1);
    }
    // The last count blinks for a second.
    for (int i = 0; i < 60; ++i) {
        if (i % 2 == 0)
            matchDispCombo(pl, hits, 255, 64, 64, -1, 128, 128, 255);
        else
            matchDispCombo(pl, hits, 255, 255, 255, -1, 255, 255, 255);
        TSNextProcess(1);
    }
}

}  // namespace

void comboTask1P(void*) { comboTask(); }
void comboTask2P(void*) { comboTask(); }

// ---- the throw camera -----------------------------------------------------------------

namespace {

// The view a throw or throw-like special shows, and the actions the thrower stays
// in while it shows (from `first` to `last`); -1: no view.
struct ThrowView {
    int32_t view;
    uint16_t first, last;
    int32_t limit;  // frames at most, 0 no limit
};

// Judges by the action at the moment of the call, and each view's range begins with that action.
// It must therefore run as the throw starts; a later action of the same throw finds no view.
ThrowView chooseThrowView(const PL_DATA* pl) {
    const uint16_t a = pl->action;
    auto half = [] { return (ksRand() & 1) != 0; };
    switch (pl->fighter) {
    case FT_RAVO:
        if (a == ACT_THROW0) return {27, ACT_THROW0, ACT_THROW1, 0};
        break;
    case FT_SOLEN:
        if (a == ACT_THROW0) return {29, ACT_THROW0, ACT_THROW1, 0};
        break;
    case FT_DORAK:
        if (a == ACT_THROW0) return {27, ACT_THROW0, ACT_THROW1, 0};
        // The special has its own view only when the fighters are within 2500 units of each other.
        if (a == DORAK_EXECUTION_BLAST && plDistance() <= 2500.0f) return {18, DORAK_EXECUTION_BLAST, DORAK_EXECUTION_BLAST, 0};
        break;
    case FT_TAMURON:
    case FT_ONDREI:
        if (a == ACT_THROW0) return {half() ? 12 : 11, ACT_THROW0, ACT_THROW1, 0};
        break;
    case FT_VORLASH:
        if (a == ACT_THROW0) return {15, ACT_THROW0, ACT_THROW1, 0};
        if (a == VORLASH_BUTCHER_CLIMB) return {14, VORLASH_BUTCHER_CLIMB, VORLASH_BUTCHER_DROP, 0};
        if (a == VORLASH_WALL_CARRY) return {30, VORLASH_WALL_CARRY, VORLASH_WALL_THROW_DOWN, 0};
        break;
    case FT_LIREL:
        if (a == ACT_THROW0) return {10, ACT_THROW0, ACT_THROW1, 0};
        break;
    case FT_ZHAL:
        if (a == ACT_THROW0) return {half() ? 23 : 22, ACT_THROW0, ACT_THROW1, 0};
        if (a == ZHAL_CHAIN_PULL && half()) return {17, ZHAL_CHAIN_PULL, ZHAL_CHAIN_PULL, 0};
        break;
    case FT_BROND:
        if (a == ACT_THROW0) return {16, ACT_THROW0, ACT_THROW1, 0};
        if (a == BROND_PILE_PULL && half()) return {17, BROND_PILE_PULL, BROND_PILE_DRIVER, 0};
        break;
    case FT_IKARUMI:
        if (a == ACT_THROW0) return {21, ACT_THROW0, ACT_THROW1, 0};
        // Angles from 0xa01 to 0xe00, just over 225 up to 315 degrees, get no view for this
        // finish.
        if (a == IKARUMI_COFFIN_FINISH && !(pl->rotY >= 0xa01 && pl->rotY <= 0xe00))
            return {31, IKARUMI_COFFIN_FINISH, IKARUMI_COFFIN_FINISH, 0};
        if (a == IKARUMI_NEGATIVE_DRAIN) return {11, IKARUMI_NEGATIVE_DRAIN, IKARUMI_NEGATIVE_DRAIN, 0};
        break;
    case FT_NESSA:
        if (a == ACT_THROW0) return {half() ? 12 : 13, ACT_THROW0, ACT_THROW1, 0};
        break;
    case FT_FENRO:
        // The only view with a frame limit: it is given up after 153 frames even if the throw is
        // still going on.
        if (a == ACT_THROW0) return {20, ACT_THROW0, ACT_THROW1, 153};
        break;
    case FT_YLVANE:
        if (a == ACT_THROW0) return {13, ACT_THROW0, ACT_THROW1, 0};
        if (a == YLVANE_ATOMIC_RING) return {19, YLVANE_ATOMIC_RING, YLVANE_ATOMIC_RING, 0};
        break;
    default:
        break;
    }
    return {-1, 0, 0, 0};
}

}  // namespace

void throwCameraTask(void*) {
    PL_DATA* pl = static_cast<PL_DATA*>(takeArgument());
    if (!pl) return;
    // Now and then a throw shows no camera of its own (never for Zhal, and for
    // Ylvane only in his throw).
    const bool mayskip = pl->fighter != FT_ZHAL && (pl->fighter != FT_YLVANE || pl->action == ACT_THROW0);
    // One time in eight the process ends here, before it has touched the view number.
    if (mayskip && (ksRand() & 7) == 0) return;
    const ThrowView v = chooseThrowView(pl);
    if (v.view >= 0) {
        viewNumber = v.view;
        cameraTargetPlayer = pl;
        int frames = 0;
        // The view stays for at least one frame, then for as long as the action remains in the
        // range, so a throw moving from ACT_THROW0 to ACT_THROW1 keeps it.
        do {
            TSNextProcess(1);
            ++frames;
        } while (pl->action >= v.first && pl->action <= v.last && (v.limit == 0 || frames < v.limit));
    }
    // Goes back to the stage's view, also when no special view was chosen. The camera target is
    // not put back.
    viewNumber = stgViewNum;
}

// ---- the wall impact ------------------------------------------------------------------

namespace {

// Shared by the plain and the held impact. It places the effect on the wall named by `param[3]`,
// throws out dots if the blow is hard enough, then plays the ripple for ten frames. The place is
// read once, so the effect does not follow the fighter.
void wallImpact(bool held) {
    PL_DATA* pl = static_cast<PL_DATA*>(takeArgument());
    if (!pl) return;
    const int side = pl->side & 1;
    // The flag is only read here; while it is set for this side, no further impact is shown.
    // `plReset` clears it.
    if (wallCrashFlag[side]) return;
    // The effect plane lies 200 units inside the half width: a width of 4000 puts it at 1800 from
    // the centre.
    const float w = kekkaiWidth / 2.0f - 200.0f;
    float at[3] = {pl->posX, pl->posY, 0.0f};
    float rot[3] = {0.0f, 0.0f, 0.0f};
    const int wall = pl->param[3];
    switch (wall) {
    case 0:  // ceiling
        at[1] = w;
        rot[0] = 90.0f;
        impactCameraDir = 0;
        break;
    case 1:  // floor
        at[1] = -w;
        rot[0] = 270.0f;
        impactCameraDir = 0;
        break;
    case 2:  // left wall
        at[0] = -w;
        rot[1] = 270.0f;
        impactCameraDir = 1;
        break;
    case 3:  // right wall
        at[0] = w;
        rot[1] = 90.0f;
        impactCameraDir = 1;
        break;
    default:
        return;
    }
    // Only the faster axis counts. An impact that is not held needs a speed above 10 to throw
    // dots; 12 gives them a speed of -24, while a held one uses -30 whatever the speed.
    const float v = std::max(std::fabs(pl->speedX), std::fabs(pl->speedY));
    if (held || 2.0f * v > 20.0f) {
        static const uint8_t kWhite[4] = {255, 255, 255, 255};
        const float speed = held ? -30.0f : -2.0f * v;
        for (int k = 0; k < 30; ++k) {
            // Thirty bursts at 12 degree steps make one full circle. For the side walls the circle
            // turns about another axis, so that it lies against the wall.
            const float turn = float(k * 12);
            const bool sideWall = wall >= 2;
            const float rot[3] = {0, sideWall ? 90.0f : turn, sideWall ? turn : 0.0f};
            DOTS* dots = setDots(at, nullptr, 50, 1000, rot, 12, speed, kWhite, 1);
            if (dots) dots->state |= 1 | 4 | 8;
        }
    }
    // The ripple where the wall was struck.
    const EFFECT_INFO* row = held ? &vorlashEffectInfo[18] : &commonEffectInfo[9];
    // A held impact takes its texture from the opponent's scene, or from the other side's when no
    // opponent is set; the plain one uses scene 2.
    const int scene = held ? ((pl->opponent ? pl->opponent->side : side ^ 1) & 1) : 2;
    const int frame = held ? 0 : 21;
    static const float kSquare[12] = {-100, -100, 0, 100, -100, 0, 100, 100, 0, -100, 100, 0};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    int alpha = 255;
    for (int i = 0; i < 10; ++i) {
        // The frame's texture coordinates and texture (untextured when the row has
        // no such frame).
        const float* uv = effTexture(row, frame);
        const EFFECT_COORD* c = effTextureFrame(row, frame);
        // The texture needs coordinates, a frame entry and a loaded scene. If one is missing, -1
        // makes the square untextured instead of dropping it.
        const int tex = uv && c && effectSceneID[scene] >= 0 ? effectSceneID[scene] | int(c->texture) : -1;
        if (POLY_WORK* poly = SetPolyFT4(calcSpe(kSquare, 0), tex >= 0 ? uv : nullptr, tex, alpha)) {
            poly->bias = 0.0f;
            poly->flags = 2;
            // Copies twelve floats in one block, so the polygon's vertices must lie together as
            // four corners of three.
            std::memcpy(poly->vertex, kSquare, sizeof kSquare);
            std::memset(poly->color, 255, sizeof poly->color);
            setPolyMatrix(poly, nullptr, at, rot, scale);
            decideSortPos(poly, at, kSquare);
        }
        TSNextProcess(1);
        // The square grows from scale 1 to 10 while alpha falls from 255 to 30 on the tenth and
        // last frame. Both move on even in a frame that got no polygon.
        scale[0] += 1.0f;
        scale[1] += 1.0f;
        alpha -= 25;
    }
}

}  // namespace

void EFKekkaiHitTask(void*) { wallImpact(false); }
void EFKekkaiHitTask2(void*) { wallImpact(true); }
