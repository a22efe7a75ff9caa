// The hit and element effects: spark bursts, the element of each attacker and
// the chains of sprites their callbacks make on the struck fighter.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "effect/Dameff.h"
#include "effect_fixture.h"
#include "player/anim/mtctrl.h"
#include "runtime/krand.h"
#include "state/records.h"
#include "state/world.h"

namespace dameff_test {

using namespace fxtest;

namespace {

// Starts each hit effect on a struck fighter and follows the chain of sprites that grows from it.
// Player 1 is the attacker, whose fighter number picks the element, and player 2 the victim, whose
// status, size and body parts the effects read. One damage call makes the first sprites; after
// that drawFrame() runs their callbacks, which make the next ones. Tests either let run() count
// what appears until the pool is empty, or step frames themselves and look at sprites through
// live(). Calling initDrawList() between cases clears the sprites of the case before.
class HitEffect : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // The effects scatter at random; a fixed seed makes each test repeat the same positions.
        ksSrand(1234);
        for (PL_DATA* pl : {&pl1data, &pl2data}) std::memset(pl, 0, sizeof *pl);
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.opponent = &pl2data;
        pl2data.opponent = &pl1data;
        pl1data.motion = &mt1data;
        pl2data.motion = &mt2data;
        pl2data.posX = 40.0f;
        pl2data.posY = 500.0f;
        pl2data.posZ = -3000.0f;
        pl2data.bodyRadius = 80;
        pl2data.status = PL_ST_BEING_HIT;
        // Every part somewhere of its own.
        for (int p = 0; p < MT_PART_MAX; ++p) {
            // The x of a part is its number times 10, so a test can tell from a sprite's position
            // which part it sits on: x = 130 is part 13.
            mt1data.pos[p][0] = mt2data.pos[p][0] = float(p * 10);
            mt1data.pos[p][1] = mt2data.pos[p][1] = float(1000 + p);
            mt1data.pos[p][2] = mt2data.pos[p][2] = -2000.0f - float(p);
        }
    }
    void TearDown() override {
        for (PL_DATA* pl : {&pl1data, &pl2data}) std::memset(pl, 0, sizeof *pl);
        EffectTest::TearDown();
    }

    // Changes just the fighter number of player 1, so action, motion and opponent carry over from
    // one call to the next.
    PL_DATA& attacker(int fighter) {
        pl1data.fighter = uint16_t(fighter);
        return pl1data;
    }
    static void victimIs(int fighter) { pl2data.fighter = uint16_t(fighter); }

    // The sprites of a row in the pool.
    static std::vector<EFF_WORK*> live(const EFFECT_INFO& row) {
        std::vector<EFF_WORK*> out;
        // Sprites on their way out still count as in use, so they are left out by their own flag.
        // Rows are told apart by frame table, and two rows sharing one would be counted together.
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING) && e.coord == row.coord) out.push_back(&e);
        return out;
    }
    static int liveCount() {
        int n = 0;
        for (EFF_WORK& e : effWork) n += (e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING) ? 1 : 0;
        return n;
    }

    // Frames of the drawing process until every sprite is gone (at most `limit`);
    // counts the sprites of each row that appear (those not seen before), and
    // records, per frame, which rows appeared.
    struct Run {
        std::map<const EFFECT_COORD*, int> made;
        std::vector<EFF_WORK> firstSeen;  // a copy of each new sprite as first seen
        int frames = 0;
    };
    // Counts arrivals by comparing the visible sprites of one frame with those of the frame
    // before. The set is replaced each time, so a pool slot that was empty for a frame counts anew
    // when used again, whereas one refilled within a single frame does not.
    Run run(int limit = 200) {
        Run r;
        std::set<EFF_WORK*> seen;
        auto collect = [&] {
            std::set<EFF_WORK*> now;
            for (EFF_WORK& e : effWork) {
                if (!(e.flags & EFF_IN_USE) || (e.flags & EFF_FREEING) || (e.flags & EFF_HIDDEN)) continue;
                now.insert(&e);
                if (!seen.count(&e)) {
                    ++r.made[e.coord];
                    // Stored as a copy, because the slot changes with each frame and may later
                    // hold another sprite.
                    r.firstSeen.push_back(e);
                }
            }
            seen = now;
        };
        // Called before the first draw too, so the sprites made by the damage call itself are
        // counted.
        collect();
        // The frame that finds the pool empty is counted as well. At the limit the loop stops with
        // sprites left, so tests that care check the frame or sprite count.
        while (r.frames < limit) {
            drawFrame();
            ++r.frames;
            collect();
            if (seen.empty()) break;
        }
        return r;
    }
};

