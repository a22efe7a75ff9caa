// The clash and vanish requests: which routine each meeting of two shots starts,
// from which side and with what, the sound, the work slots (a full pool, a
// failed process creation), and the building blocks: lone sprites, flame fans,
// the talisman, ice shards, the light burst and the dot cloud.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effect/Poly.h"
#include "effect/eraseeff.h"
#include "effect_fixture.h"
#include "player/Hitcheck.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/ds.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"

namespace eraseeff_test {

using namespace fxtest;

namespace {

// Setup gives the players their side numbers, empties the slot pool and clears the cue list, so
// slot and sound counts start from zero. A test places shots with shot(), lets meet() make them
// strike, calls the request function, and then reads taken(), clashSounds() and processes().
// frame() has to run before a requested routine does its work.
class Clash : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        pl1data.side = 0;
        pl2data.side = 1;
        initEraseEffWork();
        dsInitCue();
    }

    // A shot of a side: owner's fighter, class, move, position, velocity, direction.
    FA_DATA& shot(int side, int fighter, int move, uint16_t cls = FA_CLS_SHOT) {
        // Each side has one test shot, the first entry of its array, so a second call for the same
        // side overwrites the earlier shot and any reference kept to it sees the new one.
        PL_DATA& pl = side == 0 ? pl1data : pl2data;
        pl.fighter = uint16_t(fighter);
        FA_DATA& fa = side == 0 ? fa1data[0] : fa2data[0];
        // Wiping the whole record also removes the contact data of an earlier meeting, which
        // matters where one test runs many cases.
        std::memset(&fa, 0, sizeof fa);
        fa.status = 1;
        fa.cls = cls;
        fa.move = uint16_t(move);
        fa.owner = &pl;
        fa.posX = side == 0 ? -40.0f : 40.0f;
        fa.posY = 100.0f;
        fa.posZ = 5.0f;
        fa.velX = side == 0 ? 12.0f : -12.0f;
        fa.velY = 3.0f;
        fa.work2 = 1.0f;
        // Directions count 4096 to a full turn: 1024 comes out as 90 degrees in the lone sprite
        // tests. Side 0's shot therefore has half a turn, 2048, and side 1's has none.
        fa.rotY = side == 0 ? 2048 : 0;
        return fa;
    }
    // The two shots strike each other's target circles at (0, 100).
    static void meet(FA_DATA& a, FA_DATA& b) { fxtest::meetShots(a, b, 100); }
    // The slots taken now, in pool order.
    static std::vector<ERASE_EFF_DATA*> taken() {
        // The pointers lead into the pool itself, so they show later changes to a slot. The order
        // is that of the pool, which matches the order of the requests only while earlier slots
        // stay taken.
        std::vector<ERASE_EFF_DATA*> out;
        for (ERASE_EFF_DATA& d : eraseEffData)
            if (d.flags & 1) out.push_back(&d);
        return out;
    }
    static int clashSounds() {
        int n = 0;
        // Only the clash cue of the common bank counts; other cues queued by the same request are
        // passed over.
        for (int i = 0; i < iCuePos; ++i) n += aiPlayCue[i] == dsCue(SE_BANK_COMMON, SE_CLASH);
        return n;
    }
    static int processes() { return TSCountActiveProcess(PROC_ERASE_EFF); }
    // One frame: the processes, the drawing, the sort.
    static void frame() {
        // The sort comes last, and a new process is served only once it has been sorted in. An
        // effect requested between frames therefore does nothing in the first frame() and starts
        // in the second.
        TSServeProcess();
        drawFrame();
        TSSortProcess();
    }
};

// One meeting: side 0's shot, side 1's shot, and what is expected of the two calls. The sound
// count covers both calls together, so a meeting that starts two routines still expects one sound.
struct MeetCase {
    const char* what;
    int f1, move1;
    uint16_t cls1;
    int f2, move2;
    uint16_t cls2;
    ERASE_EFF_FUNC side0, side1;  // the routine each call starts (null: none)
    int sounds;
};

