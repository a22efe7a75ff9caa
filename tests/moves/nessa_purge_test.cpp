// Nessa's holy purge on the move bench: the light's flight of 1210 along her
// facing and the five lights set round it 819 apart on a circle of 1000 that
// turns 64 a pass; a hit on her before the orbit (no children); the 50-pass
// rest of a child that touched a fighter; the ring's fade on a wake-up attack
// (not on an ordinary shot), on a hit on her and once the round is settled;
// and through her launcher, holyPurgeFlag refusing her command for a second
// ring while the first lives.
#include <algorithm>
#include <cmath>
#include <vector>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/nessa/nessaMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plctrl.h"
#include "runtime/di.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"

namespace nessa_purge_test {
namespace {

using mbench::MoveBench;

constexpr uint16_t kPurge = NESSA_HOLY_PURGE;

class Purge : public MoveBench {
protected:
    void TearDown() override {
        playFlag = 1;
        MoveBench::TearDown();
    }
    // Her purge launched from a bench body in action 59, the opponent (a bench
    // body too) well away from the ring.
    FA_DATA* cast() {
        start(FT_NESSA, FT_RAVO, 2400.0f, true, true);
        autoRotateFlag = 0;
        kekkaiWidth = 20000.0f;
        pl2data.posY = 6000.0f;
        return launch(0, kPurge, MV_HOLY_PURGE_MOTHER, DAM_BLOW3, 0);
    }
    // Released, flown and turned into the ring: the frame after its children
    // were started.
    FA_DATA* ring(float* from = nullptr) {
        FA_DATA* fa = cast();
        if (!fa) return nullptr;
        frames(4);
        if (from) from[0] = fa->posX, from[1] = fa->posY;
        fa->cue = PURGE_CUE_FLIGHT;
        until([&] { return countSlots(MV_HOLY_PURGE_CHILD) > 0; }, 40);
        return fa;
    }
    static std::vector<FA_DATA*> children() {
        std::vector<FA_DATA*> out;
        for (int k = 0; FA_DATA* c = slotOf(MV_HOLY_PURGE_CHILD, 0, k); ++k) out.push_back(c);
        return out;
    }
    // The 12-bit directions of the children from the mother, sorted.
    static std::vector<int> directions(const FA_DATA* mother) {
        std::vector<int> d;
        for (const FA_DATA* c : children()) {
            d.push_back(faDirectionTo(mother, c->posX, c->posY));
            EXPECT_NEAR(std::hypot(c->posX - mother->posX, c->posY - mother->posY), 1000.0f, 0.5f);
        }
        std::sort(d.begin(), d.end());
        return d;
    }
};

// The light flies 1210 along her facing and stops; its five children stand
// 819 apart from its -x side, the ring turning 64 a pass.
TEST_F(Purge, FiveLightsTurnRoundTheStoppingPoint819ApartAndTheRing64APass) {
    float from[2] = {0.0f, 0.0f};
    FA_DATA* fa = ring(from);
    ASSERT_NE(fa, nullptr);
    EXPECT_NEAR(std::hypot(fa->posX - from[0], fa->posY - from[1]), 1210.0f, 0.5f);
    float dx, dy;
    faDirection(pl1data.rotY, &dx, &dy);
    EXPECT_NEAR((fa->posX - from[0]) * dx + (fa->posY - from[1]) * dy, 1210.0f, 0.5f) << "along her facing";
    EXPECT_EQ(fa->threat, FA_THREAT_NONE);
    EXPECT_EQ(holyPurgeMotherWork[0].holyPurgeFlag, 1);
    ASSERT_EQ(children().size(), 5u);
    frame();  // the children's first frame
    for (const FA_DATA* c : children()) {
        EXPECT_EQ(c->threat, FA_THREAT_CLOSE);
        EXPECT_EQ(c->radius, 60.0f);
    }
    int passes = 1;
    for (const int m : {1, 5, 40}) {
        SCOPED_TRACE(m);
        frames(m - passes);
        passes = m;
        std::vector<int> want;
        for (int k = 0; k < 5; ++k) want.push_back((819 * k + 64 * m) & 0xfff);
        std::sort(want.begin(), want.end());
        const std::vector<int> got = directions(fa);
        ASSERT_EQ(got.size(), 5u);
        for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(got[k], want[k], 2) << k;
    }
}

// A hit on her while it gathers or flies: the light vanishes and no child is
// ever started.
TEST_F(Purge, AHitOnHerBeforeTheOrbitMakesNoChildren) {
    for (const bool flying : {false, true}) {
        SCOPED_TRACE(flying);
        FA_DATA* fa = cast();
        ASSERT_NE(fa, nullptr);
        frames(4);
        if (flying) {
            fa->cue = PURGE_CUE_FLIGHT;
            frames(10);
        }
        ASSERT_EQ(holyPurgeMotherWork[0].holyPurgeFlag, 1);
        pl1data.status |= PL_ST_BEING_HIT;
        frame();
        pl1data.status &= ~PL_ST_BEING_HIT;
        EXPECT_EQ(holyPurgeMotherWork[0].holyPurgeFlag, 0);
        EXPECT_LT(until([&] { return fa->status == 0; }, 5), 5);
        frames(30);
        EXPECT_EQ(countSlots(MV_HOLY_PURGE_CHILD), 0);
        EXPECT_TRUE(sprites(nessaEffectInfo[2]).empty());
        TearDown();
        SetUp();
    }
}

// A child that touches a fighter registers nothing for the armed passes of its
// rest: it registers again 50 frames after the frame it struck in.
TEST_F(Purge, AChildThatTouchedAFighterRests50Passes) {
    FA_DATA* fa = ring();
    ASSERT_NE(fa, nullptr);
    FA_DATA* c = children().front();
    // The opponent stands where the child comes round a few passes on.
    float dx, dy;
    const int a = faDirectionTo(fa, c->posX, c->posY);
    faDirection(uint16_t((a + 64 * 6) & 0xfff), &dx, &dy);
    pl2data.posX = fa->posX + 1000.0f * dx;
    pl2data.posY = fa->posY + 1000.0f * dy;
    watched = c;
    // The frames it registered in: the gap after the one that struck.
    std::vector<int> registered;
    bool struck = false;
    for (int i = 0; i < 120; ++i) {
        frame();
        if (seen.attacks) registered.push_back(i);
        struck = struck || (pl2data.status & PL_ST_HIT);
    }
    watched = nullptr;
    ASSERT_TRUE(struck) << "it touched him";
    int gap = 0;
    for (size_t k = 1; k < registered.size(); ++k) gap = std::max(gap, registered[k] - registered[k - 1]);
    EXPECT_EQ(gap, 50) << "registers again 50 frames after the frame it struck in";
}

// What fades the ring: a wake-up attack on a child, a hit on Nessa, the round
// settled; the ring then ends 60 counted frames later, the flag cleared. An
// ordinary shot striking a child leaves it going.
TEST_F(Purge, AWakeUpAttackAHitOnHerOrTheRoundsEndFadesTheRing) {
    enum Cause { WAKE_UP, SHOT, HIT, SETTLED };
    for (const Cause cause : {WAKE_UP, SHOT, HIT, SETTLED}) {
        SCOPED_TRACE(int(cause));
        FA_DATA* fa = ring();
        ASSERT_NE(fa, nullptr);
        frames(10);
        FA_DATA* c = children().front();
        if (cause == WAKE_UP || cause == SHOT) {
            // In the child's path one pass on.
            float dx, dy;
            faDirection(uint16_t((faDirectionTo(fa, c->posX, c->posY) + 64) & 0xfff), &dx, &dy);
            startDecoy(1, FA_CLS_SPECIAL, fa->posX + 1000.0f * dx, fa->posY + 1000.0f * dy, true);
            mbench::decoy->move = cause == WAKE_UP ? MV_WAKE_UP_ATTACK : MV_BOMBER_PARENT;
        } else if (cause == HIT) {
            pl1data.status |= PL_ST_BEING_HIT;
        } else {
            playFlag = 3;
        }
        frames(3);
        pl1data.status &= ~PL_ST_BEING_HIT;
        stopDecoy();
        if (cause == SHOT) {
            EXPECT_EQ(c->cue, PURGE_CHILD_ARMED) << "goes on";
            EXPECT_EQ(c->status & FA_ST_NO_CIRCLE, 0u);
            frames(100);
            EXPECT_EQ(countSlots(MV_HOLY_PURGE_CHILD), 5);
        } else {
            for (const FA_DATA* k : children()) EXPECT_EQ(k->cue, PURGE_CHILD_FADE);
            const int n = until([&] { return fa->status == 0; }, 80);
            EXPECT_GE(n, 55);
            EXPECT_LE(n, 62);
            EXPECT_EQ(holyPurgeMotherWork[0].holyPurgeFlag, 0);
            frames(3);
            EXPECT_EQ(countSlots(MV_HOLY_PURGE_CHILD), 0);
            EXPECT_TRUE(sprites(nessaEffectInfo[17]).empty());
        }
        TearDown();
        SetUp();
    }
}

// Through her launcher: the flag holds while the ring lives, so her 66 with
// the weak button is no holy purge then; after the ring it is again.
TEST_F(Purge, TheFlagRefusesASecondCastWhileTheRingLives) {
    start(FT_NESSA, FT_RAVO, 2400.0f, false, true);
    autoRotateFlag = 0;
    kekkaiWidth = 20000.0f;
    pl2data.posY = 6000.0f;
    pl1data.gauge = pl1data.gaugeCap = 1000;
    pl1data.originAction = ACT_ATTACK_W;
    pl1data.request = kPurge;
    frame();
    pl1data.request = ACT_NEUTRAL;
    FA_DATA* fa = slotOf(MV_HOLY_PURGE_MOTHER);
    ASSERT_NE(fa, nullptr);
    const FA_REF mother(fa);
    EXPECT_LT(until([] { return countSlots(MV_HOLY_PURGE_CHILD) == 5; }, 120), 120) << "the ring is set";
    // Her 66 either way along x, newest entry first.
    const auto offers66 = [] {
        bool any = false;
        for (const uint16_t lever : {uint16_t(PAD_RIGHT), uint16_t(PAD_LEFT)}) {
            std::fill(key1data, key1data + KEY_HISTORY_NUM, uint16_t(0));
            key1data[1] = key1data[3] = lever;
            pl1data.gauge = 1000;
            pl1data.request = ACT_ATTACK_W;
            any = any || (commandCheckW(&pl1data) && pl1data.request == kPurge);
        }
        pl1data.request = ACT_NEUTRAL;
        return any;
    };
    EXPECT_FALSE(offers66());
    EXPECT_LT(until([&] { return !mother.get(); }, 500), 500) << "the ring ends by itself";
    EXPECT_EQ(holyPurgeMotherWork[0].holyPurgeFlag, 0);
    EXPECT_TRUE(offers66());
}

}  // namespace
}  // namespace nessa_purge_test