// ---- spark bursts ---------------------------------------------------------------------------

TEST_F(HitEffect, SparkBurstShowsCountSparksEachIntervalAfterTheLast) {
    struct Case {
        int count, interval, sparks;
    };
    const EFFECT_INFO& row = brondEffectInfo[5];  // EF906
    // The first spark is made before the count is looked at, so 0 and -4 still give one; otherwise
    // the count is the total, the first included.
    for (const Case c : {Case{10, 3, 10}, Case{3, 7, 3}, Case{1, 3, 1}, Case{0, 3, 1}, Case{-4, 3, 1}}) {
        initDrawList();
        damageEffect(&attacker(FT_BROND), &row, 0, 0.5f, c.count, c.interval);
        const std::vector<EFF_WORK*> first = live(row);
        ASSERT_EQ(first.size(), 1u);
        // Sizes passed in are stored times 6.4, so 0.5 becomes 3.2. The same factor is behind the
        // other scales in these tests.
        EXPECT_FLOAT_EQ(first[0]->scaleX, 3.2f);
        EXPECT_FLOAT_EQ(first[0]->pos[0], 40.0f);
        EXPECT_FLOAT_EQ(first[0]->pos[2], 0.0f) << "the first on the victim, at depth 0";
        EXPECT_EQ(first[0]->slot, 0);
        const Run r = run();
        EXPECT_EQ(r.made.at(row.coord), c.sparks) << "count " << c.count;
        for (const EFF_WORK& e : r.firstSeen) {
            // Later sparks scatter around the victim at (40, 500), within 255.5 in the plane and
            // 256 in depth.
            EXPECT_LE(std::hypot(e.pos[0] - 40.0f, e.pos[1] - 500.0f), 255.5f);
            EXPECT_LE(std::fabs(e.pos[2]), 256.0f);
            EXPECT_TRUE(e.flags & EFF_END_ANIM);
        }
    }
}

TEST_F(HitEffect, NothingStartsUnlessTheVictimIsBeingHit) {
    // Guarding instead of being hit must stop both the burst and the element of every fighter that
    // has one.
    pl2data.status = PL_ST_GUARD;
    damageEffect(&attacker(FT_BROND), &brondEffectInfo[5], 0, 0.5f, 6, 5);
    for (int f : {FT_RAVO, FT_SOLEN, FT_DORAK, FT_TAMURON, FT_VORLASH, FT_ONDREI, FT_NESSA, FT_FENRO, FT_YLVANE})
        damageEffect2(&attacker(f));
    EXPECT_EQ(liveCount(), 0);
}

// ---- the element table ----------------------------------------------------------------------

