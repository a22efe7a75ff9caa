/*
 * Builds small scene parts in memory and turns them into loaded parts by writing a scene file and
 * reading it back. A test loads first, then draws; teardown clears the scenes before the base
 * fixture's own teardown.
 */
#include "part_fixture.h"

namespace d3test {

content::ScenePart quadPart(const content::Vec3& a, const content::Vec3& b, const content::Vec3& c,
                            const content::Vec3& d, content::Rgb colour) {
    content::ScenePart p;
    p.colorFlag = 1;
    p.vertices = {a, b, c, d};
    p.vertexIndex = {{0, 1, 2}, {0, 2, 3}};
    p.colors = {colour};
    // One entry per triangle, both naming the single colour at index 0.
    p.colorIndex = {0, 0};
    content::finishPart(p);
    return p;
}

content::ScenePart squareAt(float x, float y, float w, content::Rgb colour) {
    return quadPart({x - 1, y - 1, -w}, {x + 1, y - 1, -w}, {x + 1, y + 1, -w}, {x - 1, y + 1, -w},
                    colour);
}

void PartTest::TearDown() {
    NgrResetScene();
    NgrFreeDispPartArea();
    Draw3DTest::TearDown();
}

std::vector<NGR_PART*> PartTest::load(const std::vector<content::ScenePart>& parts, int textures,
                                      const std::vector<content::SceneTree>& trees) {
    content::Scene s;
    s.parts = parts;
    s.trees = trees;
    for (int i = 0; i < textures; ++i) s.textures.push_back(scenetest::texture(8, 8, uint16_t(i)));
    // Tests run in parallel processes: every test writes files of its own.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The scene count in the name keeps loads made at different counts within one test apart.
    const std::string path = scenetest::writeTemp(std::string("draw3d_") + info->test_suite_name() + "_" +
                                                      info->name() + "_" + std::to_string(NgrSceneCount()) + ".bin",
                                                  content::writeScene(s));
    scene = NgrReadSceneInfBin(path.c_str());
    // ASSERT_GE needs a void function, so a failed load is recorded and the lookups below still
    // run.
    EXPECT_GE(scene, 0) << "loading " << path;
    std::vector<NGR_PART*> out;
    // Part numbers start at 1 and are OR-ed into the scene handle: parts[0] is scene | 1.
    for (size_t i = 0; i < parts.size(); ++i) out.push_back(NgrGetScenePart(scene | int(i + 1)));
    // Replayed before clearing, so a test's records start with its own drawing.
    replay();  // the texture uploads
    clearRecords();
    return out;
}

}  // namespace d3test
