// Ondrei's script: his launchers against the stand-ins of his moves (payment
// after the cancel window, the cues in order on the first frames of their keys,
// the rays' fan and delays, the seal's two stages and its ends, the angel
// beam's steering, the ring's re-press aim), his throw's cues gated by the
// effect's state, and the prism throw effect itself.
#include <cmath>
#include <vector>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "fighters/launcher.h"
#include "moves/common/throwCue.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/anim/motionRoster.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "script_fight.h"
#include "state/actions/ondreiActions.h"
#include "state/world.h"

namespace ondrei_script_test {

namespace {

int keyFrame(int a, int flag, int from = 0) { return ftest::keyFrame(FT_ONDREI, a, flag, from); }
int motionFrames(int a) { return ftest::motionFrames(FT_ONDREI, a); }

class OndreiScript : public ftest::ScriptFight {
protected:
    void begin(int costume = 0, int opponent = FT_FENRO) {
        start(FT_ONDREI, opponent, costume);
        apart(3600);
        pl2data.status |= PL_ST_UNTARGET;
        pl1data.gauge = pl1data.gaugeCap = 1000;
    }
    // The slots of player 1 all taken (in use, no program).
    static void fillSlots() {
        for (FA_DATA& fa : fa1data)
            if (!fa.status) {
                fa.status = FA_ST_USED;
                fa.move = MV_PRISM_SEAL_CHIELD;
            }
    }
};

TEST(OndreiKeys, TheAngelBeamShinesBeforeItsFullLightAndIsHeldWhileItSteers) {
    EXPECT_EQ(keyFrame(ONDREI_ARC_ANGEL, MTK_RELEASE), 16);
    EXPECT_EQ(keyFrame(ONDREI_ARC_ANGEL, MTK_CUE40), 82);
    EXPECT_GE(keyFrame(ONDREI_ARC_ANGEL, MTK_CUE40) - 16, 60) << "the beam's time, steered";
    // His other launchers keep the shared order: 0x40, then 2, after the payment.
    for (int a : {int(ACT_SHOOT_S0), int(ONDREI_PRISM_REFLECTER), int(ONDREI_REFLECTER_DASH)}) {
        EXPECT_GT(keyFrame(a, MTK_CUE40), 4) << a;
        EXPECT_GT(keyFrame(a, MTK_RELEASE), keyFrame(a, MTK_CUE40)) << a;
    }
}

// Each launcher: its slot filled with its values, paid once after the window,
// its cues written once each on the first frames of their keys in order, its
// motion played to its end; its move then runs out and frees the slot, or (a
// prism) stands settled.
TEST_F(OndreiScript, EachLauncherPaysOnceCuesInOrderAndRunsToItsEnd) {
    struct Case {
        uint16_t action;
        int row, cost, atk, power;
        std::vector<int> cueFlags;
    };
    const Case cases[] = {
        {ACT_SHOOT_S0, MV_SHINING_ARROW, 300, DAM_BIND, -160, {MTK_CUE40, MTK_RELEASE}},
        {ONDREI_PRISM_REFLECTER, MV_PRISM_REFLECTER, 200, 0, 0, {MTK_CUE40, MTK_RELEASE}},
        {ONDREI_REFLECTER_DASH, MV_REFLECTER_DASH, 400, 0, 0, {MTK_CUE40, MTK_RELEASE}},
        {ONDREI_ARC_ANGEL, MV_ARC_ANGEL, 800, DAM_PUSH1, 30, {MTK_RELEASE, MTK_CUE40}},
        {ONDREI_RING, MV_ONDREI_RING, 500, DAM_RING, 0, {MTK_RELEASE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        begin();
        press(c.action);
        FA_DATA* fa = slotOf(fa1data, c.row);
        ASSERT_NE(fa, nullptr);
        EXPECT_EQ(fa->atkKind, c.atk);
        EXPECT_EQ(fa->power, c.power);
        EXPECT_EQ(fa->targetType, 0x10u);
        EXPECT_EQ(fa->attackMask, 0xa222au);
        std::vector<int> seen;
        uint16_t cue = 0;
        int f = 1;
        for (; f < 200 && pl1data.action == c.action; ++f) {
            if (fa->cue != cue && fa->cue == cue + 1) {
                cue = fa->cue;
                seen.push_back(f);
            }
            if (f == 5) {
                EXPECT_EQ(pl1data.gauge, 1000 - c.cost) << "paid after the window";
            }
            run();
        }
        EXPECT_EQ(pl1data.action, ACT_NEUTRAL) << "the motion played to its end";
        EXPECT_EQ(f, motionFrames(c.action) + 1);
        ASSERT_EQ(seen.size(), c.cueFlags.size());
        int from = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            const int key = keyFrame(c.action, c.cueFlags[i], from);
            EXPECT_EQ(seen[i], key + 2) << "cue " << i + 1 << " on the first frame of its key";
            from = key;
        }
        EXPECT_EQ(pl1data.gauge, 1000 - c.cost) << "once";
        if (c.row == MV_PRISM_REFLECTER || c.row == MV_REFLECTER_DASH) {
            // A prism stands settled for its life (1500 or 900 fight frames).
            EXPECT_TRUE(until([&] { return fa->cue == PRISM_SETTLED; }, 20)) << "settled";
            run();
            EXPECT_EQ(slotOf(fa1data, c.row), fa);
        } else {
            EXPECT_TRUE(until([&] { return slotOf(fa1data, c.row) == nullptr; }, 400)) << "the move ran out";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(OndreiScript, TheRaysLeaveInTheirFanAfterTheirDelaysAndAreSilentInHisThirdCostume) {
    for (int costume : {0, 2}) {
        SCOPED_TRACE(costume);
        begin(costume);
        pl2data.posY = 900.0f;  // the opponent off the axis
        run();
        const int base = vecAcchi2Kocchi(pl1data.posX, pl1data.posY, pl2data.posX, pl2data.posY);
        heard.clear();
        press(ONDREI_TRINITY);
        ASSERT_EQ(slotsOf(fa1data, MV_SEEKER_RAY), 3);
        constexpr int32_t kDelay[3] = {1, 6, 11};
        int i = 0;
        for (const FA_DATA& fa : fa1data) {
            if (!fa.status || fa.move != MV_SEEKER_RAY) continue;
            EXPECT_EQ(fa.rotY, uint16_t((base + 1365 * (i + 1)) & 0xfff)) << i;
            EXPECT_EQ(fa.priv[0], SEEKER_STEER_STICK);
            EXPECT_EQ(fa.priv[3], kDelay[i]);
            EXPECT_EQ(fa.atkKind, DAM_BLOW4);
            EXPECT_EQ(fa.power, 180);
            ++i;
        }
        EXPECT_NE(uint16_t((base + 1365 * 3) & 0xfff), uint16_t(base & 0xfff)) << "a step short of straight";
        run(5);
        EXPECT_EQ(pl1data.gauge, 100);
        EXPECT_EQ(heardSound(26), costume != 2);
        EXPECT_TRUE(until([&] { return pl1data.action == ACT_NEUTRAL; }, 120));

        // The single ray: straight at the opponent, steering through the prisms, no delay.
        heard.clear();
        pl1data.gauge = 1000;
        press(ONDREI_SEEKER_RAY);
        FA_DATA* ray = nullptr;
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_SEEKER_RAY && fa.priv[3] == 0) ray = &fa;
        ASSERT_NE(ray, nullptr);
        EXPECT_EQ(ray->rotY, uint16_t(base & 0xfff));
        EXPECT_EQ(ray->priv[0], SEEKER_STEER_STICK);
        run(5);
        EXPECT_EQ(pl1data.gauge, 600);
        EXPECT_EQ(heardSound(22), costume != 2);
        EXPECT_TRUE(until([&] { return pl1data.action == ACT_NEUTRAL; }, 120));
        TearDown();
        SetUp();
    }
}

TEST_F(OndreiScript, TheThreeRaysArePaidAndPlayedWithoutAnyRay) {
    begin();
    fillSlots();
    press(ONDREI_TRINITY);
    EXPECT_EQ(pl1data.action, ONDREI_TRINITY);
    EXPECT_EQ(slotsOf(fa1data, MV_SEEKER_RAY), 0);
    run(5);
    EXPECT_EQ(pl1data.gauge, 100);
    int frames = 0;
    while (pl1data.action == ONDREI_TRINITY && frames < 200) {
        run();
        ++frames;
    }
    // The press, five frames and the rest, the last one the frame it ended.
    EXPECT_EQ(1 + 5 + frames, motionFrames(ONDREI_TRINITY) + 1) << "the whole motion";
}

// The seal's first stage stays in its action past its motion until the seal's
// life runs out; when the seal catches it hands the slot to the second stage
// (58, or 52 in his third costume), which cues it at its key flagged 0x40.
TEST_F(OndreiScript, TheSealStaysUntilItsLifeRunsOutOrHandsItsCatchToTheSecondStage) {
    begin();
    press(ONDREI_SEAL);
    FA_DATA* seal = slotOf(fa1data, MV_PRISM_SEAL_MOTHER);
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->atkKind, DAM_CAPTURE);
    EXPECT_EQ(seal->power, -290);
    EXPECT_EQ(pl1data.attackPart, 8);
    run(motionFrames(ONDREI_SEAL) + 2);
    EXPECT_EQ(pl1data.action, ONDREI_SEAL) << "past its motion";
    EXPECT_EQ(seal->cue, SEAL_CUE_THROW);
    EXPECT_EQ(pl1data.gauge, 600);
    EXPECT_TRUE(until([&] { return pl1data.action == ACT_NEUTRAL; }, 100)) << "the seal's life ran out";
    EXPECT_EQ(slotOf(fa1data, MV_PRISM_SEAL_MOTHER), nullptr);

    for (int costume : {0, 2}) {
        SCOPED_TRACE(costume);
        TearDown();
        SetUp();
        begin(costume);
        const uint16_t first = costume == 2 ? ONDREI_SEAL_FORM3 : ONDREI_SEAL;
        const uint16_t second = costume == 2 ? ONDREI_SEAL_STAGE2_FORM3 : ONDREI_SEAL_STAGE2;
        press(first);
        seal = slotOf(fa1data, MV_PRISM_SEAL_MOTHER);
        ASSERT_NE(seal, nullptr);
        run(30);
        seal->priv[0] = SEAL_SEALED;  // the seal reports its catch
        heard.clear();
        run();
        EXPECT_EQ(pl1data.heldSlot, seal);
        run();
        EXPECT_EQ(pl1data.action, second) << "at once";
        pl1data.request = ACT_NEUTRAL;  // as the pad's next request would
        EXPECT_TRUE(heardSound(costume == 2 ? 21 : 23));
        EXPECT_TRUE(until([&] { return seal->cue == SEAL_CUE_DETONATE; }, 60)) << "cued at the second stage's 0x40 key";
        EXPECT_TRUE(until([&] { return pl1data.action == ACT_NEUTRAL; }, 120));
    }
}

// A seal that ends without a word (its program gone, the slot freed, its life
// not below 0) does not keep him in his action for good.
TEST_F(OndreiScript, TheSealsFirstStageEndsWhenTheSealIsGoneWithoutAWord) {
    begin();
    press(ONDREI_SEAL);
    FA_DATA* seal = slotOf(fa1data, MV_PRISM_SEAL_MOTHER);
    ASSERT_NE(seal, nullptr);
    run(20);
    TSDealJob(PROC_P1_SHOT, TS_JOB_KILL);
    run();
    seal->priv[2] = 50;
    seal->status = 0;
    run(2);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
}

// The angel beam takes his facing; between its first and second cue the held
// lever steers him and the beam 2 a frame the shorter way (before and after
// it the lever does nothing); at the lever's facing he alternates a step below
// and on it. The wing bits come at the payment and the second cue; his third
// costume's voice is always 20.
TEST_F(OndreiScript, TheAngelBeamSteersOnlyWhileItShines) {
    begin(2);
    TSDealJob(PROC_ACCESSORY, TS_JOB_KILL);  // the wing bits stay for the test to read
    run();
    accOndreiFlag[0] = 0;
    heard.clear();
    const uint16_t facing = pl1data.rotY;
    press(ONDREI_ARC_ANGEL, PAD_UP);
    FA_DATA* beam = slotOf(fa1data, MV_ARC_ANGEL);
    ASSERT_NE(beam, nullptr);
    run(1, PAD_UP);
    EXPECT_EQ(beam->priv[1], facing);
    const int cue1 = keyFrame(ONDREI_ARC_ANGEL, MTK_RELEASE) + 2;
    int f = 2;
    for (; f < cue1; ++f) {
        if (f == 5) {
            EXPECT_EQ(accOndreiFlag[0] & 3, 1) << "paid";
        }
        run(1, PAD_UP);
    }
    EXPECT_EQ(beam->cue, 1);
    EXPECT_EQ(pl1data.rotY, facing) << "no steering before the first cue";
    int prev = pl1data.rotY;
    for (int i = 0; i < 10; ++i) {
        run(1, PAD_UP);
        EXPECT_EQ((pl1data.rotY - prev) & 0xfff, 2) << i;
        EXPECT_EQ(beam->priv[1], pl1data.rotY);
        prev = pl1data.rotY;
    }
    // The lever toward his own facing: a step below it and back.
    pl1data.rotY = 0;
    run(1, PAD_RIGHT);
    EXPECT_EQ(pl1data.rotY, 4094);
    run(1, PAD_RIGHT);
    EXPECT_EQ(pl1data.rotY, 0);
    const int cue2 = keyFrame(ONDREI_ARC_ANGEL, MTK_CUE40) + 2;
    for (f += 12; f < cue2; ++f) run(1, PAD_RIGHT);
    EXPECT_EQ(beam->cue, 2);
    EXPECT_EQ(accOndreiFlag[0] & 2, 2);
    const uint16_t ended = pl1data.rotY;
    run(3, PAD_UP);
    EXPECT_EQ(pl1data.rotY, ended) << "no steering after the second cue";
    EXPECT_TRUE(heardSound(20));
    for (int v : {25, 27, 28}) EXPECT_FALSE(heardSound(v)) << v;
    EXPECT_TRUE(heardSound(37)) << "the beam's sound at its first cue";
}

// The ring's aim by re-press: once, before its cue, by up to 2048.
TEST_F(OndreiScript, TheRingIsAimedOnceByPressingAgainBeforeItsCue) {
    begin();
    pl1data.originAction = ACT_ATTACK_S;
    press(ONDREI_RING);
    ASSERT_NE(slotOf(fa1data, MV_ONDREI_RING), nullptr);
    EXPECT_EQ(pl1data.attackPart, 8);
    run(3);
    const uint16_t facing = pl1data.rotY;
    pl1data.request = ACT_ATTACK_S;
    run(1, PAD_UP);
    pl1data.request = ACT_NEUTRAL;
    EXPECT_EQ(pl1data.rotY, 1024) << "a quarter turn from " << facing;
    pl1data.request = ACT_ATTACK_S;
    run(1, PAD_DOWN);
    pl1data.request = ACT_NEUTRAL;
    EXPECT_EQ(pl1data.rotY, 1024) << "once";
}

// The throw: the victim held 300 in front; the first cue at the first key
// flagged 0x40 while the effect closes in, the second on the blow's keys while
// its glints circle; an effect already past closing in gets no first cue. Without an effect slot the
// blow lands all the same.
TEST_F(OndreiScript, TheThrowCuesItsEffectByTheEffectsState) {
    begin(0, FT_RAVO);
    ASSERT_TRUE(throwIt());
    FA_DATA* fx = slotOf(fa1data, MV_ONDREI_THROW_EFFECT);
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(std::hypot(pl2data.posX - pl1data.posX, pl2data.posY - pl1data.posY), 300.0f, 1.0f);
    std::vector<uint16_t> cues;
    while (pl1data.action == ACT_THROW0 && fx->status) {
        if (cues.empty() || cues.back() != fx->cue) cues.push_back(fx->cue);
        run();
    }
    EXPECT_EQ(cues, (std::vector<uint16_t>{THROW_CUE_START, THROW_CUE_FIRST, THROW_CUE_SECOND}));
    EXPECT_TRUE(until([] { return pl1data.action != ACT_THROW0; }, 120));

    // An effect that has left its closing in: no first cue; the blow still gives the second.
    TearDown();
    SetUp();
    begin(0, FT_RAVO);
    ASSERT_TRUE(throwIt());
    fx = slotOf(fa1data, MV_ONDREI_THROW_EFFECT);
    ASSERT_NE(fx, nullptr);
    run(2);
    fx->priv[0] = ONDREI_THROW_CIRCLING;
    bool one = false, two = false;
    while (pl1data.action == ACT_THROW0 && fx->status && !two) {
        one = one || fx->cue == THROW_CUE_FIRST;
        two = fx->cue == THROW_CUE_SECOND;
        run();
    }
    EXPECT_FALSE(one);
    EXPECT_TRUE(two);

    // No slot for the effect: no cues, the blow lands.
    TearDown();
    SetUp();
    begin(0, FT_RAVO);
    fillSlots();
    const int16_t vital = pl2data.vital;
    ASSERT_TRUE(throwIt());
    EXPECT_EQ(slotOf(fa1data, MV_ONDREI_THROW_EFFECT), nullptr);
    bool blow = false;
    while (pl1data.action == ACT_THROW0) {
        blow = blow || (pl2data.damKind & ~1) == DAM_BLOW6;
        run();
    }
    EXPECT_TRUE(blow) << "the blow's own kind";
    EXPECT_LT(pl2data.vital, vital);
}

// ---- the prism throw effect, run on a slot of its own ---------------------------

class PrismEffect : public OndreiScript {
protected:
    void begin(int victim) {
        start(FT_ONDREI, victim);
        apart(600);
        pl2data.status |= PL_ST_UNTARGET;
        fx = launchExtra(&pl1data, MV_ONDREI_THROW_EFFECT, 0, 0, 0).get();
        ASSERT_NE(fx, nullptr);
        TSSortProcess();
        run();  // its first frame
    }
    // The effect's prisms in the order they were taken (item 0 first).
    static std::vector<EM_ITEM*> prisms() {
        std::vector<EM_ITEM*> v;
        for (EM_ITEM& it : em1data.item)
            if ((it.flags & EM_TAKEN) && emPartNumber(&it) == 5) v.push_back(&it);
        return v;
    }
    static bool drawn(EM_ITEM* it) { return (it->flags & (EM_OPAQUE | EM_TRANSLUCENT)) != 0; }
    static int listedEffects() { return drawListCount(0) + drawListCount(1); }

    FA_DATA* fx = nullptr;
};

TEST_F(PrismEffect, ThePrismsCloseOnWhereTheVictimStoodTheOddOnesHiddenUntilTheColumn) {
    for (int victim : {FT_BROND, FT_TAMURON, FT_RAVO}) {
        SCOPED_TRACE(victim);
        begin(victim);
        const float vx = pl2data.posX, vy = pl2data.posY;
        std::vector<EM_ITEM*> p = prisms();
        ASSERT_EQ(p.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            EXPECT_FLOAT_EQ(p[size_t(k)]->trans[0], vx);
            EXPECT_EQ(drawn(p[size_t(k)]), k % 2 == 0) << k;
        }
        pl2data.posX += 300.0f;  // the victim moves on; the prisms stay
        run(120);
        EXPECT_FLOAT_EQ(p[0]->trans[0], vx);
        EXPECT_FLOAT_EQ(p[0]->trans[1], vy);
        const float want = victim == FT_BROND ? 1.5f : victim == FT_TAMURON ? 0.8f : 1.0f;
        EXPECT_NEAR(p[0]->scale[0], want, 0.01f);
        EXPECT_NEAR(p[2]->scale[1], 1.0f, 0.01f);
        EXPECT_EQ(p[0]->alpha, 185) << "eighths of the way in whole steps stop 7 short of 192";
        fx->cue = THROW_CUE_FIRST;
        run();
        EXPECT_EQ(fx->priv[0], ONDREI_THROW_CIRCLING);
        for (int k = 0; k < 5; ++k) EXPECT_TRUE(drawn(p[size_t(k)])) << k;
        EXPECT_EQ(p[1]->parent, p[0]);
        EXPECT_EQ(p[3]->parent, p[1]);
        EXPECT_EQ(p[4]->parent, p[2]);
        run(80);
        EXPECT_NEAR(p[1]->trans[1], 80.0f, 1.0f) << "the column spreads";
        EXPECT_NEAR(p[2]->trans[1], -80.0f, 1.0f);
        EXPECT_NEAR(p[3]->scale[0], 0.6f, 0.01f);
        TearDown();
        SetUp();
    }
}

TEST_F(PrismEffect, TheBlowBurstsTheSparklesAndEverythingIsGoneAtTheEnd) {
    begin(FT_RAVO);
    const int listed = listedEffects();
    run(20);
    fx->cue = THROW_CUE_FIRST;
    run(20);
    EXPECT_EQ(listedEffects(), listed + 4) << "four glints";
    fx->cue = THROW_CUE_SECOND;
    run();
    EXPECT_EQ(fx->priv[0], ONDREI_THROW_BURST);
    EXPECT_EQ(listedEffects(), listed + 12) << "and eight sparkles";
    pl1data.status |= PL_ST_BEING_HIT;  // after the blow it plays out
    int frames = 0;
    while (fx->status && frames < 300) {
        run();
        ++frames;
    }
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(fx->status, 0u) << "over";
    EXPECT_GT(frames, 17) << "the burst's 32 counts";
    EXPECT_TRUE(prisms().empty());
    EXPECT_EQ(listedEffects(), listed);
}

TEST_F(PrismEffect, AHitBeforeTheBlowEndsItAtOnce) {
    for (uint16_t cue : {THROW_CUE_START, THROW_CUE_FIRST}) {
        SCOPED_TRACE(cue);
        begin(FT_RAVO);
        const int listed = listedEffects();
        fx->cue = cue;
        run(10);
        pl1data.status |= PL_ST_BEING_HIT;
        run(2);
        pl1data.status &= ~PL_ST_BEING_HIT;
        EXPECT_EQ(fx->status, 0u);
        EXPECT_TRUE(prisms().empty());
        EXPECT_EQ(listedEffects(), listed) << "the glints removed";
        TearDown();
        SetUp();
    }
}

TEST_F(PrismEffect, StoppedTimeHoldsEverythingStill) {
    begin(FT_RAVO);
    fx->cue = THROW_CUE_FIRST;
    run(6);
    std::vector<EM_ITEM*> p = prisms();
    ASSERT_EQ(p.size(), 5u);
    const int16_t alpha = p[1]->alpha;
    const float scale = p[1]->scale[0];
    timeStop = 1;
    run(20);
    EXPECT_EQ(p[1]->alpha, alpha);
    EXPECT_NEAR(p[1]->scale[0], scale, 0.01f);
    timeStop = 0;
    fx->cue = THROW_CUE_SECOND;
    run(3);
    const int32_t count = fx->priv[1];
    timeStop = 1;
    run(20);
    EXPECT_EQ(fx->priv[1], count) << "the burst's countdown waits";
    timeStop = 0;
    run(3);
    EXPECT_LT(fx->priv[1], count);
}

// Its glints could not be made: the fading still ends (their records, its own,
// start cleared).
TEST_F(PrismEffect, ItEndsEvenWhenItsGlintsCouldNotBeMade) {
    begin(FT_RAVO);
    static EFF_WORK filler;
    EFF_WORK* saved[AUTO_EFF_MAX];
    for (int i = 0; i < AUTO_EFF_MAX; ++i) {
        saved[i] = autoEffP[i];
        if (!autoEffP[i]) autoEffP[i] = &filler;  // no record of a process's own may be listed
    }
    fx->cue = THROW_CUE_FIRST;
    run(10);
    fx->cue = THROW_CUE_SECOND;
    run();
    for (int i = 0; i < AUTO_EFF_MAX; ++i) autoEffP[i] = saved[i];
    EXPECT_TRUE(until([&] { return fx->status == 0; }, 200));
    EXPECT_TRUE(prisms().empty());
}

}  // namespace

}  // namespace ondrei_script_test