TEST_F(HitEffect, EachAttackerShowsItsOwnElementAndOnlyThat) {
    using Fn = void (*)(PL_DATA*);
    const struct {
        Fn fn;
        std::set<int> owners;
    } elements[] = {
        {damageFire, {FT_RAVO, FT_YLVANE}}, {damageIce, {FT_SOLEN}},       {damageElec, {FT_DORAK}},
        {damageBlueFire, {FT_TAMURON}},     {damageGravity, {FT_VORLASH}}, {damageLight, {FT_ONDREI, FT_NESSA}},
        {damageWater, {FT_FENRO}},
    };
    for (const auto& el : elements) {
        for (int f = 0; f < FIGHTER_NUM; ++f) {
            initDrawList();
            el.fn(&attacker(f));
            // Compares two truths, so it fails both when an owner shows nothing and when another
            // fighter shows something.
            EXPECT_EQ(liveCount() > 0, el.owners.count(f) == 1) << "fighter " << f;
        }
    }
    // The dispatch: nothing for the four fighters without an element.
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        initDrawList();
        damageEffect2(&attacker(f));
        const bool none = f == FT_LIREL || f == FT_ZHAL || f == FT_BROND || f == FT_IKARUMI;
        EXPECT_EQ(liveCount() == 0, none) << "fighter " << f;
    }
}

// ---- the chains ------------------------------------------------------------------------------

TEST_F(HitEffect, RavoOnLirelLightsEightFlamesOnTheirPartsAndSevenClouds) {
    victimIs(FT_LIREL);
    pl2data.damKind = 5;
    damageFire(&attacker(FT_RAVO));
    const EFFECT_INFO& row = ravoEffectInfo[2];  // EF103
    std::vector<EFF_WORK*> order;
    std::map<EFF_WORK*, int> cloudAge;  // flame -> its age when it made its cloud
    for (int frame = 0; frame < 60; ++frame) {
        // Looked up before each draw, which catches the flames of the damage call and then those
        // made in the previous frame. The order of appearance gives each flame its index k below.
        for (EFF_WORK* e : live(row))
            if (std::find(order.begin(), order.end(), e) == order.end()) order.push_back(e);
        drawFrame();
        // work[4] is zero until the flame makes its cloud and then holds the cloud's address.
        for (EFF_WORK* e : live(row))
            if (e->work[4] != 0 && !cloudAge.count(e)) {
                // The age has already moved on by one when the draw returns, so the callback ran
                // at age - 1.
                cloudAge[e] = e->age - 1;
                const auto* cloud = reinterpret_cast<const DOTS*>(e->work[4]);
                EXPECT_TRUE(cloud->head.kind & DRAW_IN_LIST);
                EXPECT_EQ(cloud->state & 0x1, 0x1) << "one-shot";
                EXPECT_EQ(cloud->count, 2);
            }
        // Each flame sits on its part (and follows it).
        for (size_t k = 0; k < order.size(); ++k) {
            // Flames that have ended are skipped, since their record no longer describes a living
            // sprite.
            if (!isDrawListed(&order[k]->head)) continue;
            EXPECT_FLOAT_EQ(order[k]->pos[0], float(firePartsNo[k] * 10)) << "flame " << k;
            EXPECT_FLOAT_EQ(order[k]->scaleX, 0.25f * 6.4f);
        }
    }
    EXPECT_EQ(order.size(), 8u);
    ASSERT_EQ(cloudAge.size(), 7u) << "flames 0 to 6 each give a cloud";
    // Each flame waits one frame longer than the one before: flame 0 makes its cloud at age 7,
    // flame 6 at age 13. The eighth makes none.
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(cloudAge[order[k]], 7 + int(k)) << "flame " << k;
    EXPECT_EQ(cloudAge.count(order[7]), 0u);
    EXPECT_EQ(liveCount(), 0) << "the flames go by their end animation";
    // The same hit of a kind 20 to 31 has no clouds.
    for (int kind : {20, 31, 19, 32}) {
        initDrawList();
        pl2data.damKind = uint16_t(kind);
        damageFire(&attacker(FT_RAVO));
        std::set<EFF_WORK*> withCloud;
        for (int frame = 0; frame < 40; ++frame) {
            drawFrame();
            for (EFF_WORK* e : live(row))
                if (e->work[4] != 0) withCloud.insert(e);
        }
        EXPECT_EQ(withCloud.size(), kind >= 20 && kind <= 31 ? 0u : 7u) << "kind " << kind;
    }
}

