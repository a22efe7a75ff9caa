// Ravo's own actions: what each launcher puts in its slot and pays, the
// burst end's swing held back while the opponent is still in the hand, the
// grip and the explosion on the held slot, the trail flight that stops at the
// wall ahead or on the trail's report, the spark volley that skips the sparks
// no slot is free for, the triangle heat that waits for its triangle (and
// ends when its slot is gone), and the nova shot's aim; then the triangle heat
// and the burning trail from their launchers with their real moves.
#include <cmath>
#include <set>
#include <vector>

#include "effect/Draw.h"
#include "fighter_fixture.h"
#include "fighters/launcher.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "state/actions/ravoActions.h"
#include "state/world.h"

namespace ravo_script_test {

namespace {

constexpr uint16_t kTrail = RAVO_BURNING_TRAIL, kLanding = RAVO_TRAIL_LANDING, kEnd0 = RAVO_BURST_END,
                   kGrip = RAVO_BURST_END_GRIP, kBlast = RAVO_BURST_END_BLAST, kVolley = RAVO_SPARK_RAIN,
                   kHeat = RAVO_TRIANGLE_HEAT, kHeatBlow = RAVO_TRIANGLE_SEND, kGod = RAVO_GOD_PHOENIX,
                   kStance = RAVO_NOVA_STANCE, kNovaShot = RAVO_NOVA_SHOT;

class RavoScript : public ftest::FightData {
protected:
    void start() {
        fight(FT_RAVO, FT_FENRO);
        // Far apart along x: Ravo (player 1) at +x faces -x (direction 0).
        place(600.0f, 0.0f, -600.0f, 0.0f);
    }
    static void place(float x1, float y1, float x2, float y2) {
        pl1data.posX = x1;
        pl1data.posY = y1;
        pl2data.posX = x2;
        pl2data.posY = y2;
        step();
    }
    static FA_DATA* slotOf(int row) {
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == row) return &fa;
        return nullptr;
    }
    // The launcher alone: the move it has just started is stopped before its
    // start-up has passed (nothing of it shown yet), and the test plays its
    // answers in the slot.
    static void stopMove() { TSDealJob(PROC_P1_SHOT, TS_JOB_KILL); }
    // Steps until the action has seen the key current at frame `frame` of its
    // motion (a launcher reads its key after the frame's step: the press ran
    // none of it); `at` counts the steps since the press.
    static void toFrame(int& at, int frame) {
        while (at <= frame) {
            step();
            ++at;
        }
    }
};

// The frames at which the flagged keys of his own motions begin (-1 none).
int firstFrame(const MOT_ANIM* l, int flag, int after = -1) {
    int at = 0;
    for (; l->pose; at += l->frames, ++l)
        if ((l->flags & flag) && at > after) return at;
    return -1;
}

TEST(RavoKeys, TheFlaggedKeysComeWhereHisScriptWaitsForThem) {
    const MOT_TBL& t = *motTblP[FT_RAVO];
    struct Key {
        uint16_t action;
        int flag;
        int at;
    };
    const Key keys[] = {
        {ACT_SHOOT_S0, MTK_RELEASE, 23}, {ACT_SHOOT_S1, MTK_RELEASE, 23},
        {ACT_THROW0, MTK_CUE40, 58},     {ACT_THROW0, MTK_CUE80, 74},    {ACT_THROW0, MTK_CUE100, 87},
        {ACT_THROW0, MTK_ATTACK, 106},   {kTrail, MTK_RELEASE, 18},      {kTrail, MTK_CUE40, 40},
        {kEnd0, MTK_CUE40, 27},          {kEnd0, MTK_CUE80, 40},         {kGrip, MTK_CUE40, 0},
        {kGrip, MTK_CUE80, 38},          {kBlast, MTK_CUE40, 60},        {kHeat, MTK_RELEASE, 30},
        {kHeatBlow, MTK_CUE40, 22},      {kGod, MTK_CUE40, 8},           {kGod, MTK_RELEASE, 54},
        {kStance, MTK_CUE40, 28},        {kNovaShot, MTK_RELEASE, 19},
    };
    for (const Key& k : keys) EXPECT_EQ(firstFrame(t[k.action], k.flag), k.at) << k.action << "/" << k.flag;
    EXPECT_LT(firstFrame(t[kBlast], MTK_CUE80), 60) << "the explosion's sound before its blast";
    // The throw's motion ends at 162.
    int frames = 0;
    for (const MOT_ANIM* l = t[ACT_THROW0]; l->pose; ++l) frames += l->frames;
    EXPECT_EQ(frames, 162);
    // The volley: six runs of release keys, at 22, 30, ... 62, and no more.
    std::vector<int> runs;
    bool inRun = false;
    int at = 0;
    for (const MOT_ANIM* l = t[kVolley]; l->pose; at += l->frames, ++l) {
        const bool r = l->flags & MTK_RELEASE;
        if (r && !inRun) runs.push_back(at);
        inRun = r;
    }
    EXPECT_EQ(runs, (std::vector<int>{22, 30, 38, 46, 54, 62}));
}

TEST_F(RavoScript, EachLauncherFillsItsSlotAndPaysOnceItsWindowHasPassed) {
    struct Case {
        uint16_t action;
        int row;
        uint16_t atk;
        int16_t power;
        int cost;
        bool masks;
        int16_t rise;  // the slot's fourth private word
    };
    const Case cases[] = {
        {kTrail, MV_BURNING_TRAIL, DAM_PUSH1, 0, 400, true, 0},
        {kEnd0, MV_BURST_END, DAM_BURST_END, -320, 500, true, 0},
        {kHeat, MV_TRIANGLE_HEAT, DAM_HEAT, 325, 450, true, 0},
        {kGod, MV_GOD_PHOENIX, DAM_PUSH1, 0, 900, true, -360},
        {kStance, MV_NOVA_FLARE, DAM_PUSH1, 0, 0, false, 0},
        {kNovaShot, MV_NOVA_FLARE_SHOT, DAM_BLOW4, 210, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        TearDown();
        SetUp();
        start();
        pl1data.gaugeCap = 1000;
        pl1data.gauge = 1000;
        press(c.action);
        ASSERT_EQ(pl1data.action, c.action);
        const FA_DATA* fa = slotOf(c.row);
        ASSERT_NE(fa, nullptr);
        EXPECT_EQ(fa->atkKind, c.atk);
        EXPECT_EQ(fa->power, c.power);
        EXPECT_EQ(fa->targetType, c.masks ? 0x10u : 0u);
        EXPECT_EQ(fa->attackMask, c.masks ? 0xa222au : 0u);
        EXPECT_EQ(fa->priv[3], c.rise);
        if (c.action == kStance) {
            EXPECT_EQ(fa->priv[0], 11) << "the hand part";
            EXPECT_EQ(fa->priv[1], 3) << "gauge a moving frame";
        }
        steps(3);
        EXPECT_EQ(pl1data.gauge, 1000) << "nothing paid in the cancel window";
        step();
        EXPECT_EQ(pl1data.gauge, 1000 - c.cost);
        steps(20);
        EXPECT_EQ(pl1data.gauge, 1000 - c.cost) << "paid once";
    }
}

// The hand's own kinds (96 from the front, 97 from behind) or a hit on that
// frame hold the swing back; it comes on a later frame of its key.
TEST_F(RavoScript, TheBurstEndSwingWaitsWhileTheOpponentIsStillInTheHand) {
    for (uint16_t kind : {uint16_t(DAM_BURST_END), uint16_t(DAM_BURST_END_BACK), uint16_t(0)}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        start();
        press(kEnd0);
        FA_DATA* hand = slotOf(MV_BURST_END);
        ASSERT_NE(hand, nullptr);
        int at = 0;
        toFrame(at, 27);
        EXPECT_EQ(hand->cue, BURST_CUE_SWING) << "the hand thrown at the 0x40 key";
        hand->priv[0] = BURST_SWING;  // the hand swings
        pl2data.damKind = kind;
        toFrame(at, 42);
        EXPECT_EQ(hand->cue, kind ? BURST_CUE_SWING : BURST_CUE_MISS) << "the swing at the 0x80 key (40)";
        pl2data.damKind = 0;
        toFrame(at, 44);
        EXPECT_EQ(hand->cue, BURST_CUE_MISS) << "once the opponent is out of the hand";
        hand->priv[3] = BURST_CAUGHT;  // the hand reports its grip
        step();
        EXPECT_EQ(pl1data.action, kGrip);
    }
}

// The grip and the explosion take the hand's slot from the held slot and cue
// it as it reports each stage.
TEST_F(RavoScript, TheGripAndTheExplosionDriveTheHeldHand) {
    start();
    FA_DATA* hand = searchFA(fa1data);
    ASSERT_NE(hand, nullptr);
    hand->status = FA_ST_USED;  // no process: the test plays the hand
    hand->move = MV_BURST_END;
    hand->cue = BURST_CUE_MISS;
    hand->power = -320;
    holdSlot(&pl1data, hand);
    press(kGrip);
    ASSERT_EQ(pl1data.action, kGrip);
    int at = 0;
    toFrame(at, 3);
    EXPECT_EQ(hand->cue, BURST_CUE_MISS) << "the grip only once the hand flies onto him";
    hand->priv[0] = BURST_FLY;
    toFrame(at, 4);
    EXPECT_EQ(hand->cue, BURST_CUE_GRIP);
    hand->priv[0] = BURST_GRIP;
    toFrame(at, 39);
    EXPECT_EQ(hand->cue, BURST_CUE_DRAG) << "at the 0x80 key (38)";
    for (int i = 0; i < 60 && pl1data.action == kGrip; ++i) step();
    ASSERT_EQ(pl1data.action, kBlast);
    EXPECT_EQ(hand->power, 320);
    hand->priv[0] = BURST_DRAG;
    for (int i = 0; i < 70 && hand->cue != BURST_CUE_EXPLODE; ++i) step();
    EXPECT_EQ(hand->cue, BURST_CUE_EXPLODE) << "the blast at the 0x40 key (60)";
    hand->status = 0;
}

TEST_F(RavoScript, TheTrailFlightEndsAtTheWallAheadOrOnTheTrailsReport) {
    struct Case {
        const char* name;
        float ox, oy;   // the opponent, Ravo at the centre
        int report;     // 0 none, 1 the trail's second word, 2 its state 5
    };
    const Case cases[] = {
        {"the x wall ahead", -1200.0f, 0.0f, 0},
        {"the y wall ahead", 0.0f, 1200.0f, 0},
        {"the trail ends", -1200.0f, 0.0f, 1},
        {"the trail is gone", -1200.0f, 0.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        place(0.0f, 0.0f, c.ox, c.oy);
        press(kTrail);
        ASSERT_EQ(pl1data.action, kTrail);
        FA_DATA* trail = slotOf(MV_BURNING_TRAIL);
        ASSERT_NE(trail, nullptr);
        stopMove();
        int at = 0;
        toFrame(at, 18);
        EXPECT_EQ(trail->cue, TRAIL_CUE_TRIANGLE) << "lit";
        toFrame(at, 40);
        EXPECT_EQ(trail->cue, TRAIL_CUE_FLIGHT) << "the flight";
        step();
        const float x0 = pl1data.posX, y0 = pl1data.posY;
        step();
        EXPECT_NEAR(std::hypot(pl1data.posX - x0, pl1data.posY - y0), 90.0f, 0.5f) << "90 a frame";
        if (c.report == 1) trail->priv[1] = TRAIL_CLUNG;
        if (c.report == 2) trail->priv[0] = TRAIL_FADE;
        int n = 0;
        while (pl1data.action == kTrail && n < 80) {
            step();
            ++n;
        }
        EXPECT_EQ(pl1data.action, kLanding);
        const float edge = kekkaiWidth / 2.0f - float(pl1data.bodyRadius) - 1.0f;
        if (c.report) {
            EXPECT_LE(n, 1) << "at once";
        } else if (c.oy != 0.0f) {
            EXPECT_GE(pl1data.posY, edge) << "at the wall";
        } else {
            EXPECT_LE(pl1data.posX, -edge) << "at the wall";
        }
    }
}

TEST_F(RavoScript, TheSparkVolleyThrowsSixAndSkipsTheSparksNoSlotIsFreeFor) {
    for (int taken : {0, 17}) {
        SCOPED_TRACE(taken);
        TearDown();
        SetUp();
        start();
        for (int i = 0; i < taken; ++i) {
            fa1data[i].status = FA_ST_USED;
            fa1data[i].move = MV_NORMAL_SHOT;
        }
        press(kVolley);
        ASSERT_EQ(pl1data.action, kVolley);
        EXPECT_EQ(pl1data.attackPart, 8);
        std::vector<int> sparks;
        std::set<const FA_DATA*> seen;
        std::vector<int16_t> parts;
        int16_t counted = 0;
        for (int i = 0; i < 90 && pl1data.action == kVolley; ++i) {
            counted = pl1data.actionFrames;
            step();
            for (const FA_DATA& fa : fa1data)
                if (fa.status && fa.move == MV_SPARK_RAIN && seen.insert(&fa).second) {
                    sparks.push_back(fa.cue);
                    parts.push_back(pl1data.attackPart);
                }
        }
        EXPECT_EQ(counted, 6) << "every spark counted";
        const std::vector<int> wanted = taken ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1, 2, 3, 4, 5};
        EXPECT_EQ(sparks, wanted);
        // From the right hand and the left in turn.
        for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i], i % 2 ? 11 : 8) << i;
        EXPECT_EQ(pl1data.gauge, 600);
        for (FA_DATA& fa : fa1data) fa.status = 0;
    }
}

