// The rounded shapes the stand-in fighters' meshes are made of (the body in
// content/FighterBody.cpp, the head and hair in content/FighterHead.cpp, the
// hands in content/FighterHands.cpp): tubes through rings closed by domes,
// columns, ellipsoids, cones and bent strands, each triangle wound to face away
// from a point inside the shape, all in one colour entry of the part.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "content/SceneWriter.h"
#include "player/anim/standin/FighterRig.h"

namespace content {
namespace fighterkit {

// A ring of a tube: its middle and radii along the tube's two cross axes.
struct Ring {
    Vec3 c;
    float ra, rb;        // radii along e1 and e2
    float front = 1.0f;  // the -e1 half's radius factor (chests, toes)
};

// The mesh being built and the colour entry its next triangles take.
struct Body {
    ScenePart& part;
    int16_t color;
    int vertex(const Vec3& p);
    void tri(int a, int b, int c, const Vec3& inside);
    void quad(int a, int b, int c, int d, const Vec3& inside);
};

inline const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// The point of ring r at angle a from e1 toward e2.
Vec3 ringPoint(const Ring& r, const Vec3& e1, const Vec3& e2, float a);
// A tube through the rings, n points round each, closed at either end by a
// dome (or a flat cap when `dome` is false).
void loft(Body& b, std::vector<Ring> rings, const Vec3& e1, const Vec3& e2, int n, bool capStart, bool capEnd,
          bool dome = true);
// A vertical tube of rings (y, half depth along x, half width along z) from the top down.
struct Level {
    float y, rx, rz, front = 1.0f, cx = 0.0f;
};
void column(Body& b, float cx, float cz, const std::vector<Level>& levels, int n, bool capTop, bool capBottom);
// An ellipsoid of n points round and m bands from pole to pole.
void ellipsoid(Body& b, const Vec3& c, float rx, float ry, float rz, int n, int m);
// A cone from a base centre along `dir`, n sides.
void spike(Body& b, const Vec3& base, const Vec3& dir, float r, int n);
// A tapered tube along a bent path (locks, tails, fingers), closed by domes.
void strand(Body& b, const std::vector<Vec3>& path, float r0, float r1, int n);

// ---- tones -------------------------------------------------------------------------------

// The model's picture of tones (`fighterToneMaterial`, FighterBody.h) holds a
// band for each colour slot and two of the fighter's own colours (`toneColour`,
// FighterLook.h), each running from dark to light: a triangle mapped onto a
// band takes its colour at each corner's own shade, so creases, hollows,
// ridges and highlights keep their contrast however small the part is drawn.
enum ToneBand : uint8_t { TONE_OWN1 = standin::COL_NUM, TONE_OWN2, TONE_BANDS };
constexpr float kToneLow = 0.25f, kToneHigh = 1.45f;  // the shades at the bands' two ends
// The texture number a toned triangle carries until the part is dressed
// (`dressPart` gives it the model's picture of tones).
constexpr int16_t kToneTexture = -2;
// Where shade `tone` (1 the colour itself) of band `band` lies in the picture.
Vec2 toneUv(int band, float tone);
// Maps the triangles from `first` up to `end` (all from `first` on when it is
// 0) onto band `band`: each corner takes the shade `tone(corner, the
// triangle's outward normal)`.
using ToneOf = std::function<float(const Vec3& corner, const Vec3& normal)>;
void toneTriangles(Body& b, size_t first, int band, const ToneOf& tone, size_t end = 0);
// The same with each corner's shade `tone(its vertex number)`.
void toneCorners(Body& b, size_t first, int band, const std::function<float(int vertex)>& tone, size_t end = 0);

// Half the extent and the middle of a rig row along axis k.
inline float half(const standin::RigPart& q, int k) { return (q.hi[k] - q.lo[k]) * 0.5f; }
inline float mid(const standin::RigPart& q, int k) { return (q.hi[k] + q.lo[k]) * 0.5f; }

}  // namespace fighterkit
}  // namespace content
