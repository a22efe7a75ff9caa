// The effect sheets: every row of a table set out in a grid and played through
// the drawing process, the command buffer and the software device. Each table's
// sheet is written to build/tests/effect_sheet_<table>.bmp (the view to look at
// when changing the tables or the pictures); every row must show and the
// animated ones must change; the common table's sheet is checked against a
// stored image (KS_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrScene.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "state/world.h"
#include "platform/soft/soft_device.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"
#include "support/effect_data.h"
#include "effect_fixture.h"
#include "support/game_state.h"
#include "support/library_state.h"
#include "support/golden_bmp.h"

namespace sheet_test {

namespace {

constexpr float kDistance = 600.0f;  // the sheet's plane
constexpr float kFov = 60.0f;  // the picture camera's

struct Sheet {
    const char* name;
    int table;       // in effectInfo
    const char* file;
};
const Sheet kSheets[] = {
    {"ravo", 0, "p1effect.bin"},     {"solen", 1, "p2effect.bin"},   {"dorak", 2, "p3effect.bin"},
    {"tamuron", 3, "p4effect.bin"},  {"vorlash", 4, "p5effect.bin"}, {"lirel", 5, "p6effect.bin"},
    {"ondrei", 6, "p7effect.bin"},   {"zhal", 7, "p8effect.bin"},    {"brond", 8, "p9effect.bin"},
    {"ikarumi", 9, "paeffect.bin"},  {"nessa", 10, "pbeffect.bin"},  {"fenro", 11, "pceffect.bin"},
    {"ylvane", 12, "pdeffect.bin"},  {"common", 13, "p0effect.bin"},
};

class EffectSheet : public fxtest::PictureTest {
protected:
    // Loads the sheet's scene into its slot (the common scene into 2, a fighter's
    // into 0).
    int load(const Sheet& s) {
        const int slot = s.table == 13 ? 2 : 0;
        EXPECT_TRUE(loadEffectScene(s.file, slot)) << s.file;
        return slot;
    }

    // The rows of a table with frames, and where each is set out.
    struct Cell {
        const EFFECT_INFO* row;
        float x, y;  // world position of the centre
        int px, py;  // its screen pixel
        EFF_WORK* sprite = nullptr;
    };
    std::vector<Cell> layout(const EFFECT_INFO* rows, int cols) {
        std::vector<Cell> cells;
        for (int i = 0; !(rows[i].flags & EFF_END_ROW); ++i)
            if (rows[i].coord) cells.push_back({&rows[i], 0, 0, 0, 0});
        const int n = int(cells.size()), rowsN = (n + cols - 1) / cols;
        const float halfH = kDistance * std::tan(kFov * 0.5f * 3.14159265f / 180.0f) / (float(fxtest::PictureTest::W) / float(fxtest::PictureTest::H));
        const float halfW = halfH * float(W) / float(H);
        cellW = 2.0f * halfW / float(cols);
        cellH = 2.0f * halfH / float(rowsN);
        for (int i = 0; i < n; ++i) {
            const int c = i % cols, r = i / cols;
            cells[size_t(i)].x = -halfW + cellW * (float(c) + 0.5f);
            cells[size_t(i)].y = halfH - cellH * (float(r) + 0.5f);
            cells[size_t(i)].px = int(float(W) * (float(c) + 0.5f) / float(cols));
            cells[size_t(i)].py = int(float(H) * (float(r) + 0.5f) / float(rowsN));
        }
        return cells;
    }

    // (Re)makes the cell's sprite when it has run out: drawn where it stands, at
    // a size that fills most of its cell.
    void keep(Cell& c, int slot) {
        if (c.sprite && isDrawListed(&c.sprite->head)) return;
        c.sprite = effectSet(nullptr, c.row, slot, EFF_NO_SCALE | EFF_NO_CULL);
        ASSERT_NE(c.sprite, nullptr) << c.row->name;
        EFF_WORK* e = c.sprite;
        e->flags &= ~(EFF_TOWARD | EFF_AWAY);
        e->pos[0] = c.x;
        e->pos[1] = c.y;
        e->pos[2] = -kDistance;
        // The largest reach from the centre of the frames its string plays (not
        // those of a move's own larger run after it).
        float reach = 1.0f;
        const int frames = effectInfoFrames(c.row);
        for (const uint8_t* p = e->anim[0]; p && *p < 0x80; ++p) {
            if (*p >= frames) continue;
            const EFFECT_COORD& k = c.row->coord[*p];
            reach = std::max(reach, float(std::max(std::abs(k.width), std::abs(k.height))) / float(k.divisor));
        }
        if (c.row->flags & EFF_LAYOUT) reach *= 2.0f;
        e->scaleX = e->scaleY = 0.45f * std::min(cellW, cellH) / reach;
    }

    void frame(std::vector<Cell>& cells, int slot) {
        for (Cell& c : cells) keep(c, slot);
        drawPicture(10, 10, 24);
    }

