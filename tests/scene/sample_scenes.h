// Small scenes built with the writers, shared by the loader tests.
#pragma once

#include <vector>

#include "content/SceneWriter.h"

namespace scenetest {

// A unit quad of two triangles, optionally with vertex normals and a texture.
inline content::ScenePart quad(bool textured = false, bool normals = false, float z = 0) {
    content::ScenePart p;
    p.vertices = {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}};
    p.vertexIndex = {{0, 1, 2}, {0, 2, 3}};
    p.colors = {{255, 0, 0}, {0, 255, 0}};
    p.colorIndex = {0, 1};
    p.colorFlag = 1;
    if (normals) {
        p.shading = 1;
        p.normals = {{0, 0, 1}, {0, 0.6f, 0.8f}};
        p.normalIndex = {{0, 1, 0}, {-1, 0, 0}};
    }
    if (textured) {
        p.textured = 1;
        p.uvs = {{0, 0}, {256, 0}, {256, 256}, {0, 256}};
        p.uvIndex = {{0, 1, 2}, {0, 2, 3}};
        p.textureIndex = {2, 0};
    }
    content::finishPart(p);
    return p;
}

// A w x h ARGB 1555 texture whose texel k is `seed + k`.
inline content::SceneTexture texture(uint32_t w, uint32_t h, uint16_t seed = 0, int32_t format = 11) {
    std::vector<uint16_t> t(size_t(w) * h);
    for (size_t k = 0; k < t.size(); ++k) t[k] = uint16_t(seed + k);
    return content::SceneTexture::argb(w, h, format, t);
}

// Two parts (the second textured, with normals), one tree over both, two textures.
inline content::Scene sampleScene() {
    content::Scene s;
    s.parts.push_back(quad());
    s.parts.push_back(quad(true, true, 2));
    content::SceneTree t;
    t.commands = {{1, 0}, {3, 0}, {9, 0}, {9, 1}, {2, 0}};
    t.parts = {2, 1};
    t.constants = {1.5f};
    t.paramCount = 2;
    s.trees.push_back(t);
    s.textures.push_back(texture(8, 8, 100));
    s.textures.push_back(texture(16, 4, 7, 12));
    return s;
}

}  // namespace scenetest
