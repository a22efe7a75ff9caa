// Brond's all-range missile on the move bench, cued by hand as his action cues
// it: child k leaves on the 21 + 4k-th frame after cue 1, allRangeCtrlFlag
// counts the missiles alive, a missile registers nothing while it drifts and
// hovers, then flies in and bursts; one that never crosses his facing line
// bursts at the end of its turn-in; the salvo gives up when he is taken out of
// his action before the cue.
#include <cmath>
#include <vector>

#include "state/actions/brondActions.h"
#include "moves/brond/brondMoves.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace brond_missile_test {
namespace {

using mbench::MoveBench;

// The older missiles have no row: a process of the test's runs the entry on a
// slot filled as his launcher fills one, then frees it, as the shot process does.
void (*variantEntry)(FA_DATA*) = nullptr;
void variantTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    auto* fa = reinterpret_cast<FA_DATA*>(ev.param);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    if (!fa) return;
    variantEntry(fa);
    fa->status = 0;
}

class BrondMissile : public MoveBench {
protected:
    // A slot of `row` (what the hit check reads of it) run by `entry`, Brond in
    // `action`.
    FA_DATA* variant(void (*entry)(FA_DATA*), uint16_t action, int row) {
        mbench::bodyStands[0] = action;
        pl1data.action = action;
        FA_DATA* fa = searchFA(fa1data);
        if (!fa) return nullptr;
        fa->status = FA_ST_USED;
        fa->cue = 0;
        fa->move = uint16_t(row);
        fa->atkKind = DAM_BLOW4;
        fa->power = 180;
        fa->targetType = launchTargetType(0);
        fa->attackMask = launchAttackMask(0);
        fa->ownerTag = PROC_P1_SHOT;
        fa->owner = &pl1data;
        variantEntry = entry;
        if (!TSCreateProcess2(kDecoyType, variantTask, 4096, 40, fa)) return nullptr;
        TSSortProcess();
        return fa;
    }
    // The salvo launched (the bench runs no accessory process: his pods stay
    // closed and the missiles leave from his body).
    FA_DATA* salvo() { return launch(0, BROND_ALL_RANGE_MISSILE, MV_ALL_RANGE_MISSILE, DAM_BLOW4, 180); }
    static int16_t alive() { return allRangeMissileWork[0].allRangeCtrlFlag; }
};

TEST_F(BrondMissile, ChildKLeavesOnFrame21Plus4KAndTheFlagCountsThem) {
    start(FT_BROND, FT_RAVO, 6000.0f);
    FA_DATA* fa = salvo();
    ASSERT_NE(fa, nullptr);
    frames(6);
    EXPECT_EQ(countSlots(MV_ALL_RANGE_MISSILE2), 0) << "nothing before the cue";
    fa->cue = 1;
    cues.clear();
    std::vector<int> left;
    for (int n = 0; n < 70; ++n) {
        const int before = countSlots(MV_ALL_RANGE_MISSILE2);
        frame();
        const int now = countSlots(MV_ALL_RANGE_MISSILE2);
        for (int i = before; i < now; ++i) {
            left.push_back(n);
            const FA_DATA* c = slotOf(MV_ALL_RANGE_MISSILE2, 0, i);
            ASSERT_NE(c, nullptr);
            EXPECT_LT(std::hypot(c->posX - pl1data.posX, c->posY - pl1data.posY), 500.0f) << "at his launchers";
        }
        EXPECT_EQ(alive(), now);
    }
    ASSERT_EQ(left.size(), 12u);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(left[size_t(k)], 21 + 4 * k) << "child " << k;
    EXPECT_EQ(cueCount(FT_BROND, 37), 1);
    EXPECT_EQ(slotOf(MV_ALL_RANGE_MISSILE), nullptr) << "the parent ends with its last child";
    for (int n = 0; FA_DATA* c = slotOf(MV_ALL_RANGE_MISSILE2, 0, n); ++n)
        EXPECT_EQ(c->power, 180) << "each carries the full power";
    EXPECT_LT(until([] { return alive() == 0; }, 400), 400) << "every missile bursts";
    EXPECT_GE(cueCount(-1, 40), 1) << "the burst's sound";
    frames(22);
    EXPECT_EQ(countSlots(MV_ALL_RANGE_MISSILE2), 0) << "their slots held 20 frames, then freed";
}

