// The stand-in fighters' meshes as the generator writes them: smooth-shaded and
// textured everywhere, a body and the whole model within their triangle
// budgets, the materials painted at their sizes, and the meshes the accessory
// data names keeping their layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/FighterBody.h"
#include "content/FighterContent.h"
#include "player/anim/standin/AccessoryRig.h"
#include "player/anim/standin/FighterFace.h"
#include "state/records.h"

namespace fighter_body_test {

namespace {

using namespace standin;

// A band of the picture of tones: 8 of its 64 texels high, in the 256 units
// of its texture coordinates.
constexpr float kToneBandUnits = 32.0f;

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
                    // A triangle on the picture of tones keeps to one band's
                    // middle rows and inside its margins: shading across it
                    // never runs into the next band's colour.
                    if (part.textureIndex[t] != tex.tones) continue;
                    const float band = std::floor(part.uvs[size_t(part.uvIndex[t][0])][1] / kToneBandUnits);
                    for (int k = 0; k < 3; ++k) {
                        const content::Vec2& uv = part.uvs[size_t(part.uvIndex[t][size_t(k)])];
                        EXPECT_GE(uv[0], 4.0f * 4.0f) << f << "/" << p << " triangle " << t;
                        EXPECT_LE(uv[0], 60.0f * 4.0f) << f << "/" << p << " triangle " << t;
                        EXPECT_NEAR(uv[1], (band + 0.5f) * kToneBandUnits, 1.0f) << f << "/" << p << " triangle " << t;
                    }
                }
            }
            for (int p = 1; p < RIG_BODY; ++p)
                if (const int n = rigScenePart(g, p)) body += int(s.parts[size_t(n - 1)].vertexIndex.size());
            EXPECT_GE(body, 800) << f;
            EXPECT_LE(body, 2600) << f;
            // The whole model within the fighters' ceiling.
            size_t all = 0;
            for (const content::ScenePart& part : s.parts) all += part.vertexIndex.size();
            EXPECT_LE(all, 6000u) << f << "/" << v;
            EXPECT_EQ(s.textures[size_t(tex.tones - 1)].width, 64u);
            // The materials: 32 x 32 or 64 x 64; the face a picture of the face sets' size.
            for (int c = 0; c < COL_NUM; ++c) {
                const content::SceneTexture& t = s.textures[size_t(tex.slot[c] - 1)];
                EXPECT_TRUE(t.width == 32 || t.width == 64) << f << " slot " << c;
                EXPECT_EQ(t.width, t.height);
            }
            EXPECT_EQ(s.textures[size_t(g.faceTexture - 1)].width, uint32_t(FACE_TEX_SIZE));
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
    // Lirel's skirt, its data's rings of twelve from the waist down, reshaped
    // by the generator: each ring stays below the one above it in every
    // column (the hem the legs push the lowest, the ring above it on it), and
    // the hem hangs lower behind (point 0) than before (point 6), in the skirt
    // and in its flattened copy.
    {
        const Rig lirel = makeRig(FT_LIREL, RIG_PLAIN);
        const content::Scene skirts = content::fighterScene(FT_LIREL, RIG_PLAIN);
        const RingLayout L = ringLayoutOf(FT_LIREL, 5);
        for (int p : {5, rigPlanePart(lirel, 5)}) {
            const content::ScenePart& skirt = skirts.parts[size_t(rigScenePart(lirel, p) - 1)];
            ASSERT_GE(int(skirt.vertices.size()), L.count);
            auto y = [&](int ring, int point) { return skirt.vertices[size_t(L.number[ringStart(L, ring) + point])][1]; };
            for (int k = 0; k < 12; ++k)
                for (int r = 0; r + 1 < L.rings; ++r) EXPECT_LT(y(r + 1, k), y(r, k)) << "part " << p << " ring " << r << " point " << k;
            EXPECT_LT(y(L.rings - 1, 0), y(L.rings - 1, 6) - 0.5f) << "part " << p;
        }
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

TEST(FighterBodies, TheHipWearBelowTheHipJointsHangsFromTheLegs) {
    // The hip cloth keeps nothing below the hip joints: what hangs there is
    // carried by the thigh and the shin of its side, so a raised knee lifts it.
    // A leg that carries wear has more triangles than a bare one, and those
    // wear the hip wear's colours, not the leg's own (colour entry 0).
    auto mesh = [](const Rig& g, int p) {
        content::ScenePart part;
        EXPECT_TRUE(content::bodyMesh(part, g, p, g.part[p])) << g.fighter << " part " << p;
        return part;
    };
    const Rig bare = makeRig(2, RIG_PLAIN);  // Dorak wears the belt alone
    struct Case {
        int fighter, variant;
        bool thighs, shins;
    };
    const Case cases[] = {
        {3, RIG_PLAIN, true, true},     // Tamuron's robe to the shins
        {3, RIG_COSTUME, true, true},   // his open coat
        {7, RIG_PLAIN, true, true},     // Zhal's coat skirts
        {7, RIG_COSTUME, true, true},   // his closed robe
        {9, RIG_PLAIN, true, true},     // Ikarumi's coat skirts
        {1, RIG_COSTUME, true, true},   // Solen's open coat
        {10, RIG_PLAIN, true, false},   // Nessa's short skirt
        {4, RIG_COSTUME, true, false},  // Vorlash's tassets
        {2, RIG_COSTUME, true, false},  // Dorak's flaps
        {2, RIG_PLAIN, false, false},   // the belt alone
    };
    for (const Case& c : cases) {
        const Rig g = makeRig(c.fighter, c.variant);
        for (int leg : {12, 13, 15, 16}) {
            const content::ScenePart worn = mesh(g, leg);
            const size_t own = mesh(bare, leg).vertexIndex.size();
            EXPECT_EQ(worn.vertexIndex.size() > own, leg == 12 || leg == 15 ? c.thighs : c.shins)
                << c.fighter << "/" << c.variant << " part " << leg;
            for (size_t t = own; t < worn.colorIndex.size(); ++t)
                EXPECT_NE(worn.colorIndex[t], 0) << c.fighter << "/" << c.variant << " part " << leg << " triangle " << t;
        }
    }
    for (int f = 0; f < 13; ++f) {
        if (f == 5) continue;  // Lirel's skirt is her part 5 itself, pushed by her legs
        for (int v : {RIG_PLAIN, RIG_COSTUME}) {
            const Rig g = makeRig(f, v);
            const float joint = g.part[12].t[1] - g.part[5].t[1];
            for (const content::Vec3& p : mesh(g, 5).vertices) EXPECT_GE(p[1], joint - 1e-3f) << f << "/" << v;
        }
    }
}

// The distances from `joint` of the corners of a limb's own triangles (colour
// entry 0: not the hip wear or a guard it carries) that lie past the plane
// y = `cut`, above it or below.
struct Reach {
    float lo = 1e9f, hi = 0.0f;
    int corners = 0;
};
Reach endOf(const content::ScenePart& m, const content::Vec3& joint, float cut, bool above) {
    Reach r;
    for (size_t t = 0; t < m.vertexIndex.size(); ++t) {
        if (m.colorIndex[t] != 0) continue;
        for (int16_t i : m.vertexIndex[t]) {
            const content::Vec3& v = m.vertices[size_t(i)];
            if (above ? v[1] <= cut + 1e-3f : v[1] >= cut - 1e-3f) continue;
            const float d = std::sqrt((v[0] - joint[0]) * (v[0] - joint[0]) + (v[1] - joint[1]) * (v[1] - joint[1]) +
                                      (v[2] - joint[2]) * (v[2] - joint[2]));
            r.lo = std::min(r.lo, d);
            r.hi = std::max(r.hi, d);
            ++r.corners;
        }
    }
    return r;
}

TEST(FighterBodies, EveryElbowAndKneeIsOneBallAndEveryShoulderMeetsTheChest) {
    // Both limbs at an elbow or a knee end in a half ball centred on the joint,
    // of one radius: whatever the bend the motions give it (a kick's straight
    // leg, a crouch's or a guard's full fold), the two halves make one ball and
    // no gap opens. The shoulder's ball is reached by the chest.
    auto mesh = [](const Rig& g, int p) {
        content::ScenePart part;
        EXPECT_TRUE(content::bodyMesh(part, g, p, g.part[p])) << g.fighter << " part " << p;
        return part;
    };
    for (int f = 0; f < 13; ++f)
        for (int v : {RIG_PLAIN, RIG_COSTUME}) {
            const Rig g = makeRig(f, v);
            for (int upper : {6, 9, 12, 15}) {
                const int lower = upper + 1;
                if (g.part[lower].mesh != MESH_LIMB) continue;  // Tamuron's forearms are his robe's sleeves
                const RigPart& q = g.part[lower];
                const Reach a = endOf(mesh(g, upper), {q.t[0], q.t[1], q.t[2]}, q.t[1], false);
                const Reach b = endOf(mesh(g, lower), {0, 0, 0}, 0.0f, true);
                ASSERT_GT(a.corners, 0) << f << "/" << v << " part " << upper;
                ASSERT_GT(b.corners, 0) << f << "/" << v << " part " << lower;
                EXPECT_GT(a.lo, 0.97f * a.hi) << f << "/" << v << ": part " << upper << "'s end is no ball on the joint";
                EXPECT_GT(b.lo, 0.97f * b.hi) << f << "/" << v << ": part " << lower << "'s end is no ball on the joint";
                EXPECT_NEAR(a.hi, b.hi, 0.03f * a.hi) << f << "/" << v << ": the two balls at part " << lower;
            }
            const content::ScenePart chest = mesh(g, 3);
            for (int arm : {6, 9}) {
                const RigPart& q = g.part[arm];
                const Reach ball = endOf(mesh(g, arm), {0, 0, 0}, 0.0f, true);
                float nearest = 1e9f;
                for (const content::Vec3& c : chest.vertices)
                    nearest = std::min(nearest, std::sqrt((c[0] - q.t[0]) * (c[0] - q.t[0]) + (c[1] - q.t[1]) * (c[1] - q.t[1]) +
                                                          (c[2] - q.t[2]) * (c[2] - q.t[2])));
                EXPECT_LT(nearest, ball.hi) << f << "/" << v << ": a gap between the chest and part " << arm;
            }
        }
}

TEST(FighterBodies, LirelsRibbonIsAStripOfClothThatBends) {
    // Each length of the ribbon (the parts her swing poses, 56 to 60) is a
    // strip seen from both faces, bending across its thickness more than
    // a board of the row's depth would.
    for (int v : {RIG_PLAIN, RIG_COSTUME}) {
        const Rig g = makeRig(FT_LIREL, v);
        for (int p = 56; p <= 60; ++p) {
            content::ScenePart strip;
            ASSERT_TRUE(content::bodyMesh(strip, g, p, g.part[p])) << p;
            float lo = 1e9f, hi = -1e9f;
            for (const content::Vec3& c : strip.vertices) lo = std::min(lo, c[0]), hi = std::max(hi, c[0]);
            EXPECT_GT(hi - lo, 1.5f * (g.part[p].hi[0] - g.part[p].lo[0])) << v << " part " << p;
            int front = 0, back = 0;
            for (const content::Index3& t : strip.vertexIndex) {
                const content::Vec3 &a = strip.vertices[size_t(t[0])], &b = strip.vertices[size_t(t[1])],
                                    &c = strip.vertices[size_t(t[2])];
                const float nx = (b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]);
                (nx < 0 ? front : back) += 1;
            }
            EXPECT_GT(front, 0) << v << " part " << p;
            EXPECT_GT(back, 0) << v << " part " << p;
        }
    }
}

}  // namespace

}  // namespace fighter_body_test