TEST_F(HitEffect, FireSizesFollowTheVictim) {
    // Indexed by the victim's fighter number. Entry 8 is the largest: 0.4 * 6.4 = 2.56.
    const float size[FIGHTER_NUM] = {0.3f, 0.3f, 0.25f, 0.25f, 0.3f, 0.25f, 0.25f, 0.3f, 0.4f, 0.3f, 0.2f, 0.25f, 0.25f};
    for (int v = 0; v < FIGHTER_NUM; ++v) {
        initDrawList();
        victimIs(v);
        damageFire(&attacker(FT_YLVANE));
        const std::vector<EFF_WORK*> flames = live(ylvaneEffectInfo[4]);  // EFD05
        ASSERT_EQ(flames.size(), 1u);
        EXPECT_FLOAT_EQ(flames[0]->scaleX, size[v] * 6.4f) << "victim " << v;
    }
}

TEST_F(HitEffect, GravityPutsFiveSparksOnTheirPartsSizedByTheVictim) {
    for (int v : {FT_VORLASH, FT_RAVO, FT_BROND}) {
        initDrawList();
        victimIs(v);
        damageGravity(&attacker(FT_VORLASH));
        const EFFECT_INFO& row = vorlashEffectInfo[2];  // EF503
        const std::vector<EFF_WORK*> first = live(row);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_FLOAT_EQ(first[0]->scaleX, (v == FT_VORLASH ? 0.3f : 0.2f) * 6.4f) << "victim " << v;
        std::vector<float> parts;
        // Unlike in run(), this set is never emptied within a victim, so each pool slot is looked
        // at once, when first found in use.
        std::set<EFF_WORK*> seen;
        int shrinking = 0;
        for (int frame = 0; frame < 40; ++frame) {
            drawFrame();
            for (EFF_WORK* e : live(row)) {
                if (!seen.insert(e).second) continue;
                // Sparks and their shrinking copies share one row, so the callback tells them
                // apart.
                if (e->func == putDamageGravity)
                    parts.push_back(e->pos[0] / 10.0f);
                else if (e->func == scaleSmallGravity)
                    ++shrinking;
            }
        }
        // Checks the order as well as the choice of parts, since they are stored as they appear.
        EXPECT_EQ(parts, (std::vector<float>{0, 8, 16, 13, 11}));
        EXPECT_EQ(shrinking, 5) << "each leaves a shrinking copy";
        EXPECT_EQ(liveCount(), 0);
    }
}

TEST_F(HitEffect, IceGivesSevenSparksEachSmallerAndCrystalsThatFlashOnce) {
    damageIce(&attacker(FT_SOLEN));
    const Run r = run();
    EXPECT_EQ(r.made.at(solenEffectInfo[0].coord), 7);
    float last = 1e9f;
    for (const EFF_WORK& e : r.firstSeen) {
        // Other rows are passed over, so crystals do not disturb the comparison of one spark with
        // the next.
        if (e.coord != solenEffectInfo[0].coord) continue;
        EXPECT_LT(e.scaleX, last);
        last = e.scaleX;
    }
    // Six steps of 0.9 lie between the first and the seventh spark: 3.2 * 0.531441 is about 1.70.
    EXPECT_NEAR(last, 3.2f * std::pow(0.9f, 6.0f), 1e-4f);
    // A crystal: brightens for 8 ticks, one at 256, fades for 8 and goes.
    EFF_WORK* c = sprite(&solenEffectInfo[4], 0, 0, -1000);
    ASSERT_NE(c, nullptr);
    c->alpha = 0;
    c->scaleX = c->scaleY = 0.0f;
    // The brightness moves by 32 a tick, the number put here: eight ticks up to 256, then eight
    // down to 0, sixteen in all.
    c->work[4] = 32;
    std::vector<int> alphas;
    // The crystal ends the loop by leaving the draw list; the cap of 40 stops a crystal that would
    // not go.
    while (isDrawListed(&c->head) && alphas.size() < 40) {
        crystalEffFunc(c);
        alphas.push_back(c->alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{32, 64, 96, 128, 160, 192, 224, 256, 224, 192, 160, 128, 96, 64, 32, 0}));
    // The size grows by 0.04 on each of the 16 ticks, also while fading, and ends at 0.64.
    EXPECT_NEAR(c->scaleX, 16 * 0.04f, 1e-5f);
}

