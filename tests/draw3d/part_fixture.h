// Parts for the part display and part tree tests, built with the scene writer
// and loaded through the scene database (so they are checked like game data).
#pragma once

#include <string>
#include <vector>

#include "content/SceneWriter.h"
#include "draw3d_fixture.h"
#include "scene/sample_scenes.h"
#include "scene/scene_files.h"

namespace d3test {

// A quad of corners a, b, c, d (counter-clockwise seen from its front), two
// triangles (a, b, c) and (a, c, d), one colour.
content::ScenePart quadPart(const content::Vec3& a, const content::Vec3& b, const content::Vec3& c,
                            const content::Vec3& d, content::Rgb colour = {200, 100, 40});
// A square of side 2 around (x, y) at depth w (z = -w), facing the camera.
content::ScenePart squareAt(float x, float y, float w, content::Rgb colour = {200, 100, 40});

// Diffuse 0, ambient 1: lit colours come through unchanged.
inline void litByAmbientOnly() {
    NgrLightDiffusef(0.0f);
    NgrLightAmbientf(255.0f);
}

class PartTest : public Draw3DTest {
protected:
    void TearDown() override;
    // Loads the parts (and `textures` 8 x 8 textures, numbered 0.. in order) as
    // one scene; the parts in order. Fails the test when the load fails.
    std::vector<NGR_PART*> load(const std::vector<content::ScenePart>& parts, int textures = 0,
                                const std::vector<content::SceneTree>& trees = {});
    NGR_PART* load(const content::ScenePart& part, int textures = 0) {
        return load(std::vector<content::ScenePart>{part}, textures).at(0);
    }
    int scene = -1;
};

}  // namespace d3test
