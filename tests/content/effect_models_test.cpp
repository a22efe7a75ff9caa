// The effect models stay within the models' ceiling of 6,000 triangles: each
// part of every effect-model scene (an item shows one part), and each fighter's
// whole set, which a fight may show at once.
#include <gtest/gtest.h>

#include <string>

#include "content/EffectModelContent.h"

namespace effect_models_test {

namespace {

size_t trianglesOf(const content::ScenePart& part) { return part.vertexIndex.size(); }

TEST(EffectModels, EveryPartAndEveryFightersSetStayWithinTheCeiling) {
    constexpr size_t kCeiling = 6000;
    for (const std::string& file : content::fighterModelFiles()) {
        SCOPED_TRACE(file);
        const content::Scene s = content::fighterModelScene(file);
        ASSERT_FALSE(s.parts.empty());
        size_t all = 0;
        for (size_t p = 0; p < s.parts.size(); ++p) {
            EXPECT_LE(trianglesOf(s.parts[p]), kCeiling) << "part " << p + 1;
            all += trianglesOf(s.parts[p]);
        }
        EXPECT_LE(all, kCeiling);
    }
    for (const content::Scene& s : {content::emCommonScene(), content::logoScene()})
        for (size_t p = 0; p < s.parts.size(); ++p) EXPECT_LE(trianglesOf(s.parts[p]), kCeiling) << "part " << p + 1;
}

}  // namespace

}  // namespace effect_models_test
