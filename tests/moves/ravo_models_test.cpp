// Ravo's god phoenix: its bird's poses and flames, the fires' registration, the
// release, the catch and the blast, the run through a time stop at rate 0 and
// the barrier clamp it shares, driven through its slot as Ravo's cast drives
// it, with a picture of the bird.
#include <cmath>
#include <cstring>
#include <vector>

#include "effect/Emctrl.h"
#include "moves/ravo/godPhoenixModel.h"
#include "moves/ravo/ravoMoves.h"
#include "player/damKind.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "ravo_fixture.h"

namespace ravo_models_test {

namespace {

using rtest::GOD;
using rtest::RavoMoves;
using rtest::madeWith;
namespace gp = godPhoenixModel;

// ---- the barrier clamp -------------------------------------------------------------------------

TEST(GpKekkaiHitCheck, ClampsOntoTheTruncatedSquareAndLeavesZ) {
    const float keep = kekkaiWidth;
    struct Case {
        float width, x, y;
        int hit;
        float wantX, wantY;
    };
    const Case cases[] = {
        {4000, 0, 0, 0, 0, 0},
        {4000, 2000.9f, 0, 0, 2000.9f, 0},             // truncated to 2000: inside
        {4000, 2001.0f, 0, 1, 2000, 0},
        {4000, 2500.5f, -2300.2f, 1, 2000, -2000},
        {4000, -2000.9f, 1999.5f, 0, -2000.9f, 1999.5f},
        {4000, -3000, 10, 1, -2000, 10},
        {4000, 10, 2600, 1, 10, 2000},
        {3001, 1500.9f, -1501.0f, 1, 1500.9f, -1500},  // the bounds are truncated too: 1500
    };
    for (const Case& c : cases) {
        kekkaiWidth = c.width;
        float p[3] = {c.x, c.y, 77.0f};
        EXPECT_EQ(gpKekkaiHitCheck(p), c.hit) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p[0], c.wantX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p[1], c.wantY) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p[2], 77.0f);
        EXPECT_EQ(gpKekkaiHitCheck(p), 0) << "inside once pulled in";
    }
    kekkaiWidth = keep;
}

// ---- the phoenix's model and flames --------------------------------------------------------------

TEST(PhoenixModel, PartsChaseEachPoseByItsRatesOnMovingFramesOnly) {
    const gp::POSE* poses[] = {&gp::emPartPrefireAng, &gp::emPartFireAng, &gp::emPartFlyAng, &gp::emPartFlyAngDemo,
                               &gp::emPartHitAng};
    for (const gp::POSE* pose : poses) {
        gp::GP_MODEL m{};
        gp::poseChase(m, *pose, 0.0f);
        for (int p = 1; p < gp::kParts; ++p) EXPECT_EQ(m.ang[p][0], 0.0f) << "time stands";
        gp::poseChase(m, *pose, 1.0f);
        for (int p = 1; p < gp::kParts; ++p)
            for (int a = 0; a < 3; ++a) EXPECT_FLOAT_EQ(m.ang[p][a], (*pose)[p].ang[a] * (*pose)[p].rate) << p;
        gp::GP_MODEL twice{};
        gp::poseChase(twice, *pose, 1.0f, 2.0f);
        EXPECT_FLOAT_EQ(twice.ang[3][0], (*pose)[3].ang[0] * (*pose)[3].rate * 2.0f) << "the explosion's double rate";
        for (int f = 0; f < 400; ++f) gp::poseChase(m, *pose, 1.0f);
        for (int p = 1; p < gp::kParts; ++p)
            for (int a = 0; a < 3; ++a) EXPECT_NEAR(m.ang[p][a], (*pose)[p].ang[a], 0.01f) << p;
    }
    // The wings hang on the body and the tips on the wings, as the meshes are cut.
    EXPECT_EQ(gp::emPartParent[5], 3);
    EXPECT_EQ(gp::emPartParent[6], 4);
}