TEST_F(Clash, EachMeetingStartsTheRoutinesOfItsRules) {
    const MeetCase cases[] = {
        {"Ravo and Solen plain shots: one effect from side 0", FT_RAVO, MV_NORMAL_SHOT, 2, FT_SOLEN, MV_NORMAL_SHOT,
         2, VapBsmk, nullptr, 1},
        {"Ondrei against Ondrei: both sides", FT_ONDREI, 0, 2, FT_ONDREI, 0, 2, Lit, Lit, 1},
        {"Solen on side 0 against Tamuron's talisman: Tamuron's side only, no sound", FT_SOLEN, 0, 2, FT_TAMURON,
         MV_FUDA, 2, nullptr, IbrkFu, 0},
        {"Lirel against the talisman: both halves", FT_LIREL, 0, 2, FT_TAMURON, MV_FUDA, 2, FuWnd, FuWnd, 1},
        {"Brond against Brond: both halves", FT_BROND, 0, 2, FT_BROND, 0, 2, Bom, Bom, 1},
        {"a Vorlash shot against a Zhal shot: Tim", FT_VORLASH, 0, 2, FT_ZHAL, 0, 2, Tim, nullptr, 1},
        {"blackSun against a move shot: nothing at all", FT_IKARUMI, MV_BLACK_SUN, 3, FT_RAVO, MV_FLAME_SHOOT, 3,
         nullptr, nullptr, 0},
        {"flameShoot against flareBlast: Roll from both", FT_RAVO, MV_FLAME_SHOOT, 3, FT_YLVANE, MV_FLARE_BLAST, 3,
         Roll, Roll, 1},
        {"flameShoot against blazeShotMother: only side 1's Roll, no sound", FT_RAVO, MV_FLAME_SHOOT, 3, FT_YLVANE,
         MV_BLAZE_SHOT_MOTHER, 3, nullptr, Roll, 0},
        {"blazeShotChild takes the second row before the fire rule", FT_RAVO, MV_FLAME_SHOOT, 3, FT_YLVANE,
         MV_BLAZE_SHOT_CHILD, 2, nullptr, ExpL, 0},
        {"a plain shot against a move shot: the plain shot's vanish routine", FT_DORAK, 0, 2, FT_RAVO,
         MV_FLAME_SHOOT, 3, Spk, nullptr, 1},
        {"Tamuron's talisman against Ravo's move shot: ExpFu; Ravo's: Exp (the talisman is no meddle move)",
         FT_TAMURON, MV_FUDA, 2, FT_RAVO, MV_FLAME_SHOOT, 3, ExpFu, Exp, 1},
        {"a Fenro move shot: WbstR; Dorak's: SpkL", FT_FENRO, MV_SERPENT_PRESS_WATER, 3, FT_DORAK,
         MV_LIGHTNING_SWORD, 3, WbstR, SpkL, 1},
    };
    for (const MeetCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Slots and cues left by the previous case would spoil the counts, so both are reset for
        // each row.
        initEraseEffWork();
        dsInitCue();
        FA_DATA& a = shot(0, c.f1, c.move1, c.cls1);
        FA_DATA& b = shot(1, c.f2, c.move2, c.cls2);
        meet(a, b);
        shotOutSel(&a);
        // The pool is read between the two calls so that each slot can be put down to one side. No
        // frame runs in between, so nothing is released: flameShoot against flareBlast gives 1 and
        // then 2 slots, Solen against the talisman 0 and then 1.
        std::vector<ERASE_EFF_DATA*> t0 = taken();
        shotOutSel(&b);
        std::vector<ERASE_EFF_DATA*> t1 = taken();
        ASSERT_EQ(t0.size(), c.side0 ? 1u : 0u);
        ASSERT_EQ(t1.size(), t0.size() + (c.side1 ? 1u : 0u));
        if (c.side0) {
            EXPECT_EQ(t0[0]->func, c.side0);
            EXPECT_EQ(t0[0]->side, 0);
        }
        if (c.side1) {
            // back() is side 1's request because it was made second and the slot of side 0, if
            // there is one, lies earlier in the pool.
            EXPECT_EQ(t1.back()->func, c.side1);
            EXPECT_EQ(t1.back()->side, 1);
        }
        EXPECT_EQ(clashSounds(), c.sounds);
        // The count is taken before any frame, so a process counts from its creation, not from its
        // first run.
        EXPECT_EQ(processes(), int(t1.size()));
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_TRUE(taken().empty()) << "every routine hands its slot back";
        // The routines have returned their slots but may still be running, so the scheduler is
        // reset; otherwise their processes would be counted in the next case.
        TSInit();
    }
}

TEST_F(Clash, TheRequestCarriesTheContactPointAndTheShotsMotion) {
    FA_DATA& a = shot(0, FT_LIREL, 0);
    FA_DATA& b = shot(1, FT_TAMURON, MV_FUDA);
    meet(a, b);
    // The talisman's side asks first, so its request lands in the earlier slot, t[0], and Lirel's
    // in t[1].
    shotOutSel(&b);
    shotOutSel(&a);
    const std::vector<ERASE_EFF_DATA*> t = taken();
    ASSERT_EQ(t.size(), 2u);
    const ERASE_EFF_DATA& tam = *t[0];
    const ERASE_EFF_DATA& lir = *t[1];
    EXPECT_EQ(tam.mode, 0);
    EXPECT_EQ(tam.vel[0], -12.0f) << "the talisman's own velocity";
    // shot() sets no velocity along z, so the cleared record's zero is what arrives here.
    EXPECT_EQ(tam.vel[2], 0.0f);
    EXPECT_EQ(lir.mode, 1);
    EXPECT_EQ(lir.param, 0) << "Lirel's side";
    EXPECT_EQ(lir.vel[0], 12.0f);
    EXPECT_EQ(lir.pos[2], 0.0f) << "the contact point lies at z = 0";
    EXPECT_NEAR(lir.pos[1], 100.0f, 0.01f);
    EXPECT_EQ(lir.dir, 2048);
}

