// The combo counter: the hit count with its label and plural mark, and the
// damage line the game never passes, at both edges of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display_fixture.h"
#include "game/Gamedisp.h"
#include "game/mother.h"
#include "game/dispCells.h"
#include "player/player.h"

namespace combo_test {

namespace {

using disptest::DisplayTest;

class Combo : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        build(true);
        (void)replay();
    }
    // What one call drew: each quad as "x:piece" in order, pieces named by their
    // cell (a digit, H the hits label, S the plural mark, D the damage label).
    std::string draw(PL_DATA* pl, int hits, int damage) {
        dispCombo(pl, hits, 255, 64, 64, damage, 255, 255, 255);
        std::string out;
        for (const disptest::Quad& q : replay()) {
            char piece = '?';
            for (int n = 0; n < 10; ++n)
                if (q.u0 == dispcell::comboGlyph(n).u && q.v0 == dispcell::comboGlyph(n).v) piece = char('0' + n);
            if (q.u0 == dispcell::HITS_LABEL.u && q.v0 == dispcell::HITS_LABEL.v) piece = 'H';
            if (q.u0 == dispcell::PLURAL_MARK.u && q.v0 == dispcell::PLURAL_MARK.v) piece = 'S';
            if (q.u0 == dispcell::DAMAGE_LABEL.u && q.v0 == dispcell::DAMAGE_LABEL.v) piece = 'D';
            EXPECT_EQ(q.texture, handle(gameDispTexID));
            out += std::to_string(int(q.x0)) + ":" + piece + "@" + std::to_string(int(q.y0)) + " ";
        }
        return out;
    }
};

TEST_F(Combo, TheCountAndItsLabelsStandAtTheEdgeOfTheSideBeingHit) {
    struct Case {
        const char* name;
        int side, hits, damage;
        const char* drawn;
    };
    const Case cases[] = {
        {"1 hit on player 1", 0, 1, -1, "300:1@185 315:H@185 "},
        {"2 hits: the plural mark", 0, 2, -1, "300:2@185 315:H@185 342:S@185 "},
        {"12 hits", 0, 12, -1, "289:1@185 300:2@185 315:H@185 342:S@185 "},
        {"150 hits show 99", 0, 150, -1, "289:9@185 300:9@185 315:H@185 342:S@185 "},
        {"on player 2: the left edge", 1, 12, -1, "31:1@185 42:2@185 57:H@185 84:S@185 "},
        // A damage value of 0 or more moves player 1's counter 15 to the left.
        {"damage 0", 0, 3, 0, "285:3@185 300:H@185 327:S@185 "},
        {"damage 7 shows no line", 0, 3, 7, "285:3@185 300:H@185 327:S@185 "},
        {"damage 45", 0, 3, 45, "285:3@185 300:H@185 327:S@185 274:4@169 285:5@169 300:D@169 "},
        {"damage 1200 shows 999", 0, 3, 1200, "285:3@185 300:H@185 327:S@185 263:9@169 274:9@169 285:9@169 300:D@169 "},
        {"damage 105", 1, 3, 105, "42:3@185 57:H@185 84:S@185 20:1@169 31:0@169 42:5@169 57:D@169 "},
    };
    PL_DATA* pl[2] = {&pl1data, &pl2data};
    for (const Case& c : cases) EXPECT_EQ(draw(pl[c.side], c.hits, c.damage), c.drawn) << c.name;
}

TEST_F(Combo, TheColoursAreTheCallersAndNothingIsDrawnWithoutTheSheet) {
    dispCombo(&pl1data, 5, 255, 64, 64, 50, 10, 20, 30);
    const std::vector<disptest::Quad> q = replay();
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[0].color[0], 0xffff4040u);
    EXPECT_EQ(q[5].color[3], 0xff0a141eu);
    dispCombo(nullptr, 5, 255, 255, 255, -1, 0, 0, 0);
    EXPECT_TRUE(replay().empty());
    gameDispTexID = -1;
    dispCombo(&pl1data, 5, 255, 255, 255, -1, 0, 0, 0);
    EXPECT_TRUE(replay().empty());
}

}  // namespace

}  // namespace combo_test