TEST(PhoenixModel, TheBirdPointsWhereItFlies) {
    struct Case {
        float vx, vy, x, y;
    };
    const Case cases[] = {
        {-60, 0, 0, 0},     // along -x, as the model faces
        {60, 0, 0, 180},    // turned round
        {0, 60, -90, 90},   // straight up: nose raised
        {0, -60, -90, -90},
        {-30, 30, -45, 45},
    };
    for (const Case& c : cases) {
        FA_DATA fa{};
        fa.velX = c.vx;
        fa.velY = c.vy;
        float ang[3] = {0, 0, 5};
        gp::getTargetAng(ang, &fa);
        EXPECT_NEAR(ang[0], c.x, 0.01f) << c.vx << "," << c.vy;
        EXPECT_NEAR(ang[1], c.y, 0.01f) << c.vx << "," << c.vy;
        EXPECT_EQ(ang[2], 5.0f);
    }
}

class PhoenixFlames : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        initDrawList();
        std::memset(&ravo, 0, sizeof ravo);
        ravo.posX = 500;
        slot.owner = &ravo;
        std::memset(static_cast<void*>(&f), 0, sizeof f);
    }
    void TearDown() override {
        initDrawList();
        kstest::resetGameState();
    }
    // Fireball i lit at x = i.
    void fireballs() {
        for (int i = 0; i < gp::kFireballs; ++i) {
            f.fireball[i] = effectSet(&f.fireballRec[i], &ravoEffectInfo[0], 0, 0);
            ASSERT_NE(f.fireball[i], nullptr);
            f.fireball[i]->pos[0] = float(i);
            f.fireball[i]->alpha = 100;
        }
    }
    // The fireball the last chip left, -1 for none.
    int chip(int& index, int& delay, float r = 1.0f) {
        gp::gpFirechipStart(&slot, f, index, delay, r, 1.0f);
        const EFF_WORK* e = madeWith(gp::eraseChipfireEff);
        return e ? int(e->pos[0]) : -1;
    }
    // A bird whose parts all stand at the origin, unturned.
    void bird() {
        std::memset(items, 0, sizeof items);
        std::memset(&m, 0, sizeof m);
        for (int p = 0; p < gp::kParts; ++p) {
            for (int k = 0; k < 16; k += 5) items[p].childMatrix[k] = 1.0f;
            m.part[p] = &items[p];
        }
        m.alpha = 192;
        for (float& s : m.scale) s = 2.0f;
    }

    PL_DATA ravo;
    FA_DATA slot{};
    gp::GP_FLAMES f;
    EM_ITEM items[gp::kParts];
    gp::GP_MODEL m;
};

TEST_F(PhoenixFlames, ChipsComeFromTheStarterFireballsInTurnThenPauseTwoFrames) {
    fireballs();
    int index = 0, delay = 0;
    std::vector<int> got;
    for (int frame = 0; frame < 20; ++frame) got.push_back(chip(index, delay));
    const std::vector<int> want = {1, 4, 9, 13, 1, 7, 11, 15, -1, -1, 1, 4, 9, 13, 1, 7, 11, 15, -1, -1};
    EXPECT_EQ(got, want);
    EXPECT_EQ(chip(index, delay, 0.0f), -1) << "nothing while time stands";
    EXPECT_EQ(delay, 0);
    EXPECT_EQ(chip(index, delay), 1);
}

TEST_F(PhoenixFlames, TheChipsWaitOnAFireballThatIsNotThere) {
    fireballs();
    deleteDrawList(&f.fireball[9]->head);
    f.fireball[9] = nullptr;
    int index = 0, delay = 0;
    EXPECT_EQ(chip(index, delay), 1);
    EXPECT_EQ(chip(index, delay), 4);
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(chip(index, delay), -1);
    EXPECT_EQ(index, 2) << "still waiting on fireball 9";
}

