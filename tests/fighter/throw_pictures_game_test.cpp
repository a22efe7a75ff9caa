// The pictures of a throw hide no fighter: in a real throw, drawn at its
// camera, the fighter a picture lies over still shows his edges (the steps of
// lightness from pixel to pixel his figure draws). Tamuron's talismans stuck on
// Nessa leave her face showing; Zhal's warp streak at its fullest leaves his
// body showing. Each case plays its throw twice, the second time with the
// picture's frames painted clear in its effect file, and compares the one
// frame each game draws over the rectangle of the fighter's parts. Two games
// of some 250 frames a case: about 2 s under the sanitizers, listed in
// tests/ctest_cost.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "content/EffectContent.h"
#include "content/SceneWriter.h"
#include "effect/Effect.h"
#include "platform/headless/headless.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "state/records.h"
#include "support/framing.h"
#include "support/match_session.h"

namespace throw_pictures_game_test {

namespace {

constexpr uint32_t kGrab = 120;
constexpr float kApart = 150.0f;  // the two stand this far either side of the middle for the grab
// A step of lightness between neighbouring pixels that draws an edge.
constexpr int kEdge = 24;
// The share of the fighter's edges a picture over him keeps (a sheet or a
// solid light over him keeps fewer than half, in part from the edges of the
// rectangle that lie outside it).
constexpr double kEdgesKept = 0.65;

// A rectangle of the picture, in pixels.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
};

// The picture's rectangle round the boxes of a fighter's parts (the first
// `count` of `parts`), as the camera the library holds sees them.
Box partsOnScreen(const PL_DATA* pl, const int* parts, int count, int w, int h) {
    Box b;
    const MT_DATA* m = pl->motion;
    if (!m) return b;
    for (int i = 0; i < count; ++i) {
        const int p = parts[i];
        const NGR_PART* part = NgrGetScenePart(m->sceneId | m->mtd[m->change[p]].part);
        if (!part) continue;
        for (const auto& c : part->bbox) {
            const kstest::Point3 world = kstest::affinePoint(m->matrix[p], {c[0], c[1], c[2]});
            const kstest::OnScreen s = kstest::worldOnScreen(world.data());
            if (!s.front) continue;
            const int x = int((s.x + 1.0f) * 0.5f * float(w)), y = int((1.0f - s.y) * 0.5f * float(h));
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
        }
    }
    b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, w - 1), b.y1 = std::min(b.y1, h - 1);
    return b;
}

// A pixel's lightness, 0 to 255.
int lightness(uint16_t c) {
    return (int(c >> 11) * 255 / 31 * 2 + int(c >> 5 & 63) * 255 / 63 * 5 + int(c & 31) * 255 / 31) / 8;
}

// The step of lightness from a pixel to its right and lower neighbours, the larger.
int stepAt(const std::vector<uint16_t>& p, int w, int x, int y) {
    const int l = lightness(p[size_t(y * w + x)]);
    return std::max(std::abs(l - lightness(p[size_t(y * w + x + 1)])),
                    std::abs(l - lightness(p[size_t((y + 1) * w + x)])));
}

// Of the edges the fighter shows in the rectangle without the picture (a step
// of kEdge or more to a neighbour), the share that still shows with it, at
// half its step or more: a light added over the fighter keeps them, a sheet
// or a light so strong that it turns everything white does not.
double edgesKept(const std::vector<uint16_t>& with, const std::vector<uint16_t>& without, int w, int h,
                 const Box& box) {
    int edges = 0, kept = 0;
    for (int y = box.y0; y <= std::min(box.y1, h - 2); ++y)
        for (int x = box.x0; x <= std::min(box.x1, w - 2); ++x) {
            const int bare = stepAt(without, w, x, y);
            if (bare < kEdge) continue;
            ++edges;
            kept += 2 * stepAt(with, w, x, y) >= bare ? 1 : 0;
        }
    return edges ? double(kept) / double(edges) : 0.0;
}

// The record of a live pool effect drawn from `row` in scene slot `slot`, or null.
const EFF_WORK* liveEffect(const EFFECT_INFO& row, int slot) {
    for (const EFF_WORK& e : effWork)
        if ((e.flags & EFF_IN_USE) && e.coord == row.coord && e.slot == slot) return &e;
    return nullptr;
}

struct Case {
    const char* name;
    uint16_t thrower;
    const char* file;        // the thrower's effect file
    const EFFECT_INFO* row;  // the row whose pictures are painted clear
    int frames;              // ... its first frames
    bool onThrower;          // the picture lies over the thrower (else over the victim)
    int parts[3];            // the parts looked at
    int partCount;
    // Whether the throw has come to the frame looked at, asked after each
    // frame; `since` is the case's own count, 0 at the start.
    bool (*ready)(uint32_t now, uint32_t& since);
};

