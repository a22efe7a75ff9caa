// The CPU opponent's choice of specials: the timing tests against an enemy's
// move and a shot coming at the fighter, the priority list (its walk, its strict
// distance bands, the shot it falls back to), the range and object lists and the
// trap moves. Checks that spend no frame are called directly; choices that
// launch run in the kernel against the stand-in fighter process, the rand
// seeded.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ai/Think.h"
#include "moves/moves.h"
#include "player/plact.h"
#include "runtime/krand.h"
#include "state/actions/dorakActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/tamuronActions.h"
#include "state/records.h"
#include "think_fixture.h"

namespace think_choice_test {
namespace {

using namespace aitest;


class ThinkChoice : public ThinkKernel {
protected:
    void SetUp() override {
        ThinkKernel::SetUp();
        standin.hold = 5;
        p.posX = p.posY = 0.0f;
        p.rotY = 2048;  // facing +x, towards the enemy
        placeEnemy(2000.0f);
    }
    void placeEnemy(float x) {
        e.posX = x;
        e.posY = 0.0f;
        r.enemyDist2 = int32_t(x * x);
    }
    // An enemy shot at x travelling along x at vx a frame (its direction of
    // travel in rotY), 0 radius.
    void enemyShot(float x, float vx) {
        FA_DATA& s = e.slots[0];
        s.status = 1;
        s.cls = 2;
        s.threat = 1;
        s.posX = x;
        s.posY = 0.0f;
        s.velX = vx;
        s.velY = 0.0f;
        s.radius = 0.0f;
        s.rotY = vx < 0 ? 0 : 2048;
    }
    // Runs a choice in the kernel: its result and every action requested (or
    // queued) while it ran, in order.
    uint8_t choose(std::function<uint8_t(PL_DATA*)> f) {
        recordRequests();
        start(std::move(f));
        EXPECT_GE(run(), 0);
        return result;
    }
    bool requestedSpecial() const {
        for (uint16_t x : requested)
            if (x >= ACT_SPECIAL1) return true;
        return false;
    }
};

// A seed whose next two draws pass `first` and `second` (each given the draw).
uint32_t seedWhere(const std::function<bool(int)>& first, int n1, const std::function<bool(int)>& second, int n2) {
    for (uint32_t seed = 1; seed < 1000; ++seed) {
        ksSrand(seed);
        const int a = (ksRand() * n1) >> 15;
        const int b = (ksRand() * n2) >> 15;
        if (first(a) && second(b)) return seed;
    }
    ADD_FAILURE() << "no such seed";
    return 1;
}

TEST_F(ThinkChoice, MoveTimesAreReadInTheEnemysRow) {
    e.fighter = FT_DORAK;
    struct Case {
        int16_t action;
        int16_t time, area;
    } cases[] = {
        {ACT_SHOOT_W, 18, 256}, {DORAK_THUNDER_BREAK, 75, 0}, {DORAK_LANCER_LANDING_ALT, 0, 9999},
        {DORAK_LIGHTNING_SWORD_MIRRORED, 24, 1024},
        {ACT_NEUTRAL, -1, -1},  {ACT_GUARD, -1, -1}, {int16_t(ACT_SPECIAL20 + 1), -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkTime(&p, c.action), c.time) << c.action;
        EXPECT_EQ(checkArea(&p, c.action), c.area) << c.action;
    }
    e.fighter = 13;  // beyond the roster: no row
    EXPECT_EQ(checkTime(&p, int16_t(ACT_SPECIAL1)), -1);
    EXPECT_EQ(checkArea(&p, int16_t(ACT_SPECIAL1)), -1);
}

TEST_F(ThinkChoice, QuickDashReachesTheEnemyBeforeItsSpecialStrikes) {
    // Ravo's 60 strikes 20 frames after it starts.
    const float speed = speedData[FT_RAVO].qDash;
    struct Case {
        uint16_t enemyAction;
        float frames;  // the distance in frames of Ravo's quick dash
        int32_t actTime;
        uint8_t want;
    } cases[] = {
        {ACT_NEUTRAL, 50, 0, 1},  // no special: always
        {RAVO_NOVA_SHOT, 20, 0, 1},
        {RAVO_NOVA_SHOT, 21, 0, 0},
        {RAVO_NOVA_SHOT, 15, 5, 1},
        {RAVO_NOVA_SHOT, 16, 5, 0},
    };
    for (const Case& c : cases) {
        e.action = c.enemyAction;
        r.enemyActTime = c.actTime;
        placeEnemy(speed * c.frames + 0.5f);
        EXPECT_EQ(checkQdTime(&p), c.want) << c.enemyAction << " at " << c.frames << " frames, " << c.actTime;
    }
}

TEST_F(ThinkChoice, AShotComingHeadOnRefusesSlowerMoves) {
    // Ravo's 58 strikes in 11 frames, his 60 in 20; the shot passes in 15.
    struct Case {
        float shotX, shotV;  // 0 speed: no shot
        int16_t action;
        uint8_t want;
    } cases[] = {
        {1500, -100, RAVO_NOVA_SHOT, 0},     // head-on
        {1500, -100, RAVO_GOD_PHOENIX, 1},
        {-1500, 100, RAVO_NOVA_SHOT, 1},     // from behind
        {-1500, 100, RAVO_NOVA_STANCE, 1},   // the slowest (75 frames)
        {0, 0, RAVO_NOVA_SHOT, 1},           // no shot
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.shotV != 0) enemyShot(c.shotX, c.shotV);
        EXPECT_EQ(checkFireTime(&p, c.action), c.want) << c.shotX << " action " << c.action;
        TearDown();
    }
    EXPECT_EQ(checkFireTime(&p, ACT_GUARD), 0) << "no column";
    EXPECT_EQ(checkFireTime2(&p, RAVO_NOVA_SHOT, 20), 1);
    EXPECT_EQ(checkFireTime2(&p, RAVO_NOVA_SHOT, 19), 0);
    EXPECT_EQ(checkFireTime2(&p, ACT_GUARD, 99), 0);
}

TEST_F(ThinkChoice, LirelsListWalkedForwardTriesHerCrescentsFirstAndBackwardHerDance) {
    struct Case {
        bool forward;
        uint16_t first;
    } cases[] = {{true, LIREL_TRI_CRESCENT2}, {false, LIREL_SYLPHEED_DANCE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward ? "forward" : "backward");
        SetUp();
        p.fighter = FT_LIREL;
        triCrescentWork[0].triCrescentCtrlFlag = 1;  // her crescents are out: 59 may fire
        placeEnemy(2500.0f);
        // The walk's direction, then the first entry's chance (100% forward, 30% backward).
        ksSrand(seedWhere([&](int d) { return (d < 5) == c.forward; }, 10, [](int pc) { return pc < 30; }, 100));
        EXPECT_EQ(choose(choicePrioritySpecial), 1);
        ASSERT_FALSE(requested.empty());
        EXPECT_EQ(requested.front(), c.first);
        TearDown();
    }
}

TEST_F(ThinkChoice, PriorityBandsAreStrictAtBothEnds) {
    // Dorak's only entries below 1000 units: 54 in 500..1000 and 54 in 500..900.
    struct Case {
        float dist;
        bool mayFire;
    } cases[] = {{500, false}, {501, true}, {999, true}, {1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        bool fired = false;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SetUp();
            p.fighter = FT_DORAK;
            placeEnemy(c.dist);
            ksSrand(seed);
            const uint8_t got = choose(choicePrioritySpecial);
            fired |= requestedAny(DORAK_LIGHTNING_SWORD);
            if (!c.mayFire) {
                EXPECT_EQ(got, 0);
                EXPECT_FALSE(requestedSpecial()) << "seed " << seed;
                EXPECT_TRUE(requestedAny(ACT_SHOOT_S0)) << "the strong shot instead";
            }
            TearDown();
        }
        if (c.mayFire) {
            EXPECT_TRUE(fired) << "54 fired for some seed";
        }
    }
}

TEST_F(ThinkChoice, WithoutGaugeForTheStrongShotTheWeakOneFlies) {
    p.fighter = FT_DORAK;
    p.gauge = 200;  // every special and the strong shot cost 300 or more
    placeEnemy(1500.0f);
    EXPECT_EQ(choose(choicePrioritySpecial), 0);
    EXPECT_FALSE(requestedSpecial());
    EXPECT_FALSE(requestedAny(ACT_SHOOT_S0));
    EXPECT_TRUE(requestedAny(ACT_ATTACK_W)) << "the weak shot (its command with the weak button)";
}

TEST_F(ThinkChoice, RavoInHisFlameStanceFiresTheStanceShot) {
    novaFlareWork[0].novaFlareFlag = 1;
    EXPECT_EQ(choose(choicePrioritySpecial2), 1);
    EXPECT_EQ(requested, (std::vector<uint16_t>{ACT_SHOOT_S0}));
}

TEST_F(ThinkChoice, ListsThatHaveNothingToOfferEndAtOnce) {
    // Ravo, Solen and Zhal have no move against an object; Zhal none by range.
    for (int f : {FT_RAVO, FT_SOLEN, FT_ZHAL}) {
        p.fighter = uint8_t(f);
        EXPECT_EQ(choiceFaAttack(&p), 0) << f;
    }
    p.fighter = FT_ZHAL;
    e.action = RAVO_BURNING_TRAIL;
    EXPECT_EQ(choiceRandomAttack(&p), 0);
    // Beyond the roster nothing is chosen.
    p.fighter = 13;
    EXPECT_EQ(choiceFaAttack(&p), 0);
    EXPECT_EQ(choiceRandomAttack(&p), 0);
    EXPECT_EQ(randomPrioritySpecial(&p), 0);
    EXPECT_EQ(p.request, ACT_NEUTRAL);
}

TEST_F(ThinkChoice, RangeCountsMatchTheirLists) {
    for (int range = 0; range < 4; ++range)
        for (int f = 0; f < FIGHTER_NUM; ++f) {
            int used = 0;
            while (used < 10 && rangeOfSpecial[range][f][used].action != 0) ++used;
            EXPECT_EQ(rangeNumber[range][f], used) << "range " << range << " fighter " << f;
            for (int i = used; i < 10; ++i) EXPECT_EQ(rangeOfSpecial[range][f][i].action, 0);
        }
}

TEST_F(ThinkChoice, AnEnemySpecialIsAnsweredOnlyWithTimeToSpare) {
    // Solen answers with 50 (22 frames) or 57 (14) from range 0 or 1; Ravo's 59
    // strikes 75 frames after it starts.
    struct Case {
        int32_t actTime;
        bool answered;
    } cases[] = {{0, true}, {70, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actTime);
        bool any = false;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SetUp();
            p.fighter = FT_SOLEN;
            e.fighter = FT_RAVO;
            e.action = RAVO_NOVA_STANCE;
            placeEnemy(800.0f);
            r.enemyActTime = c.actTime;
            ksSrand(seed);
            choose(choiceRandomAttack);
            any |= requestedSpecial();
            TearDown();
        }
        EXPECT_EQ(any, c.answered);
    }
}

TEST_F(ThinkChoice, TrapMovesOfTheThreeTrapLayers) {
    struct Case {
        int fighter;
        std::function<void()> set;
        std::vector<uint16_t> allowed;  // empty: nothing requested
    } cases[] = {
        {FT_TAMURON, [] {}, {TAMURON_RENENFU}},
        {FT_ONDREI, [] {}, {ONDREI_PRISM_REFLECTER, ONDREI_REFLECTER_DASH}},
        {FT_NESSA, [this] { fairy(1); }, {NESSA_PRELUDE_KEY}},
        {FT_RAVO, [] {}, {}},
        {FT_BROND, [] {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fighter);
        SetUp();
        p.fighter = uint8_t(c.fighter);
        c.set();
        choose(setTrapSpecial);
        if (c.allowed.empty()) {
            EXPECT_TRUE(requested.empty());
        } else {
            ASSERT_FALSE(requested.empty());
            bool ok = false;
            for (uint16_t a : c.allowed) ok |= requested.front() == a;
            EXPECT_TRUE(ok) << requested.front();
        }
        TearDown();
    }
}

}  // namespace
}  // namespace think_choice_test