TEST_F(PhoenixFlames, TheFadingFiresGoOnceTheBirdFliesAndTheOthersRideOnIt) {
    bird();
    const float hand[3] = {500, 100, 0};
    for (int k = 0; k < gp::kFires; ++k) gp::spawnFire(f, k, &ravo, hand, 682 - 170 * k, 1.0f);
    for (int frame = 0; frame < 80; ++frame)
        EXPECT_EQ(gp::gpFireOperate2(f, gp::kFires, m, 1.0f, 0, 0, nullptr, 0.8f), gp::kFires) << "gathering keeps all";
    for (int k = 0; k < gp::kFires; ++k) {
        ASSERT_NE(f.fire[k], nullptr);
        const gp::GP_EFF_ROW& row = gp::gpEffFire[k];
        EXPECT_NEAR(f.fire[k]->alpha, (row.alpha * 192) >> 8, 8) << k;
        EXPECT_NEAR(f.fire[k]->pos[0], row.x, 1.0f) << k << ": on its point of the bird";
        EXPECT_NEAR(f.fire[k]->pos[2], row.z, 1.0f) << k;
    }
    // Fire 2 at phase 0 has no pulse across: its size is its row's, the bird's
    // scale and d.
    EXPECT_NEAR(f.fire[2]->scaleX, 0.6f * 2.0f * 0.8f * 6.4f, 0.05f);
    EXPECT_EQ(gp::gpFireOperate2(f, gp::kFires, m, 1.0f, 0, 1, nullptr, 1.0f), 4);
    for (int k : {1, 3, 6, 7}) EXPECT_EQ(f.fire[k], nullptr) << k;
    for (int k : {0, 2, 4, 5}) EXPECT_NE(f.fire[k], nullptr) << k;
    gp::flamesDelete(f);
}

// ---- the phoenix in play --------------------------------------------------------------------------

class Phoenix : public RavoMoves {
protected:
    FA_DATA* cast() {
        FA_DATA* fa = launch(GOD, MV_GOD_PHOENIX, DAM_PUSH1, 0);
        if (!fa) return nullptr;
        fa->priv[3] = -360;
        watched = fa;
        steps(5);
        return fa;
    }
    // Forming, then Ravo leaves the cast without the release (`left`), or not,
    // and is struck. Left, the bird forms on over him, its fires registered,
    // waiting for the release; struck, it breaks off, registers nothing more,
    // fades and frees its slot.
    void formsOnUntilRavoIsStruck(bool left) {
        start(3000);
        pl2data.posY = 1800;
        FA_DATA* fa = cast();
        ASSERT_NE(fa, nullptr);
        fa->cue = 1;
        steps(12);
        ASSERT_GT(attacks, 0);
        if (left) {
            rtest::ravoStands = ACT_NEUTRAL;
            int registered = 0;
            for (int i = 0; i < 40; ++i) {
                step();
                registered += attacks;
            }
            EXPECT_EQ(fa->priv[0], 1) << "forming on, waiting for its release";
            EXPECT_EQ(fa->threat, 2);
            EXPECT_GT(registered, 0) << "its fires still registered";
        }
        ASSERT_NE(fa->status, 0u);
        pl1data.status |= PL_ST_BEING_HIT;
        step();
        EXPECT_EQ(fa->priv[0], 6);
        EXPECT_EQ(fa->threat, 0);
        EXPECT_EQ(attacks, 0);
        int registered = 0;
        const int n = until(
            [&] {
                registered += attacks;
                return fa->status == 0;
            },
            200);
        EXPECT_LT(n, 200);
        EXPECT_EQ(registered, 0);
        pl1data.status &= ~PL_ST_BEING_HIT;
    }
    // Items of Ravo's set drawn in the translucent pass.
    static int drawnItems() {
        int n = 0;
        for (const EM_ITEM& it : em1data.item) n += (it.flags & EM_TRANSLUCENT) ? 1 : 0;
        return n;
    }
};