// All twelve talismans on the victim (one every 4 frames from the cue), the
// sigil not yet come (60 frames after it).
bool talismansOn(uint32_t now, uint32_t& cued) {
    const FA_DATA* seal = nullptr;
    for (const FA_DATA& fa : fa1data)
        if (fa.status && fa.move == MV_FUUMETSU) seal = &fa;
    if (!seal || seal->cue != 1) return false;
    if (cued == 0) cued = now;
    return now >= cued + 52;
}

// A vanish streak at its widest over Zhal while he still shows.
bool streakAtItsFullest(uint32_t, uint32_t&) {
    const EFF_WORK* e = liveEffect(zhalEffectInfo[1], 0);
    return e && e->scaleX >= 5.0f && e->scaleY >= 5.0f && !(pl1data.status & PL_ST_HIDDEN);
}

const Case kCases[] = {
    {"Tamuron's talismans on Nessa's face", FT_TAMURON, "p4effect.bin", &tamuronEffectInfo[4], 1, false, {4}, 1,
     talismansOn},
    {"Zhal's warp streak over his body", FT_ZHAL, "p8effect.bin", &zhalEffectInfo[1], 12, true, {2, 3, 4}, 3,
     streakAtItsFullest},
};

class ThrowPictures : public kstest::MatchSession, public ::testing::WithParamInterface<int> {
protected:
    // Player 1 throws Nessa from the middle. The frame `at` is drawn (0: the
    // frame after `ready` first holds), with the rectangle of the parts looked
    // at when `box` is given. Returns the fight-time frame drawn (0 when the
    // throw never came to it).
    uint32_t throwAndLook(const Case& c, uint32_t at, Box* box, std::vector<uint16_t>* picture) {
        fighter[0] = c.thrower;
        fighter[1] = FT_NESSA;
        secondPerson = true;
        char script[64];
        std::snprintf(script, sizeof script, "%u 0090 0\n%u 0 0\n", kGrab, kGrab + 1);
        play(script);
        until(kGrab - 20);
        pl1data.posX = kApart, pl1data.posY = 0.0f;
        pl2data.posX = -kApart, pl2data.posY = 0.0f;
        uint32_t now = kGrab - 20, since = 0;
        while (at == 0 && now < kGrab + 300) {
            until(++now);
            if (c.ready(now, since)) at = now + 1;
        }
        if (at == 0) return 0;
        until(at - 1);
        drawNow = true;
        runFrames(1);
        int w = 0, h = 0;
        plat::headless::presentedFrame(&w, &h);
        if (box) *box = partsOnScreen(c.onThrower ? &pl1data : &pl2data, c.parts, c.partCount, w, h);
        drawNow = false;
        runFrames(1);
        *picture = plat::headless::presentedFrame();
        return at;
    }
};

TEST_P(ThrowPictures, TheFighterShowsThroughThePicture) {
    const Case& c = kCases[GetParam()];
    SCOPED_TRACE(c.name);
    Box box;
    std::vector<uint16_t> with, without;
    const uint32_t at = throwAndLook(c, 0, &box, &with);
    ASSERT_GT(at, 0u) << "the throw came to the frame looked at";
    ASSERT_FALSE(box.empty()) << "the fighter in the picture";
    // The same throw with the row's pictures painted clear.
    TearDown();
    std::filesystem::remove_all(data.path() + "/BIN");
    SetUp();
    content::Scene scene = content::effectScene(c.file);
    for (int f = 0; f < c.frames; ++f) {
        const EFFECT_COORD& fr = c.row->coord[f];
        auto& texels = scene.textures.at(size_t(fr.texture - 2001)).texels;
        for (int y = fr.v; y < fr.v + std::abs(fr.height); ++y)
            for (int x = fr.u; x < fr.u + std::abs(fr.width); ++x) {
                texels.at(size_t(y * 256 + x) * 2) = 0;
                texels.at(size_t(y * 256 + x) * 2 + 1) = 0;
            }
    }
    const std::string path = data.path() + "/BIN/" + c.file;
    std::filesystem::remove(path);  // a link to the shared file
    std::string err;
    const std::vector<uint8_t> bytes = content::writeScene(scene, content::Compression::Whole);
    ASSERT_TRUE(content::BinFolder(data.path()).save(c.file, bytes, err)) << err;
    ASSERT_EQ(throwAndLook(c, at, nullptr, &without), at);
    int w = 0, h = 0;
    plat::headless::presentedFrame(&w, &h);
    const double share = edgesKept(with, without, w, h, box);
    EXPECT_GT(share, kEdgesKept) << "of the fighter's edges kept under the picture";
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrowPictures, ::testing::Range(0, int(std::size(kCases))));

}  // namespace

}  // namespace throw_pictures_game_test
