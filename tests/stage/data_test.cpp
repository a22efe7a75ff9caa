// The stand-in stage data against the game's lists: every scene loads and holds
// the parts its model lists name, the lists are as long as the stages need,
// every texture-animation frame fits the texture it is copied over, stage 13's
// night paint and stage 14's mirror map exist, the flight's gates bring their
// stars, stage 15's city stays under its sea and stands behind the second
// opening fight's logo; and the effect-model files are the ones the model table
// names.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "VXLlib/NgrScene.h"
#include "content/EffectModelContent.h"
#include "content/StageContent.h"
#include "player/anim/mtctrl.h"
#include "stage/Haikei.h"
#include "stage/haikeiData.h"
#include "stage_fixture.h"
#include "support/effect_data.h"

namespace data_test {

namespace {

using sttest::StageData;

class StageFiles : public StageData {};

TEST_F(StageFiles, EverySceneLoadsAndHoldsThePartsItsListsName) {
    for (const HAIKEI_SCENE& sc : haikeiScenes) {
        SCOPED_TRACE(sc.file);
        const std::string path = kstest::effectDataDir() + "/BIN/" + sc.file;
        const int id = NgrReadSceneInfBin(path.c_str());
        ASSERT_GE(id, 0);
        const int parts = NgrScenePartNum(id >> 24);
        EXPECT_GE(parts, sc.partNum);
        for (int l = 0; sc.lists[l]; ++l) {
            const HAIKEI_MODEL* list = sc.lists[l];
            const int rows = haikeiModelCount(list);
            ASSERT_GT(rows, 0);
            EXPECT_EQ(list[0].part, 0) << "the first row is the root";
            EXPECT_EQ(list[0].flags, 2);
            EXPECT_EQ(list[0].parent, -1);
            for (int i = 0; i < rows; ++i) {
                EXPECT_LE(list[i].part, parts) << "list " << l << " row " << i;
                EXPECT_LT(list[i].parent, i) << "a parent comes before its child";
                EXPECT_TRUE(list[i].flags == 2 || list[i].flags == 8 || list[i].flags == 0x220 ||
                            list[i].flags == 0x240 || list[i].flags == 0x2240)
                    << "list " << l << " row " << i;
                if (list[i].part > 0) {
                    const NGR_PART* p = NgrGetScenePart(id | list[i].part);
                    ASSERT_NE(p, nullptr);
                    EXPECT_GT(p->triangle_num, 0);
                }
            }
        }
        NgrResetScene();
    }
}

TEST_F(StageFiles, TheListsAreAsLongAsTheStagesNeed) {
    struct Len {
        const HAIKEI_MODEL* list;
        int rows;
    } lens[] = {
        {bg2ModelData, 17},  {bg2AModelData, 6},  {bg2BModelData, 6},  {bg2CModelData, 6},  {bg2DModelData, 6},
        {bg2EModelData, 9},  {bg3ModelData, 21},  {bg5ModelData, 9},   {bg5AModelData, 5},  {bg5KModelData, 5},
        {bg5TESTModelData, 30}, {bg6ModelData, 33}, {bg7ModelData, 31}, {bg8ModelData, 31}, {bg9ModelData, 32},
        {bg10ModelData, 29}, {bg12ModelData, 33}, {bg13ModelData, 25}, {bg13AModelData, 3}, {bg13CModelData, 3},
        {bg14ModelData, 24}, {bg14AModelData, 3}, {bg14CModelData, 3}, {bg15ModelData, 15}, {bg16ModelData, 31},
    };
    for (const Len& l : lens) EXPECT_EQ(haikeiModelCount(l.list), l.rows);
    for (const HAIKEI_MODEL* g : gakeModelTable) EXPECT_EQ(haikeiModelCount(g), 5);
    // The rows the stage animations move: nodes with their own matrix.
    for (int i : {1, 13, 15}) EXPECT_EQ(bg2ModelData[i].flags, 2) << i;
    EXPECT_EQ(bg2ModelData[16].flags, 8) << "the bridge waits for the arrival";
    for (const HAIKEI_MODEL* gate : {bg2AModelData, bg2BModelData, bg2CModelData, bg2DModelData, bg2EModelData}) {
        EXPECT_EQ(gate[2].flags, 2);
        EXPECT_EQ(gate[3].flags, 2);
    }
    EXPECT_EQ(bg2EModelData[6].flags, 2);
    EXPECT_EQ(bg3ModelData[1].flags, 2);
    for (int i : {1, 2}) EXPECT_EQ(bg6ModelData[i].flags, 2);
    for (int i : {1, 2}) EXPECT_EQ(bg9ModelData[i].flags, 2);
    for (int i : {1, 2, 3}) EXPECT_EQ(bg10ModelData[i].flags, 2);
    for (int i : {1, 2}) EXPECT_EQ(bg12ModelData[i].flags, 2);
    for (int i : {1, 2, 3}) EXPECT_EQ(bg14ModelData[i].flags, 2);
    EXPECT_EQ(bg15ModelData[1].flags, 2);
    EXPECT_EQ(bg15ModelData[14].part, 13) << "the mirror orb";
    for (const HAIKEI_MODEL* c : {bg14AModelData, bg14BModelData, bg14CModelData}) {
        EXPECT_EQ(c[2].view2, 0);
        EXPECT_EQ(c[2].view3, 0);
    }
    for (int stage = 0; stage < STAGE_NUM; ++stage) EXPECT_NE(stageDispSwitchTable[stage], nullptr);
}

TEST_F(StageFiles, ThePulsingLightsHaveATenthTriangle) {
    const content::Scene s = content::stageScene("bg2.bin");
    for (int p : {BG2_LIGHT1, BG2_LIGHT2, BG2_LIGHT3}) EXPECT_GE(s.parts[size_t(p - 1)].vertexIndex.size(), 10u) << p;
}

// The flight of stages 1 and 10 is fought on black: every gate brings stars
// round itself, and the launch gate's veil is stars only, so no painted sky flies
// off with it and leaves the sky cut in two.
TEST_F(StageFiles, EveryGateOfTheFlightBringsStarsAndNoSkyLeavesWithTheLaunchGate) {
    const content::Scene s = content::stageScene("bg2.bin");
    auto farCorners = [&](int p) {
        int n = 0;
        for (const content::Vec3& v : s.parts[size_t(p - 1)].vertices)
            if (std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) > 700) ++n;
        return n;
    };
    for (int p : {BG2_GATE_A, BG2_GATE_B, BG2_GATE_C, BG2_GATE_D, BG2_STAR_VEIL}) {
        SCOPED_TRACE(p);
        EXPECT_GE(farCorners(p), 3 * 150) << "stars round the gate";
    }
    const content::ScenePart& veil = s.parts[size_t(BG2_STAR_VEIL - 1)];
    for (int16_t t : veil.textureIndex) EXPECT_EQ(t, 0) << "no painted sky";
}

TEST_F(StageFiles, EveryAnimationFrameFitsTheTextureItIsCopiedOver) {
    int scripts[STAGE_NUM] = {};
    for (int stage = 0; stage < STAGE_NUM; ++stage)
        for (int k = 0; stageTexAnimTable[stage] && stageTexAnimTable[stage][k]; ++k) ++scripts[stage];
    const int want[STAGE_NUM] = {0, 4, 0, 4, 2, 0, 1, 0, 2, 2, 4, 1, 2, 5, 6, 1};
    for (int stage = 0; stage < STAGE_NUM; ++stage) EXPECT_EQ(scripts[stage], want[stage]) << stage;
    for (const HAIKEI_SCENE& sc : haikeiScenes) {
        if (!sc.scripts) continue;
        SCOPED_TRACE(sc.texAnimFile);
        const content::Scene scene = content::stageScene(sc.file);
        const std::vector<content::SceneTexture> frames = content::stageTexAnimFrames(sc.texAnimFile);
        for (int k = 0; sc.scripts[k]; ++k) {
            const int target = sc.scripts[k][0].value - 2000;
            ASSERT_GE(target, 1);
            ASSERT_LE(target, int(scene.textures.size()));
            const content::SceneTexture& t = scene.textures[size_t(target - 1)];
            for (int i = 1; sc.scripts[k][i].value != TEX_ANIM_JUMP && sc.scripts[k][i].value != TEX_ANIM_STOP; ++i) {
                const int frame = sc.scripts[k][i].value - 2000;
                if (frame <= 0) continue;
                ASSERT_LE(frame, int(frames.size()));
                const content::SceneTexture& f = frames[size_t(frame - 1)];
                EXPECT_EQ(f.width, t.width) << "frame " << frame;
                EXPECT_EQ(f.height, t.height) << "frame " << frame;
                EXPECT_EQ(f.format, t.format) << "frame " << frame;
                EXPECT_GT(sc.scripts[k][i].frames, 0);
            }
        }
    }
}

TEST_F(StageFiles, StageThirteenHasItsNightPaintAndStageFourteenItsMirrorMap) {
    const content::Scene ship = content::stageScene("bg14.bin");
    ASSERT_GE(int(ship.textures.size()), BG14_TEXTURE_NUM);
    const std::vector<content::SceneTexture> frames = content::stageTexAnimFrames("bg14tx.bin");
    ASSERT_GE(int(frames.size()), BG14_OVERWRITE_FRAME2 - 2000);
    for (auto [tex, frame] : {std::pair{BG14_OVERWRITE_TEXTURE1, BG14_OVERWRITE_FRAME1},
                              std::pair{BG14_OVERWRITE_TEXTURE2, BG14_OVERWRITE_FRAME2}}) {
        const content::SceneTexture& t = ship.textures[size_t(tex - 2001)];
        const content::SceneTexture& f = frames[size_t(frame - 2001)];
        EXPECT_EQ(f.width, t.width);
        EXPECT_EQ(f.height, t.height);
        EXPECT_EQ(f.format, t.format);
        EXPECT_NE(f.texels, t.texels) << "the night differs from the day";
    }
    const content::Scene rift = content::stageScene("bg15.bin");
    ASSERT_GE(int(rift.textures.size()), BG15_ENV_TEXTURE - 2000);
    EXPECT_EQ(rift.textures[size_t(BG15_ENV_TEXTURE - 2001)].width, 64u);
}

TEST_F(StageFiles, TheGeneratorWritesEveryFileTheStagesRead) {
    const std::vector<std::string> names = content::stageFileNames();
    const std::set<std::string> have(names.begin(), names.end());
    for (int stage = 1; stage < STAGE_NUM; ++stage) {
        EXPECT_TRUE(have.count(stageData[stage].modelFile)) << stageData[stage].modelFile;
        if (stageTexAnimTable[stage]) {
            EXPECT_TRUE(have.count(stageData[stage].texAnimFile)) << stageData[stage].texAnimFile;
        }
    }
    EXPECT_EQ(names.size(), size_t(HAIKEI_SCENE_NUM + 10));
}

TEST_F(StageFiles, TheEffectModelFilesAreThoseTheModelTableNames) {
    std::set<std::string> table;
    for (const auto& fighter : modelData)
        for (const MODEL_DATA& md : fighter)
            if (md.effect) table.insert(md.effect);
    const std::vector<std::string> files = content::fighterModelFiles();
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), table);
    // Ravo's animated texture: eight frames over texture 2002 of his models.
    const content::Scene ravo = content::fighterModelScene("p1mf.bin");
    ASSERT_GE(ravo.textures.size(), 2u);
    ASSERT_GE(ravo.parts.size(), 12u);
    for (const content::SceneTexture& f : content::ravoModelTextureSet()) {
        EXPECT_EQ(f.width, ravo.textures[1].width);
        EXPECT_EQ(f.height, ravo.textures[1].height);
        EXPECT_EQ(f.format, ravo.textures[1].format);
    }
    EXPECT_EQ(content::ravoModelTextureSet().size(), 8u);
    const content::Scene logo = content::logoScene();
    EXPECT_GE(logo.parts.size(), 7u);
    EXPECT_GE(logo.textures.size(), 4u);
    EXPECT_EQ(content::emCommonScene().parts.size(), 76u);
}

