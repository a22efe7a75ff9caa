// The kit every stand-in stage is built with: the builder of one background
// scene (its texture bank, painted light and numbered parts), the parts most
// stages have (sky, ground, horizon band, ruined walls, glowing stars), the
// shapes the stages share, a stage's row of the table of stages, and what its
// texture animation needs. Each stage's own scene and row is a file of
// content/stages/.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "content/Canvas.h"
#include "content/ContentShared.h"
#include "content/MeshKit.h"
#include "content/SceneWriter.h"
#include "content/StagePaint.h"
#include "runtime/Texanim.h"

namespace content::stagekit {

inline constexpr float kRad = kPi / 180.0f;

// ---- the builder of one scene ---------------------------------------------------------------

struct Stage {
    TextureBank bank;
    PaintLight light;
    std::vector<ScenePart> parts;
    explicit Stage(int parts, int reserved, Vec3 toLight, float ambient = 0.45f, float diffuse = 0.6f)
        : bank(reserved), parts(size_t(parts)) {
        light.toLight = toLight;
        light.ambient = ambient;
        light.diffuse = diffuse;
    }
    Mesh mesh() { return Mesh(&bank, light); }
    int mat(const Canvas& c, bool alpha = false, bool emissive = false) { return bank.addMaterial({c, alpha, emissive}); }
    // The sky's material: style s painted w x h, lit by itself.
    int skyMat(const paint::SkyStyle& s, int w = 128, int h = 128) { return mat(paint::sky(s, w, h), false, true); }
    // Builds part n with a fresh mesh.
    void part(int n, const std::function<void(Mesh&)>& build) {
        Mesh m = mesh();
        build(m);
        parts[size_t(n - 1)] = m.finish();
    }
    Scene scene(int minimumTextures = 0) {
        Scene s;
        s.parts = parts;
        for (ScenePart& p : s.parts)
            if (p.vertexIndex.empty()) {
                // Every numbered part exists; an unused one is a speck below the ground.
                Mesh m = mesh();
                m.tri({0, -2000, 0}, {1, -2000, 0}, {0, -2000, 1}, {0, 1, 0});
                p = m.finish();
            }
        s.textures = bank.textures(minimumTextures);
        return s;
    }
};

// ---- the parts most stages have ---------------------------------------------------------------

// A sky of three colours from the horizon up, by seed; with clouds (their cover
// and colour); and with a glowing band just above the horizon as well.
paint::SkyStyle skyStyle(Rgba horizon, Rgba middle, Rgba zenith, int seed);
paint::SkyStyle cloudySky(Rgba horizon, Rgba middle, Rgba zenith, float clouds, Rgba cloud, int seed);
paint::SkyStyle glowingSky(Rgba horizon, Rgba middle, Rgba zenith, float clouds, Rgba cloud, float glowBand, Rgba glow,
                           int seed);
// Style s with an aurora of that strength and colour.
paint::SkyStyle withAurora(paint::SkyStyle s, float aurora, Rgba colour);

// What a part is drawn with: a material of the bank (lit as painted), or a
// reserved animated texture drawn at full brightness.
struct Look {
    int material = -1;
    int texture = -1;
};
inline Look painted(int material) { return {material, -1}; }
inline Look animated(int texture) { return {-1, texture}; }
void wear(Mesh& m, const Look& look);

// The sky's dome round the origin: radius r, from `lowLat` degrees up to the
// zenith in `rings` rings of 24 sides, the picture `uRepeats` times around;
// `stars` star specks on its inside (by starSeed, above starMinLat).
struct Dome {
    float r = 1450.0f, lowLat = -20.0f;
    int rings = 8;
    float uRepeats = 6.0f;
    int stars = 0, starSeed = 0;
    float starMinLat = 8.0f;
};
void skyPart(Stage& st, int n, const Look& look, const Dome& dome);
// A flat ground part: the square of half side `half` round the origin at
// height y, `cells` a side, the picture once every `tile`.
// `relief`, when given, adds to the height (see Mesh::ground).
void groundPart(Stage& st, int n, const Look& look, float tile, float half, float y, int cells,
                const std::function<float(float, float)>& relief = {});
// A horizon band part round the origin (see `band`).
void bandPart(Stage& st, int n, const Look& look, float r, float y0, float y1, int sides, float uRepeats);
// Broken walls standing on an arc of radius r round the origin: `count` blocks
// from `fromDeg` each `stepDeg` on, each facing the centre, `halfW` half wide
// and `halfD` half deep, half as high as `baseH` and up to `varH` more (by seed).
struct WallArc {
    float r, fromDeg, stepDeg;
    int count;
    float halfW, halfD, baseH, varH;
    int seed;
};
// A part of such walls in stone standing at height y.
void ruinedWallPart(Stage& st, int n, int stoneMat, float y, const WallArc& arc);
// A part of glowing stars scattered over the sky 1300 away, `count` of them
// `size` wide, from `lowElev` degrees over the horizon to 60 more (by seed).
void starGlowPart(Stage& st, int n, int glowMat, int count, float lowElev, float size, int seed);
// The relief of a ground flat out to `flat` from the centre and rising beyond
// it, `slope` a unit, roughened by noise (`scale` wide, by seed) over `bias`.
std::function<float(float, float)> risingRim(float flat, float slope, float scale, int seed, float bias = 0.0f);

// ---- shapes -----------------------------------------------------------------------------------

// A unit vector at right angles to d.
Vec3 perpendicular(const Vec3& d);
// A tube from a to b of radius r (n sides), capped.
void beam(Mesh& m, const Vec3& a, const Vec3& b, float r, int n = 6, bool caps = true);
// An irregular rock round c: radii (rx, ry, rz), noise by seed.
void rockBlob(Mesh& m, const Vec3& c, const Vec3& r, int seed, int n = 7, int rings = 4);
// A spiky crag: a prism narrowing to a point, leaning.
void crag(Mesh& m, const Vec3& base, float r, float h, int seed);
// A pine: a trunk and stacked cones.
void pine(Mesh& m, const Vec3& base, float h, int foliageMat, int trunkMat, int snowMat = -1);
// A round tree: trunk and a ball of leaves.
void roundTree(Mesh& m, const Vec3& base, float h, int foliageMat, int trunkMat, int seed);
// Crossed upright sprites (both sides drawn).
void crossed(Mesh& m, const Vec3& base, float w, float h);
// A building: walls (the wall material), a flat roof, optional setbacks.
void building(Mesh& m, float x, float z, float y0, float w, float d, float h, int wallMat, int roofMat,
              int setbacks = 0);
// A classical column: base, shaft, capital.
void column(Mesh& m, const Vec3& base, float r, float h, int stoneMat);
// An arch in the x-y plane at z, spanning x0..x1, from y0 with a round top.
void arch(Mesh& m, float x0, float x1, float y0, float legH, float z, float thick, float depth);
// A mountain: a jagged cone with a snowy (or other) cap.
void mountain(Mesh& m, const Vec3& base, float r, float h, int seed, int rockMat, int capMat);
// The foot of `mountain` (same base, radius and seed) reaching `depth` below its
// base: its base ring, widening down to a third more, in rock.
void mountainFoot(Mesh& m, const Vec3& base, float r, float depth, int seed, int rockMat);
// Points on a ring (for scattering).
Vec3 onRing(float r, float deg, float y);
// A soft glow: a flat quad facing `out` with an alpha glow material (both sides).
void glowQuad(Mesh& m, const Vec3& c, float w, float h, const Vec3& out);
// A vertical band round the centre (a horizon glow or an aurora curtain):
// inward faces, texture u around, v over the height (0 at the top).
void band(Mesh& m, const Vec3& c, float r, float y0, float y1, int n, float uRepeats);
// Loose triangles scattered in a box (embers, bubbles, stars), each facing -z
// and +x alike (both sides drawn).
void specks(Mesh& m, const Vec3& lo, const Vec3& hi, int count, float size, int seed);
// Stars: small bright triangles on the inside of the sky dome (a picture's
// texels would be drawn many pixels wide).
void starSpecks(Mesh& m, const Vec3& c, float r, int count, int seed, float minLat = 8.0f);

// ---- a stage's row and its texture animation ------------------------------------------------

// The frames of a scene's animated textures: frame f of n of texture `target`.
using FramePainter = std::function<Canvas(int target, int f, int n)>;

struct StageDef {
    const char* file;
    std::function<Scene()> scene;
    FramePainter frame;  // null: no animated textures
    const char* texAnimFile;
    const TEX_ANIM_SCRIPT* const* scripts;
    // Frames of the animation file beyond the scripts' (stage 13's paint): frame
    // id -> painter.
    std::function<Canvas(int frameId, bool& alpha)> extraFrame;
    int frameMinimum = 0;
    const std::vector<bool>* animAlpha = nullptr;  // by target: ARGB 4444 frames
};

// The frames a script names, in order (its loop's frames once each).
std::vector<int> scriptFrames(const TEX_ANIM_SCRIPT* script);
// Puts frame 0 of each animated texture at its reserved number.
void placeAnimated(Stage& st, const TEX_ANIM_SCRIPT* const* scripts, const FramePainter& frame,
                   const std::vector<bool>& alpha);

}  // namespace content::stagekit