TEST_F(Phoenix, TheBirdShowsOnCue1FormsBehindItsFiresAndFliesOnTheRelease) {
    start(3000);
    pl2data.posX = 0;
    pl2data.posY = 1800;  // out of the fires' and the bird's way
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->priv[0], 0);
    EXPECT_EQ(fa->cls, FA_CLS_SPECIAL);
    EXPECT_EQ(drawnItems(), 0) << "nothing shows before cue 1";
    EXPECT_EQ(attacks, 0);

    fa->cue = 1;
    step();
    EXPECT_EQ(fa->priv[0], 1);
    EXPECT_EQ(drawnItems(), 5) << "body, wings and wing tips";
    // The fires fly out (up to six registered), then gather (the first four).
    int most = 0;
    for (int f = 0; f < 24; ++f) {
        step();
        most = std::max(most, circles);
        if (attacks) {
            EXPECT_EQ(fa->threat, 2);
            EXPECT_FLOAT_EQ(widest, 100.0f);
        }
    }
    EXPECT_EQ(most, 6);
    steps(8);
    EXPECT_EQ(circles, 4);

    fa->cue = 2;
    step();
    EXPECT_EQ(fa->priv[0], 2);
    EXPECT_EQ(fa->threat, 1);
    EXPECT_EQ(fa->atkKind, DAM_GOD_PHOENIX);
    EXPECT_EQ(fa->power, -360);
    EXPECT_NEAR(fa->velX, -60.0f, 0.01f);
    EXPECT_NEAR(fa->velY, 0.0f, 0.01f);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(circles, 4) << "body, head and wing tips";
    EXPECT_FLOAT_EQ(widest, 300.0f);
    const float x0 = fa->posX;
    step();
    EXPECT_NEAR(x0 - fa->posX, 60.0f, 0.01f);
    // NORMAL control: straight on to the wall.
    const int toWall = until([&] { return fa->priv[0] != 2; }, 80);
    EXPECT_EQ(fa->priv[0], 5);
    EXPECT_EQ(fa->threat, 0);
    EXPECT_NEAR(fa->posY, 0.0f, 0.01f);
    EXPECT_LT(int(fa->posX), -2000);
    EXPECT_NEAR(toWall, int((x0 + 2000.0f) / 60.0f), 2);
    EXPECT_LT(until([&] { return fa->status == 0; }, 200), 200) << "faded and freed";
}

TEST_F(Phoenix, ACaughtVictimIsHeldAndOnlyTheBlastTakesVital46MovingFramesLater) {
    start(1600);
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    fa->cue = 1;
    steps(30);
    const int16_t vital = pl2data.vital;
    fa->cue = 2;
    step();
    ASSERT_EQ(fa->priv[0], 2);
    ASSERT_LT(until([&] { return fa->priv[0] != 2; }, 40), 40);
    ASSERT_EQ(fa->priv[0], 3) << "caught";
    EXPECT_TRUE(pl2data.status & PL_ST_BEING_HIT);
    EXPECT_EQ(pl2data.damKind & ~1, DAM_GOD_PHOENIX);
    EXPECT_EQ(pl2data.vital, vital) << "the bird's strike takes nothing";
    EXPECT_EQ(fa->threat, 0);
    // The frame of the catch is the first of the 46: 36 closing, 10 exploding.
    const int toBlast = until([&] { return fa->priv[0] == 7; }, 60);
    EXPECT_EQ(toBlast, 45);
    EXPECT_EQ(attacks, 1) << "the blast, once";
    EXPECT_FLOAT_EQ(widest, 300.0f);
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    EXPECT_EQ(fa->power, 360);
    step();
    EXPECT_EQ(attacks, 0);
    EXPECT_LT(pl2data.vital, vital);
    EXPECT_LT(until([&] { return fa->status == 0; }, 200), 200);
}

