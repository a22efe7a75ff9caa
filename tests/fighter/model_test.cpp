// Loading the stand-in models from their generated files: every fighter and
// costume, the scene parts behind the rows, the face sets, and the world
// positions of the parts for a known pose.
#include <sys/wait.h>

#include <cmath>
#include <memory>

#include "player/anim/standin/FighterFace.h"
#include "player/anim/standin/FighterRig.h"
#include "fighter_fixture.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"

namespace model_test {

namespace {

using ftest::FighterData;

// Loads each generated model through MTInit and checks the filled MT_DATA against the scene parts,
// textures and rig tables it should match. The pose tests then run MTCalc and read world positions
// from pos, so any change to the root, the angles or the links has to come before that call.
// Fixture tests share one MT_DATA, which load() refills after release(). The last two tests do
// without the fixture, since they exercise MTInit's failures.
class ModelTest : public FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        mt = std::make_unique<MT_DATA>();
    }
    // The ASSERT leaves only this helper when MTInit fails; the calling test carries on after it.
    void load(int fighter, int costume) {
        release();
        ASSERT_EQ(MTInit(mt.get(), fighter, costume), 0);
    }
    std::unique_ptr<MT_DATA> mt;
};

TEST_F(ModelTest, EveryFighterAndCostumeLoads) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int c = 0; c < 4; ++c) {
            load(f, c);
            EXPECT_EQ(mt->fighter, f);
            EXPECT_EQ(mt->objectNum, standin::RIG_PARTS);
            EXPECT_EQ(mt->chanelNum, 19);
            EXPECT_EQ(mt->rootScale[1], 1.0f);
            EXPECT_EQ(mt->nowKey, nullptr);
            EXPECT_EQ(mt->faceNum, f == FT_BROND ? 26 : standin::FACE_IMG_NUM);
            ASSERT_GT(mt->faceTexSet, 0);
            // faceTexSet counts from 1, so the ASSERT above keeps this index from going below 0.
            const int frames = textureAnimInfo[mt->faceTexSet - 1].count;
            EXPECT_EQ(frames, f == FT_BROND ? int(standin::EYE_IMG_END) : int(standin::FACE_IMG_NUM));
            // Face list entries carry an offset of 2000: an entry of 2005 is compared as 5.
            for (int n = 0; n < mt->faceNum; ++n) EXPECT_LE(mt->faceList[n] - 2000, frames) << f;
            // The face texture and Brond's eyes are textures of the scene.
            const int slot = mt->sceneId >> 24;
            EXPECT_GE(NgrSceneTextureNum(slot), f == FT_BROND ? 21 : standin::kRigFaceTexture[f]);
            // The scene id holds its slot in the top byte, leaving the low bits free for a texture
            // or part number: 0x03000000 | 5 means number 5 in slot 3.
            EXPECT_NE(NgrGetSceneTextureID(mt->sceneId | baseFaceData[f]), -1);
            for (int r = 0; r < mt->objectNum; ++r) {
                const MT_PART& row = mt->mtd[r];
                if (!row.part) continue;
                const NGR_PART* p = NgrGetScenePart(mt->sceneId | row.part);
                ASSERT_NE(p, nullptr) << f << "/" << c << " row " << r;
                if (row.flag & MT_TRANSLUCENT) {
                    // A translucent row's node must hold the heights of its mesh's eight bounding
                    // box corners.
                    for (int k = 0; k < 8; ++k) EXPECT_EQ(mt->node[r].point[k][1], p->bbox[k][1]);
                }
            }
        }
}

TEST_F(ModelTest, PartsSitWhereTheRigPutsThemForTheZeroPose) {
    for (int f : {int(FT_RAVO), int(FT_BROND), int(FT_NESSA)}) {
        load(f, 0);
        const standin::Rig g = standin::makeRig(f, 0);
        mt->rootPos[0] = 400.0f;
        mt->rootPos[1] = -100.0f;
        MTCalc(mt.get());  // every channel 0: the parts sit at their joint offsets
        for (int p = 1; p < standin::RIG_PARTS; ++p) {
            if (!g.part[p].inTree || !(g.part[p].flags & MT_LINK)) continue;
            bool staticTurn = false;
            float expect[3] = {400.0f, -100.0f, 0.0f};
            // Climbs from the part to the root, adding each joint offset to the root position;
            // with a unit of 1, an offset of 2 adds 64. The climb stops before part 0, whose place
            // is already in the starting values.
            for (int q = p; q > 0; q = g.part[q].parent) {
                for (int j = 0; j < 3; ++j) expect[j] += 32.0f * standin::rigUnit(g.part[q]) * g.part[q].t[j];
                // A fixed turn in a parent would rotate the offsets below it, and a plain sum
                // would no longer hold. The part's own turn does not move its own origin, hence q
                // != p.
                if (q != p && g.part[q].channel == 0) staticTurn = true;  // a turned parent
            }
            if (staticTurn) continue;
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(mt->pos[p][j], expect[j], 1e-2) << f << " part " << p;
        }
    }
}