TEST_F(HitEffect, ElectricityGivesFourLargeSparks) {
    damageElec(&attacker(FT_DORAK));
    const Run r = run();
    EXPECT_EQ(r.made.at(dorakEffectInfo[1].coord), 4);
    // The map holds one entry per row, so 1 says that small sparks appeared, not how many.
    EXPECT_EQ(r.made.count(dorakEffectInfo[9].coord), 1u) << "and small sparks around them";
}

TEST_F(HitEffect, BlueFireGivesSevenFlamesEvenOnABodyOfNoRadius) {
    // A radius of 0 leaves no width to scatter over: the chain must still run to seven flames, all
    // at the victim's x of 40.
    for (int radius : {80, 0}) {
        initDrawList();
        pl2data.bodyRadius = int16_t(radius);
        damageBlueFire(&attacker(FT_TAMURON));
        const Run r = run();
        EXPECT_EQ(r.made.at(tamuronEffectInfo[24].coord), 7) << "radius " << radius;
        if (radius == 0) {
            for (const EFF_WORK& e : r.firstSeen) EXPECT_FLOAT_EQ(e.pos[0], 40.0f) << "no scatter";
        }
    }
}

TEST_F(HitEffect, LightFlickersEighteenFlashesEachLivingTenTicks) {
    for (int f : {FT_ONDREI, FT_NESSA}) {
        initDrawList();
        damageLight(&attacker(f));
        const EFFECT_INFO& row = f == FT_ONDREI ? ondreiEffectInfo[0] : nessaEffectInfo[7];
        const std::vector<EFF_WORK*> first = live(row);
        // Two flashes start together and each leads a chain of nine, 8 down to 0, which makes the
        // 18 counted below.
        ASSERT_EQ(first.size(), 2u);
        EXPECT_FLOAT_EQ(first[0]->scaleX, f == FT_ONDREI ? 1.92f : 0.96f);
        const Run r = run();
        EXPECT_EQ(r.made.at(row.coord), 18) << "fighter " << f;
        // Flash k (8 down to 0) makes the next at its age 8 - k: the chain slows as it goes.
        EXPECT_EQ(r.frames, 39);
    }
}

TEST_F(HitEffect, WaterThrowsThreeBurstsAndDuringTheThrowLeavesFootSplashes) {
    // Outside the throw: three bursts of four droplets.
    damageWater(&attacker(FT_FENRO));
    Run r = run();
    EXPECT_EQ(r.made.at(fenroEffectInfo[25].coord), 3);
    EXPECT_EQ(r.made.at(fenroEffectInfo[0].coord), 12);

    // In THROW0 a splash is left every 100 units of the feet's path.
    initDrawList();
    PL_DATA& fenro = attacker(FT_FENRO);
    fenro.action = ACT_THROW0;
    // Puts parts 14 and 17 20 units either side of x, so the point between the feet is x itself.
    auto feetAt = [](float x) {
        mt1data.pos[14][0] = x - 20.0f;
        mt1data.pos[17][0] = x + 20.0f;
        mt1data.pos[14][1] = mt1data.pos[17][1] = 0.0f;
        mt1data.pos[14][2] = mt1data.pos[17][2] = -2000.0f;
    };
    feetAt(0.0f);
    damageWater(&fenro);
    auto footSplashes = [] {
        int n = 0;
        for (EFF_WORK& e : effWork) n += (e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING) && e.func == footEffFunc;
        return n;
    };
    // The damage call leaves the first splash at once, before any frame is drawn.
    EXPECT_EQ(footSplashes(), 1);
    EXPECT_FLOAT_EQ(live(fenroEffectInfo[0])[0]->pos[0], 0.0f);
    int made = 1;
    // The feet move 60 a step and a splash needs 100 from the last one: at 60 there is none, at
    // 120 there is one, at 180 the distance is 60 again. So every second step leaves one, four in
    // eight steps, plus the first.
    for (int step = 1; step <= 8; ++step) {
        const int before = footSplashes();
        feetAt(float(step) * 60.0f);
        drawFrame();
        // Splashes also end while the feet move, so a drop in the number counts as none made
        // rather than as minus one.
        made += std::max(0, footSplashes() - before);
    }
    EXPECT_EQ(made, 5) << "at 0, 120, 240, 360 and 480";
    // Feet apart: no more.
    mt1data.pos[17][0] += 500.0f;
    const int before = footSplashes();
    drawFrame();
    EXPECT_LE(footSplashes(), before);
}