// shotOutSel2 takes a single shot and no opponent. A shot whose move is a meddle move gets the
// sound but no slot and no process; the plain shot in the second half gets all three.
TEST_F(Clash, AVanishOfAMeddleMoveStartsNothingButSounds) {
    FA_DATA& a = shot(0, FT_IKARUMI, MV_BLACK_SUN, 3);
    shotOutSel2(&a);
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(processes(), 0);
    EXPECT_EQ(clashSounds(), 1);

    // The first vanish has queued its sound already; without clearing it the last check would find
    // two.
    dsInitCue();
    FA_DATA& b = shot(1, FT_FENRO, MV_NORMAL_SHOT);
    shotOutSel2(&b);
    ASSERT_EQ(taken().size(), 1u);
    EXPECT_EQ(taken()[0]->func, WbstS);
    EXPECT_EQ(taken()[0]->param, 1);
    EXPECT_EQ(taken()[0]->pos[2], 5.0f) << "the shot's own position";
    EXPECT_EQ(clashSounds(), 1);
}

// A process that asks for a vanish effect and notes the frame it got back.
int askedAt = -1, resumedAt = -1;
// The request runs inside a process because it may have to wait a frame for a free slot. The clock
// read before and after the call gives the number of frames waited.
void vanishAsker(void*) {
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    askedAt = int(tsSysTime);
    shotOutSel2(&fa1data[0]);
    resumedAt = int(tsSysTime);
}

TEST_F(Clash, WithThePoolFullFourFramesTheRequestIsDropped) {
    shot(0, FT_RAVO, 0);
    // The slots are marked taken by hand with no routine behind them, so nothing can free one
    // while the request waits.
    for (ERASE_EFF_DATA& d : eraseEffData) d.flags = 1;
    askedAt = resumedAt = -1;
    ASSERT_NE(TSCreateProcess2(PROC_FREE, vanishAsker, 0, 10, nullptr), nullptr);
    // One frame sorts the process in and four pass in waiting; the rest are spare, so a longer
    // wait would show up in the difference.
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(resumedAt - askedAt, 4) << "four attempts, a frame's wait after each";
    EXPECT_EQ(processes(), 0);
    // A request dropped for want of a slot is silent, unlike one whose process could not be
    // created, which still sounds in the next test but one step further on.
    EXPECT_EQ(clashSounds(), 0);
}

// Never returns, so each copy holds its place in the process table for the rest of the test.
void idle(void*) {
    for (;;) TSNextProcess(1);
}

TEST_F(Clash, AFailedProcessCreationHandsTheSlotBack) {
    shot(0, FT_SOLEN, 0);
    // Creates idle processes until the scheduler refuses one, so the requests below get a slot but
    // no process to run it.
    while (TSCreateProcess2(PROC_FREE, idle, 0, 10, nullptr)) {
    }
    for (int i = 0; i < 10; ++i) shotOutSel2(&fa1data[0]);
    EXPECT_TRUE(taken().empty()) << "no slot leaks";
    // Ten requests, ten sounds: a failed creation costs the effect but not the cue.
    EXPECT_EQ(clashSounds(), 10);
}