// Where a ray from `from` along `dir` first meets an opaque triangle of the
// scene: the distance and the part (1-based), or part 0 if it meets none.
struct Hit {
    float distance = 0;
    int part = 0;
};
Hit firstHit(const content::Scene& s, const content::Vec3& from, const content::Vec3& dir,
             const std::set<int>& seeThrough) {
    auto sub = [](const content::Vec3& a, const content::Vec3& b) {
        return content::Vec3{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    };
    auto cross = [](const content::Vec3& a, const content::Vec3& b) {
        return content::Vec3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    auto dot = [](const content::Vec3& a, const content::Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    Hit best;
    for (size_t p = 0; p < s.parts.size(); ++p) {
        if (seeThrough.count(int(p + 1))) continue;
        const content::ScenePart& part = s.parts[p];
        for (const content::Index3& t : part.vertexIndex) {
            const content::Vec3 &a = part.vertices[size_t(t[0])], &b = part.vertices[size_t(t[1])],
                                &c = part.vertices[size_t(t[2])];
            const content::Vec3 e1 = sub(b, a), e2 = sub(c, a), q = cross(dir, e2);
            const float det = dot(e1, q);
            if (std::fabs(det) < 1e-6f) continue;
            const content::Vec3 o = sub(from, a);
            const float u = dot(o, q) / det;
            const content::Vec3 r = cross(o, e1);
            const float v = dot(dir, r) / det, d = dot(e2, r) / det;
            if (u < 0 || v < 0 || u + v > 1 || d <= 0) continue;
            if (best.part == 0 || d < best.distance) best = {d, int(p + 1)};
        }
    }
    return best;
}

// Stage 15's sunken city stays inside its sky dome and under the sea's surface
// (a spire through either would be cut off by the sky), and the second opening
// fight's logo, which falls across the line from its last eye to the arena's
// middle, lands before the city's gate and the palace seen through its arch,
// not before open water.
TEST_F(StageFiles, TheSunkenCityStaysUnderItsSurfaceAndItsPalaceStandsBehindTheLogo) {
    const content::Scene s = content::stageScene("bg16.bin");
    ASSERT_EQ(int(s.parts.size()), BG16_PART_NUM);
    constexpr float kDome = 1450.0f, kSurface = 700.0f;
    int outside = 0;
    for (int p = 1; p <= BG16_PART_NUM; ++p) {
        if (p == BG16_SKY || p == BG16_SEABED || p == BG16_TRENCH) continue;  // the sky, and what lies under the floor
        for (const content::Vec3& v : s.parts[size_t(p - 1)].vertices)
            if (std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) >= kDome || v[1] >= kSurface) ++outside;
    }
    EXPECT_EQ(outside, 0) << "corners out of the sea";
    const std::set<int> seeThrough = {BG16_SHAFTS, BG16_BUBBLES, BG16_GLOW, BG16_VENTS};
    // At the logo's height the palace's dome through the arch, a little higher
    // the arch itself; the eye stands 125 before the middle.
    struct Behind {
        float y, from;  // the line's height, and how far before the middle what it meets may stand
    };
    for (const Behind b : {Behind{0, 600}, Behind{40, 400}})
        for (float x : {-29.5f, 0.0f, 29.5f}) {  // the logo's pieces, from its middle to its ends
            SCOPED_TRACE(x);
            SCOPED_TRACE(b.y);
            const Hit h = firstHit(s, {x, b.y, 125}, {0, 0, -1}, seeThrough);
            EXPECT_EQ(h.part, BG16_ARCHES);
            EXPECT_GT(h.distance, 125.0f + b.from);
        }
}

}  // namespace

}  // namespace data_test
