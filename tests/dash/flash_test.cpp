// The dash attack's strike flash: its life over eleven advancing frames, its two
// rings, its rays, and how it stands through another fighter's time stop and
// the frames slow motion holds, while Zhal's runs through his own.
#include <vector>

#include "dash_fixture.h"

namespace flash_test {

namespace {

using dashtest::listedOfKind;
using dashtest::spritesOf;

class Flash : public dashtest::Program {
protected:
    // The flash's sprite (common EF016), or null.
    static EFF_WORK* flashSprite() {
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.coord == commonEffectInfo[15].coord) return &e;
        return nullptr;
    }
    // Starts the flash of a fighter striking at (300, 200) and runs it, with time
    // stopped or slowed on the frames the test says; the flash's alpha after
    // each frame's processes (-2 once it has gone).
    std::vector<int> alphas(int fighter, int n, bool (*stopped)(int), bool (*slowHeld)(int)) {
        owner(fighter, ACT_ABA, 11);
        part(11, 300, 200);
        EXPECT_NE(TSCreateProcess(PROC_ABA_EFFECT, 4096, 0, &pl1data), nullptr);
        TSSortProcess();
        // The time flags of a frame are set late in the frame before, after the
        // effects and before the drawing, as Zhal's time processes set them.
        auto flags = [&](int i) {
            timeStop = stopped(i) ? 1 : 0;
            timeSlow = slowHeld(i) ? 1 : 2;
        };
        flags(0);
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            TSServeProcess();
            const EFF_WORK* f = flashSprite();
            out.push_back(f ? f->alpha : -2);
            rays.push_back(listedOfKind(DRAW_KIND_POLY_GT3));
            flags(i + 1);
            drawFrame();
            held.push_back(listedOfKind(DRAW_KIND_POLY_GT3));
            hitBuffClear();
            TSSortProcess();
        }
        timeStop = 0;
        timeSlow = 0;
        return out;
    }
    std::vector<int> rays;  // listed after the frame's processes
    std::vector<int> held;  // still listed after its drawing
};

bool never(int) { return false; }
bool frames3to6(int i) { return i >= 3 && i <= 6; }
bool oddFrames(int i) { return (i & 1) != 0; }

// The life less one: the flash's alpha on each step; -1 on the last, which
// removes it.
const std::vector<int> kLife = {64, 128, 192, 255, 255, 255, 255, 255, 191, 127, 63, -1, -2};

TEST_F(Flash, ShowsForElevenFramesWithTwoRingsAndFourGrowingRays) {
    const std::vector<int> a = alphas(FT_RAVO, 13, never, never);
    EXPECT_EQ(a, kLife);
    EXPECT_EQ(flashes(), 0) << "it has ended by itself";
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(rays[i], 4) << i;
        EXPECT_EQ(held[i], 0) << "drawn and dropped, frame " << i;
    }
    EXPECT_EQ(rays[11], 0);
    EXPECT_EQ(spritesOf(&commonEffectInfo[14]), 0) << "the rings went with the flash";
}

TEST_F(Flash, RingsStartOnTheFourthAndEighthSteps) {
    owner(FT_RAVO, ACT_ABA, 11);
    part(11, 300, 200);
    ASSERT_NE(TSCreateProcess(PROC_ABA_EFFECT, 4096, 0, &pl1data), nullptr);
    TSSortProcess();
    std::vector<int> rings;
    for (int i = 0; i < 9; ++i) {
        frame();
        rings.push_back(spritesOf(&commonEffectInfo[14]));
    }
    EXPECT_EQ(rings, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2}));
}

TEST_F(Flash, StandsStillWhereTimeDoesForItsOwner) {
    struct Case {
        const char* name;
        int fighter;
        bool (*stopped)(int);
        bool (*slowHeld)(int);
        std::vector<int> want;
    };
    const std::vector<Case> cases = {
        {"another's time stop holds it, rays on screen", FT_RAVO, frames3to6, never,
         {64, 128, 192, 192, 192, 192, 192, 255, 255, 255, 255, 255, 191, 127, 63, -1}},
        {"Zhal's runs through his own", FT_ZHAL, frames3to6, never,
         {64, 128, 192, 255, 255, 255, 255, 255, 191, 127, 63, -1, -2, -2, -2, -2}},
        {"slow motion's held frames hold it", FT_DORAK, never, oddFrames,
         {64, 64, 128, 128, 192, 192, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        // (its spent sprite goes at the drawing of the next frame slow motion runs)
        {"Zhal's runs through slow motion", FT_ZHAL, never, oddFrames,
         {64, 128, 192, 255, 255, 255, 255, 255, 191, 127, 63, -1, -1, -2, -2, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rays.clear();
        held.clear();
        EXPECT_EQ(alphas(c.fighter, 16, c.stopped, c.slowHeld), c.want);
        if (c.stopped == frames3to6 && c.fighter != FT_ZHAL) {
            for (int i = 2; i <= 5; ++i) EXPECT_EQ(held[size_t(i)], 4) << "rays held after frame " << i;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Flash, ItGoesOnAfterItsDashAttackEnds) {
    owner(FT_RAVO, ACT_ABA, 11);
    ASSERT_NE(TSCreateProcess(PROC_ABA_EFFECT, 4096, 0, &pl1data), nullptr);
    TSSortProcess();
    frames(2);
    pl1data.action = ACT_NEUTRAL;
    frames(8);
    EXPECT_EQ(flashes(), 1);
    frames(2);
    EXPECT_EQ(flashes(), 0);
}

}  // namespace

}  // namespace flash_test