TEST_F(Clash, TheTablesAreAsTheGameHasThem) {
    // The grid is symmetric but for two pairs.
    for (int r = 0; r < ERASE_ELEMENTS; ++r)
        for (int c = 0; c < ERASE_ELEMENTS; ++c) {
            // Vorlash with Zhal and Lirel with Zhal are exempt from the symmetry check in both
            // orders. The first pair is pinned down below: Tim with Vorlash as the row, Grv with
            // Zhal as the row.
            const bool odd = (r == FT_VORLASH && c == FT_ZHAL) || (r == FT_ZHAL && c == FT_VORLASH) ||
                             (r == FT_LIREL && c == FT_ZHAL) || (r == FT_ZHAL && c == FT_LIREL);
            ASSERT_NE(eraseBothEffFunc[r][c], nullptr);
            if (!odd) {
                EXPECT_EQ(eraseBothEffFunc[r][c], eraseBothEffFunc[c][r]) << r << " " << c;
            }
        }
    EXPECT_EQ(eraseBothEffFunc[FT_VORLASH][FT_ZHAL], Tim);
    EXPECT_EQ(eraseBothEffFunc[FT_ZHAL][FT_VORLASH], Grv);
    // The bitmaps: the named moves, the unnamed bits 139 to 159, the sixth word 0.
    for (int m : {0, 2, 45, 57, 90, 138, 139, 159}) EXPECT_TRUE(eraseEffMoveBit(eraseEffMeddle, m)) << m;
    // The bitmap has 32 moves to a word. Move 159 is the last of the fifth word (4 x 32 + 31) and
    // 160 the first of the sixth, so 160 and 191 test both ends of the empty word.
    for (int m : {1, 15, 99, 160, 191}) EXPECT_FALSE(eraseEffMoveBit(eraseEffMeddle, m)) << m;
    EXPECT_EQ(eraseEffMeddle[5], 0u);
    // The total catches a bit gained or lost at a move that no single check looks at.
    int typeBits = 0;
    for (uint32_t w : eraseEffMeddleType) typeBits += __builtin_popcount(w);
    EXPECT_EQ(typeBits, 28);
    EXPECT_TRUE(eraseEffMoveBit(eraseEffMeddleType, MV_BLAZE_SHOT_CHILD));
    // Rows of the sprites by their names.
    const char* lone[LONE_TYPE_NUM] = {"EF704", "EF509", "EF607", "EF302", "EF308", "EF008", "EF504", "EF401",
                                       "EF401", "EF008", "EF503", "EF304", "EF401", "EF401", "EF401", "EF703",
                                       "EF513", "EF906", "EFA05", "EFB05", "EFB06", "EFC12", "EF607", "EFA02",
                                       "EFA12", "EFA16", "EFC06", "EFC01", "EFA05", "EF202", "EF206", "EF201",
                                       "EF803", "EF201", "EF206", "EF921", "EFD03", "EFD05", "EF224", "EF008"};
    for (int i = 0; i < LONE_TYPE_NUM; ++i) {
        EXPECT_STREQ(effLoneType[i].sprite->name, lone[i]) << "lone row " << i;
        EXPECT_NE(effLoneType[i].sprite->coord, nullptr) << lone[i];
        // the start position lies inside the animation
        int len = 0;
        while (effLoneType[i].sprite->anim[0][len] < 0x80) ++len;
        // len counts the entries before the first code of 0x80 or more, which ends the list. A
        // start position equal to len would already stand on that end code.
        EXPECT_LT(effLoneType[i].frame, len) << lone[i];
        // A row that asks for an end animation needs a sprite whose end list differs from its
        // normal one, or the switch would change nothing.
        if (effLoneType[i].endAnim) {
            EXPECT_NE(effLoneType[i].sprite->anim[0], effLoneType[i].sprite->animEnd[0]) << lone[i];
        }
    }
    const char* fire[FIRE_TYPE_NUM] = {"EF008", "EF401", "EF304", "EF616", "EF904", "EFC12",
                                       "EFB01", "EF802", "EF807", "EF224", "EF008", "EFC28"};
    for (int i = 0; i < FIRE_TYPE_NUM; ++i) EXPECT_STREQ(effFireType[i].sprite->name, fire[i]) << "fire row " << i;
    EXPECT_STREQ(tamuronEffectInfo[4].name, "EF405");
    EXPECT_STREQ(ondreiEffectInfo[0].name, "EF701");
}

// ---- lone sprites --------------------------------------------------------------------------

using Lone = Clash;

TEST_F(Lone, TypeThirtyIsInvisibleWhileItGrows) {
    pl1data.fighter = FT_SOLEN;
    const float at[3] = {0, 0, -300}, vel[3] = {8, 0, 0};
    LONE_WORK l;
    ASSERT_NE(initLone(&l, at, vel, 0, 30, 0), nullptr);
    EXPECT_EQ(l.sprite->slot, 0) << "Solen is player 1";
    EXPECT_EQ(l.fighter, FT_SOLEN);
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(doLone(&l), 1);
        EXPECT_EQ(l.sprite->scaleX, 0.0f) << "frame " << f;
    }
    ASSERT_EQ(doLone(&l), 1);
    EXPECT_GT(l.sprite->scaleX, 3.8f) << "rate 1: the fade scale at once";
    // The first step is 8 / 4 = 2, and each later one is 15/16 of the one before: 2, 1.875,
    // 1.7578, 1.6479. After four calls the sprite has moved about 7.28, including the three calls
    // in which it was invisible.
    EXPECT_NEAR(l.sprite->pos[0], 2.0f + 1.875f + 1.7578f + 1.6479f, 0.01f) << "a quarter of the velocity, slowing";
    // Starts at 4 for the calls already made. The call that returns 0 is not counted, but it is
    // the one that releases the sprite and clears the pointer.
    int frames = 4;
    while (doLone(&l)) ++frames;
    EXPECT_EQ(frames, 3 + 13) << "growth 6 / 2 frames, fade 12 + 1";
    EXPECT_EQ(l.sprite, nullptr);
}

