// The effect viewer: the row labels and the row without data, the row and set
// wrap, the texture-slot rules, the frame stepping of edit mode and the working
// animation strings (padding, the end animation, strings cut to their 256 bytes).
#include <gtest/gtest.h>

#include <cstring>

#include "effect/Effect.h"
#include "tools/Effview.h"
#include "tools/devScreen.h"

namespace effect_viewer_test {

namespace {

TEST(EffectViewer, LabelsAndTheRowWithoutData) {
    struct Case {
        int set, row;
        const char* label;
    };
    const Case cases[] = {{13, 0, "EF001"}, {0, 0, "EF101"}, {9, 11, "EFA12"}, {12, 0, "EFD01"},
                          {14, 0, "BE101"}, {28, 1, "BEF02"}, {29, 0, "BEG01"}, {6, 8, "EF709"}};
    for (const Case& c : cases) {
        char label[8];
        effviewLabel(c.set, c.row, label);
        EXPECT_STREQ(label, c.label);
    }
    ASSERT_GT(effviewRowCount(6), 8);
    EXPECT_FALSE(effviewHasData(6, 8));  // "EF709" shows "NO EFFECT DATA"
    EXPECT_TRUE(effviewHasData(6, 7));
    EXPECT_FALSE(effviewHasData(13, -1));
    EXPECT_FALSE(effviewHasData(13, effviewRowCount(13)));
    EXPECT_EQ(effviewRowCount(13), 19);  // the end row is not counted
}

TEST(EffectViewer, RowsAndSetsWrap) {
    EXPECT_EQ(effviewSetStep(13, 1, false), 0);
    EXPECT_EQ(effviewSetStep(0, -1, false), 13);
    EXPECT_EQ(effviewSetStep(29, 1, true), 14);
    EXPECT_EQ(effviewSetStep(14, -1, true), 29);
    int set = 12, row = effviewRowCount(12);  // right on the last row of set 12
    effviewWrapRow(&set, &row, false);
    EXPECT_EQ(set, 13);
    EXPECT_EQ(row, 0);
    set = 0;
    row = -1;
    effviewWrapRow(&set, &row, false);
    EXPECT_EQ(set, 13);
    EXPECT_EQ(row, effviewRowCount(13) - 1);
    set = 13;
    row = 19;
    effviewWrapRow(&set, &row, false);
    EXPECT_EQ(set, 0);
}

TEST(EffectViewer, TextureSlots) {
    EXPECT_EQ(effviewSlot(0, 1), 0);  // both effect files are "p1effect.bin"
    EXPECT_EQ(effviewSlot(0, 2), 0);
    EXPECT_EQ(effviewSlot(3, 1), 1);
    EXPECT_EQ(effviewSlot(3, 2), 0);  // slot 2 only for fighter 6
    EXPECT_EQ(effviewSlot(6, 2), 2);
    EXPECT_EQ(effviewSlot(13, 1), 0);
    EXPECT_EQ(effviewSlot(20, 1), 0);
}

TEST(EffectViewer, FramesStepThroughTheBlank) {
    effview.minAnimationNo = 0;
    effview.maxAnimationNo = 5;
    EXPECT_EQ(effviewStepFrame(EV_BLANK, -1), 5);  // up on a blank frame
    EXPECT_EQ(effviewStepFrame(3, -1), 2);
    EXPECT_EQ(effviewStepFrame(0, -1), EV_BLANK);
    EXPECT_EQ(effviewStepFrame(5, 1), EV_BLANK);  // down on the highest frame
    EXPECT_EQ(effviewStepFrame(EV_BLANK, 1), 0);
    EXPECT_EQ(effviewStepFrame(4, 1), 5);
}

TEST(EffectViewer, WorkingStringsArePaddedAndBounded) {
    static const uint8_t del[] = {0, 1, 2, EV_DELETE};
    static const uint8_t hold[] = {3, 4, EV_HOLD};
    static const uint8_t loop[] = {1, EV_BLANK, 2, EV_LOOP};
    static uint8_t longer[256];
    std::memset(longer, 1, 250);
    longer[250] = EV_DELETE;
    EFFECT_INFO row{};
    row.anim[0] = del;
    row.anim[1] = hold;
    row.anim[2] = loop;
    row.anim[3] = longer;
    for (int i = 0; i < 4; ++i) row.animEnd[i] = row.anim[i];
    EFF_WORK e{};
    e.frame = 7;
    EffectSetAnimRepeat(&e, &row);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(effview.maxAnimationNo, 4);
    EXPECT_EQ(effview.startEndAnimNum, EV_NO_END_ANIM);
    for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(e.anim[ch], effview.anim[ch]);
    // Delete: 30 blanks and a loop byte.
    EXPECT_EQ(effview.anim[0][2], 2);
    EXPECT_EQ(effview.anim[0][3], EV_BLANK);
    EXPECT_EQ(effview.anim[0][32], EV_BLANK);
    EXPECT_EQ(effview.anim[0][33], EV_LOOP);
    // Hold: 30 copies of the last frame.
    EXPECT_EQ(effview.anim[1][2], 4);
    EXPECT_EQ(effview.anim[1][31], 4);
    EXPECT_EQ(effview.anim[1][32], EV_LOOP);
    // Any other end byte is kept.
    EXPECT_EQ(effview.anim[2][3], EV_LOOP);
    // 250 frames and their padding do not fit: cut, padded, and still looping.
    EXPECT_EQ(effview.anim[3][EV_ANIM_LEN - 1 - EV_ANIM_PAD - 1], 1);
    EXPECT_EQ(effview.anim[3][EV_ANIM_LEN - 1 - EV_ANIM_PAD], EV_BLANK);
    EXPECT_EQ(effview.anim[3][EV_ANIM_LEN - 1], EV_LOOP);

    // All: the main bytes, the end animation, 30 blanks and a loop byte; a
    // channel whose animation is its end animation keeps its string.
    static const uint8_t mainPart[] = {0, 1, EV_LOOP};
    static const uint8_t endPart[] = {2, 3, EV_DELETE};
    row.anim[0] = mainPart;
    row.animEnd[0] = endPart;
    row.anim[3] = nullptr;
    EffectSetAllAnim(&e, &row);
    EXPECT_EQ(effview.startEndAnimNum, 2);
    EXPECT_EQ(effview.anim[0][2], 2);
    EXPECT_EQ(effview.anim[0][3], 3);
    EXPECT_EQ(effview.anim[0][4], EV_BLANK);
    EXPECT_EQ(effview.anim[0][34], EV_LOOP);
    EXPECT_EQ(effview.anim[1][32], EV_LOOP);  // unchanged
    EXPECT_EQ(e.anim[3], nullptr);
}

TEST(EffectViewer, EveryRowBuildsWorkingStrings) {
    for (int set = 0; set < EV_SETS; ++set)
        for (int r = 0; r < effviewRowCount(set); ++r) {
            const EFFECT_INFO* row = &effviewTable(set)[r];
            if (!row->anim[0]) continue;
            EFF_WORK e{};
            EffectSetAnimRepeat(&e, row);
            ASSERT_LE(effview.maxAnimationNo, 126) << set << " " << r;
            EXPECT_GE(effview.maxTextureSize, effview.minTextureSize) << set << " " << r;
            EffectSetAllAnim(&e, row);
            initParm(row);
            EXPECT_GT(effview.scale[255][0], 0.0f) << set << " " << r;
        }
}

TEST(EffectViewer, ScaleFromTheSmallestTexture) {
    effview.minTextureSize = 20;
    EFFECT_INFO row{};
    row.name = "EF502";
    initParm(&row);
    EXPECT_FLOAT_EQ(effview.scale[0][0], 3.0f);
    EXPECT_EQ(effview.alpha[255], 255);
    row.name = "EF501";
    initParm(&row);
    EXPECT_FLOAT_EQ(effview.scale[100][1], 1.5f);
}

TEST(EffectViewer, IsADeveloperScreen) { EXPECT_GE(devScreenFind("effect"), 0); }

}  // namespace

}  // namespace effect_viewer_test
