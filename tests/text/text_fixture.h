// Shared set-up of the text and texture-animation tests: a data folder with the
// generated fonts, a fresh command buffer with the recording device (a 384 x 240
// display, so 2D units are pixels), the 2D space at 384 x 240 and the text
// state as start-up leaves it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/recording_device.h"

namespace texttest {

// A folder under the test temporary folder, created empty.
std::string freshDir(const std::string& name);
// The data folder with BIN/ascii384.bin, ascii01a.3df, ascii01b.3df and
// testanim.bin, generated once per test program.
const std::string& fontDataDir();
// Points the game's relative paths at `dir` (headless platform).
void useDataDir(const std::string& dir);

// Puts the rendering library, the scene database and the text globals back to
// their start-up values with `dev` as the device.
void resetLibrary(plat::Device3D* dev);

// A glyph or picture quad as the device received it, in 2D units (the device
// is 384 x 240, so 2D units are pixels with y flipped) and texels.
struct Quad {
    float x0, y0, x1, y1;  // corner 0 (x0, y0) and corner 2 (x1, y1)
    float u0, v0, u1, v1;  // their texels
    uint32_t color[4];     // corner colours in corner order
    float z;
    uint32_t texture;      // the texture handle in force (0 none)
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the fonts from fontDataDir() with the given region letter and
    // replays the uploads; the calls list is empty afterwards.
    void startText(uint8_t region = 0);
    // Replays what was recorded into a fresh calls list.
    void replay();
    // The quads drawn by the last replay, in order.
    std::vector<Quad> quads() const;
    // The texture handle of a scene texture ID or texture number.
    uint32_t handleOfScene(int sceneTextureId) const;
    uint32_t handleOfNumber(int textureNumber) const;

    kstest::RecordingDevice dev{384, 240};
};

// The text the sprite-font quads spell, cell by cell from x = startX with cells
// `w` wide (a space for a cell without a quad), up to `cells` cells.
std::string spell(const std::vector<Quad>& q, float startX, float w, int cells);

}  // namespace texttest