TEST_F(Lone, AZhalLoneRunsThroughTimeStopAndTheOthersFreeze) {
    pl1data.fighter = FT_ZHAL;
    pl2data.fighter = FT_DORAK;
    const float at[3] = {0, 0, -300}, vel[3] = {0, 0, 0};
    LONE_WORK zhal, dorak;
    // Both sprites are requested for side 1, yet their slots differ: the slot follows the player
    // whose fighter owns the sprite row, and the side only sets which player is looked at first.
    ASSERT_NE(initLone(&zhal, at, vel, -1, 32, 1), nullptr);
    ASSERT_NE(initLone(&dorak, at, vel, -1, 3, 1), nullptr);
    EXPECT_EQ(zhal.sprite->slot, 0) << "side 1 looks at player 2 first, then player 1";
    EXPECT_EQ(dorak.sprite->slot, 1);
    EXPECT_TRUE(zhal.sprite->flags & EFF_TIME_STOP);
    timeStop = 1;
    const float z0 = zhal.sprite->scaleX, d0 = dorak.sprite->scaleX;
    doLone(&zhal);
    doLone(&dorak);
    EXPECT_GT(zhal.sprite->scaleX, z0);
    EXPECT_EQ(dorak.sprite->scaleX, d0);
    timeStop = 0;
    timeSlow = 1;
    doLone(&dorak);
    EXPECT_EQ(dorak.sprite->scaleX, d0) << "an odd slow-motion frame holds too";
}

TEST_F(Lone, AStillRequestGrowsTwiceAsLongAndRateZeroJumps) {
    // Still means each component is below 1 in size: 0.5 and -0.9 pass, while 1.5 in y alone makes
    // the request a moving one.
    const float at[3] = {0, 0, -300}, still[3] = {0.5f, -0.9f, 0}, moving[3] = {0, 1.5f, 0};
    struct Case {
        const float* vel;
        int growth;
    } cases[] = {{still, 20}, {moving, 10}};
    for (const Case& c : cases) {
        LONE_WORK l;
        ASSERT_NE(initLone(&l, at, c.vel, 0, 5, 2), nullptr);
        EXPECT_EQ(l.sprite->slot, 2);
        int grew = 0;
        while (doLone(&l) && l.sprite->alpha == 255) ++grew;
        EXPECT_EQ(grew, c.growth) << "the alpha starts to move on the first fade frame";
        // The loop stops at the first fade frame with the sprite still in use, so it must be given
        // back by hand.
        eraseLone(&l);
    }
    pl1data.fighter = FT_VORLASH;
    LONE_WORK l;
    ASSERT_NE(initLone(&l, at, still, 1024, 10, 0), nullptr);
    EXPECT_FLOAT_EQ(l.sprite->scaleX, 0.6f * 6.4f);
    EXPECT_FLOAT_EQ(l.sprite->rot, 90.0f);
    EXPECT_EQ(l.sprite->offsetX, -24.0f);
    // At rate zero the full size, 0.6 x 6.4 = 3.84, is there from the start, and a step must not
    // add to it.
    doLone(&l);
    EXPECT_FLOAT_EQ(l.sprite->scaleX, 3.84f);
}

TEST_F(Lone, TheColourOverrideAndTheEndAnimation) {
    pl2data.fighter = FT_TAMURON;
    const float at[3] = {0, 0, -300}, vel[3] = {4, 0, 0};
    LONE_WORK l;
    ASSERT_NE(initLone(&l, at, vel, 0, 8, 0), nullptr);
    EXPECT_EQ(l.sprite->slot, 1);
    EXPECT_EQ(l.sprite->color[0][0], 192) << "0x8C: red 12 x 16";
    EXPECT_EQ(l.sprite->color[2][1], 255);
    EXPECT_EQ(l.sprite->frame, 8);
    // Time is counted in half-frames, two to a call, so 15 calls use up the 30 of growth. The
    // velocity of 4 makes this a moving request, so the growth is not doubled.
    for (int f = 0; f < 15; ++f) doLone(&l);
    EXPECT_TRUE(l.sprite->flags & EFF_END_ANIM) << "30 half-frames of growth";
    drawFrame();
    EXPECT_EQ(l.sprite->anim[0], tamuronEffectInfo[0].animEnd[0]);
}

