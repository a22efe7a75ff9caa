// Faces: expression sequences frame by frame, the face-texture overwrite (Brond's
// eyes included), the effect-model texture swap and the face tables.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "effect/Emctrl.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "runtime/Texanim.h"

namespace face_test {

namespace {

// The overwrites recorded in the command buffer, as (target, frame).
std::vector<std::pair<int, int>> overwrites() {
    std::vector<std::pair<int, int>> out;
    // The second word of a record is its length in words, so adding it reaches the next record. A
    // length under 2 could not cover the two header words, and a length of 0 would keep the loop
    // on the same record forever, so the walk ends there.
    for (const uint32_t* p = buffer_base; p && p < buffer_stack; p += p[1]) {
        if (p[1] < 2) break;
        // The target is the third word and the frame is the record's last word, wherever its
        // length puts that.
        if (p[0] == NGR_OP_OVERWRITEMULTITEXTURE) out.push_back({int(p[2]), int(p[p[1] - 1])});
    }
    return out;
}

// Gives each test a motion with a five-frame face list and a player whose expression table is
// empty. A test fills in the expressions it plays, then reads the result back from the command
// buffer through overwrites().
class FaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        NgrD3DInitBuffer();
        mt = std::make_unique<MT_DATA>();
        mt->fighter = FT_SOLEN;
        mt->sceneId = 3 << 24;
        mt->faceTexSet = 1;
        mt->faceList = list;
        mt->faceNum = 5;
        textureAnimInfo[0].count = 16;
        // The clearing has to come before the two pointers are set, or it would wipe them.
        std::memset(&pl, 0, sizeof pl);
        pl.motion = mt.get();
        pl.faces = &faces;
    }
    void TearDown() override {
        // The texture table is global, so the count set in SetUp is taken back before other tests
        // run.
        textureAnimInfo[0].count = 0;
        NgrD3DFreeBuffer();
    }
    // Plays n frames of an expression; the face frames shown, -1 for none.
    std::vector<int> play(int16_t expr, int n) {
        faceAnimInit(&pl, expr);
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            // Rewinding the buffer before each frame leaves only that frame's records in it;
            // otherwise a frame that draws no face would report the one before it instead of -1.
            buffer_stack = buffer_base;
            faceAnimation(&pl);
            const auto o = overwrites();
            // Turns a texture number back into an index of the list: 2003 gives 2. This works
            // because the list runs on without gaps from 2001.
            shown.push_back(o.empty() ? -1 : o.back().second - 2001);
        }
        return shown;
    }

    // The closing 0 is not a frame, and faceNum leaves it out.
    const int16_t list[6] = {2001, 2002, 2003, 2004, 2005, 0};
    std::unique_ptr<MT_DATA> mt;
    PL_DATA pl;
    FACE_DATA faces{};
};

TEST_F(FaceTest, SequencesShowEachFrameForItsHold) {
    // Each sequence sits in a buffer of exactly its own size, so a read past its
    // terminator is caught.
    struct Case {
        std::vector<int8_t> seq;
        int frames;
        std::vector<int> shown;
    };
    // A sequence is pairs of a face frame and a negative hold, closed by -1 where a frame would
    // stand. {1, -3, 2, -2, -1} shows frame 1 three times and frame 2 twice, then records nothing
    // more.
    const Case cases[] = {
        {{0, -2, -1}, 4, {0, 0, -1, -1}},             // two frames, then kept
        {{1, -3, 2, -2, -1}, 7, {1, 1, 1, 2, 2, -1, -1}},
        {{3, -2, 0, -127, -1}, 3, {3, 3, 0}},
        {{4, -1, 2, -2, -1}, 4, {4, 2, 2, -1}},       // a hold of one frame or less: one frame
        {{-1}, 2, {-1, -1}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<int8_t[]> seq(new int8_t[c.seq.size()]);
        std::memcpy(seq.get(), c.seq.data(), c.seq.size());
        // The buffer is freed at the end of each pass, so the entry is good only for the play call
        // below.
        faces.expr[5] = seq.get();
        EXPECT_EQ(play(5, c.frames), c.shown) << "sequence of " << c.seq.size() << " bytes";
    }
}

TEST_F(FaceTest, TheOverwriteTargetsTheModelsFaceTexture) {
    static const int8_t seq[] = {2, -2, -1};
    faces.expr[0] = seq;
    faceAnimInit(&pl, 0);
    faceAnimation(&pl);
    const auto o = overwrites();
    ASSERT_EQ(o.size(), 1u);
    // The scene id fills the top byte and the texture number the low bits: 0x03000000 with 2006
    // gives 0x030007D6.
    EXPECT_EQ(o[0].first, (3 << 24) | 2006);
    EXPECT_EQ(o[0].second, 2003);
}

TEST_F(FaceTest, ExpressionsOutsideTheTablePlayTheNeutralFace) {
    static const int8_t neutral[] = {1, -5, -1};
    faces.expr[0] = neutral;
    // The player already holds the number about to be requested, and the neutral face must still
    // start.
    pl.faceExpr = 40;
    EXPECT_EQ(play(40, 1), std::vector<int>{1});
    EXPECT_EQ(play(-3, 1), std::vector<int>{1});
    // A number inside the table whose entry is null falls back to expression 0 as well.
    faces.expr[7] = nullptr;
    EXPECT_EQ(play(7, 1), std::vector<int>{1});
}

TEST_F(FaceTest, ChangeFaceTexRefusesWithoutAFaceSetOrOutOfRange) {
    EXPECT_EQ(changeFaceTex(mt.get(), 4), 1);
    EXPECT_EQ(changeFaceTex(mt.get(), 5), 0);
    EXPECT_EQ(changeFaceTex(mt.get(), -1), 0);
    mt->faceTexSet = -1;
    EXPECT_EQ(changeFaceTex(mt.get(), 0), 0);
    mt->faceTexSet = 17;
    EXPECT_EQ(changeFaceTex(mt.get(), 0), 0);
    // Only the first call was accepted, so the refused ones must have recorded nothing.
    EXPECT_EQ(overwrites().size(), 1u);
}

TEST_F(FaceTest, BrondsLaterFaceFramesGoToHisEyes) {
    mt->fighter = FT_BROND;
    mt->faceList = changeFaceDataP[FT_BROND][0];
    int n = 0;
    while (mt->faceList[n] > 0) ++n;
    // The fighter's own list replaces the fixture's, so its length is counted anew, up to the
    // first entry that is not positive.
    mt->faceNum = int16_t(n);
    ASSERT_GE(n, 24);
    // Frames 22 and 23 lie on either side of the switch: the first still goes to the face texture,
    // the second to the eyes.
    EXPECT_EQ(changeFaceTex(mt.get(), 22), 1);
    EXPECT_EQ(changeFaceTex(mt.get(), 23), 1);
    const auto o = overwrites();
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].first, (3 << 24) | 2021);
    EXPECT_EQ(o[1].first, (3 << 24) | brondEyeBase);
    // The eye frame is looked up by its index in the whole list; the count does not start again at
    // the eyes.
    EXPECT_EQ(o[1].second, mt->faceList[23]);
}