    // Pixels of the cell's box brighter than the background.
    int lit(const Cell& c) const {
        const int bw = W / 12, bh = H / 10;
        int n = 0;
        const uint16_t* f = dev->frontBuffer();
        for (int y = std::max(0, c.py - bh); y < std::min(H, c.py + bh); ++y)
            for (int x = std::max(0, c.px - bw); x < std::min(W, c.px + bw); ++x) {
                const uint16_t p = f[y * W + x];
                if (((p >> 11) & 31) + ((p >> 5) & 63) / 2 + (p & 31) > 20) ++n;
            }
        return n;
    }
    uint64_t cellHash(const Cell& c) const {
        const int bw = W / 12, bh = H / 10;
        uint64_t h = 1469598103934665603ull;
        const uint16_t* f = dev->frontBuffer();
        for (int y = std::max(0, c.py - bh); y < std::min(H, c.py + bh); ++y)
            for (int x = std::max(0, c.px - bw); x < std::min(W, c.px + bw); ++x) h = (h ^ f[y * W + x]) * 1099511628211ull;
        return h;
    }

    float cellW = 0, cellH = 0;
};

TEST_F(EffectSheet, EveryRowOfEveryTableShowsAndAnimates) {
    for (const Sheet& s : kSheets) {
        SCOPED_TRACE(s.name);
        initDrawList();
        const int slot = load(s);
        std::vector<Cell> cells = layout(effectInfo[s.table], 6);
        std::vector<int> shown(cells.size(), 0);
        std::vector<std::vector<uint64_t>> looks(cells.size());
        for (int f = 0; f < 24; ++f) {
            frame(cells, slot);
            for (size_t i = 0; i < cells.size(); ++i) {
                shown[i] = std::max(shown[i], lit(cells[i]));
                looks[i].push_back(cellHash(cells[i]));
            }
            if (f == 6) {
                const std::string path = std::string(KS_BINARY_DIR) + "/tests/effect_sheet_" + s.name + ".bmp";
                NgrD3DSnapShot(dev.get(), path.c_str());
            }
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            const EFFECT_INFO* r = cells[i].row;
            EXPECT_GT(shown[i], 20) << r->name << " shows nothing";
            // A row of several pictures changes what it shows.
            bool pictures = false;
            for (int f = 1; f < effectInfoFrames(r); ++f)
                pictures = pictures || r->coord[f].u != r->coord[0].u || r->coord[f].v != r->coord[0].v ||
                           r->coord[f].texture != r->coord[0].texture || r->coord[f].width != r->coord[0].width;
            if (!pictures) continue;
            std::vector<uint64_t> distinct = looks[i];
            std::sort(distinct.begin(), distinct.end());
            distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
            EXPECT_GE(distinct.size(), 2u) << r->name << " does not animate";
        }
        NgrResetScene();
        NgrD3DDrawBufferedPrimitive();
    }
}

// ---- the stored sheet ------------------------------------------------------------------

TEST_F(EffectSheet, TheCommonSheetMatchesTheStoredImage) {
    const Sheet& s = kSheets[13];
    const int slot = load(s);
    std::vector<Cell> cells = layout(commonEffectInfo, 5);
    for (int f = 0; f < 7; ++f) frame(cells, slot);
    // Some colour in the picture: the sprites are lit, coloured and blended.
    int coloured = 0;
    const uint16_t* got = dev->frontBuffer();
    for (int i = 0; i < W * H; ++i) {
        const int r = (got[i] >> 11) & 31, g = ((got[i] >> 5) & 63) / 2, b = got[i] & 31;
        if (std::max(r, std::max(g, b)) - std::min(r, std::min(g, b)) > 6) ++coloured;
    }
    EXPECT_GT(coloured, W * H / 40);

    const std::string path = std::string(KS_SOURCE_DIR) + "/tests/effect/golden_sheet.bmp";
    const char* update = std::getenv("KS_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_EQ(NgrD3DSnapShot(dev.get(), path.c_str()), 1);
        GTEST_SKIP() << "golden image written: " << path;
    }
    std::vector<uint16_t> want;
    ASSERT_TRUE(kstest::readFrameBmp(path, want, W, H)) << "missing " << path << " (KS_UPDATE_GOLDEN=1 writes it)";
    int different = 0, first = -1;
    for (int i = 0; i < W * H; ++i) {
        if (kstest::channelDiff565(want[size_t(i)], got[i]) <= 1) continue;
        if (first < 0) first = i;
        ++different;
    }
    if (different > W * H / 500) {
        const std::string actual = std::string(KS_BINARY_DIR) + "/tests/golden_sheet.actual.bmp";
        NgrD3DSnapShot(dev.get(), actual.c_str());
        ADD_FAILURE() << different << " pixels differ, the first at " << first % W << "," << first / W
                      << "; the frame is in " << actual;
    }
}

}  // namespace

}  // namespace sheet_test