// A process running operateLone3.
int ringType = 11, ringFrames = 26;
// Stands in for a clash routine: it takes a slot, fills in the place and a zero velocity, and
// passes it to operateLone3, which returns the slot itself.
void ringRunner(void*) {
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    ERASE_EFF_DATA* d = searchEraseEffWork();
    d->pos[0] = 0;
    d->pos[1] = 0;
    d->pos[2] = -400;
    d->vel[0] = d->vel[1] = d->vel[2] = 0;
    d->side = 0;
    operateLone3(d, ringType, 0, ringFrames);
}

TEST_F(Lone, TheWideningFanRestartsItsSpritesForItsFrames) {
    pl1data.fighter = FT_DORAK;
    ASSERT_NE(TSCreateProcess2(PROC_FREE, ringRunner, 0, 10, nullptr), nullptr);
    int maxSprites = 0;
    const uint32_t start = tsSysTime;
    // Runs until neither the runner nor an effect process is left; the limit of 80 frames only
    // keeps a fan that never ends from hanging the test.
    for (int f = 0; f < 80 && processes() + TSCountActiveProcess(PROC_FREE) > 0; ++f) {
        frame();
        maxSprites = std::max(maxSprites, effWorkUseNum);
        // Frame 0 only sorts the runner in, so frame 1 is its first run. The slot is free again by
        // then although the sprites live on for many frames.
        if (f == 1) {
            EXPECT_TRUE(taken().empty()) << "the slot is handed back at once";
        }
    }
    EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 0);
    // The peak stays at the fan's four sprites, so a restart reuses them and does not add more.
    EXPECT_EQ(maxSprites, 4);
    EXPECT_GT(tsSysTime - start, 26u) << "restarted while the budget lasts";
    EXPECT_EQ(effWorkUseNum, 0);
}

// ---- flame fans ----------------------------------------------------------------------------

using Fire = Clash;

TEST_F(Fire, TypesNineAndElevenRise) {
    pl1data.fighter = FT_SOLEN;
    pl2data.fighter = FT_FENRO;
    const float at[3] = {0, 0, -400}, vel[3] = {0, 0, 0};
    for (int type : {9, 11}) {
        FIRE_WORK f;
        initFire(&f, at, vel, 1024, 4, 2, type, 0);
        for (int i = 0; i < 30; ++i) doFire(&f);
        // Elements are stored flame by flame, the head first and its followers after it. With two
        // to a flame the heads are at 0, 2, 4 and 6. The request's velocity is zero, so the rise
        // comes from the type.
        for (int i = 0; i < 4; ++i) {
            EXPECT_GT(f.elem[i * 2].vel[1], 0.0f) << "type " << type << " flame " << i;
        }
        eraseFire(&f);
    }
}

TEST_F(Fire, StaggeredHeadsShowWithinSixteenFrames) {
    const float at[3] = {0, 0, -400}, vel[3] = {0, 0, 0};
    for (int type : {0, 4}) {
        FIRE_WORK f;
        initFire(&f, at, vel, 0, 4, 3, type, 2);
        int maxDelay = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = f.elem[i * 3].delay;
            EXPECT_GE(d, 1);
            EXPECT_LE(d, effFireType[type].delay);
            maxDelay = std::max(maxDelay, d);
            for (int j = 0; j < 3; ++j) EXPECT_TRUE(f.elem[i * 3 + j].sprite->flags & EFF_HIDDEN);
        }
        int frames = 0;
        auto shown = [&] {
            for (int i = 0; i < 12; ++i)
                if (f.elem[i].sprite->flags & EFF_HIDDEN) return false;
            return true;
        };
        while (!shown()) {
            doFire(&f);
            ++frames;
        }
        // A delay is in half-frames and each call takes off two, so it is halved and rounded up: a
        // delay of 5 shows on the third frame. The count ends with the longest delay.
        EXPECT_EQ(frames, (maxDelay + 1) / 2);
        EXPECT_LE(frames, 16);
        eraseFire(&f);
    }
}