TEST_F(FaceTest, EffectModelTexturesChangeWithinTheirTable) {
    EM_DATA em{FT_RAVO, 5 << 24, 1};
    EXPECT_EQ(changeAnimTex(&em, 0, 0), 1);
    EXPECT_EQ(changeAnimTex(&em, 0, 7), 1);
    EXPECT_EQ(changeAnimTex(&em, 0, 8), 0);   // past the frames
    EXPECT_EQ(changeAnimTex(&em, 0, -1), 0);
    EXPECT_EQ(changeAnimTex(&em, 1, 0), 0);   // past the entries
    em.texSet = -1;
    EXPECT_EQ(changeAnimTex(&em, 0, 0), 0);
    EM_DATA solen{FT_SOLEN, 5 << 24, 1};
    EXPECT_EQ(changeAnimTex(&solen, 0, 0), 0);  // no animated textures
    const auto o = overwrites();
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].first, (5 << 24) | 2002);
    EXPECT_EQ(o[0].second, changeTexAnimP[FT_RAVO][0].frames[0]);
    EXPECT_EQ(o[1].second, changeTexAnimP[FT_RAVO][0].frames[7]);
}

// ---- the compiled-in face tables ---------------------------------------------------

TEST(FaceTables, EveryFaceSetHasEighteenPlayableExpressions) {
    for (int s = 0; s < FACE_SET_NUM; ++s) {
        const FACE_DATA* f = plFaceTbl[s];
        ASSERT_NE(f, nullptr) << s;
        for (int e = 0; e < FACE_EXPR_NUM; ++e) {
            const int8_t* seq = f->expr[e];
            ASSERT_NE(seq, nullptr) << s << "/" << e;
            int i = 0;
            // Only frame positions are tested for the end mark, so a hold of -1 would not end the
            // sequence here.
            for (; seq[i] != -1; i += 2) {
                ASSERT_LT(i, 64) << "no end in set " << s << " expression " << e;
                EXPECT_GE(seq[i], 0);
                EXPECT_LE(seq[i + 1], -2);
                EXPECT_GE(seq[i + 1], -127);
            }
        }
        // Requested by poses and reactions: they play the neutral face.
        EXPECT_EQ(f->expr[16], f->expr[0]);
        // The pointers are compared, so the entries must share one sequence, not merely equal
        // bytes.
        EXPECT_EQ(f->expr[17], f->expr[0]);
        // The first five are shared by every fighter.
        for (int e = 0; e < 5; ++e) EXPECT_EQ(f->expr[e], plFaceTbl[0]->expr[e]);
    }
}

TEST(FaceTables, TalkFacesByFighter) {
    // Fenro and Ylvane have four talk faces; Ravo, Zhal, Ikarumi and Ondrei's extra
    // forms none (their talk entries hold the neutral face).
    const int talk[FACE_SET_NUM] = {0, 2, 2, 2, 2, 2, 2, 0, 2, 0, 2, 4, 4, 0, 0};
    for (int s = 0; s < FACE_SET_NUM; ++s)
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(plFaceTbl[s]->expr[12 + t] != plFaceTbl[s]->expr[0], t < talk[s]) << s << "/" << t;
}

TEST(FaceTables, FaceFramesCoverEverySequence) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int c = 0; c < 4; ++c) {
            const int16_t* list = changeFaceDataP[f][c];
            ASSERT_NE(list, nullptr);
            int n = 0;
            while (list[n] > 0) ++n;
            // Ondrei's lists 2 and 3 pair with face sets 13 and 14; every other list uses the set
            // numbered as its fighter.
            const FACE_DATA* set = f == FT_ONDREI && c >= 2 ? plFaceTbl[11 + c] : plFaceTbl[f];
            for (int e = 0; e < FACE_EXPR_NUM; ++e)
                for (int i = 0; set->expr[e][i] != -1; i += 2) EXPECT_LT(set->expr[e][i], n) << f << "/" << c;
        }
    EXPECT_EQ(baseFaceData[FT_RAVO], 2007);
    EXPECT_EQ(baseFaceData[FT_BROND], 2021);
    EXPECT_EQ(baseFaceData[FT_YLVANE], 2007);
}

}  // namespace

}  // namespace face_test
