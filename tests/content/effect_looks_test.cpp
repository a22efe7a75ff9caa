// The effect pictures whose look is ours, read back from the generated scenes
// frame by frame: Fenro's water blade is a full curl of water, the
// explosions and fireballs stay round inside their cells, Ikarumi's darkness
// is violet and its disc darkens rather than turning gold under the black
// sun's pulse, Lirel's gale is lines of wind over nothing, the flame
// chaser's fire stands on rounded feet, and the pictures of moves that must
// read on a bright stage fill their cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/EffectContent.h"
#include "effect/Effect.h"

namespace effect_looks_test {

namespace {

struct Argb {
    int a, r, g, b;  // 0 .. 15 each
};

// One frame of a row as its texels, by the picture's point (x, y) in -1..1 (y
// up, the frame's lower-left corner at v).
class Frame {
public:
    Frame(const content::Scene& scene, const EFFECT_COORD& c)
        : tex_(scene.textures.at(size_t(c.texture - 2001))), u_(c.u), v_(c.v), w_(std::abs(c.width)),
          h_(std::abs(c.height)) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Argb at(int tx, int ty) const {
        const size_t i = size_t((v_ + ty) * 256 + u_ + tx) * 2;
        const int p = tex_.texels.at(i) | tex_.texels.at(i + 1) << 8;
        return {p >> 12 & 15, p >> 8 & 15, p >> 4 & 15, p & 15};
    }
    Argb atPoint(float x, float y) const {
        const int tx = std::clamp(int((x + 1.0f) * 0.5f * float(w_)), 0, w_ - 1);
        const int ty = std::clamp(int((y + 1.0f) * 0.5f * float(h_)), 0, h_ - 1);
        return at(tx, ty);
    }
    // Every texel with its point.
    void each(const std::function<void(float x, float y, const Argb&)>& f) const {
        for (int ty = 0; ty < h_; ++ty)
            for (int tx = 0; tx < w_; ++tx)
                f((float(tx) + 0.5f) / float(w_) * 2.0f - 1.0f, (float(ty) + 0.5f) / float(h_) * 2.0f - 1.0f, at(tx, ty));
    }

private:
    const content::SceneTexture& tex_;
    int u_, v_, w_, h_;
};

const EFFECT_INFO& rowNamed(const EFFECT_INFO* table, const char* name) {
    int i = 0;
    while (!(table[i].flags & EFF_END_ROW) && std::string(table[i].name) != name) ++i;
    return table[i];
}

// Fenro's whirling water blade, the one picture three of his moves show: a
// fat curl of water with its back solid, a clear bite out of its front, white
// foam along its outer edge, and most of its cell covered, so that small it is
// still a curl and not a speck. It is a wave curling over, not a moon: its
// two ends differ (a thin tail below, a lip curling into the hollow above), so
// that a share of what is lit has nothing lit in its mirror across the middle.
TEST(EffectLooks, TheWaterBladeIsAFullCurlOfWater) {
    const content::Scene scene = content::effectScene("pceffect.bin");
    const EFFECT_INFO& row = rowNamed(fenroEffectInfo, "EFC04");
    ASSERT_EQ(effectInfoFrames(&row), 8);
    for (int f = 0; f < 8; ++f) {
        SCOPED_TRACE(f);
        const Frame fr(scene, row.coord[f]);
        EXPECT_EQ(fr.atPoint(0.55f, 0.0f).a, 0) << "the bite out of its front is clear";
        EXPECT_GE(fr.atPoint(-0.5f, 0.0f).a, 12) << "its back is solid";
        int foam = 0, lit = 0, uneven = 0;
        fr.each([&](float x, float y, const Argb& p) {
            const float r = std::hypot(x, y);
            if (r > 0.8f && r < 0.95f && x < 0.0f && p.a >= 12 && std::min({p.r, p.g, p.b}) >= 13) ++foam;
            lit += p.a >= 8;
            uneven += p.a >= 8 && fr.atPoint(x, -y).a < 4;
            if (std::max(std::fabs(x), std::fabs(y)) > 0.97f) {
                EXPECT_EQ(p.a, 0) << "clear at the frame's edge";
            }
        });
        EXPECT_GE(foam, 20);
        EXPECT_GT(lit, fr.width() * fr.height() * 4 / 10);
        EXPECT_GT(12 * uneven, lit) << "its ends differ";
    }
}

// A puff or ball drawn large shows no square: nothing lies outside the
// circle its frame is drawn in.
TEST(EffectLooks, ExplosionsAndFireballsStayRoundInTheirCells) {
    const content::Scene common = content::effectScene("p0effect.bin");
    const content::Scene ylvane = content::effectScene("pdeffect.bin");
    const struct {
        const content::Scene* scene;
        const EFFECT_INFO* row;
    } rows[] = {{&common, &rowNamed(commonEffectInfo, "EF008")},
                {&ylvane, &rowNamed(ylvaneEffectInfo, "EFD06")}};
    for (const auto& r : rows) {
        for (int f = 0; f < effectInfoFrames(r.row); ++f) {
            SCOPED_TRACE(std::string(r.row->name) + " picture " + std::to_string(f));
            const Frame fr(*r.scene, r.row->coord[f]);
            int outside = 0, inside = 0;
            fr.each([&](float x, float y, const Argb& p) {
                if (std::hypot(x, y) >= 0.98f) outside += p.a > 0;
                else inside += p.a > 0;
            });
            EXPECT_EQ(outside, 0);
            EXPECT_GT(inside, fr.width() * fr.height() / 20);
        }
    }
}

// Ikarumi's darkness in her first costume is violet (her dark sparkles, her
// cloud disc, the wisps and the aura of her drain): no texel redder than it
// is blue (no pink, no crimson). The black sun's outer layer pulses the blue
// of its corners away; its disc then darkens to a deep red instead of
// turning gold: no lit texel of the disc is more than half as green as red.
TEST(EffectLooks, IkarumisDarknessIsVioletAndDoesNotTurnGold) {
    const content::Scene scene = content::effectScene("paeffect.bin");
    for (const char* name : {"EFA02", "EFA12", "EFA09", "EFA16"}) {
        const EFFECT_INFO& row = rowNamed(ikarumiEffectInfo, name);
        for (int f = 0; f < effectInfoFrames(&row); ++f) {
            SCOPED_TRACE(std::string(name) + " picture " + std::to_string(f));
            const Frame fr(scene, row.coord[f]);
            int redder = 0, gold = 0;
            const bool disc = std::string(name) == "EFA12" && f < 6;  // the shared pictures
            fr.each([&](float, float, const Argb& p) {
                if (p.a < 2) return;
                redder += p.r > p.b;
                gold += disc && p.a >= 4 && 2 * p.g > p.r + 1;
            });
            EXPECT_EQ(redder, 0);
            EXPECT_EQ(gold, 0);
        }
    }
}

// The earth gale's gusts (drawn at a quarter of their light): crisp lines
// over nothing, not a fog. Most of each picture is clear, and most of what is
// lit is lit strongly.
TEST(EffectLooks, TheGaleIsLinesOfWindNotFog) {
    const content::Scene scene = content::effectScene("p6effect.bin");
    const EFFECT_INFO& row = rowNamed(lirelEffectInfo, "EF608");
    for (int f = 1; f < effectInfoFrames(&row); ++f) {  // after the blade's picture
        SCOPED_TRACE(f);
        const Frame fr(scene, row.coord[f]);
        int clear = 0, faint = 0, strong = 0;
        fr.each([&](float, float, const Argb& p) {
            if (p.a == 0) ++clear;
            else if (p.a < 8) ++faint;
            else ++strong;
        });
        EXPECT_GT(clear, fr.width() * fr.height() * 6 / 10);
        EXPECT_GT(strong, faint);
    }
}

// The flame chaser's fire has no flat bottom: from its lowest lit row it
// widens over several rows, not all at once as a card's edge does.
TEST(EffectLooks, TheChaserFireStandsOnRoundedFeet) {
    const content::Scene scene = content::effectScene("pdeffect.bin");
    const EFFECT_INFO& row = rowNamed(ylvaneEffectInfo, "EFD01");
    ASSERT_EQ(effectInfoFrames(&row), 16);
    for (int f = 8; f < 16; ++f) {  // the chaser's own run
        SCOPED_TRACE(f);
        const Frame fr(scene, row.coord[f]);
        std::vector<int> widths;  // of the lit rows, from the lowest up
        for (int ty = 0; ty < fr.height(); ++ty) {
            int w = 0;
            for (int tx = 0; tx < fr.width(); ++tx) w += fr.at(tx, ty).a >= 4;
            if (w > 0 || !widths.empty()) widths.push_back(w);
        }
        ASSERT_FALSE(widths.empty());
        const int widest = *std::max_element(widths.begin(), widths.end());
        size_t narrow = 0;
        while (narrow < widths.size() && 2 * widths[narrow] < widest) ++narrow;
        EXPECT_GE(narrow, 2u);
    }
}

// The pictures of moves that must read at the fight's distance on a bright
// stage as on a dark one: each fills its cell (a share of its texels lit
// strongly) and reaches full light somewhere, so that added to a bright sky
// it still shows; the electric field fans out ahead (+x), not behind.
TEST(EffectLooks, MovePicturesFillTheirCells) {
    const struct {
        const char* file;
        const EFFECT_INFO* table;
        const char* row;
        int lit;  // at least this share (in hundredths) of the cell lit at alpha 8 or more
    } cases[] = {
        {"p5effect.bin", vorlashEffectInfo, "EF501", 25},  // the gravity well: field, rings, hammer heads
        {"p5effect.bin", vorlashEffectInfo, "EF519", 25},  // the hammer's impact flash
        {"p9effect.bin", brondEffectInfo, "EF902", 10},    // the stan choreder's field
        {"paeffect.bin", ikarumiEffectInfo, "EFA16", 20},  // the drain's aura
        {"pbeffect.bin", nessaEffectInfo, "EFB14", 50},    // the prelude key in its veil
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.row);
        const content::Scene scene = content::effectScene(k.file);
        const EFFECT_INFO& row = rowNamed(k.table, k.row);
        const Frame fr(scene, row.coord[0]);
        int lit = 0, full = 0, ahead = 0, behind = 0;
        fr.each([&](float x, float, const Argb& p) {
            lit += p.a >= 8;
            full += p.a >= 14 && std::max({p.r, p.g, p.b}) >= 14;
            if (p.a >= 8 && std::fabs(x) > 0.3f) (x > 0.0f ? ahead : behind) += 1;
        });
        EXPECT_GE(lit * 100, fr.width() * fr.height() * k.lit);
        EXPECT_GT(full, 0);
        if (std::string(k.row) == "EF902") {
            EXPECT_GT(ahead, 3 * behind);
        }
    }
}

}  // namespace

}  // namespace effect_looks_test
