// The vital and power columns: lengths of the bars, the white gauge trail, the
// red vital trail and its hold, the frame and its top end, the blinking colours,
// the gauge number with the full-gauge sign, the attack bonus and the barrier
// stock.
#include <gtest/gtest.h>

#include <string>

#include "VXLlib/NgrScene.h"
#include "display/display_fixture.h"
#include "game/dispCells.h"
#include "game/mother.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"
#include "state/world.h"

namespace column_test {

namespace {

using disptest::DisplayTest;
using disptest::rectOf;
using disptest::texelsOf;

// Tests change a player's vital, gauge and cap, run frames and read the sprites and the column
// state kept in w. A column is 167 units high for 2000 points, with lengths rounded down: the
// gauge fills it from the bottom, and the vital bar hangs from the top over what the cap leaves
// free. Trails lag behind the true values by 2 units a frame, so many checks depend on the exact
// number of frames run.
class Column : public DisplayTest {
protected:
    // Built, with one set-up frame and the fight begun.
    void fight() {
        // The set-up frame comes before the fight because it puts the trails on their values and
        // whitens the blinking digits, so each test starts from a settled column.
        build();
        playFlag = 0;
        frames(1);
        playFlag = 1;
    }
    const DISP_SIDE& side(int s) const { return w.side[s]; }
    // The glyphs the gauge number shows, cell by cell: a digit, "M", "A", "X",
    // '%' or ' ' for a blank cell.
    std::string gaugeText(int s) const {
        std::string t;
        for (const DISP_SPRITE& d : side(s).gaugeNum) {
            const disptest::Rect r = texelsOf(d);
            // A blank cell is marked by texels of zero width, so it is sorted out before the glyph
            // table is searched.
            if (r.w == 0) {
                t += ' ';
                continue;
            }
            char c = '?';
            for (int n = 0; n < dispcell::GAUGE_GLYPHS; ++n) {
                const DISP_CELL g = dispcell::gaugeGlyph(n);
                // Glyphs 0 to 9 are the digits and those from 10 on are M, A, X and the percent
                // sign, in that order.
                if (g.u == r.x && g.v == r.y) c = n < 10 ? char('0' + n) : "MAX%"[n - 10];
            }
            t += c;
        }
        return t;
    }
    std::string bonusText(int s) const {
        std::string t;
        for (const DISP_SPRITE& d : side(s).bonusNum)
            for (int n = 0; n < 10; ++n)
                if (dispcell::bonusGlyph(n).u == texelsOf(d).x && dispcell::bonusGlyph(n).v == texelsOf(d).y)
                    t += char('0' + n);
        return t;
    }
    // The vital bar and its trail are drawn downwards from the column's top, so their height is
    // negative and the sign is turned to get a length.
    float vitalLength(int s) const { return -rectOf(side(s).vitalBar).h; }
    float trailLength(int s) const { return -rectOf(side(s).vitalTrail).h; }
};

TEST_F(Column, TheFullGaugeSignShows15OfEvery60Frames) {
    fight();
    tsSysTime = 0;
    int sign = 0, number = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const std::string t = gaugeText(0);
        if (t == "MAX ") {
            ++sign;
            // The counter has already moved on when frames(1) returns, so the frame was drawn with
            // one less. Values 0 to 14 of each 60 show the sign, which makes 30 of these 120
            // frames.
            EXPECT_LT((tsSysTime - 1) % 60, 15u);
            // Player 1's sign in its first three cells, moved 6 to the right;
            // player 2's in its last three, moved 6 to the left.
            EXPECT_EQ(rectOf(side(0).gaugeNum[0]).x, 24.0f);
            EXPECT_EQ(rectOf(side(0).gaugeNum[2]).x, 48.0f);
            EXPECT_EQ(gaugeText(1), " MAX");
            EXPECT_EQ(rectOf(side(1).gaugeNum[1]).x, 384.0f - 60.0f);
            EXPECT_EQ(rectOf(side(1).gaugeNum[3]).x, 384.0f - 36.0f);
        } else {
            ++number;
            EXPECT_EQ(t, "100%");
            EXPECT_EQ(rectOf(side(0).gaugeNum[0]).x, 18.0f);
            EXPECT_EQ(rectOf(side(1).gaugeNum[0]).x, 384.0f - 66.0f);
        }
    }
    EXPECT_EQ(sign, 30);
    EXPECT_EQ(number, 90);