// ---- time stop ---------------------------------------------------------------------------------

TEST_F(HitEffect, AChainOnAZhalVictimRunsThroughStoppedTimeOthersFreeze) {
    for (int v : {FT_ZHAL, FT_RAVO}) {
        initDrawList();
        victimIs(v);
        timeStop = 0;
        preTimeStop = 0;
        damageLight(&attacker(FT_ONDREI));
        for (EFF_WORK* e : live(ondreiEffectInfo[0]))
            EXPECT_EQ(e->flags & (EFF_TIME_STOP | EFF_TIME_SLOW), v == FT_ZHAL ? 0x180u : 0u);
        drawFrame();
        timeStop = 1;
        drawFrame();  // the callbacks follow last frame's state: still running
        // Taken after the first stopped frame, which still runs, so that the next five frames show
        // the real difference.
        const int before = int(live(ondreiEffectInfo[0]).size());
        for (int i = 0; i < 5; ++i) drawFrame();
        const int after = int(live(ondreiEffectInfo[0]).size());
        if (v == FT_ZHAL)
            EXPECT_NE(after, before) << "the chain goes on";
        else
            EXPECT_EQ(after, before) << "frozen";
        // Time runs again and both chains get 60 frames to finish; a frozen chain has to pick up
        // where it stood.
        timeStop = 0;
        for (int i = 0; i < 60; ++i) drawFrame();
        EXPECT_EQ(liveCount(), 0) << "and ends after the time stop";
    }
    // These are globals, so they are put back for the tests that follow.
    timeStop = 0;
    preTimeStop = 0;
}

TEST_F(HitEffect, TheRowsTheChainsUseAreTheNamedOnes) {
    // Ties the indices used in the tests above to rows by name. The last two digits are the index
    // plus one, so index 24 is EF425; a row inserted in a table would shift them and fail here.
    const std::pair<const EFFECT_INFO*, const char*> rows[] = {
        {&solenEffectInfo[0], "EF201"},   {&solenEffectInfo[4], "EF205"},   {&dorakEffectInfo[1], "EF302"},
        {&dorakEffectInfo[9], "EF310"},   {&tamuronEffectInfo[24], "EF425"}, {&vorlashEffectInfo[2], "EF503"},
        {&ondreiEffectInfo[0], "EF701"},  {&nessaEffectInfo[7], "EFB08"},   {&fenroEffectInfo[25], "EFC26"},
        {&fenroEffectInfo[0], "EFC01"},   {&ravoEffectInfo[2], "EF103"},    {&ylvaneEffectInfo[4], "EFD05"},
        {&brondEffectInfo[5], "EF906"},   {&brondEffectInfo[3], "EF904"},
    };
    for (const auto& [row, name] : rows) {
        EXPECT_STREQ(row->name, name);
        EXPECT_NE(row->coord, nullptr) << name << " has frames";
        // Both low bits must be set, not just one of them.
        EXPECT_EQ(row->flags & 0x3u, 3u) << name;
    }
}

}  // namespace

}  // namespace dameff_test