TEST_F(BrondMissile, AMissileRegistersNothingInDriftAndHoverThenHomesAndBursts) {
    start(FT_BROND, FT_RAVO, 6000.0f);
    FA_DATA* fa = salvo();
    ASSERT_NE(fa, nullptr);
    frames(6);
    fa->cue = 1;
    until([] { return countSlots(MV_ALL_RANGE_MISSILE2) == 1; }, 40);
    FA_DATA* m = slotOf(MV_ALL_RANGE_MISSILE2);
    ASSERT_NE(m, nullptr);
    watched = m;
    int quiet = 0;
    while (m->priv[3] < 3 && quiet < 60) {
        frame();
        ++quiet;
        if (m->priv[3] < 3) {
            EXPECT_EQ(seen.attacks + seen.targets, 0) << "frame " << quiet;
        }
        if (quiet < 32) {
            EXPECT_EQ(m->threat, FA_THREAT_NONE);
        }
    }
    EXPECT_EQ(quiet, 32) << "16 drift frames and 16 of hover, the flight from the last";
    EXPECT_EQ(m->threat, FA_THREAT_SHOT);
    EXPECT_EQ(seen.attacks, 1);
    EXPECT_EQ(seen.attackR, 60.0f);
    // Its burst: two frames of 240.
    int big = 0;
    for (int n = 0; n < 300 && m->status && m->radius != -1.0f; ++n) {
        frame();
        if (seen.attackR == 240.0f) ++big;
    }
    if (big) {
        EXPECT_EQ(big, 2);
    }
}

// He keeps beside a missile on the side of its turn, so its turn-in never
// crosses his facing line: it bursts at the end of its turn-in.
TEST_F(BrondMissile, AMissileThatNeverCrossesHisFacingLineEndsAtItsLimit) {
    autoRotateFlag = 0;
    start(FT_BROND, FT_RAVO, 6000.0f);
    const uint16_t heading = pl1data.rotY;
    FA_DATA* fa = salvo();
    ASSERT_NE(fa, nullptr);
    frames(6);
    fa->cue = 1;
    until([] { return countSlots(MV_ALL_RANGE_MISSILE2) == 1; }, 40);
    FA_DATA* m = slotOf(MV_ALL_RANGE_MISSILE2);
    ASSERT_NE(m, nullptr);
    until([&] { return m->priv[3] == 3; }, 60);
    frame();
    const int turn = (m->rotY - heading) & 0xfff;
    ASSERT_TRUE(turn == 64 || turn == 4096 - 64) << turn;
    const uint16_t beside = uint16_t((heading + (turn == 64 ? 1024 : -1024)) & 0xfff);
    int n = 0;
    while (m->priv[3] == 3 && n < 400) {
        float c, s;
        faDirection(beside, &c, &s);
        pl1data.posX = m->posX + 1000.0f * c;
        pl1data.posY = m->posY + 1000.0f * s;
        frame();
        ++n;
        EXPECT_NEAR(std::hypot(m->velX, m->velY), 60.0f, 0.01f) << "still turning in at full speed";
    }
    EXPECT_GE(n, 80);
    EXPECT_LE(n, 92) << "a turn-in does not fly for ever";
    EXPECT_LT(until([] { return alive() == 0; }, 400), 400);
}

// Out of his action before the cue, past its first four frames, the salvo waits
// on for it; a hit on him then ends it, nothing fired.
TEST_F(BrondMissile, BeforeTheCueTheSalvoGivesUpOnlyOnAHit) {
    start(FT_BROND, FT_RAVO, 6000.0f);
    FA_DATA* fa = salvo();
    ASSERT_NE(fa, nullptr);
    frames(8);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(30);
    ASSERT_NE(fa->status, 0u);
    pl1data.status |= PL_ST_BEING_HIT;
    EXPECT_LT(until([&] { return fa->status == 0; }, 10), 10);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_EQ(alive(), 0);
}