TEST_F(Phoenix, ItRunsThroughATimeStopAtRateZeroTakingItsCuesAndRegisteringNothing) {
    start(3000);
    pl2data.posX = 0;
    pl2data.posY = 1800;
    pl1data.ctrlMode = 1;  // AUTO: the bird homes, then keeps curving
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    fa->cue = 1;
    steps(20);
    // The release written while time stands is taken; nothing moves or counts.
    timeStop = 1;
    step();
    const float x = fa->posX;
    fa->cue = 2;
    step();
    EXPECT_EQ(fa->priv[0], 2) << "released";
    for (int f = 0; f < 10; ++f) {
        step();
        EXPECT_EQ(attacks, 0);
        EXPECT_EQ(fa->radius, 0.0f);
    }
    EXPECT_EQ(fa->posX, x);
    EXPECT_EQ(fa->priv[1], 128) << "its flight time starts only when time moves";
    timeStop = 0;
    step();
    EXPECT_LT(fa->posX, x) << "it flies on";
    EXPECT_EQ(attacks, 1);
    // After its homing time it keeps curving by its last step, also while time
    // stands (and stands itself).
    steps(36);
    ASSERT_EQ(fa->priv[0], 2);
    const uint16_t dir = fa->rotY;
    const float px = fa->posX, py = fa->posY;
    timeStop = 1;
    steps(4);
    EXPECT_EQ(std::abs(int16_t(fa->rotY - dir)), 8) << "four steps of 2";
    EXPECT_EQ(fa->posX, px);
    EXPECT_EQ(fa->posY, py);
    timeStop = 0;
    EXPECT_LT(until([&] { return fa->status == 0; }, 300), 300);
}

// In flight the bird flies through a small shot and breaks off on meeting
// another special.
TEST_F(Phoenix, ItFliesThroughASmallShotAndBreaksOffOnAnotherSpecial) {
    struct Case {
        uint16_t cls;
        int32_t state;
    };
    for (const Case& c : {Case{FA_CLS_SHOT, 2}, Case{FA_CLS_SPECIAL, 6}}) {
        SCOPED_TRACE(c.cls);
        TearDown();
        SetUp();
        start(3000);
        pl2data.posY = 1800;
        FA_DATA* fa = cast();
        ASSERT_NE(fa, nullptr);
        fa->cue = 1;
        steps(20);
        fa->cue = 2;
        step();
        ASSERT_EQ(fa->priv[0], 2);
        startDecoy(c.cls, fa);
        steps(3);
        EXPECT_EQ(fa->priv[0], c.state);
        const bool flying = c.state == 2;
        EXPECT_EQ(fa->threat, flying ? 1 : 0);
        EXPECT_EQ(attacks, flying ? 1 : 0);
        EXPECT_LT(until([&] { return fa->status == 0; }, 300), 300);
    }
}

TEST_F(Phoenix, RavoStruckBeforeTheReleaseBreaksItOff) { formsOnUntilRavoIsStruck(false); }

// Before the release only a hit on Ravo ends the bird: it does not watch his
// action, and a release that never comes is waited for.
TEST_F(Phoenix, ACastEndingWithoutTheReleaseLeavesTheBirdFormingUntilRavoIsStruck) {
    formsOnUntilRavoIsStruck(true);
}

// ---- pictures ----------------------------------------------------------------------------------------

TEST_F(Phoenix, PictureOfTheBirdFormingOverRavo) {
    start(3000);
    pl2data.posX = 0;
    pl2data.posY = 1800;
    FA_DATA* fa = cast();
    ASSERT_NE(fa, nullptr);
    fa->cue = 1;
    steps(40);
    const float at[3] = {fa->posX - 150.0f, fa->posY + 150.0f, 0.0f};
    const float eye[3] = {at[0] - 900.0f, at[1] + 1100.0f, -2300.0f};
    lookFrom(eye, at);
    stepToLook();
    EXPECT_GT(warm(0, 0, W, H), 1000) << "a bird of fire";
    checkPicture("phoenix");
}

}  // namespace

}  // namespace ravo_models_test
