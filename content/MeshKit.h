// The geometry and texture kit of the stand-in scenery and effect models: a
// mesh builder for scene parts (faces turned to a wanted side, planar texture
// coordinates, painted shading), the usual solids (boxes, prisms, cones,
// domes, rings, grounds, crossed sprites), value noise, and a texture bank that
// keeps a material's picture in several brightness steps, so that unlit parts
// still read as lit from one side.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "content/Canvas.h"
#include "content/SceneWriter.h"

namespace content {

// ---- small vector helpers -----------------------------------------------------------
inline Vec3 v3(float x, float y, float z) { return {x, y, z}; }
Vec3 add3(const Vec3& a, const Vec3& b);
Vec3 sub3(const Vec3& a, const Vec3& b);
Vec3 scale3(const Vec3& a, float k);
Vec3 cross3(const Vec3& a, const Vec3& b);
float dot3(const Vec3& a, const Vec3& b);
Vec3 norm3(const Vec3& a);
// A point turned about the y axis by `deg` degrees (x toward -z for positive angles).
Vec3 turnY(const Vec3& p, float deg);

// ---- noise ------------------------------------------------------------------------------
// Hash of integer coordinates to 0..1, and smooth value noise (fractal with octaves).
float hash01(int x, int y, int seed);
float valueNoise(float x, float y, int seed);
float fractalNoise(float x, float y, int octaves, int seed);
// Noise that tiles over a period (in noise cells) in both directions.
float tiledNoise(float x, float y, int period, int octaves, int seed);

// ---- the texture bank ---------------------------------------------------------------------
// A material: a painted picture, with or without alpha. The bank adds a scene
// texture for each brightness step a face of the material asks for.
struct Material {
    Canvas picture{1, 1};
    bool alpha = false;     // ARGB 4444 (soft alpha) instead of ARGB 1555
    bool emissive = false;  // drawn at full brightness on every face (lights, sky, glows)
};

class TextureBank {
public:
    // Reserves `n` scene textures at the start (1..n) for pictures placed later
    // with `place` (texture-animated surfaces and textures a stage names).
    explicit TextureBank(int reserved = 0);
    int addMaterial(Material m);
    // Scene texture (1-based) of the material at a brightness 0..1 (rounded to
    // one of a few steps; emissive materials always at 1).
    int16_t texture(int material, float brightness);
    // Puts a picture at a reserved number (1..reserved).
    void place(int number, const Canvas& picture, bool alpha);
    // The pictures' textures, in scene order; reserved numbers never placed get a
    // small grey picture; at least `minimum` textures.
    std::vector<SceneTexture> textures(int minimum = 0) const;
    int count() const;

private:
    struct Entry {
        Canvas picture{1, 1};
        bool alpha = false;
    };
    int reserved_;
    std::vector<Entry> entries_;
    std::vector<Material> materials_;
    std::map<std::pair<int, int>, int> steps_;
};

// The canvas as a scene texture (ARGB 1555, or 4444 with alpha).
SceneTexture toTexture(const Canvas& c, bool alpha);
// A canvas darkened (or brightened) by k, alpha kept.
Canvas shaded(const Canvas& c, float k);

// ---- light ----------------------------------------------------------------------------------
// The painted light of a scene: direction toward the light, ambient and diffuse.
struct PaintLight {
    Vec3 toLight = {0.3f, 0.85f, -0.45f};
    float ambient = 0.42f;
    float diffuse = 0.62f;
    float brightness(const Vec3& normal) const;
};

// ---- the mesh builder ----------------------------------------------------------------------
class Mesh {
public:
    explicit Mesh(TextureBank* bank = nullptr, PaintLight light = {});

    // Texture repeats: world units per texture repeat (planar mapping).
    float tile = 16.0f;
    // The material of the faces added next (-1: untextured, coloured by `colour`).
    int material = -1;
    // A scene texture number used as it is (a reserved picture, such as an
    // animated surface) instead of the material; 0: none.
    int16_t texture = 0;
    Rgb colour = {200, 200, 200};
    // Faces added next are painted at this brightness instead of the light's.
    float fixedBrightness = -1.0f;
    // Both sides of each face added next are drawn (crossed sprites, sheets).
    bool twoSided = false;

    // A triangle / quad facing `out` (its front is turned toward it), planar
    // texture coordinates.
    void tri(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& out);
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& out);
    // The same with explicit texture coordinates (in texture repeats).
    void triUV(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& out, const Vec2& ta, const Vec2& tb,
               const Vec2& tc);
    void quadUV(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& out, const Vec2& ta,
                const Vec2& tb, const Vec2& tc, const Vec2& td);

    // Solids (all faces outward).
    void box(const Vec3& lo, const Vec3& hi);
    // A box turned about y by `deg` around its centre.
    void boxTurned(const Vec3& centre, const Vec3& half, float deg);
    // Prism / frustum / cone along y: n sides, radii at the bottom and the top (0 a
    // point), optional caps; `phase` turns the first corner (degrees).
    void prism(const Vec3& base, float r0, float r1, float height, int n, bool capBottom = true,
               bool capTop = true, float phase = 0.0f);
    // A sphere (or the part of it above `fromLat` degrees), n around, m rings.
    void sphere(const Vec3& c, float r, int n, int m, float fromLat = -90.0f);
    // A ball of n x mm facets round the origin (stones, rocks): the unit sphere
    // stretched by `stretch` (x, y, z), its radius at grid point (i around, j
    // up from the bottom pole, 0 .. mm) given by `radiusAt`, faces turned outward.
    void facetedBall(int n, int mm, const Vec3& stretch, const std::function<float(int, int)>& radiusAt);
    // A dome seen from inside (sky): radius, latitude range in degrees, texture u
    // repeats around; v runs 0 at `lat0` to 1 at `lat1`.
    void skyDome(const Vec3& c, float r, float lat0, float lat1, int n, int m, float uRepeats);
    // A flat ring in the x-z plane at height y, facing up (and down when twoSided).
    void disc(const Vec3& c, float r0, float r1, int n);
    // A torus-like band: a ring of n segments, its cross-section a square of size t.
    void ringBand(const Vec3& c, float r, float t, int n, bool vertical = false);
    // A ground: a grid of cells over x0..x1, z0..z1 at height y (heights added by
    // `relief`), facing up.
    void ground(float x0, float z0, float x1, float z1, float y, int cells,
                const std::function<float(float, float)>& relief = {});
    // An upright quad facing `out` (crossed sprites: call twice turned 90 degrees).
    void sprite(const Vec3& base, float w, float h, const Vec3& out);
    // A polygon (x, z outline, counter-clockwise seen from above) extruded from y0 to y1.
    void extrude(const std::vector<Vec2>& outline, float y0, float y1, bool top = true, bool bottom = false);

    ScenePart finish();
    // A finished part `k` times its size about the origin (vertices, bounds and
    // the planes' distances).
    static void grow(ScenePart& p, float k);
    int triangles() const { return int(part_.vertexIndex.size()); }

private:
    int16_t colourIndex(const Rgb& c);
    void emit(const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& ta, const Vec2& tb, const Vec2& tc,
              const Vec3& n);
    Vec2 planar(const Vec3& p, const Vec3& n) const;

    TextureBank* bank_;
    PaintLight light_;
    ScenePart part_;
    std::map<uint32_t, int16_t> colours_;
};

}  // namespace content