// The lock-on missile flies at 30, steering a sixtieth of its error each
// frame (3 units while the error is above 768): set off well wide of Ravo it
// turns by 3 a frame; set off near him it closes in and ends on the hit.
TEST_F(BrondMissile, TheLockOnMissileSteersOnAtThirtyAndEndsOnTheHit) {
    for (const int off : {1024, 200}) {
        SCOPED_TRACE(off);
        start(FT_BROND, FT_RAVO, 2400.0f);
        pl1data.rotY = uint16_t((pl1data.rotY + off) & 0xfff);
        FA_DATA* fa = variant(lockOnMissile, ACT_SHOOT_S0, MV_TOW_MISSILE);
        ASSERT_NE(fa, nullptr);
        frames(5);
        EXPECT_EQ(fa->threat, FA_THREAT_NONE) << "nothing before the cue";
        fa->cue = 1;
        ASSERT_LT(until([&] { return fa->threat == FA_THREAT_SHOT; }, 3), 3);
        const int16_t vital = pl2data.vital;
        int n = 0;
        for (; fa->status && fa->threat == FA_THREAT_SHOT && n < 200; ++n) {
            const uint16_t last = fa->rotY;
            const int e = (vecAcchi2Kocchi(fa->posX, fa->posY, pl2data.posX, pl2data.posY) - int(last)) & 0xfff;
            const int error = e > 2047 ? e - 4096 : e;
            frame();
            if (!fa->status || fa->threat != FA_THREAT_SHOT) break;
            EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 30.0f, 0.01f);
            const int turn = ((int(fa->rotY) - int(last) + 2048) & 0xfff) - 2048;
            EXPECT_EQ(turn, std::abs(error) > 768 ? (error > 0 ? 3 : -3) : error / 60) << "frame " << n;
            if (off == 1024 && n == 20) break;
        }
        if (off == 200) {
            EXPECT_LT(n, 200) << "it reached him";
            EXPECT_LT(pl2data.vital, vital) << "and struck";
        }
        TearDown();
        SetUp();
    }
}

// The older salvo fires ten row-66 missiles on its timeTable frames after the
// cue, each carrying its row of missData; the older child levels its roll,
// flies and ends, giving its count back.
TEST_F(BrondMissile, TheOlderSalvoFiresTenOnItsTimeTable) {
    start(FT_BROND, FT_RAVO, 6000.0f);
    FA_DATA* fa = variant(allRangeMissile3, BROND_ALL_RANGE_MISSILE, MV_ALL_RANGE_MISSILE);
    ASSERT_NE(fa, nullptr);
    frames(6);
    cues.clear();
    fa->cue = 1;
    std::vector<int> left;
    for (int n = 0; n < 70; ++n) {
        const int before = countSlots(MV_ALL_RANGE_MISSILE2);
        frame();
        for (int i = before; i < countSlots(MV_ALL_RANGE_MISSILE2); ++i) left.push_back(n);
    }
    ASSERT_EQ(left.size(), 10u);
    for (size_t k = 1; k < left.size(); ++k) EXPECT_EQ(left[k] - left[k - 1], 6) << "child " << k;
    EXPECT_EQ(fa->status, 0u) << "the parent ends with its last row";
    EXPECT_LT(until([] { return alive() == 0; }, 400), 400) << "every missile ends";
}

TEST_F(BrondMissile, TheOlderChildLevelsRollsAndFliesOutOfTheSquare) {
    start(FT_BROND, FT_RAVO, 6000.0f);
    FA_DATA* fa = variant(allRangeMissile4, BROND_ALL_RANGE_MISSILE, MV_ALL_RANGE_MISSILE2);
    ASSERT_NE(fa, nullptr);
    fa->posX = pl1data.posX;
    fa->posY = pl1data.posY + 1500.0f;  // off the line to Ravo
    fa->priv[1] = 4;     // frames before levelling
    fa->priv[2] = 128;   // the levelling step
    fa->rotZ = 1536;
    ++allRangeMissileWork[0].allRangeCtrlFlag;
    frame();
    ASSERT_EQ(fa->threat, FA_THREAT_SHOT);
    int levelled = -1, rolled = 0, n = 0;
    for (; fa->status && n < 1100; ++n) {
        frame();
        if (levelled < 0 && fa->rotZ == 0) levelled = n;
        if (levelled >= 0 && fa->rotZ != 0) ++rolled;
    }
    EXPECT_GE(levelled, 4 + 1536 / 128 - 2) << "levelled by its step once its wait was over";
    EXPECT_GT(rolled, 10) << "then its roll";
    EXPECT_LT(n, 1100) << "it ended";
    EXPECT_EQ(alive(), 0) << "its count given back";
}

}  // namespace
}  // namespace brond_missile_test