TEST_F(Fire, TheFirstHeadToFinishFadesTheWholeFan) {
    pl1data.fighter = FT_DORAK;
    const float at[3] = {0, 0, -400}, vel[3] = {0, 0, 0};
    FIRE_WORK f;
    initFire(&f, at, vel, 0, 4, 3, 2, 0);
    // One head starts late: it has not finished when the others have.
    f.elem[0].delay = 1;
    // Replaces the random delays so that the heads at 3 and 6 show on the first call, as does the
    // one at 0. The head at 9 then gets 6 and shows on the third, two frames behind.
    for (int i = 1; i < 4; ++i) f.elem[i * 3].delay = 1;
    f.elem[9].delay = 6;
    int frames = 0;
    while (!f.endFlags && frames < 100) {
        doFire(&f);
        ++frames;
    }
    EXPECT_EQ(f.endFlags, 0x03);
    EXPECT_EQ(frames, 1 + 16) << "shown on the first frame, the end after the hold of 16 frames";
    const int16_t late = f.elem[9].sprite->alpha;
    doFire(&f);
    // By its own count the late flame would still be in its hold. Losing 16 of alpha on the very
    // next call shows that the end applies to the fan as a whole.
    EXPECT_EQ(f.elem[9].sprite->alpha, late - 16) << "the late flame fades too";
    int alive = 1;
    for (frames = 0; alive && frames < 40; ++frames) alive = doFire(&f);
    EXPECT_EQ(alive, 0) << "faded out";
    // A finished fan must go on reporting its end during a time stop, or a caller looping on the
    // result would wait for the stop to pass.
    timeStop = 1;
    EXPECT_EQ(doFire(&f), 0);
}

TEST_F(Fire, TimeStopFreezesAllButTheFollowers) {
    const float at[3] = {0, 0, -400}, vel[3] = {0, 0, 0};
    FIRE_WORK f;
    initFire(&f, at, vel, 0, 1, 3, 0, 2);
    f.elem[0].delay = 1;
    doFire(&f);
    doFire(&f);
    timeStop = 1;
    // Lifting the head by hand gives the followers something to chase: the head itself must stay
    // put, while the first follower's upward velocity grows toward it.
    f.elem[0].pos[1] += 50.0f;
    const float head = f.elem[0].pos[0], follower = f.elem[1].vel[1];
    doFire(&f);
    EXPECT_EQ(f.elem[0].pos[0], head);
    EXPECT_GT(f.elem[1].vel[1], follower) << "the followers' velocity keeps converging";
}

TEST_F(Fire, ACountOfZeroIsOneFlame) {
    const float at[3] = {0, 0, -400}, vel[3] = {0, 0, 0};
    FIRE_WORK f;
    initFire(&f, at, vel, 0, 0, 2, 0, 2);
    // The count is raised to one, and that flame is complete: element 1 is its follower and has a
    // sprite too.
    EXPECT_EQ(f.count, 1);
    EXPECT_NE(f.elem[1].sprite, nullptr);
    eraseFire(&f);
}

TEST_F(Fire, RandomRunningHalvesTheAlphaAndChangesHeading) {
    pl1data.fighter = FT_LIREL;
    const float at[3] = {0, 0, -400}, vel[3] = {0, 0, 0};
    FIRE_WORK f;
    float speed = 0;
    int32_t timers[6];
    initRandRun(&f, at, vel, 0, 6, 2, 3, &speed, timers, 0);
    EXPECT_EQ(speed, 36.0f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(timers[i], 10);
        EXPECT_LT(timers[i], 40);
        EXPECT_EQ(f.elem[i * 2].sprite->alpha, 127);
    }
    int elapsed = 0;
    // The caller keeps speed and elapsed itself. Speed loses a hundredth a frame, from 36 to about
    // 23, and elapsed is passed as 0 to 88 in steps of two, well beyond the longest starting timer
    // of 39.
    for (int i = 0; i < 45; ++i) {
        doRandRun(&f, speed, elapsed, timers);
        speed *= 0.99f;
        elapsed += 2;
    }
    for (int i = 0; i < 6; ++i) EXPECT_GE(timers[i], 0);
    eraseRandRun(&f);
}

// ---- talisman, ice, light, dots -------------------------------------------------------------

using Pieces = Clash;

TEST_F(Pieces, TheTalismanLastsFortyFramesAndItsHalvesTurnIntoPuffs) {
    pl2data.fighter = FT_TAMURON;
    ERASE_EFF_DATA d{};
    d.pos[2] = -400;
    d.vel[0] = 10;
    d.dir = 1024;
    d.side = 1;
    FU_PIECE p[8];
    initFu(p, &d);
    EXPECT_EQ(p[0].slot, 1);
    EXPECT_EQ(p[0].rot[2], 0.0f) << "90 - the direction in degrees";
    int frames = 0;
    while (doFu(p)) ++frames;
    EXPECT_EQ(frames, 40);
    // No frame is drawn in the loop, so the triangles pile up in the list: 40 calls that report
    // life and the last one, which still draws, make 41 x 8 = 328.
    EXPECT_EQ(drawListCount(0), 8 * 41) << "eight triangles a frame, opaque";

    // Clears the 328 triangles listed above before the halves are drawn frame by frame.
    initDrawList();
    FU_PIECE h[2];
    EFF_WORK puffs[2] = {};
    initFu2(h, puffs, &d);
    EXPECT_TRUE(puffs[0].flags & EFF_HIDDEN);
    int n = 0;
    while (doFu2(h, puffs) && n < 200) {
        drawFrame();
        ++n;
        // A half's life runs on below zero. From 0 down to -40, at two a frame, its puff must be
        // visible.
        if (h[0].life < 1 && h[0].life > -40) {
            EXPECT_FALSE(puffs[0].flags & EFF_HIDDEN);
        }
    }
    EXPECT_LT(n, 200);
    EXPECT_GE(n, 36) << "halves of 10 to 20 frames, 20 frames of drifting, then the puffs' end";
}

