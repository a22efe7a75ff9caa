// Setting a model up: what is copied from the tree, and the trees that are refused.
#include <functional>
#include <string>

#include "motion_fixture.h"

namespace setup_test {

namespace {

using namespace mtest;

// The fixture has already run MTSetupModel on the tiny tree, so this test only reads the result:
// counts, static tables, maps and the initial state of each row.
TEST_F(MotionTest, SetupCopiesTheTreeAndBuildsTheInverseMap) {
    EXPECT_EQ(mt.chanelNum, 3);
    EXPECT_EQ(mt.objectNum, 5);
    EXPECT_EQ(mt.trans[2][1], 2.0f);
    EXPECT_EQ(mt.rotate[1][1], 90.0f);
    // Part p is row 4 - p here, so rowPart must lead back: part 1 is row 3, and rowPart[3] is 1.
    for (int p = 0; p < 5; ++p) EXPECT_EQ(mt.rowPart[mt.change[p]], p);
    // Rotation channels: 1 (root) and 2 (arm), not 0 (the root's translation).
    EXPECT_EQ(mt.rotFlag[0], 0);
    // In a row, a negative entry -n names channel n - 1: the root's -2 gives channel 1 and the
    // arm's -3 channel 2.
    EXPECT_EQ(mt.rotFlag[1], 1);
    EXPECT_EQ(mt.rotFlag[2], 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(mt.alpha[i], 255);
        EXPECT_EQ(mt.node[i].row, i);
        // Each node points back at its own MT_DATA, so a plain copy of the struct would keep nodes
        // that name the original.
        EXPECT_EQ(mt.node[i].owner, &mt);
        EXPECT_EQ(mt.node[i].head.kind, DRAW_KIND_MODEL_PART);
    }
    EXPECT_EQ(mt.chield[5], 255);
}

TEST(TreeValidation, BadTreesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(TinyTree&)> edit;
    };
    // Each edit breaks one rule, mostly at the first value out of range. Static indices count from
    // 0, so 3 translations and 2 rotations make 3 and 2 too large. Child entries are row + 1, with
    // 0 ending one row's list and 255 ending the table: 6 would be row 5 of five, and 1 is the
    // root.
    const Case cases[] = {
        {"no parts", [](TinyTree& t) { t.parts = 0; }},
        {"129 parts", [](TinyTree& t) { t.parts = 129; }},
        {"no channels", [](TinyTree& t) { t.channels = 0; }},
        {"more channels than a pose holds", [](TinyTree& t) { t.channels = MT_POSE_CHANNELS + 1; }},
        {"translation beyond the static entries", [](TinyTree& t) { t.rows[2].trans = 3; }},
        {"rotation beyond the static entries", [](TinyTree& t) { t.rows[3].rotate = 2; }},
        {"scale entry without a table", [](TinyTree& t) { t.rows[4].scale = 1; }},
        {"channel beyond the channel count", [](TinyTree& t) { t.rows[1].rotate = -4; }},
        {"child list without its end", [](TinyTree& t) {
             for (uint8_t& b : t.chield) b = 0;
         }},
        {"child beyond the part count", [](TinyTree& t) { t.chield[3] = 6; }},
        {"the root as a child", [](TinyTree& t) { t.chield[3] = 1; }},
        {"a row that is a child twice", [](TinyTree& t) {
             t.rows[3].child = 1;  // row 3 shares the root's children
         }},
        {"a cycle", [](TinyTree& t) {
             // rows 3 and 4 are each other's child
             t.chield[5] = 4;
             t.chield[6] = 0;
             t.chield[7] = 5;
             t.chield[8] = 0;
             t.chield[9] = 255;
             // Row 3 starts at entry 7, which names row 4, and row 4 at entry 5, which names row
             // 3. Each is a child just once and neither hangs from the root, so a walk from the
             // root alone would not meet this cycle.
             t.rows[3].child = 7;
             t.rows[4].child = 5;
         }},
        {"children running into the end", [](TinyTree& t) { t.rows[4].child = 5; }},
        {"part map beyond the part count", [](TinyTree& t) { t.change[2] = 5; }},
        {"part map naming a row twice", [](TinyTree& t) { t.change[2] = 3; }},
    };
    TinyTree good;
    // The unedited tree must pass, or the refusals below would prove nothing about the edits.
    EXPECT_EQ(MTValidateTree(&good.tree, "tiny"), 0);
    for (const Case& c : cases) {
        // Copying points the new tree at its own arrays; with a memberwise copy the edit would
        // change t while t.tree still read good.
        TinyTree t = good;
        c.edit(t);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(MTValidateTree(&t.tree, "p9scn.bin"), -1) << c.what;
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The message must carry the name given by the caller, so that a bad file can be found
        // from it.
        EXPECT_NE(err.find("p9scn.bin"), std::string::npos) << c.what << ": " << err;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MTValidateTree(nullptr, "none"), -1);
    ::testing::internal::GetCapturedStderr();
}

TEST(TreeValidation, SetupRefusesWithoutTouchingTheWork) {
    TinyTree t;
    t.parts = 200;
    MT_DATA* mt = new MT_DATA{};
    // A marker value: it must survive the refusal, which shows that validation comes before the
    // first write to objectNum.
    mt->objectNum = 7;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MTSetupModel(mt, &t.tree, 0, "bad"), -1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(mt->objectNum, 7);
    delete mt;
}

}  // namespace

}  // namespace setup_test