TEST_F(RavoScript, TheTriangleHeatLastsUntilItsTriangleStandsOrIsGone) {
    struct Case {
        const char* name;
        int answer;  // the triangle's answer: caught and waiting, ended; 0 its slot freed without a word
    };
    for (const Case& c : {Case{"stands", TRIANGLE_CUE_CAUGHT}, Case{"gone", TRIANGLE_CUE_END}, Case{"slot freed", 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        press(kHeat);
        FA_DATA* tri = slotOf(MV_TRIANGLE_HEAT);
        ASSERT_NE(tri, nullptr);
        stopMove();
        int at = 0;
        toFrame(at, 30);
        EXPECT_EQ(tri->cue, TRIANGLE_CUE_FLIGHT) << "set at the release key";
        toFrame(at, 90);
        EXPECT_EQ(pl1data.action, kHeat) << "past its motion's end it waits";
        if (c.answer)
            tri->cue = uint16_t(c.answer);
        else
            tri->status = 0;
        step();
        EXPECT_NE(pl1data.action, kHeat);
        EXPECT_EQ(pl1data.heldSlot == tri, c.answer == TRIANGLE_CUE_CAUGHT) << "the standing triangle is held";
    }
}

TEST_F(RavoScript, TheTrianglesBlowSendsTheWaitingTriangleAndWithoutOneFallsBack) {
    start();
    pl1data.originAction = ACT_GUARD;
    pl1data.padLevel = PAD_GUARD;
    press(kHeatBlow);
    EXPECT_EQ(pl1data.action, ACT_GUARD) << "no triangle: the originating action";
    pl1data.padLevel = 0;
    steps(30);

    FA_DATA* tri = searchFA(fa1data);
    ASSERT_NE(tri, nullptr);
    tri->status = FA_ST_USED;  // no process: the test plays the triangle
    tri->move = MV_TRIANGLE_HEAT;
    tri->cue = TRIANGLE_CUE_FLIGHT;
    triangleHeatWork[0].triangleFA = tri;
    press(kHeatBlow);
    EXPECT_EQ(pl1data.action, ACT_GUARD) << "a triangle that does not wait yet";
    steps(30);
    tri->cue = TRIANGLE_CUE_CAUGHT;
    press(kHeatBlow);
    ASSERT_EQ(pl1data.action, kHeatBlow);
    int at = 0;
    toFrame(at, 2);
    EXPECT_EQ(tri->cue, TRIANGLE_CUE_CAUGHT);
    toFrame(at, 3);
    EXPECT_EQ(tri->cue, TRIANGLE_CUE_PULL) << "sent on the fourth frame";
    toFrame(at, 22);
    EXPECT_EQ(tri->cue, TRIANGLE_CUE_IGNITE) << "the blow at the 0x40 key";
    EXPECT_EQ(tri->atkKind, DAM_BLOW4);
    EXPECT_EQ(pl1data.gauge, 1000) << "nothing to pay";
    triangleHeatWork[0].triangleFA = nullptr;
    tri->status = 0;
}

// Lever up while Ravo faces -x (direction 0): an aim turns him by 260 to 260.
TEST_F(RavoScript, TheNovaShotAimsAtOnceFromTheFireShotAndOnARepressFromItsOwnCommand) {
    struct Case {
        const char* name;
        uint16_t request;
        int32_t param;
        bool repress;
        uint16_t atEntry, beforeRelease;
    };
    const Case cases[] = {
        {"the fire shot's command in the stance", ACT_SHOOT_S0, 0, false, 260, 260},
        {"its own command", kNovaShot, 1, false, 0, 0},
        {"its own command, pressed again", kNovaShot, 1, true, 0, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        novaFlareWork[0].novaFlareFlag = 1;
        pl1data.param[0] = c.param;
        pl1data.originAction = int16_t(kNovaShot);
        pl1data.padLevel = PAD_UP;
        press(c.request);
        ASSERT_EQ(pl1data.action, kNovaShot) << "the nova shot, never the fire shot";
        EXPECT_EQ(slotOf(MV_FLAME_SHOOT), nullptr);
        FA_DATA* shot = slotOf(MV_NOVA_FLARE_SHOT);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(pl1data.attackPart, 11);
        EXPECT_EQ(pl1data.rotY, c.atEntry);
        steps(5);
        if (c.repress) {
            pl1data.request = kNovaShot;
            step();
            pl1data.request = ACT_NEUTRAL;
        }
        int n = 0;
        while (shot->cue == 0 && n < 30) {
            step();
            ++n;
        }
        EXPECT_EQ(shot->cue, 1) << "released at the key (19)";
        EXPECT_EQ(pl1data.rotY, c.beforeRelease);
        pl1data.padLevel = 0;
        novaFlareWork[0].novaFlareFlag = 0;
    }
}

// ---- the launchers with their real moves ---------------------------------------------

// Frames with the drawing pass too, so that the moves' sprites animate, call
// back and end as in a match.
class RavoRush : public RavoScript {
protected:
    void SetUp() override {
        RavoScript::SetUp();
        initDrawList();
        drawFlag = 1;
        start();
        pl1data.gaugeCap = 1000;
        pl1data.gauge = 1000;
    }
    void TearDown() override {
        drawFlag = 0;
        initDrawList();
        RavoScript::TearDown();
    }
    static void drawnStep() {
        step();
        drawFrame();
    }
    static bool held(const PL_DATA& v, uint16_t kind) {
        return (v.status & PL_ST_BEING_HIT) && (v.damKind == kind || v.damKind == kind + 1);
    }
};

// The cast waits for the triangle's answer: caught, it leaves the triangle
// standing in the held slot; the blow pulls it onto the held opponent and
// ignites it, and only the first of the fire's ticks hurts. The triangle then
// lets the opponent go and frees its slot.
TEST_F(RavoRush, TheTriangleCatchesForTheCastAndTheBlowIgnitesItOnTheHeldOpponent) {
    const int16_t vital = pl2data.vital;
    press(kHeat);
    FA_DATA* tri = slotOf(MV_TRIANGLE_HEAT);
    ASSERT_NE(tri, nullptr);
    const FA_REF ref = tri;
    int n = 0;
    while (pl1data.action == kHeat && n++ < 150) drawnStep();
    ASSERT_NE(pl1data.action, kHeat) << "the cast ends on the triangle's answer";
    ASSERT_EQ(ref.get(), tri);
    EXPECT_EQ(tri->cue, 2) << "caught";
    EXPECT_EQ(pl1data.heldSlot, tri);
    EXPECT_EQ(triangleHeatWork[0].triangleFA.get(), tri);
    EXPECT_TRUE(held(pl2data, DAM_HEAT));
    EXPECT_EQ(pl2data.vital, vital) << "the grab does no damage";
    EXPECT_EQ(pl1data.gauge, 1000 - 450);

    drawnStep();
    const int16_t gauge = pl1data.gauge;
    press(kHeatBlow);
    ASSERT_EQ(pl1data.action, kHeatBlow) << "offered while the triangle holds him";
    int drops = 0, frames = 0;
    bool pulled = false, ignited = false;
    int16_t last = pl2data.vital;
    while (ref.get() && frames++ < 200) {
        drawnStep();
        if (!ref.get()) break;
        pulled |= tri->cue == 3;
        ignited |= tri->cue == 4;
        if (tri->cue == 3) {
            EXPECT_TRUE(held(pl2data, DAM_HEAT)) << "held while pulled, frame " << frames;
        }
        if (pl2data.vital < last) ++drops;
        last = pl2data.vital;
    }
    EXPECT_TRUE(pulled);
    EXPECT_TRUE(ignited);
    EXPECT_EQ(ref.get(), nullptr) << "the slot freed";
    EXPECT_EQ(drops, 1) << "one tick of six hurts";
    EXPECT_LT(pl2data.vital, vital);
    EXPECT_EQ(triangleHeatWork[0].triangleFA.get(), nullptr);
    EXPECT_FALSE(held(pl2data, DAM_HEAT)) << "let go";
    EXPECT_GE(pl1data.gauge, gauge) << "the blow pays nothing";
}

// Out of reach the triangle misses and shrinks away: the cast waits until it
// is gone, holds no slot, and the blow is refused.
TEST_F(RavoRush, AMissedTriangleEndsTheCastWithNothingHeld) {
    place(1700.0f, 0.0f, -1700.0f, 0.0f);
    press(kHeat);
    FA_DATA* tri = slotOf(MV_TRIANGLE_HEAT);
    ASSERT_NE(tri, nullptr);
    bool missed = false;
    int n = 0;
    while (pl1data.action == kHeat && n++ < 200) {
        drawnStep();
        missed |= tri->cue == 6;
    }
    EXPECT_TRUE(missed);
    EXPECT_GT(n, 90) << "the cast stood through the flight and the miss";
    EXPECT_NE(pl1data.action, kHeat);
    EXPECT_NE(pl1data.heldSlot, tri);
    steps(3);
    EXPECT_EQ(tri->status, 0u);
    pl1data.originAction = ACT_NEUTRAL;
    press(kHeatBlow);
    EXPECT_NE(pl1data.action, kHeatBlow) << "no triangle to send";
}

// Ravo rides his trail; its head strikes the opponent and clings to him (the
// trail's report lands Ravo), carries him to the wall behind him and blows up
// there once; the slot is freed once its last flame cone has burned out.
TEST_F(RavoRush, TheTrailsHeadClingsToTheOpponentLandsRavoAndBlowsUpAtTheWall) {
    place(600.0f, 0.0f, -300.0f, 0.0f);
    const int16_t vital = pl2data.vital;
    press(kTrail);
    FA_DATA* trail = slotOf(MV_BURNING_TRAIL);
    ASSERT_NE(trail, nullptr);
    const FA_REF ref = trail;
    bool clung = false, landed = false, blown = false, flew = false;
    int16_t afterStrike = 0;
    int n = 0;
    while (ref.get() && n++ < 400) {
        drawnStep();
        if (!ref.get()) break;
        flew |= pl1data.action == kTrail && trail->priv[0] == 2;
        if (!clung && trail->priv[1] == 1) {
            clung = true;
            EXPECT_EQ(trail->priv[0], 3);
            EXPECT_TRUE(held(pl2data, DAM_FLIGHT));
            afterStrike = pl2data.vital;
        }
        if (clung && pl1data.action == kLanding) landed = true;
        if (!blown && trail->priv[0] == 4) {
            blown = true;
            EXPECT_TRUE(pl2data.status & PL_ST_WALL_X) << "at the wall";
        }
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(clung);
    EXPECT_TRUE(landed) << "the report ends his flight";
    EXPECT_TRUE(blown);
    EXPECT_EQ(afterStrike, vital) << "the strike itself adds no damage";
    EXPECT_LT(pl2data.vital, vital) << "the blast does";
    EXPECT_EQ(ref.get(), nullptr) << "the slot freed";
}

// With nobody in its way the head flies until Ravo meets the wall ahead; his
// landing cuts the flight and the head fades, and the slot is freed.
TEST_F(RavoRush, AFlightThatStrikesNobodyEndsAtTheWallAndTheHeadFades) {
    place(0.0f, 0.0f, -1200.0f, 0.0f);
    press(kTrail);
    FA_DATA* trail = slotOf(MV_BURNING_TRAIL);
    ASSERT_NE(trail, nullptr);
    steps(2);
    pl2data.posY = 1500.0f;  // out of the head's path once Ravo faces him
    const FA_REF ref = trail;
    bool cut = false, landed = false;
    int n = 0;
    while (ref.get() && n++ < 300) {
        drawnStep();
        if (!ref.get()) break;
        cut |= trail->priv[0] == 6;
        landed |= pl1data.action == kLanding;
        EXPECT_EQ(trail->priv[1], 0) << "nothing clung";
    }
    EXPECT_TRUE(cut);
    EXPECT_TRUE(landed);
    EXPECT_LE(pl1data.posX, -(kekkaiWidth / 2.0f - float(pl1data.bodyRadius) - 1.0f)) << "at the wall";
    EXPECT_EQ(ref.get(), nullptr) << "the slot freed";
}

}  // namespace

}  // namespace ravo_script_test