    // Not on the frame the cap moves, nor below a full gauge.
    tsSysTime = 60;
    // Counter 60 lies within the sign's 15 frames, so only the moving cap can hold the sign back
    // on the first frame. The second frame has the same cap and shows it.
    pl1data.gaugeCap = 1100;
    pl1data.gauge = 1100;
    frame();
    EXPECT_EQ(gaugeText(0), "110%");
    frame();
    EXPECT_EQ(gaugeText(0), "MAX ");
    pl1data.gauge = 1099;
    frame();
    EXPECT_EQ(gaugeText(0), "109%");
}

TEST_F(Column, TheGaugeNumberShowsTensOfPerMilleWithTheUnitGlyph) {
    struct Case {
        int16_t gauge;
        const char* text;
    };
    // The percentage is gauge / 10 rounded down: 5 gives 0 and 1234 gives 123. Leading zeros
    // become blank cells, but the last digit is kept, so an empty gauge still reads 0%.
    const Case cases[] = {{0, "  0%"},    {5, "  0%"},    {90, "  9%"},  {550, " 55%"},
                          {1000, "100%"}, {1234, "123%"}, {2000, "200%"}};
    fight();
    tsSysTime = 30;  // outside the sign's 15 frames
    // The cap must be raised for gauges above 1000 to be valid. The last case is then a full
    // gauge, which is why the counter has to stay outside the sign's frames.
    pl1data.gaugeCap = 2000;
    for (const Case& c : cases) {
        pl1data.gauge = c.gauge;
        frame();
        EXPECT_EQ(gaugeText(0), c.text) << c.gauge;
    }
    const DISP_SPRITE& blank = side(0).gaugeNum[0];
    pl1data.gauge = 0;
    frame();
    EXPECT_EQ(texelsOf(blank).w, 0.0f);
    EXPECT_EQ(texelsOf(blank).h, 0.0f);
}

TEST_F(Column, A300PointHitShortensTheBarBy25WhileTheRedTrailWaitsForTheReaction) {
    pl1data.gauge = 0;  // nothing grows into the freed room
    fight();
    frames(2);
    EXPECT_EQ(vitalLength(0), 84.0f);  // 167 - 1000 x 167 / 2000
    EXPECT_EQ(trailLength(0), 84.0f);

    // A hit takes vital and raises the cap by the same amount. 1300 x 167 / 2000 = 108 leaves 167
    // - 108 = 59 for the bar, 25 less than before.
    pl1data.vital = 700;
    pl1data.gaugeCap = 1300;
    pl1data.status |= PL_ST_BEING_HIT;
    frames(1);
    EXPECT_EQ(vitalLength(0), 59.0f) << "the bar loses 25 at once";
    EXPECT_EQ(trailLength(0), 84.0f) << "the red trail keeps the lost vital";
    frames(20);
    EXPECT_EQ(trailLength(0), 84.0f) << "and keeps it while the reaction lasts";
    // The column's cap line and frame follow the trail, not the bar.
    EXPECT_EQ(rectOf(side(0).frameCap).y, float(83 - 2 + 14));

    pl1data.status &= ~PL_ST_BEING_HIT;
    int steps = 0;
    float last = trailLength(0);
    while (trailLength(0) > 59.0f && steps < 40) {
        frames(1);
        // Each step must be 2 until the trail meets the bar, and the last must land exactly on 59.
        // From 84 that is 12 steps of 2 and one of 1, so the trail may not run past the bar.
        EXPECT_EQ(last - trailLength(0), trailLength(0) > 59.0f ? 2.0f : last - 59.0f);
        last = trailLength(0);
        ++steps;
    }
    EXPECT_EQ(steps, 13) << "2 units a frame, the last step 1";
    EXPECT_EQ(trailLength(0), 59.0f);
    EXPECT_EQ(vitalLength(0), 59.0f);
}

TEST_F(Column, GuardingOrAKnockOutLetsTheTrailFollowAtOnce) {
    struct Case {
        const char* name;
        uint32_t status;
    };
    // Both cases also carry the being-hit bit, which on its own would hold the trail. They show
    // that guarding and a knock-out take precedence over it.
    const Case cases[] = {{"guarding", PL_ST_GUARD | PL_ST_BEING_HIT}, {"knocked out", PL_ST_KO | PL_ST_BEING_HIT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case would otherwise begin with the status and the shortened vital that the
        // first one left.
        pl1data.status = 0;
        pl1data.vital = 1000;
        pl1data.gaugeCap = 1000;
        pl1data.gauge = 0;
        fight();
        frames(1);
        pl1data.vital = 900;
        pl1data.gaugeCap = 1100;
        pl1data.status = c.status;
        frames(1);
        // The bar itself is already at 167 - 91 = 76, while the trail has made only its first
        // step, from 84 to 82.
        EXPECT_EQ(trailLength(0), 82.0f) << "the trail moves on the hit's first frame";
    }
}

TEST_F(Column, AKnockOutEmptiesTheColumnAndShowsTheTopWithoutVital) {
    pl1data.gauge = 0;
    build(true);
    playFlag = 1;
    frames(1);
    pl1data.vital = -1;
    pl1data.gaugeCap = 2000;
    pl1data.status |= PL_ST_KO;
    // The trail needs 84 / 2 = 42 frames to run out, so 60 are enough for it to settle.
    frames(60);
    EXPECT_EQ(vitalLength(0), 0.0f);
    EXPECT_EQ(w.side[0].col.drawCap, 167);
    EXPECT_EQ(trailLength(0), 0.0f);

    // The drawn top end is the one of a column without vital.
    (void)replay();
    frame();
    const std::vector<disptest::Quad> q = replay();
    int empty = 0, normal = 0;
    for (const disptest::Quad& d : q) {
        // Player 1's top end stands at 14 + 167 = 181, the foot of the column plus its full
        // height. Exactly one quad there must use the cell for no vital, and none the normal cell.
        if (d.x0 != 1.0f || d.y0 != 181.0f) continue;
        if (d.u0 == dispcell::FRAME_TOP_EMPTY.u && d.v0 == dispcell::FRAME_TOP_EMPTY.v) ++empty;
        if (d.u0 == dispcell::FRAME_TOP.u && d.v0 == dispcell::FRAME_TOP.v) ++normal;
    }
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(normal, 0);
}

TEST_F(Column, TheGaugeTrailRunsDown2AFrameAndFadesToTransparentBlack) {
    fight();
    frames(1);
    EXPECT_EQ(w.side[0].col.shownGauge, 83);
    // The fill drops at once to 500 x 167 / 2000 = 41, while the trail goes from 83 to 81. Each
    // frame also takes 4 from all four channels, 0xff to 0xfb, so after 10 frames the trail is at
    // 63 with 0xff - 40 = 0xd7.
    pl1data.gauge = 500;  // 500 spent
    frames(1);
    EXPECT_EQ(w.side[0].col.gaugeLen, 41);
    EXPECT_EQ(w.side[0].col.shownGauge, 81);
    EXPECT_EQ(disptest::colourOf(side(0).gaugeTrail), 0xfbfbfbfbu);
    frames(9);
    EXPECT_EQ(w.side[0].col.shownGauge, 63);
    EXPECT_EQ(disptest::colourOf(side(0).gaugeTrail, 3), 0xd7d7d7d7u);
    EXPECT_EQ(disptest::colourOf(side(0).trailAbove, 2), 0xd7d7d7d7u);
    // The trail catches up after (83 - 41) / 2 = 21 frames. Its colour is then reset, so the next
    // amount spent fades from full white again.
    frames(40);
    EXPECT_EQ(w.side[0].col.shownGauge, 41);
    EXPECT_EQ(disptest::colourOf(side(0).gaugeTrail), 0xffffffffu) << "opaque white again once it caught up";

    // In the set-up of a round the trail is put on the gauge at once.
    pl1data.gauge = 1000;
    frames(1);
    pl1data.gauge = 200;
    playFlag = 0;
    frames(1);
    // A gauge of 200 is 16 units long, much farther than one step of 2 could reach, so equality
    // after a single frame means that the trail was placed there.
    EXPECT_EQ(w.side[0].col.shownGauge, w.side[0].col.gaugeLen);
}

TEST_F(Column, TheGaugeFlashesWhileChargingHardAndTheVitalWhileLow) {
    fight();
    const uint32_t white = 0xffffffffu;
    struct Case {
        const char* name;
        uint16_t action;
        int16_t vital;
        uint32_t time;
        bool gaugeWhite, vitalWhite;
    };
    // Both blinks follow bit 1 of the counter, set in 2 and 6 and clear in 4 and 5. The gauge
    // needs the hard charge, not the ordinary one; the vital blinks at 200 or less, so 201 is the
    // first value that does not.
    const Case cases[] = {
        {"hard charge, bit 1 set", ACT_HCHARGE, 1000, 2, true, false},
        {"hard charge, bit 1 clear", ACT_HCHARGE, 1000, 4, false, false},
        {"charge", ACT_NCHARGE, 1000, 2, false, false},
        {"vital 200, bit 1 set", ACT_NEUTRAL, 200, 6, false, true},
        {"vital 200, bit 1 clear", ACT_NEUTRAL, 200, 5, false, false},
        {"vital 201", ACT_NEUTRAL, 201, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pl1data.action = c.action;
        pl1data.vital = c.vital;
        tsSysTime = c.time;
        frame();
        EXPECT_EQ(disptest::colourOf(side(0).gaugeFill, 0) == white, c.gaugeWhite);
        // The part above the fill is checked with it, since both must flash together.
        EXPECT_EQ(disptest::colourOf(side(0).gaugeAbove, 2) == white, c.gaugeWhite);
        EXPECT_EQ(disptest::colourOf(side(0).vitalBar, 0) == white, c.vitalWhite);
        if (!c.gaugeWhite) {
            EXPECT_EQ(disptest::colourOf(side(0).gaugeFill, 0), 0x0000bfffu);  // bottom blue
            EXPECT_EQ(disptest::colourOf(side(0).gaugeFill, 2), 0xbf3fffffu);  // top violet
        }
        if (!c.vitalWhite) {
            EXPECT_EQ(disptest::colourOf(side(0).vitalBar, 0), 0x00bf00ffu);  // top green
            EXPECT_EQ(disptest::colourOf(side(0).vitalBar, 2), 0xffff3fffu);  // lower end yellow
        }
    }
}

TEST_F(Column, TheSuddenDeathSetUpDrainsTheVitalAsTheGaugesFill) {
    fight();
    frames(1);
    // The match flow's sudden-death set-up: vitals 0, caps and gauges 2000.
    suddendeath = 1;
    playFlag = 0;
    // A vital of 0 would count as low, and the counter is set to 2 below, where a low vital would
    // be white. The set-up phase has to hold the blink back while the bar is still emptying.
    pl1data.vital = 0;
    pl1data.gaugeCap = 2000;
    pl1data.gauge = 2000;
    frames(1);
    // The cap shown moves 2 units a frame from 83 towards 167 and does not jump. The first frame
    // gives 85, which leaves 167 - 85 = 82 for the vital; the rest takes 41 frames.
    EXPECT_EQ(w.side[0].col.shownCap, 85);
    EXPECT_EQ(vitalLength(0), 82.0f);
    tsSysTime = 2;
    frame();
    EXPECT_NE(disptest::colourOf(side(0).vitalBar), 0xffffffffu) << "no low-vital blink while it drains";
    frames(60);
    EXPECT_EQ(vitalLength(0), 0.0f);
    EXPECT_EQ(w.side[0].col.shownCap, 167);
}

TEST_F(Column, TheAttackBonusShowsItsFactorAndBlinksBlackAbove10) {
    fight();
    struct Case {
        int16_t bonus;
        const char* text;
    };
    // The factor is (1000 + bonus) / 10 in three digits: 120 gives 112 and -300 gives 70 with a
    // leading zero. 9000 would give 1000 and is kept to 999.
    const Case cases[] = {{0, "100"}, {10, "101"}, {120, "112"}, {-300, "070"}, {9000, "999"}};
    tsSysTime = 4;
    for (const Case& c : cases) {
        pl1data.attackBonus = c.bonus;
        frame();
        EXPECT_EQ(bonusText(0), c.text) << c.bonus;
    }
    pl1data.attackBonus = 120;
    tsSysTime = 2;
    frame();
    EXPECT_EQ(disptest::colourOf(side(0).bonusNum[0]), 0x000000ffu);
    tsSysTime = 4;
    frame();
    EXPECT_EQ(disptest::colourOf(side(0).bonusNum[0]), 0xffffffffu);
    // The digits are made black again first, so that the next frame can show that a bonus of
    // exactly 10 writes no colour, neither black nor white.
    tsSysTime = 2;
    frame();
    pl1data.attackBonus = 10;
    frame();
    EXPECT_EQ(disptest::colourOf(side(0).bonusNum[0]), 0x000000ffu) << "a bonus of 10 leaves the colour";
    playFlag = 0;
    frame();
    EXPECT_EQ(disptest::colourOf(side(0).bonusNum[0]), 0xffffffffu) << "the round set-up whitens it";
}

TEST_F(Column, PlayerTwoMirrorsTheColumnAtTheRightEdge) {
    fight();
    frames(1);
    // Player 2's x is 384 less player 1's, with the width negated: 384 - 5 = 379 and -11. This
    // turns the picture round as well as moving it.
    const disptest::Rect a = rectOf(side(0).gaugeFill), b = rectOf(side(1).gaugeFill);
    EXPECT_EQ(a.x, 5.0f);
    EXPECT_EQ(a.w, 11.0f);
    EXPECT_EQ(b.x, 379.0f);
    EXPECT_EQ(b.w, -11.0f);
    EXPECT_EQ(rectOf(side(1).readoutFrame).x, 366.0f);
    EXPECT_EQ(rectOf(side(1).readoutFrame).w, -56.0f);
    // A label keeps its positive width so that its text stays readable. It covers x 347 to 366 and
    // so ends at the outer edge of the readout frame.
    EXPECT_EQ(rectOf(side(1).gaugeLabel).x, 347.0f);
    EXPECT_EQ(rectOf(side(1).gaugeLabel).w, 19.0f) << "labels are not mirrored";
}

// The barrier stock of a fighter in AUTO mode, cut from the sprite font's texture.
TEST_F(Column, TheBarrierStockShowsInAutoModeWithTheColumns) {
    build(true);
    playFlag = 1;
    pl2data.ctrlMode = 1;
    pl2data.barrierStock = 3;
    (void)replay();
    frame();
    const uint32_t font = handle(NgrGetSceneTextureID(ascSceneID | 2001));
    // The lambda takes the recorded quads with replay(), so a new frame has to be drawn before
    // each further check.
    auto stockQuads = [&](float x) {
        int n = 0;
        for (const disptest::Quad& q : replay())
            if (q.texture == font && q.x0 == x && q.y0 == 11.0f) ++n;
        return n;
    };
    EXPECT_EQ(stockQuads(384 - 135), 1) << "the label";
    frame();
    std::vector<disptest::Quad> q = replay();
    bool zero = false, three = false;
    for (const disptest::Quad& d : q) {
        if (d.texture != font || d.y0 != 11.0f) continue;
        // The stock is shown as two digits 8 apart with a leading zero, so 3 must appear as 0 at x
        // 289 and 3 at x 297.
        if (d.x0 == 384 - 95 && d.u0 == dispcell::fontDigit(0).u && d.v0 == dispcell::fontDigit(0).v) zero = true;
        if (d.x0 == 384 - 87 && d.u0 == dispcell::fontDigit(3).u && d.v0 == dispcell::fontDigit(3).v) three = true;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(three);
    frame();
    EXPECT_EQ(stockQuads(79), 0) << "player 1 plays NORMAL";
    viewNumber = 5;  // the victory shot: no columns
    frame();
    EXPECT_EQ(stockQuads(384 - 135), 0);
    EXPECT_EQ(dispFlag, 2);
    viewNumber = 0;
    // 150 does not fit in two digits and is shown as 99, so the first digit's cell must be that of
    // 9 and not of 1 or 5.
    pl2data.barrierStock = 150;  // kept to two digits
    frame();
    q = replay();
    for (const disptest::Quad& d : q) {
        if (d.texture == font && d.y0 == 11.0f && d.x0 == 384 - 95) {
            EXPECT_EQ(d.u0, dispcell::fontDigit(9).u);
        }
    }
}

}  // namespace

}  // namespace column_test
