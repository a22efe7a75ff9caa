// Fixtures of the accessory tests.
//
// MeshFixture: a hand-made mesh in memory, with no scene file behind it: a strip
// of quads hanging along -y (two points across, `rows` rows), the description of
// a chase over it, and the records the framework works on.
//
// AccData: the fighter tests' data fixture (the generated stand-in fighters in a
// temporary data folder, the headless platform, a fresh command buffer, scene
// database and process kernel) with every global at its start value;
// `load` sets a fighter up the way the fighter process does before it starts the
// accessory process.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "fighter/fighter_fixture.h"
#include "game/mother.h"
#include "platform/plat.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "support/game_state.h"

namespace acctest {

inline float dist(const float* a, const float* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// A strip of `rows` rows of two vertices (row r at y = -r, x = 0, z = 0 and 1):
// vertex 2r + k; two triangles per quad.
struct Strip {
    std::vector<std::array<float, 3>> vertex;
    std::vector<std::array<int16_t, 3>> index;
    std::vector<std::array<float, 4>> plane;
    NGR_PART part{};

    explicit Strip(int rows) {
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < 2; ++k) vertex.push_back({0.0f, -float(r), float(k)});
        for (int r = 0; r + 1 < rows; ++r) {
            const int16_t a = int16_t(2 * r), b = int16_t(2 * r + 1), c = int16_t(2 * r + 3), d = int16_t(2 * r + 2);
            index.push_back({a, b, c});
            index.push_back({a, c, d});
        }
        plane.resize(index.size(), {0, 0, 0, 0});
        part.vertex_num = int16_t(vertex.size());
        part.vertex = reinterpret_cast<float(*)[3]>(vertex.data());
        part.triangle_num = int16_t(index.size());
        part.vertex_index = reinterpret_cast<int16_t(*)[3]>(index.data());
        part.plane = reinterpret_cast<float(*)[4]>(plane.data());
        for (int i = 0; i < 8; ++i) {
            part.bbox[i][0] = 0.0f;
            part.bbox[i][1] = (i & 2) ? 0.0f : -float(rows - 1);
            part.bbox[i][2] = (i & 4) ? 1.0f : 0.0f;
        }
    }
    const float* v(int i) const { return vertex[size_t(i)].data(); }
};

inline void identity(float* m) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

class AccData : public ftest::FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        if (HasFatalFailure()) return;
        kstest::resetGameState();
    }
    void TearDown() override {
        TSInit();  // no accessory process outlives the test
        kstest::resetGameState();
        FighterData::TearDown();
    }
    // The fighter's record bound, its model loaded and computed at (x, y).
    static PL_DATA* load(int fighter, int side = 0, int costume = 0) {
        PL_DATA* pl = side == 0 ? &pl1data : &pl2data;
        pl->fighter = uint16_t(fighter);
        pl->costume = uint8_t(costume);
        if (side == 0)
            player1WorkInit();
        else
            player2WorkInit();
        EXPECT_EQ(MTInit(pl->motion, fighter, costume), 0);
        plWorkReset(pl);
        place(pl, pl->posX, pl->posY);
        return pl;
    }
    // Puts the fighter at (x, y) and computes its model, as its frame does.
    static void place(PL_DATA* pl, float x, float y) {
        pl->posX = x;
        pl->posY = y;
        pl->rootPos[0] = pl->posX;
        pl->rootPos[1] = pl->posY;
        pl->rootPos[2] = pl->posZ;
        pl->rootRot[1] = float(pl->rotY) * 0.087890625f;
        MTCalc(pl->motion);
    }
    // Starts the side's accessory process; it first runs in the next frame.
    static void startAccessory(PL_DATA* pl) {
        ASSERT_NE(TSCreateProcess(PROC_ACCESSORY, 0, 0, pl), nullptr);
        TSSortProcess();
    }
    // The scene part of a part index of the fighter's model.
    static NGR_PART* mesh(PL_DATA* pl, int part) {
        MT_DATA* mt = pl->motion;
        return NgrGetScenePart(mt->sceneId | mt->mtd[mt->change[part]].part);
    }
    static bool linked(PL_DATA* pl, int part, int flags) {
        MT_DATA* mt = pl->motion;
        return (mt->mtd[mt->change[part]].flag & flags) == flags;
    }
    static uint16_t flagsOf(PL_DATA* pl, int part) {
        MT_DATA* mt = pl->motion;
        return mt->mtd[mt->change[part]].flag;
    }
};

}  // namespace acctest
