// The wake-up attack: its states and timings by level, what it strikes (the
// opponent's body once, a guard again without damage, up to three targets a
// frame), time stop, its end when the reversal breaks off before its cue, and
// every fighter's reversal in a fight.
#include <map>
#include <string>
#include <vector>

#include "dash_fixture.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plact.h"

namespace wake_up_test {

namespace {

using dashtest::slotsInUse;

constexpr float kShotR = 50.0f;

// What the test's target process registers each frame, before the hit check:
// player 2's body and up to three of player 2's shots, all at player 2's place.
struct Targets {
    bool body = false;
    int shots = 0;
    uint16_t bodyId = HIT_NO_ID;
    uint16_t shotId[3] = {HIT_NO_ID, HIT_NO_ID, HIT_NO_ID};
};
Targets targets;

void targetTask(void*) {
    for (;;) {
        targets.bodyId = HIT_NO_ID;
        if (targets.body) targets.bodyId = setTarget(&pl2data, 2, PROC_PLAYER2, pl2data.posX, pl2data.posY, 150.0f);
        for (int i = 0; i < 3; ++i) {
            targets.shotId[i] = HIT_NO_ID;
            if (i >= targets.shots) continue;
            fa2data[i].status = FA_ST_USED;
            fa2data[i].cls = FA_CLS_SHOT;
            targets.shotId[i] = setTarget(&fa2data[i], 0x20, PROC_P2_SHOT, pl2data.posX, pl2data.posY, kShotR);
        }
        TSNextProcess(1);
    }
}

class WakeUp : public dashtest::Program {
protected:
    void SetUp() override {
        Program::SetUp();
        targets = Targets{};
        EMInitCommon();
        pl2data.posX = 300.0f;
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess2(3, targetTask, 0, 41, nullptr), nullptr);
        TSSortProcess();
    }
    void TearDown() override {
        targets = Targets{};
        Program::TearDown();
    }
    // The reversal's slot as the reversal fills it, for action 46 or 47.
    FA_DATA* reverse(int fighter, uint16_t action) {
        owner(fighter, action);
        pl1data.power = 120;
        FA_DATA* fa = startFA(fa1data, MV_WAKE_UP_ATTACK, DAM_BLOW6, 120, 0x10, 0xa222a);
        if (!fa) return nullptr;
        fa->priv[2] = action == ACT_REVERSAL1 ? 1400 : 900;
        fa->priv[3] = action == ACT_REVERSAL1 ? 5 : 10;
        TSSortProcess();
        return fa;
    }
    // A frame; what player 2's body and shots were struck by (the power of the
    // blow on the body, -1 when it was not struck; the shots struck).
    struct Struck {
        int body = -1;
        int shots = 0;
    };
    static Struck strikeFrame() {
        TSServeProcess();
        Struck s;
        if (const DAMAGE_INFO* d = getDamInfo(int16_t(targets.bodyId))) s.body = d->power;
        for (uint16_t id : targets.shotId) s.shots += getDamInfo(int16_t(id)) ? 1 : 0;
        drawFrame();
        hitBuffClear();
        TSSortProcess();
        return s;
    }
    // The ring and echo items (the common ring part, drawn unlit and translucent).
    static int ringItems() {
        int n = 0;
        for (const EM_ITEM& it : emCommon.item) n += (it.flags & EM_TAKEN) && emPartNumber(&it) == 1 ? 1 : 0;
        return n;
    }
};

TEST_F(WakeUp, ExpandsForFourActiveFramesHoldsByLevelAndFades) {
    struct Case {
        uint16_t action;
        std::map<int, int> steps;  // frames stepped in each state
    };
    const Case cases[] = {
        {ACT_REVERSAL0, {{WU_EXPANDING, 4}, {WU_HOLDING, 6}, {WU_FADING, 9}, {WU_ENDED, 1}}},
        {ACT_REVERSAL1, {{WU_EXPANDING, 4}, {WU_HOLDING, 1}, {WU_FADING, 9}, {WU_ENDED, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        FA_DATA* fa = reverse(FT_RAVO, c.action);
        ASSERT_NE(fa, nullptr);
        frames(3);
        EXPECT_EQ(slotsInUse(fa1data), 4) << "the attack and its three children";
        EXPECT_EQ(ringItems(), 6) << "two rings, two echoes each";
        EXPECT_EQ(fa->priv[0], WU_CHARGING);
        fa->cue = WAKE_UP_CUE_BURST;
        frame();
        EXPECT_EQ(fa->threat, 2);
        std::map<int, int> steps;
        int n = 0;
        while (fa->status && n < 60) {
            const int state = fa->priv[0];
            ++steps[state];
            if (state == WU_FADING) {
                EXPECT_EQ(fa->threat, 0) << "no threat once the hold is over";
            }
            frame();
            ++n;
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(slotsInUse(fa1data), 0) << "the children went with it";
        EXPECT_EQ(ringItems(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(WakeUp, TheRingsReachTheRadius) {
    FA_DATA* fa = reverse(FT_RAVO, ACT_REVERSAL1);
    ASSERT_NE(fa, nullptr);
    frames(2);
    fa->cue = WAKE_UP_CUE_BURST;
    float biggest = 0.0f;
    for (int i = 0; i < 16; ++i) {
        frame();
        for (const EM_ITEM& it : emCommon.item)
            if ((it.flags & EM_TAKEN) && emPartNumber(&it) == 1 && it.scale[0] > biggest) biggest = it.scale[0];
    }
    EXPECT_NEAR(biggest, 0.0062f * 1400.0f, 0.0062f * 1400.0f * 0.05f);
}

// After the release frame R, the frames on which the body is struck and the
// power of each blow.
TEST_F(WakeUp, TheBodyIsStruckOnceAndAGuardAgainWithoutDamage) {
    struct Case {
        const char* name;
        int fighter;
        uint32_t victim;
        uint8_t slow;
        std::vector<int> blows;  // per frame from R: power, or -1
    };
    const std::vector<Case> cases = {
        {"being hit: once, then shots and objects only", FT_RAVO, PL_ST_BEING_HIT, 0,
         {120, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"guarding: every second frame, without damage after the first", FT_RAVO, PL_ST_GUARD, 0,
         {120, -1, 0, -1, 0, -1, 0, -1, 0, -1, -1, -1}},
        {"guarding in slow motion: every fourth frame", FT_RAVO, PL_ST_GUARD, 2,
         {120, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1}},
        {"Zhal's in slow motion: every second frame", FT_ZHAL, PL_ST_GUARD, 2,
         {120, -1, 0, -1, 0, -1, 0, -1, 0, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        targets.body = true;
        targets.shots = 1;
        pl2data.status = c.victim;
        FA_DATA* fa = reverse(c.fighter, ACT_REVERSAL0);
        ASSERT_NE(fa, nullptr);
        frames(3);
        timeSlow = c.slow;
        fa->cue = WAKE_UP_CUE_BURST;
        std::vector<int> blows;
        int shots = 0;
        for (size_t i = 0; i < c.blows.size(); ++i) {
            const Struck s = strikeFrame();
            blows.push_back(s.body);
            shots += s.shots;
        }
        timeSlow = 0;
        EXPECT_EQ(blows, c.blows);
        EXPECT_EQ(shots, 10) << "the shot is struck on every registered frame";
        TearDown();
        SetUp();
    }
}

TEST_F(WakeUp, UpToThreeTargetsAreStruckInAFrameOnePerChild) {
    for (int children : {3, 1, 0}) {
        SCOPED_TRACE(children);
        targets.shots = 3;
        // Player 1's other slots taken but for the attack and `children` more.
        for (int i = 0; i < FA_SLOT_NUM - 1 - children; ++i) fa1data[FA_SLOT_NUM - 1 - i].status = FA_ST_USED;
        FA_DATA* fa = reverse(FT_RAVO, ACT_REVERSAL0);
        ASSERT_NE(fa, nullptr);
        frames(3);
        EXPECT_EQ(slotsInUse(fa1data), FA_SLOT_NUM);
        EXPECT_EQ(ringItems(), 6) << "the rings show all the same";
        fa->cue = WAKE_UP_CUE_BURST;
        EXPECT_EQ(strikeFrame().shots, children);
        TSServeProcess();
        // What is struck knows the blow by its slot's row (the moves that hold
        // a fighter react to it).
        int byRow = 0;
        for (uint16_t id : targets.shotId)
            if (const DAMAGE_INFO* d = getDamInfo(int16_t(id)))
                byRow += static_cast<const FA_DATA*>(d->attacker)->move == MV_WAKE_UP_ATTACK ? 1 : 0;
        EXPECT_EQ(byRow, children);
        drawFrame();
        hitBuffClear();
        TSSortProcess();
        TearDown();
        SetUp();
    }
}

TEST_F(WakeUp, TimeStopHoldsItUnregisteredButForZhal) {
    for (int fighter : {FT_RAVO, FT_ZHAL}) {
        SCOPED_TRACE(fighter);
        targets.shots = 1;
        FA_DATA* fa = reverse(fighter, ACT_REVERSAL0);
        ASSERT_NE(fa, nullptr);
        frames(3);
        fa->cue = WAKE_UP_CUE_BURST;
        strikeFrame();
        timeStop = 1;
        int struck = 0;
        for (int i = 0; i < 20; ++i) struck += strikeFrame().shots;
        EXPECT_EQ(fa->status != 0, fighter != FT_ZHAL) << "Zhal's has run its course";
        EXPECT_EQ(struck, fighter == FT_ZHAL ? 9 : 0);
        timeStop = 0;
        TearDown();
        SetUp();
    }
}

TEST_F(WakeUp, ItFadesAndFreesItsFourSlotsWhenTheReversalEndsBeforeItsCue) {
    struct Case {
        const char* name;
        bool stop;  // time stopped and the owner hit, instead of the owner leaving
        int fade;   // active frames of the fade
    };
    const Case cases[] = {{"the reversal ends", false, 9}, {"hit in another's time stop", true, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FA_DATA* fa = reverse(FT_RAVO, ACT_REVERSAL0);
        ASSERT_NE(fa, nullptr);
        frames(4);
        ASSERT_EQ(slotsInUse(fa1data), 4);
        if (c.stop) {
            timeStop = 1;
            pl1data.status |= PL_ST_BEING_HIT;
            frame();
            timeStop = 0;
        } else {
            pl1data.action = ACT_NEUTRAL;
            frame();
        }
        EXPECT_EQ(fa->priv[0], WU_FADING) << "fading";
        int n = 0;
        while (fa->status && n < 60) {
            frame();
            ++n;
        }
        EXPECT_EQ(n, c.fade + 1) << "the fade, then its end";
        EXPECT_EQ(slotsInUse(fa1data), 0);
        EXPECT_EQ(ringItems(), 0);
        EXPECT_EQ(dashtest::spritesOf(&commonEffectInfo[2]), 0) << "the centre glow is gone";
        TearDown();
        SetUp();
    }
}

// Every fighter's reversal in a fight throws off the opponent standing by.
class Reversal : public ftest::FightData {
protected:
    void start(int f) {
        pl1data.fighter = uint16_t(f);
        pl2data.fighter = FT_RAVO;
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        steps(3);
        pl1data.posX = 200.0f;
        pl2data.posX = -200.0f;
        step();
    }
    static FA_DATA* wakeUpSlot() {
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_WAKE_UP_ATTACK && fa.priv[3] >= 0) return &fa;
        return nullptr;
    }
};

TEST_F(Reversal, EveryFightersReversalStrikesTheOpponentOnceAndEnds) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        start(f);
        press(ACT_REVERSAL0);
        ASSERT_EQ(pl1data.action, ACT_REVERSAL0);
        const FA_DATA* fa = wakeUpSlot();
        ASSERT_NE(fa, nullptr);
        const int16_t before = pl2data.vital;
        int hits = 0, n = 0;
        while ((wakeUpSlot() || pl1data.action == ACT_REVERSAL0) && n < 120) {
            const bool wasHit = (pl2data.status & PL_ST_BEING_HIT) != 0;
            step();
            hits += !wasHit && (pl2data.status & PL_ST_BEING_HIT) ? 1 : 0;
            ++n;
        }
        EXPECT_GE(n, 35) << "the reversal and its attack's course";
        EXPECT_LT(n, 120) << "it ends";
        EXPECT_EQ(hits, 1) << "struck once";
        EXPECT_LT(pl2data.vital, before);
        int used = 0;
        for (const FA_DATA& s : fa1data) used += s.status && s.move == MV_WAKE_UP_ATTACK ? 1 : 0;
        EXPECT_EQ(used, 0) << "its four slots are free";
        TearDown();
        SetUp();
    }
}

}  // namespace

}  // namespace wake_up_test
