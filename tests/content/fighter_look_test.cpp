// The stand-in fighters up close, as the generator makes them: in each
// costume every fighter's hair differs from every other's in colour and in
// shape, and stands round the skull (no board behind the head); every hand,
// the fists and the hand models the moves swap in alike, is a palm with four
// fingers and a thumb; the face pictures show two eyes and a mouth darker than
// the skin, each fighter's own, and a set's expressions all differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "content/FighterBody.h"
#include "content/FighterFacePaint.h"
#include "player/anim/standin/FighterFace.h"
#include "player/anim/standin/FighterRig.h"
#include "state/records.h"

namespace fighter_look_test {

namespace {

using namespace standin;

constexpr int kHead = 4;

// The hair of a model's head: its triangles (colour entry 1 + COL_HAIR) and
// their extent.
struct Hair {
    int triangles = 0;
    content::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};
Hair hairOf(const Rig& g) {
    content::ScenePart head;
    EXPECT_TRUE(content::bodyMesh(head, g, kHead, g.part[kHead]));
    Hair h;
    for (size_t t = 0; t < head.vertexIndex.size(); ++t) {
        if (head.colorIndex[t] != 1 + COL_HAIR) continue;
        ++h.triangles;
        for (int16_t v : head.vertexIndex[t])
            for (size_t k = 0; k < 3; ++k) {
                h.lo[k] = std::min(h.lo[k], head.vertices[size_t(v)][k]);
                h.hi[k] = std::max(h.hi[k], head.vertices[size_t(v)][k]);
            }
    }
    return h;
}

TEST(FighterLook, EachFightersHairIsItsOwnInEveryCostumeAndStandsRoundTheHead) {
    for (int v : {RIG_PLAIN, RIG_COSTUME}) {
        std::vector<int> haired;
        std::vector<Hair> hair(FIGHTER_NUM);
        for (int f = 0; f < FIGHTER_NUM; ++f) {
            const Rig g = makeRig(f, v);
            hair[size_t(f)] = hairOf(g);
            const Hair& h = hair[size_t(f)];
            if (h.triangles == 0) continue;  // shaven, or a helmet in another colour
            haired.push_back(f);
            // Round the skull: nearly as deep and as wide as the head's box, above its top.
            const RigPart& q = g.part[kHead];
            EXPECT_GE(h.hi[0] - h.lo[0], 0.9f * (q.hi[0] - q.lo[0])) << f << "/" << v;
            EXPECT_GE(h.hi[2] - h.lo[2], 0.9f * (q.hi[2] - q.lo[2])) << f << "/" << v;
            EXPECT_GT(h.hi[1], q.hi[1]) << f << "/" << v;
        }
        EXPECT_GE(haired.size(), 11u);
        for (size_t a = 0; a < haired.size(); ++a)
            for (size_t b = a + 1; b < haired.size(); ++b) {
                const int fa = haired[a], fb = haired[b];
                const Rgb8 ca = makeRig(fa, v).color[COL_HAIR], cb = makeRig(fb, v).color[COL_HAIR];
                const int step = std::max({std::abs(ca.r - cb.r), std::abs(ca.g - cb.g), std::abs(ca.b - cb.b)});
                EXPECT_GT(step, 30) << "fighters " << fa << " and " << fb << " share a hair colour in costume " << v;
                // The shapes: their triangles and their reach beyond the head's box
                // (a share of the box), up, down, forward, back and to the sides.
                const Hair &ha = hair[size_t(fa)], &hb = hair[size_t(fb)];
                const RigPart &qa = makeRig(fa, v).part[kHead], &qb = makeRig(fb, v).part[kHead];
                float apart = 0.0f;
                for (size_t k = 0; k < 3; ++k) {
                    const float sa = qa.hi[k] - qa.lo[k], sb = qb.hi[k] - qb.lo[k];
                    apart = std::max(apart, std::fabs((ha.lo[k] - qa.lo[k]) / sa - (hb.lo[k] - qb.lo[k]) / sb));
                    apart = std::max(apart, std::fabs((ha.hi[k] - qa.hi[k]) / sa - (hb.hi[k] - qb.hi[k]) / sb));
                }
                EXPECT_TRUE(ha.triangles != hb.triangles || apart > 0.08f)
                    << "fighters " << fa << " and " << fb << " share a hair shape in costume " << v;
            }
    }
}

// The pieces of a mesh: sets of triangles joined by shared corners, leaving
// out the triangles of colour entry `skip` (-1 none).
int pieces(const content::ScenePart& m, int skip = -1) {
    std::vector<int> root(m.vertices.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](int v) {
        while (root[size_t(v)] != v) v = root[size_t(v)] = root[size_t(root[size_t(v)])];
        return v;
    };
    for (const auto& t : m.vertexIndex) {
        root[size_t(find(t[1]))] = find(t[0]);
        root[size_t(find(t[2]))] = find(t[0]);
    }
    std::vector<int> roots;
    for (size_t t = 0; t < m.vertexIndex.size(); ++t)
        if (t >= m.colorIndex.size() || m.colorIndex[t] != skip) roots.push_back(find(m.vertexIndex[t][0]));
    std::sort(roots.begin(), roots.end());
    return int(std::unique(roots.begin(), roots.end()) - roots.begin());
}

TEST(FighterLook, EveryHandHasAPalmFourFingersAndAThumb) {
    // The fists (8, 11), the open hands (18, 20) and the blade hands (19, 21).
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int p : {8, 11, 18, 19, 20, 21}) {
            const Rig g = makeRig(f, RIG_PLAIN);
            content::ScenePart hand;
            ASSERT_TRUE(content::bodyMesh(hand, g, p, g.part[p])) << f << " part " << p;
            // A glove's cuff and knuckle pad, in its trim, are no digits.
            EXPECT_EQ(pieces(hand, 1 + COL_TRIM), 6) << "fighter " << f << " part " << p;
            EXPECT_LE(hand.vertexIndex.size(), 140u) << "fighter " << f << " part " << p;
        }
}

// Texels of a face picture (FACE_TEX_SIZE square, ARGB 1555) as luminance.
std::vector<float> lightness(const content::SceneTexture& t) {
    std::vector<float> out;
    for (size_t i = 0; i + 1 < t.texels.size(); i += 2) {
        const int p = t.texels[i] | t.texels[i + 1] << 8;
        out.push_back(0.3f * float(p >> 10 & 31) + 0.59f * float(p >> 5 & 31) + 0.11f * float(p & 31));
    }
    return out;
}

TEST(FighterLook, FacesShowEyesAndAMouthAndAreEachFightersOwn) {
    constexpr int n = FACE_TEX_SIZE;
    for (int v : {RIG_PLAIN, RIG_COSTUME}) {
        std::vector<std::vector<uint8_t>> faces;
        for (int f = 0; f < FIGHTER_NUM; ++f) {
            const Rig g = makeRig(f, v);
            const content::SceneTexture pic = content::fighterFacePicture(g, FACE_IMG_NEUTRAL);
            ASSERT_EQ(pic.width, uint32_t(n));
            const std::vector<float> l = lightness(pic);
            const float skin = l[size_t(n / 2 * n + 2)];  // the cheek's edge, plain skin
            // Dark texels (under half the skin's light) in a window of the picture
            // (fractions of its side).
            auto dark = [&](float x0, float x1, float y0, float y1) {
                int k = 0;
                for (int y = int(y0 * n); y < int(y1 * n); ++y)
                    for (int x = int(x0 * n); x < int(x1 * n); ++x) k += l[size_t(y * n + x)] < 0.5f * skin ? 1 : 0;
                return k;
            };
            if (f != FT_BROND) {  // his eyes are a band of their own
                EXPECT_GT(dark(0.1f, 0.45f, 0.25f, 0.5f), n / 4) << f << "/" << v << ": the right eye";
                EXPECT_GT(dark(0.55f, 0.9f, 0.25f, 0.5f), n / 4) << f << "/" << v << ": the left eye";
            }
            EXPECT_GT(dark(0.3f, 0.7f, 0.62f, 0.8f), n / 8) << f << "/" << v << ": the mouth";
            for (const auto& other : faces) EXPECT_NE(pic.texels, other) << f << "/" << v;
            faces.push_back(pic.texels);
        }
    }
}

// At the round start's distance a face is a dozen pixels across, some ten
// texels of its picture to a pixel: what it shows there is the mean of such
// patches. The eyes' (with their brows) and the mouth's still stand out darker
// than the skin, which eyes of thin lines round a white and a mouth of a thin
// line do not (their patches come to four fifths of the skin's light).
constexpr float kFarEye = 0.76f, kFarMouth = 0.79f;

TEST(FighterLook, FacesReadAtTheRoundStartsDistance) {
    constexpr int n = FACE_TEX_SIZE;
    for (int v : {RIG_PLAIN, RIG_COSTUME})
        for (int f = 0; f < FIGHTER_NUM; ++f) {
            if (f == FT_BROND) continue;  // his eyes are a band of their own
            const Rig g = makeRig(f, v);
            const std::vector<float> l = lightness(content::fighterFacePicture(g, FACE_IMG_NEUTRAL));
            // The mean over a window of the picture (fractions of its side).
            auto mean = [&](float x0, float x1, float y0, float y1) {
                float sum = 0.0f;
                int k = 0;
                for (int y = int(y0 * n); y < int(y1 * n); ++y)
                    for (int x = int(x0 * n); x < int(x1 * n); ++x, ++k) sum += l[size_t(y * n + x)];
                return sum / float(k);
            };
            const float skin = l[size_t(n / 2 * n + 2)];  // the cheek's edge, plain skin
            EXPECT_LT(mean(0.12f, 0.42f, 0.2f, 0.44f), kFarEye * skin) << f << "/" << v << ": the right eye";
            EXPECT_LT(mean(0.58f, 0.88f, 0.2f, 0.44f), kFarEye * skin) << f << "/" << v << ": the left eye";
            EXPECT_LT(mean(0.38f, 0.62f, 0.67f, 0.76f), kFarMouth * skin) << f << "/" << v << ": the mouth";
        }
}

TEST(FighterLook, EveryExpressionOfAFaceSetIsItsOwn) {
    // A machine's face and a face with lashes and blush.
    for (int f : {FT_BROND, FT_LIREL}) {
        const Rig g = makeRig(f, RIG_PLAIN);
        std::vector<std::vector<uint8_t>> set;
        for (int i = 0; i < FACE_IMG_NUM; ++i) {
            const content::SceneTexture pic = content::fighterFacePicture(g, i);
            for (size_t j = 0; j < set.size(); ++j)
                EXPECT_NE(pic.texels, set[j]) << "fighter " << f << ": pictures " << j << " and " << i;
            set.push_back(pic.texels);
        }
    }
}

}  // namespace

}  // namespace fighter_look_test