TEST_F(Pieces, IceShardsFlyOnInTimeStop) {
    ERASE_EFF_DATA d{};
    d.pos[2] = -400;
    ICE_SHARD s[8];
    initIcePoly(s, &d);
    // One normal step first, so that the stopped step can be compared with a shard already in
    // motion.
    doIcePoly(s);
    timeStop = 1;
    const float x = s[0].pos[0], rx = s[0].rot[0];
    const uint8_t alpha = s[0].alpha, timer = s[0].timer;
    doIcePoly(s);
    EXPECT_NE(s[0].pos[0], x);
    // Position and spin go on while alpha and timer hold, so a stop prolongs the flight without
    // fading the shard.
    EXPECT_EQ(s[0].rot[0], rx + float(s[0].spin[0]));
    EXPECT_EQ(s[0].alpha, alpha);
    EXPECT_EQ(s[0].timer, timer);
    timeStop = 0;
    // Starts at 2 for the calls above. One of them was stopped and used no time, so the 41 counted
    // calls hold 40 running frames.
    int frames = 2;
    while (doIcePoly(s)) ++frames;
    EXPECT_EQ(frames, 41);
}

TEST_F(Pieces, AStillLightBurstTracesTheStarAndAMovingOneSpreads) {
    pl1data.fighter = FT_ONDREI;
    for (int moving = 0; moving < 2; ++moving) {
        ERASE_EFF_DATA d{};
        d.pos[2] = -400;
        // 0.5 counts as still and 16 as moving, which decides whether the trail starts at 0 or at
        // 20.
        d.vel[0] = moving ? 16.0f : 0.5f;
        d.side = 0;
        LIT_SPRITE b[8];
        float size = 0;
        initLit(b, &d, &size, 8);
        EXPECT_EQ(size, 0.4f);
        EXPECT_EQ(b[0].trail, moving ? 20 : 0);
        EXPECT_EQ(b[0].sprite->slot, 0);
        int frames = 0;
        float reach = 0;
        while (doLit(b, &size, 8)) {
            ++frames;
            // Measures how far each sprite strays from its own burst point; the largest distance
            // over the whole run is what tells the star from the spread trail.
            for (int i = 0; i < 8; ++i)
                reach = std::max(reach, std::hypot(b[i].sprite->pos[0] - b[i].pos[0], b[i].sprite->pos[1] - b[i].pos[1]));
        }
        EXPECT_EQ(frames, 40);
        if (moving)
            EXPECT_GT(reach, 200.0f) << "the trail spreads the sprites out";
        else
            EXPECT_LE(reach, 121.0f) << "the star around its point";
        EXPECT_LT(b[0].trail, 128);
        eraseLit(b, 8);
        EXPECT_EQ(effWorkUseNum, 0);
        initDrawList();
    }
    EXPECT_FLOAT_EQ(tracerOffset[1][0], 29.411764f);
    EXPECT_FLOAT_EQ(tracerOffset[5][2], 0.25f);
    EXPECT_EQ(tracerOffset[35][3], 112.0f);
}

TEST_F(Pieces, ADotCloudLastsItsRunningFrames) {
    ERASE_EFF_DATA from{};
    from.pos[2] = -400;
    // goDotTask runs inside a process in the game; with a free slot it does not wait.
    goDotTask(&from, 0, 46);
    ASSERT_EQ(taken().size(), 1u);
    // The running time is kept in half-frames: 46 frames become 92.
    EXPECT_EQ(taken()[0]->param, 92);
    frame();  // sorted in
    frame();  // the cloud is made
    EXPECT_TRUE(taken().empty());
    ASSERT_GT(drawListCount(0) + drawListCount(1), 0) << "the cloud";
    int frames = 1;
    while (processes() > 0 && frames < 200) {
        // Time stands still for the ten frames from 10 to 19. They must not use up the cloud's
        // running time, hence at least 56 frames in all.
        if (frames == 10) timeStop = 1;
        if (frames == 20) timeStop = 0;
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 46 + 10) << "46 running frames, and the 10 stopped ones";
    EXPECT_LT(frames, 200) << "then the cloud dies out";
}

}  // namespace

}  // namespace eraseeff_test
