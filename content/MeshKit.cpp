/*
 * Builds scene geometry out of simple shapes, together with the noise, textures and lighting they
 * use. The shape methods reduce to triangles that pass through emit, which settles facing,
 * brightness and surface and appends to the part under construction. Lighting is baked in: a
 * material face asks the shared TextureBank for a picture in the nearest brightness step, a plain
 * face gets a darkened colour. Settings such as tile, material and twoSided are read as faces are
 * added, so set them before calling a shape. Collect the bank's textures after the meshes are
 * built, since building adds entries.
 */
#include "content/MeshKit.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
constexpr float kRad = kPi / 180.0f;
}  // namespace

Vec3 add3(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 sub3(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 scale3(const Vec3& a, float k) { return {a[0] * k, a[1] * k, a[2] * k}; }
// The order of the arguments sets the sign: x cross y is z, while y cross x is -z. emit depends on
// this when it compares a triangle's normal with the wanted side.
Vec3 cross3(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dot3(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// A zero vector comes back unchanged instead of being divided by zero, so callers can get a result
// that is not of unit length.
Vec3 norm3(const Vec3& a) {
    const float l = std::sqrt(dot3(a, a));
    return l > 0 ? scale3(a, 1.0f / l) : a;
}
// Turns about the vertical axis; a positive angle takes +z towards +x, and 90 degrees takes (1, 0,
// 0) to (0, 0, -1).
Vec3 turnY(const Vec3& p, float deg) {
    const float c = std::cos(deg * kRad), s = std::sin(deg * kRad);
    return {p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c};
}

// ---- noise ------------------------------------------------------------------------------

float hash01(int x, int y, int seed) {
    // A repeatable value for a lattice point: the same x, y and seed give the same number. The
    // arithmetic is unsigned, so negative coordinates and overflow wrap in a defined way.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits are kept because a float holds them exactly; the result runs from 0 to 1,
    // both ends included.
    return float(h & 0xffffff) / float(0xffffff);
}

namespace {
// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so the noise shows no creases along the
// lattice lines. 0.25 becomes 0.15625.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
// Blends the hashes of the four lattice points around (x, y). A period above 0 makes the lattice
// repeat after that many cells, 0 leaves it unbounded.
float noiseCell(float x, float y, int seed, int period) {
    // floor, not a plain cast, keeps negative coordinates continuous: -0.25 belongs to cell -1
    // with fraction 0.75, where a cast would give cell 0.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = smooth(x - float(x0)), fy = smooth(y - float(y0));
    auto h = [&](int i, int j) {
        if (period > 0) {
            // The remainder of a negative number is negative in C++, hence the second step: with
            // period 8, -1 becomes 7. Index 8 becomes 0, which is what makes the far edge meet the
            // near one.
            i = ((i % period) + period) % period;
            j = ((j % period) + period) % period;
        }
        return hash01(i, j, seed);
    };
    const float a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
    // Blends along x on the lower and the upper lattice row, then between the two rows along y.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}
}  // namespace

float valueNoise(float x, float y, int seed) { return noiseCell(x, y, seed, 0); }

// Adds octaves of doubled frequency and halved weight. The seed moves by 17 per octave so that the
// layers do not repeat one pattern at different sizes.
float fractalNoise(float x, float y, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(x, y, seed + o * 17) * amp;
        norm += amp;
        x *= 2.0f;
        y *= 2.0f;
        amp *= 0.5f;
    }
    // Dividing by the weights used keeps the result within 0 to 1 for whatever number of octaves:
    // three of them weigh 0.5 + 0.25 + 0.125 = 0.875. No octaves give 0.
    return norm > 0 ? sum / norm : 0.0f;
}

// Like fractalNoise, but repeating after period units in x and y, for pictures that have to join
// at their edges.
float tiledNoise(float x, float y, int period, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += noiseCell(x, y, seed + o * 17, period) * amp;
        norm += amp;
        x *= 2.0f;
        y *= 2.0f;
        // The period grows with the coordinates, so the octaves share one repeat distance: with
        // period 4, x = 4 is looked up as 8 in the second octave, whose period is then 8 too.
        period *= 2;
        amp *= 0.5f;
    }
    return norm > 0 ? sum / norm : 0.0f;
}

// ---- textures ----------------------------------------------------------------------------

SceneTexture toTexture(const Canvas& c, bool alpha) {
    const uint32_t w = uint32_t(c.width()), h = uint32_t(c.height());
    // ARGB 4444 has sixteen levels of alpha, 1555 just on or off. The format number, 12 or 11, has
    // to match the texel conversion beside it.
    if (alpha) {
        const std::vector<uint16_t> t = c.toArgb4444();
        return SceneTexture::argb(w, h, 12, t);
    }
    const std::vector<uint16_t> t = c.toArgb1555();
    return SceneTexture::argb(w, h, 11, t);
}

// Scales the colours and leaves alpha alone, so a darkened cut-out keeps its outline.
Canvas shaded(const Canvas& c, float k) {
    Canvas out(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.at(x, y);
            // Adding 0.5 rounds to the nearest value, and the clamp guards the cast when k is
            // above 1: 200 at 0.3 gives 60.
            auto f = [k](uint8_t v) { return uint8_t(std::clamp(float(v) * k + 0.5f, 0.0f, 255.0f)); };
            out.put(x, y, {f(p.r), f(p.g), f(p.b), p.a});
        }
    return out;
}

namespace {
// The brightness steps a material is kept in.
constexpr float kSteps[] = {0.3f, 0.45f, 0.6f, 0.75f, 0.88f, 1.0f};
// The last step has to remain 1.0: TextureBank::texture takes the last index as full brightness,
// uses the picture unshaded for it and gives it to emissive materials.
constexpr int kStepNum = int(sizeof kSteps / sizeof kSteps[0]);
}  // namespace

// Numbers 1 to reserved exist from the start and are filled through place; material textures get
// the numbers after them. A negative count reserves nothing.
TextureBank::TextureBank(int reserved) : reserved_(reserved), entries_(size_t(std::max(reserved, 0))) {}

// The returned index counts from 0, unlike texture numbers, which count from 1. It is also half of
// the key in steps_, so the order of materials has to stay as it is.
int TextureBank::addMaterial(Material m) {
    materials_.push_back(std::move(m));
    return int(materials_.size()) - 1;
}

// Gives the number of the material's picture at the step nearest to the brightness, making it on
// first use. An unknown material gives 0, the value emit stores for a face without a texture.
int16_t TextureBank::texture(int material, float brightness) {
    if (material < 0 || material >= int(materials_.size())) return 0;
    const Material& m = materials_[size_t(material)];
    // An emissive material keeps this full step whatever the light says.
    int step = kStepNum - 1;
    if (!m.emissive) {
        // Starts above the distances that brightness values from 0 to 1 can give, so the first
        // step is taken and then improved on. For 0.7 the distances to 0.6 and 0.75 are 0.1 and
        // 0.05, so step 3 wins.
        float best = 9.0f;
        for (int s = 0; s < kStepNum; ++s)
            if (std::fabs(kSteps[s] - brightness) < best) {
                best = std::fabs(kSteps[s] - brightness);
                step = s;
            }
    }
    // Faces that round to the same step share one texture, which limits a material to six pictures
    // however many faces use it.
    const auto key = std::make_pair(material, step);
    if (auto it = steps_.find(key); it != steps_.end()) return int16_t(it->second);
    Entry e;
    e.picture = step == kStepNum - 1 ? m.picture : shaded(m.picture, kSteps[step]);
    e.alpha = m.alpha;
    entries_.push_back(std::move(e));
    // Read after the push, so the number is the entry's index plus 1.
    const int number = int(entries_.size());
    steps_[key] = number;
    return int16_t(number);
}

// Fills or replaces a reserved picture; number 1 is entry 0. Numbers outside the reserved range
// are ignored, which protects the material textures behind it from being overwritten.
void TextureBank::place(int number, const Canvas& picture, bool alpha) {
    if (number < 1 || number > reserved_) return;
    entries_[size_t(number - 1)].picture = picture;
    entries_[size_t(number - 1)].alpha = alpha;
}

// The output keeps the order of the entries, so texture number k is element k - 1.
std::vector<SceneTexture> TextureBank::textures(int minimum) const {
    std::vector<SceneTexture> out;
    for (const Entry& e : entries_) {
        // An entry with a picture narrower than 8 pixels still yields a texture, a plain grey
        // square; leaving it out would shift the numbers of those after it.
        if (e.picture.width() < 8) {
            Canvas grey(8, 8, rgb(96, 96, 96));
            out.push_back(toTexture(grey, false));
        } else {
            out.push_back(toTexture(e.picture, e.alpha));
        }
    }
    // Pads with spare squares up to minimum; a longer list is not cut.
    while (int(out.size()) < minimum) {
        Canvas spare(8, 8, rgb(64, 64, 72));
        out.push_back(toTexture(spare, false));
    }
    return out;
}

// Reserved entries count too, filled or not.
int TextureBank::count() const { return int(entries_.size()); }

// ---- light ---------------------------------------------------------------------------------

float PaintLight::brightness(const Vec3& n) const {
    // Both vectors are normalised here, so callers may pass normals of any length. A face turned
    // away gets the ambient part alone. With ambient 0.4, diffuse 0.6 and a cosine of 0.5 the
    // result is 0.7; the sum is capped at 1.
    const float d = std::max(0.0f, dot3(norm3(n), norm3(toLight)));
    return std::min(1.0f, ambient + diffuse * d);
}

// ---- the mesh ---------------------------------------------------------------------------------

Mesh::Mesh(TextureBank* bank, PaintLight light) : bank_(bank), light_(light) {
    // Colour 0 is white from the start because textured faces refer to it by that index. It is
    // entered in the lookup too, so a plain white face reuses it.
    part_.colorFlag = 1;
    part_.colors.push_back({255, 255, 255});
    colours_[0xffffffu] = 0;
}

// Returns the index of a colour in the part and appends it if new. The three bytes are packed into
// one key: {255, 128, 0} is 0xFF8000.
int16_t Mesh::colourIndex(const Rgb& c) {
    const uint32_t key = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    if (auto it = colours_.find(key); it != colours_.end()) return it->second;
    part_.colors.push_back(c);
    const int16_t i = int16_t(part_.colors.size() - 1);
    colours_[key] = i;
    return i;
}

// Projects the point along the axis the normal leans to most, which keeps the stretching of the
// picture small. tile is the length of one repeat and must not be 0: with tile 2, x = 3 gives u =
// 1.5. On walls v is -y, so the picture's top is up. Ties go to the floor projection, then to x.
Vec2 Mesh::planar(const Vec3& p, const Vec3& n) const {
    const float ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
    if (ay >= ax && ay >= az) return {p[0] / tile, p[2] / tile};
    if (ax >= az) return {p[2] / tile, -p[1] / tile};
    return {p[0] / tile, -p[1] / tile};
}

// Adds one triangle, corners in either order: out tells which side is to be seen. Index, texture
// and colour lists get one entry per triangle here and have to stay in step.
void Mesh::emit(const Vec3& a0, const Vec3& b0, const Vec3& c0, const Vec2& ta0, const Vec2& tb0, const Vec2& tc0,
                const Vec3& out) {
    // The second pass adds the back as a triangle of its own, with the reverse winding and its own
    // brightness.
    for (int side = 0; side < (twoSided ? 2 : 1); ++side) {
        const Vec3 want = side == 0 ? out : scale3(out, -1.0f);
        Vec3 a = a0, b = b0, c = c0;
        Vec2 ta = ta0, tb = tb0, tc = tc0;
        Vec3 n = cross3(sub3(b, a), sub3(c, a));
        // Corners in a line or on one spot give no normal and no area, so nothing is added; the
        // other side would be just as empty.
        if (dot3(n, n) == 0.0f) return;
        // If the normal points away from the wanted side, two corners trade places and their
        // texture coordinates go with them, otherwise the picture would be twisted. The normal is
        // turned to match, as the brightness is taken from it.
        if (dot3(n, want) < 0.0f) {
            std::swap(b, c);
            std::swap(tb, tc);
            n = scale3(n, -1.0f);
        }
        // A fixedBrightness of 0 or more replaces the light; a negative value means that the light
        // decides.
        const float br = fixedBrightness >= 0.0f ? fixedBrightness : light_.brightness(n);
        // Taken before the pushes, so it is the first new vertex. Corners are not shared between
        // triangles.
        const int16_t base = int16_t(part_.vertices.size());
        part_.vertices.push_back(a);
        part_.vertices.push_back(b);
        part_.vertices.push_back(c);
        part_.vertexIndex.push_back({base, int16_t(base + 1), int16_t(base + 2)});
        const int16_t uvBase = int16_t(part_.uvs.size());
        // Texture coordinates are stored in 256ths of the picture: one full repeat, 1.0, becomes
        // 256.
        for (const Vec2& t : {ta, tb, tc}) part_.uvs.push_back({t[0] * 256.0f, t[1] * 256.0f});
        part_.uvIndex.push_back({uvBase, int16_t(uvBase + 1), int16_t(uvBase + 2)});
        // An explicit texture number comes before the material, and the material before the plain
        // colour. With an explicit texture the brightness is not applied.
        if (texture > 0) {
            part_.textureIndex.push_back(texture);
            part_.colorIndex.push_back(0);
            part_.textured = 1;
        } else if (material >= 0 && bank_) {
            // The brightness goes into the choice of picture, so the face colour stays white.
            part_.textureIndex.push_back(bank_->texture(material, br));
            part_.colorIndex.push_back(0);
            part_.textured = 1;
        } else {
            // Without a texture the brightness is multiplied into the colour, rounded; faces with
            // equal results share a colour entry.
            auto f = [br](uint8_t v) { return uint8_t(std::clamp(float(v) * br + 0.5f, 0.0f, 255.0f)); };
            part_.textureIndex.push_back(0);
            part_.colorIndex.push_back(colourIndex({f(colour[0]), f(colour[1]), f(colour[2])}));
        }
    }
}

// Adds a triangle whose texture coordinates come from its own plane, so neighbours in the same
// plane continue the pattern across their common edge.
void Mesh::tri(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& out) {
    Vec3 n = cross3(sub3(b, a), sub3(c, a));
    if (dot3(n, out) < 0) n = scale3(n, -1.0f);
    emit(a, b, c, planar(a, n), planar(b, n), planar(c, n), out);
}

// Corners have to follow the outline, in either direction, because the split runs from a to c; a
// crossed order would give overlapping halves.
void Mesh::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& out) {
    tri(a, b, c, out);
    tri(a, c, d, out);
}

void Mesh::triUV(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& out, const Vec2& ta, const Vec2& tb,
                 const Vec2& tc) {
    emit(a, b, c, ta, tb, tc, out);
}

// Both halves use the same coordinates at a and c, so the picture runs on across the diagonal.
void Mesh::quadUV(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& out, const Vec2& ta,
                  const Vec2& tb, const Vec2& tc, const Vec2& td) {
    emit(a, b, c, ta, tb, tc, out);
    emit(a, c, d, ta, tc, td, out);
}

// lo has to be the smaller corner on the three axes: the facing directions are fixed, and swapped
// corners would turn faces inwards.
void Mesh::box(const Vec3& lo, const Vec3& hi) {
    // Corners 0-3 go round the face at the low z, 4-7 follow in the same order at the high z.
    const Vec3 p[8] = {{lo[0], lo[1], lo[2]}, {hi[0], lo[1], lo[2]}, {hi[0], hi[1], lo[2]}, {lo[0], hi[1], lo[2]},
                       {lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}};
    quad(p[0], p[1], p[2], p[3], {0, 0, -1});
    quad(p[4], p[5], p[6], p[7], {0, 0, 1});
    quad(p[0], p[3], p[7], p[4], {-1, 0, 0});
    quad(p[1], p[2], p[6], p[5], {1, 0, 0});
    quad(p[3], p[2], p[6], p[7], {0, 1, 0});
    quad(p[0], p[1], p[5], p[4], {0, -1, 0});
}

// c is the centre and h holds half the sizes, so h = {1, 2, 3} makes a box 2 x 4 x 6.
void Mesh::boxTurned(const Vec3& c, const Vec3& h, float deg) {
    Vec3 p[8];
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z, so corner 5 is +x,
    // -y, +z. The outline of a face is therefore 0, 1, 3, 2 and not 0, 1, 2, 3 as in box.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = {(i & 1) ? h[0] : -h[0], (i & 2) ? h[1] : -h[1], (i & 4) ? h[2] : -h[2]};
        p[i] = add3(c, turnY(local, deg));
    }
    // The facing directions are turned by the same angle as the corners.
    auto face = [&](int a, int b, int cc, int d, const Vec3& n) { quad(p[a], p[b], p[cc], p[d], turnY(n, deg)); };
    face(0, 1, 3, 2, {0, 0, -1});
    face(4, 5, 7, 6, {0, 0, 1});
    face(0, 2, 6, 4, {-1, 0, 0});
    face(1, 3, 7, 5, {1, 0, 0});
    face(2, 3, 7, 6, {0, 1, 0});
    face(0, 1, 5, 4, {0, -1, 0});
}

// Stands on base with radius r0 at the bottom and r1 at the top; r1 = 0 makes a cone. phase turns
// the corners, in degrees.
void Mesh::prism(const Vec3& base, float r0, float r1, float height, int n, bool capBottom, bool capTop,
                 float phase) {
    const Vec3 top = add3(base, {0, height, 0});
    for (int i = 0; i < n; ++i) {
        const float a0 = (phase + 360.0f * float(i) / float(n)) * kRad;
        const float a1 = (phase + 360.0f * float(i + 1) / float(n)) * kRad;
        const Vec3 b0 = add3(base, {r0 * std::cos(a0), 0, r0 * std::sin(a0)});
        const Vec3 b1 = add3(base, {r0 * std::cos(a1), 0, r0 * std::sin(a1)});
        const Vec3 t0 = add3(top, {r1 * std::cos(a0), 0, r1 * std::sin(a0)});
        const Vec3 t1 = add3(top, {r1 * std::cos(a1), 0, r1 * std::sin(a1)});
        const float am = (a0 + a1) * 0.5f;
        // Faces outward at the middle of the side and tilts up where the prism narrows: radii 2
        // and 1 over a height of 4 give 0.25. The lower limit on the height avoids a division by
        // zero.
        const Vec3 out = {std::cos(am), (r0 - r1) / std::max(height, 0.001f), std::sin(am)};
        // Texture around the prism: u by the side, v by height.
        const float u0 = float(i) * (2.0f * kPi * std::max(r0, r1) / float(n)) / tile;
        // One side advances u by its share of the wider circumference, in tiles: radius 1, eight
        // sides and tile 1 give 0.785. The next side starts where this one ends.
        const float u1 = u0 + (2.0f * kPi * std::max(r0, r1) / float(n)) / tile;
        // Negative going up, the same direction that planar uses on walls.
        const float v0 = 0.0f, v1 = -height / tile;
        if (r1 > 0.0f)
            quadUV(b0, b1, t1, t0, out, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
        else
            triUV(b0, b1, top, out, {u0, v0}, {u1, v0}, {(u0 + u1) * 0.5f, v1});
        // The caps are fans with one wedge per side, left out where the radius is zero.
        if (capBottom && r0 > 0.0f) tri(base, b0, b1, {0, -1, 0});
        if (capTop && r1 > 0.0f) tri(top, t0, t1, {0, 1, 0});
    }
}

// A ball around the origin with a radius per grid point: n columns around, mm rows from bottom to
// top. radiusAt is called several times for the same point and has to repeat its answer, or cracks
// open. In rows 0 and mm it should not depend on the column, so that the triangles meet in one
// pole.
void Mesh::facetedBall(int n, int mm, const Vec3& stretch, const std::function<float(int, int)>& radiusAt) {
    auto point = [&](int i, int j) {
        const float lat = -kPi / 2.0f + kPi * float(j) / float(mm);
        // The column wraps at n, so the last facets end exactly on the points of the first.
        const float lon = 2.0f * kPi * float(i % n) / float(n);
        const float r = radiusAt(i % n, j);
        return v3(r * std::cos(lat) * std::cos(lon) * stretch[0], r * std::sin(lat) * stretch[1],
                  r * std::cos(lat) * std::sin(lon) * stretch[2]);
    };
    for (int j = 0; j < mm; ++j)
        for (int i = 0; i < n; ++i) {
            const Vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            // The facet's middle serves as the outward direction, which works because the ball
            // surrounds the origin.
            const Vec3 mid = scale3(add3(add3(a, b), add3(c, d)), 0.25f);
            // At the poles two corners fall together, so one triangle is enough. The other would
            // be a sliver that rounding may keep from being exactly flat, the case emit drops.
            if (j == 0) {
                tri(a, c, d, mid);
            } else if (j == mm - 1) {
                tri(a, b, d, mid);
            } else {
                tri(a, b, c, mid);
                tri(a, c, d, mid);
            }
        }
}

// Runs from latitude fromLat, in degrees, up to the top: -90 gives a whole ball, 0 the upper half,
// open below.
void Mesh::sphere(const Vec3& c, float r, int n, int m, float fromLat) {
    for (int j = 0; j < m; ++j) {
        const float la0 = (fromLat + (90.0f - fromLat) * float(j) / float(m)) * kRad;
        const float la1 = (fromLat + (90.0f - fromLat) * float(j + 1) / float(m)) * kRad;
        for (int i = 0; i < n; ++i) {
            const float lo0 = 2.0f * kPi * float(i) / float(n), lo1 = 2.0f * kPi * float(i + 1) / float(n);
            auto pt = [&](float la, float lo) {
                return add3(c, {r * std::cos(la) * std::cos(lo), r * std::sin(la), r * std::cos(la) * std::sin(lo)});
            };
            const Vec3 a = pt(la0, lo0), b = pt(la0, lo1), cc = pt(la1, lo1), d = pt(la1, lo0);
            // From the centre through the facet's middle, so the faces look outwards.
            const Vec3 out = sub3(pt((la0 + la1) / 2, (lo0 + lo1) / 2), c);
            // The picture goes round four times and runs once from bottom (v = 1) to top (v = 0),
            // whatever tile is set to.
            const Vec2 ta = {float(i) / float(n) * 4.0f, 1.0f - float(j) / float(m)};
            const Vec2 tb = {float(i + 1) / float(n) * 4.0f, ta[1]};
            const Vec2 tc = {tb[0], 1.0f - float(j + 1) / float(m)};
            const Vec2 td = {ta[0], tc[1]};
            // The top row closes in a point, where a quad's second triangle would have no area.
            if (j == m - 1 && fromLat < 90.0f)
                triUV(a, b, cc, out, ta, tb, tc);
            else
                quadUV(a, b, cc, d, out, ta, tb, tc, td);
        }
    }
}

// Bands from latitude lat0 to lat1, in degrees, meant to be seen from inside; with lat1 below 90
// the top stays open.
void Mesh::skyDome(const Vec3& c, float r, float lat0, float lat1, int n, int m, float uRepeats) {
    for (int j = 0; j < m; ++j) {
        const float la0 = (lat0 + (lat1 - lat0) * float(j) / float(m)) * kRad;
        const float la1 = (lat0 + (lat1 - lat0) * float(j + 1) / float(m)) * kRad;
        for (int i = 0; i < n; ++i) {
            const float lo0 = 2.0f * kPi * float(i) / float(n), lo1 = 2.0f * kPi * float(i + 1) / float(n);
            auto pt = [&](float la, float lo) {
                return add3(c, {r * std::cos(la) * std::cos(lo), r * std::sin(la), r * std::cos(la) * std::sin(lo)});
            };
            const Vec3 a = pt(la0, lo0), b = pt(la0, lo1), cc = pt(la1, lo1), d = pt(la1, lo0);
            // Towards the centre, the opposite of sphere.
            const Vec3 in = sub3(c, pt((la0 + la1) / 2, (lo0 + lo1) / 2));
            const float u0 = uRepeats * float(i) / float(n), u1 = uRepeats * float(i + 1) / float(n);
            // Keeps v between 0.01 and 0.99, clear of the picture's upper and lower edge.
            const float v0 = float(j) / float(m) * 0.98f + 0.01f, v1 = float(j + 1) / float(m) * 0.98f + 0.01f;
            // The band reaches the zenith; the angle has been through float arithmetic, so it is
            // compared with a tolerance.
            if (std::fabs(la1 - 90.0f * kRad) < 1e-4f)
                triUV(a, b, cc, in, {u0, v0}, {u1, v0}, {(u0 + u1) * 0.5f, v1});
            else
                quadUV(a, b, cc, d, in, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
        }
    }
}

// Horizontal and facing up. An inner radius of 0 or less gives a full disc of wedges, a larger one
// a flat ring.
void Mesh::disc(const Vec3& c, float r0, float r1, int n) {
    for (int i = 0; i < n; ++i) {
        const float a0 = 2.0f * kPi * float(i) / float(n), a1 = 2.0f * kPi * float(i + 1) / float(n);
        const Vec3 o0 = add3(c, {r1 * std::cos(a0), 0, r1 * std::sin(a0)});
        const Vec3 o1 = add3(c, {r1 * std::cos(a1), 0, r1 * std::sin(a1)});
        if (r0 <= 0.0f) {
            tri(c, o0, o1, {0, 1, 0});
        } else {
            const Vec3 i0 = add3(c, {r0 * std::cos(a0), 0, r0 * std::sin(a0)});
            const Vec3 i1 = add3(c, {r0 * std::cos(a1), 0, r0 * std::sin(a1)});
            quad(i0, o0, o1, i1, {0, 1, 0});
        }
    }
}

// A ring of square section t x t centred on radius r, lying flat or, if vertical, standing in the
// xy plane. r = 10 and t = 2 span radii 9 to 11 and 1 to either side. r has to be larger than t /
// 2, or the inner edge would cross the centre.
void Mesh::ringBand(const Vec3& c, float r, float t, int n, bool vertical) {
    for (int i = 0; i < n; ++i) {
        const float a0 = 2.0f * kPi * float(i) / float(n), a1 = 2.0f * kPi * float(i + 1) / float(n);
        auto at = [&](float a, float dr, float dy) {
            const float rr = r + dr;
            return vertical ? add3(c, {rr * std::cos(a), rr * std::sin(a), dy})
                            : add3(c, {rr * std::cos(a), dy, rr * std::sin(a)});
        };
        const float h = t * 0.5f;
        const Vec3 up = vertical ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        const float am = (a0 + a1) * 0.5f;
        const Vec3 radial = vertical ? Vec3{std::cos(am), std::sin(am), 0} : Vec3{std::cos(am), 0, std::sin(am)};
        // Four quads per segment, in order: the two flat sides, the outer wall, the inner wall.
        quad(at(a0, -h, h), at(a0, h, h), at(a1, h, h), at(a1, -h, h), up);
        quad(at(a0, -h, -h), at(a0, h, -h), at(a1, h, -h), at(a1, -h, -h), scale3(up, -1));
        quad(at(a0, h, -h), at(a0, h, h), at(a1, h, h), at(a1, h, -h), radial);
        quad(at(a0, -h, -h), at(a0, -h, h), at(a1, -h, h), at(a1, -h, -h), scale3(radial, -1));
    }
}

// A grid of cells x cells quads, at least one. relief gets the position in x and z and its result
// is added to y; an empty function leaves the ground flat. Neighbouring cells ask for the same
// corner coordinates, so they join as long as relief repeats its answers.
void Mesh::ground(float x0, float z0, float x1, float z1, float y, int cells,
                  const std::function<float(float, float)>& relief) {
    const int n = std::max(cells, 1);
    auto at = [&](int i, int j) {
        const float x = x0 + (x1 - x0) * float(i) / float(n), z = z0 + (z1 - z0) * float(j) / float(n);
        return Vec3{x, y + (relief ? relief(x, z) : 0.0f), z};
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // The cross product of the diagonals gives one normal for the bent cell, turned
            // upwards whichever way the corners run. It settles the facing of both halves, while
            // their brightness comes from their own planes.
            Vec3 nrm = cross3(sub3(c, a), sub3(b, d));
            if (nrm[1] < 0) nrm = scale3(nrm, -1.0f);
            tri(a, b, c, nrm);
            tri(a, c, d, nrm);
        }
}

// An upright card; base is the middle of its lower edge. out should be horizontal: straight up or
// down gives no sideways direction, the corners coincide and emit adds nothing.
void Mesh::sprite(const Vec3& base, float w, float h, const Vec3& out) {
    const Vec3 side = norm3(cross3({0, 1, 0}, out));
    const Vec3 a = add3(base, scale3(side, -w * 0.5f)), b = add3(base, scale3(side, w * 0.5f));
    const Vec3 c = add3(b, {0, h, 0}), d = add3(a, {0, h, 0});
    // v is large at the bottom, so the picture stands upright, and seen from the out side it is
    // not mirrored.
    quadUV(a, b, c, d, out, {0, 0.99f}, {1, 0.99f}, {1, 0.01f}, {0, 0.01f});
}

// Outline points are x and z, in either direction around; fewer than three add nothing. Walls and
// caps are built around the centre, so the centre has to see the whole outline, as it does in a
// convex shape.
void Mesh::extrude(const std::vector<Vec2>& outline, float y0, float y1, bool top, bool bottom) {
    const size_t n = outline.size();
    if (n < 3) return;
    Vec2 centre = {0, 0};
    // The plain average of the corners, not the centre of area.
    for (const Vec2& p : outline) centre = {centre[0] + p[0] / float(n), centre[1] + p[1] / float(n)};
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p = outline[i];
        const Vec2& q = outline[(i + 1) % n];
        const Vec3 a = {p[0], y0, p[1]}, b = {q[0], y0, q[1]}, c = {q[0], y1, q[1]}, d = {p[0], y1, p[1]};
        // From the centre to the middle of the edge, level, which is the outward side of this
        // wall.
        const Vec3 mid = {(p[0] + q[0]) * 0.5f - centre[0], 0, (p[1] + q[1]) * 0.5f - centre[1]};
        quad(a, b, c, d, mid);
        const Vec3 cTop = {centre[0], y1, centre[1]}, cBot = {centre[0], y0, centre[1]};
        // One wedge per edge, so the caps close once the loop has gone round.
        if (top) tri(cTop, d, c, {0, 1, 0});
        if (bottom) tri(cBot, a, b, {0, -1, 0});
    }
}

// Scales a part about the origin. The first three values of a plane are its direction and stay;
// only the fourth, a distance, grows with the size.
void Mesh::grow(ScenePart& p, float k) {
    for (Vec3& v : p.vertices) v = scale3(v, k);
    for (Vec3& v : p.bbox) v = scale3(v, k);
    for (Plane& q : p.planes) q[3] *= k;
}

// Works on a copy, so the mesh can take more shapes and be finished again.
ScenePart Mesh::finish() {
    ScenePart p = part_;
    // Without a single textured face the texture lists carry nothing of use and are dropped. One
    // textured face is enough to keep them for the whole part, so the entries still match the
    // triangles.
    if (!p.textured) {
        p.textureIndex.clear();
        p.uvIndex.clear();
        p.uvs.clear();
    }
    finishPart(p);
    return p;
}

}  // namespace content
