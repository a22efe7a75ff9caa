// The effect-model viewer's lists against the effect-model scenes the data
// generator writes, the sets without models, and the logo's mirror copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "content/EffectModelContent.h"
#include "game/profile.h"
#include "player/anim/mtctrl.h"
#include "tools/Emodelv.h"
#include "tools/devScreen.h"

namespace emodel_viewer_test {

namespace {

size_t sceneParts(int set) {
    if (set == EMV_COMMON_SET) return content::emCommonScene().parts.size();
    if (set == EMV_LOGO_SET) return content::logoScene().parts.size();
    const char* file = modelData[set][0].effect;
    return file ? content::fighterModelScene(file).parts.size() : 0;
}

TEST(EmodelViewer, ListsFollowTheScenes) {
    for (int set = 0; set < EMV_SETS; ++set) {
        const size_t parts = sceneParts(set);
        int n = 0;
        while (emNameTbl[set][n]) {
            EXPECT_LE(size_t(emNameTbl[set][n]), parts) << "set " << set;
            EXPECT_GT(std::strlen(emNameTblC[set][emNameTbl[set][n] - 1]), 0u);
            ++n;
        }
        // Every model of the scene is listed.
        EXPECT_EQ(size_t(n), parts) << "set " << set;
        if (set < FIGHTER_NUM) {
            EXPECT_STREQ(emvSetName[set], profile[set][PROF_NAME]);
        }
    }
}

TEST(EmodelViewer, EmptySetsAndTheLogo) {
    EXPECT_EQ(emodelvModelCount(2), 0);  // loading fighter 2's set ends the viewer
    EXPECT_EQ(emodelvModelCount(EMV_LOGO_SET), 4);
    EXPECT_EQ(emNameTbl[EMV_LOGO_SET][0 + EMV_LOGO_ENV_OFFSET], 5);
    EXPECT_STREQ(emodelvModelName(EMV_LOGO_SET, 3), "3030");
    EXPECT_STREQ(emodelvModelName(EMV_LOGO_SET, 4), "");
    EXPECT_STREQ(emodelvModelName(EMV_COMMON_SET, 0), "LIGHT RING");
    EXPECT_EQ(devScreenFind("emodel"), 4);
}

}  // namespace

}  // namespace emodel_viewer_test