TEST_F(ModelTest, TheIdlePoseStandsAndGuardsForward) {
    load(FT_DORAK, 0);
    const MOT_ANIM* idle = (*motTblP[FT_DORAK])[ACT_NEUTRAL];
    MTSetAngle(mt.get(), idle);
    MTSetAnim(mt.get(), idle);
    MTCalc(mt.get());
    // This points into mt, so it shows the new positions after the second MTCalc too.
    const float(*pos)[3] = mt->pos;
    EXPECT_GT(pos[4][1], pos[0][1] + 90.0f);     // head well above the root
    EXPECT_LT(pos[14][1], pos[0][1] - 150.0f);   // feet well below
    EXPECT_LT(pos[8][0], pos[6][0]);             // the lead fist in front of its shoulder (-x)
    EXPECT_LT(pos[11][0], pos[9][0]);
    EXPECT_LT(pos[6][2], 0.0f);                  // right side is -z
    EXPECT_GT(pos[9][2], 0.0f);
    // Half a turn faces +x: the fist is then in front toward +x.
    mt->rootRot[1] = 180.0f;
    MTCalc(mt.get());
    EXPECT_GT(pos[8][0], pos[6][0]);
}

TEST_F(ModelTest, LinkingUnshadedSwitchesTheMesh) {
    load(FT_LIREL, 0);
    // change[] leads from a part number to its row in mtd, and the row names the mesh.
    const NGR_PART* head = NgrGetScenePart(mt->sceneId | mt->mtd[mt->change[4]].part);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->shading & NGR_SHADING_NOSHADING, 0);
    // The part list ends with 0. The flag lands on the scene's own mesh, so the head pointer
    // fetched earlier sees it.
    MTLink(mt.get(), MT_NOSHADE, 4, 0);
    EXPECT_NE(head->shading & NGR_SHADING_NOSHADING, 0);
    MTUnlink(mt.get(), MT_NOSHADE, 4, 0);
    EXPECT_EQ(head->shading & NGR_SHADING_NOSHADING, 0);
    // Hand models become drawn and computed when linked.
    EXPECT_EQ(MTCheck(mt.get(), mt->change[18]), 0);
    MTLink(mt.get(), MT_OPAQUE | MT_LINK, 18, 20, 0);
    EXPECT_EQ(MTCheck(mt.get(), mt->change[18]), 1);
    EXPECT_EQ(MTCheck(mt.get(), mt->change[20]), 1);
    // A marker value no pose should produce: if it is gone after MTCalc, the linked hand was
    // computed.
    mt->pos[18][1] = 12345.0f;
    MTCalc(mt.get());
    EXPECT_NE(mt->pos[18][1], 12345.0f);
}

TEST_F(ModelTest, AccessoryMeshesHaveTheVerticesTheirRoutinesUse) {
    struct Need {
        int fighter, part, vertices;
    };
    const Need needs[] = {{FT_LIREL, 5, 82}, {FT_ZHAL, 60, 11}, {FT_NESSA, 55, 57}, {FT_NESSA, 56, 57},
                          {FT_ONDREI, 57, 20}, {FT_ONDREI, 58, 20}};
    for (const Need& n : needs) {
        load(n.fighter, 0);
        const NGR_PART* p = NgrGetScenePart(mt->sceneId | mt->mtd[mt->change[n.part]].part);
        ASSERT_NE(p, nullptr);
        EXPECT_GE(p->vertex_num, n.vertices) << n.fighter << "/" << n.part;
        EXPECT_LE(p->vertex_num, 128) << n.fighter << "/" << n.part;
    }
}

TEST(ModelInitDeathTest, AMissingSceneFileIsAFatalDataError) {
    kstest::TempDir empty;
    // The block runs in a child process, so its platform setup and exit leave the test program
    // untouched. The child must exit by itself with a nonzero status, not die from a signal, and
    // name the scene file on stderr.
    EXPECT_EXIT(
        {
            plat::init({plat::Backend::Headless, empty.path()});
            NgrD3DInitBuffer();
            static MT_DATA mt;
            MTInit(&mt, 0, 0);
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "p1scn\\.bin");
}

TEST(ModelInit, OutOfRangeFightersAndCostumesAreRefused) {
    static MT_DATA mt;
    ::testing::internal::CaptureStderr();
    // Costumes run from 0 to 3, so 4 is the first one refused. The captured messages are thrown
    // away; only the return values count.
    EXPECT_EQ(MTInit(&mt, 13, 0), -1);
    EXPECT_EQ(MTInit(&mt, -1, 0), -1);
    EXPECT_EQ(MTInit(&mt, 0, 4), -1);
    ::testing::internal::GetCapturedStderr();
}

}  // namespace

}  // namespace model_test
