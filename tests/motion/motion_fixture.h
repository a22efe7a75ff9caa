// A small hand-made model for the motion engine's tests: five rows over three
// channels, with no scene behind it.
//
//   row 0  root      translation channel 0, rotation channel 1, children: row 1 (as 2)
//   row 1  arm       static translation 1 (0, 1, 0), rotation channel 2, children: row 2 (as 3)
//   row 2  hand      static translation 2 (0, 2, 0)
//   row 3  detached  static rotation 1 (0, 90, 0), in no tree
//   row 4  spare     nothing
// Part indices are the rows in reverse (part map: part p is row 4 - p).
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "VXLlib/Ngr.h"
#include "player/anim/mtctrl.h"

namespace mtest {

struct TinyTree {
    int32_t channels = 3;
    int32_t parts = 5;
    MT_PART rows[5] = {
        {0, 3, -1, -2, 0, 1},
        {0, 3, 1, -3, 0, 3},
        {0, 3, 2, 0, 0, 0},
        {0, 0, 0, 1, 0, 0},
        {0, 0, 0, 0, 0, 0},
    };
    float trans[3][3] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    float rotate[2][3] = {{0, 0, 0}, {0, 90, 0}};
    uint8_t chield[MT_CHILD_MAX] = {0, 2, 0, 3, 0, 255};
    uint8_t change[5] = {4, 3, 2, 1, 0};
    MT_TREE tree{&channels, &parts, rows, trans, rotate, nullptr, chield, change};

    TinyTree() = default;
    TinyTree(const TinyTree& o) { *this = o; }
    TinyTree& operator=(const TinyTree& o) {
        channels = o.channels;
        parts = o.parts;
        std::memcpy(rows, o.rows, sizeof rows);
        std::memcpy(trans, o.trans, sizeof trans);
        std::memcpy(rotate, o.rotate, sizeof rotate);
        std::memcpy(chield, o.chield, sizeof chield);
        std::memcpy(change, o.change, sizeof change);
        tree = MT_TREE{&channels, &parts, rows, trans, rotate, nullptr, chield, change};
        return *this;
    }
};

// Part indices of the rows.
constexpr int kRootPart = 4, kArmPart = 3, kHandPart = 2, kDetachedPart = 1;

// A pose with every channel zero but the ones set.
inline MOT_AP pose() { return MOT_AP{}; }

class MotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&mt, 0, sizeof mt);
        ASSERT_EQ(MTSetupModel(&mt, &tiny.tree, 0, "tiny"), 0);
        for (float& s : mt.rootScale) s = 1.0f;  // as MTInit leaves it
        NgrInitTransParm();
    }

    TinyTree tiny;
    MT_DATA mt;
};

}  // namespace mtest
