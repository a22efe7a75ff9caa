// The stand-in fighters' meshes as the generator writes them: smooth-shaded and
// textured everywhere, a body within its triangle budget, the materials painted
// at their sizes, and the meshes the accessory data names keeping their layout.
#include <gtest/gtest.h>

#include "content/FighterBody.h"
#include "content/FighterContent.h"
#include "player/anim/standin/AccessoryRig.h"

namespace fighter_body_test {

namespace {

using namespace standin;

TEST(FighterBodies, EveryPartIsShadedFromItsNormalsAndTextured) {
    for (int f = 0; f < 13; ++f)
        for (int v = 0; v < 2; ++v) {
            const content::Scene s = content::fighterScene(f, v);
            const Rig g = makeRig(f, v);
            const content::FighterTextures tex = content::fighterTextureNumbers(g);
            ASSERT_EQ(int(s.textures.size()), tex.count) << f;
            int body = 0;
            for (size_t p = 0; p < s.parts.size(); ++p) {
                const content::ScenePart& part = s.parts[p];
                const size_t tris = part.vertexIndex.size();
                ASSERT_GT(tris, 0u) << f << "/" << p;
                EXPECT_EQ(part.shading, 1) << f << "/" << p;
                EXPECT_EQ(part.textured, 1) << f << "/" << p;
                ASSERT_EQ(part.normalIndex.size(), tris) << f << "/" << p;
                ASSERT_EQ(part.uvIndex.size(), tris) << f << "/" << p;
                for (size_t t = 0; t < tris; ++t) {
                    EXPECT_GT(part.textureIndex[t], 0) << f << "/" << p << " triangle " << t;
                    EXPECT_LE(part.textureIndex[t], tex.count);
                    for (int k = 0; k < 3; ++k) {
                        EXPECT_LT(size_t(part.normalIndex[t][size_t(k)]), part.normals.size());
                        EXPECT_LT(size_t(part.uvIndex[t][size_t(k)]), part.uvs.size());
                    }
                }
            }
            for (int p = 1; p < RIG_BODY; ++p)
                if (const int n = rigScenePart(g, p)) body += int(s.parts[size_t(n - 1)].vertexIndex.size());
            EXPECT_GE(body, 800) << f;
            EXPECT_LE(body, 2000) << f;
            // The materials: 32 x 32 or 64 x 64, the face and Brond's eyes 64 x 64.
            for (int c = 0; c < COL_NUM; ++c) {
                const content::SceneTexture& t = s.textures[size_t(tex.slot[c] - 1)];
                EXPECT_TRUE(t.width == 32 || t.width == 64) << f << " slot " << c;
                EXPECT_EQ(t.width, t.height);
            }
            EXPECT_EQ(s.textures[size_t(g.faceTexture - 1)].width, 64u);
        }
}

TEST(FighterBodies, TheNamedMeshesKeepTheirLayout) {
    // The cloth pieces start with their layout's vertices (after the pelvis box
    // when they carry it), and the rounded hips follow them.
    for (const ClothPiece& c : kCloth) {
        const Rig g = makeRig(c.fighter, 0);
        const content::Scene s = content::fighterScene(c.fighter, 0);
        const content::ScenePart& part = s.parts[size_t(rigScenePart(g, c.part) - 1)];
        ASSERT_GE(int(part.vertices.size()), clothVertexCount(c)) << int(c.fighter) << "/" << int(c.part);
        if (c.shape != CLOTH_TUBE) continue;
        // Ring 0's point 0 sits where the layout puts it, at the rig's scale.
        EXPECT_NEAR(part.vertices[size_t(clothVertex(c, 0, 0))][1], c.at[1] * rigUnit(g.part[c.part]), 1e-4f)
            << int(c.fighter);
    }
    // Ondrei's wings: vertex v is wing vertex v.
    const content::Scene s = content::fighterScene(6, 0);
    const Rig g = makeRig(6, 0);
    for (int side = 0; side < 2; ++side) {
        const content::ScenePart& wing = s.parts[size_t(rigScenePart(g, 57 + side) - 1)];
        ASSERT_EQ(int(wing.vertices.size()), WING_VERTICES);
        for (int v = 0; v < WING_VERTICES; ++v) {
            float p[3] = {};
            wingVertex(side, v, false, p);
            for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(wing.vertices[size_t(v)][size_t(k)], p[k]) << v;
        }
    }
}

}  // namespace

}  // namespace fighter_body_test
