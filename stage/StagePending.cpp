// Stand-ins for the stage parts that have not landed: the stage animations show
// their groups standing still where the animations start them (the gate flight
// and the cars show nothing), the rain store holds nothing, the backdrop swap
// ends at once. Delete a line (or a routine) when its body lands.
#include "game/state/world.h"
#include "runtime/Tssvc.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"
#include "stage/haikeiData.h"
#include "stage/haikeiSub.h"

namespace {

// The group built and kept still: `setUp` places what the animation would move
// at its start; the sprites follow their anchors. Never returns (the match's end
// removes the process); a group that cannot be built ends at once.
void stillGroup(const HAIKEI_MODEL* models, const HAIKEI_EFFECT* sprites, const float* root,
                void (*setUp)(HAIKEI_GROUP&)) {
    HAIKEI_GROUP g{};
    if (initHaikeiModel(models, sprites, &g) != 0) return;
    if (root)
        for (int k = 0; k < 3; ++k) g.item[0]->trans[k] = root[k];
    if (setUp) setUp(g);
    for (;;) {
        if (!timeStop && !(timeSlow & 1)) mainHaikeiModel(&g);
        TSNextProcess(1);
    }
}

void place(EM_ITEM* it, float x, float y, float z) {
    it->trans[0] = x;
    it->trans[1] = y;
    it->trans[2] = z;
}

}  // namespace

// Replaced by the arrival: the citadel shown arrived (the dock out, the bridge shown).
void stage1EffectSub(int, float*) {
    static const float root[3] = {0, 0, 7983.9985f};
    stillGroup(bg2ModelData, bg2EffectData, root, [](HAIKEI_GROUP& g) {
        g.item[15]->trans[2] = 24.0f;
        EMLinkPart(g.item[16], 0x220);
    });
}
// Replaced by the gate flight: the launch gate shown at its start with its doors
// open, the other gates nothing.
void stage1AEffectSub(int index, float*) {
    if (index != 17) return;
    static const float root[3] = {0, 0, -1280.0f};
    stillGroup(bg2EModelData, nullptr, root, [](HAIKEI_GROUP& g) {
        g.item[2]->trans[2] = g.item[3]->trans[2] = 539.0f;
        g.item[2]->trans[0] = -192.0f;
        g.item[3]->trans[0] = 192.0f;
        g.item[6]->trans[2] = -516.0f;
    });
}
// Replaced by the swing and the smoke.
void stage2EffectSub(int, float*) {
    stillGroup(bg3ModelData, bg3EffectData, nullptr, [](HAIKEI_GROUP& g) { place(g.item[1], -103.5f, 57.5f, 170.0f); });
}
// Replaced by the sky flashes.
void stage4EffectSub(int, float*) { stillGroup(bg5ModelData, nullptr, nullptr, nullptr); }
// Replaced by the streaming canyon: the segment shown where it starts.
void stage4AEffectSub(int index, float* words) {
    const int s = index - 20;
    if (s < 0 || s >= 33) return;
    stillGroup(gakeModelTable[s], nullptr, words, nullptr);
}
// Replaced by the flare and the turning rings.
void stage5EffectSub(int, float*) { stillGroup(bg6ModelData, bg6EffectData, nullptr, nullptr); }
// Replaced by the view switch of stages 6 and 7.
void stage6EffectSub(int, float*) { stillGroup(bg7ModelData, nullptr, nullptr, nullptr); }
void stage7EffectSub(int, float*) { stillGroup(bg8ModelData, nullptr, nullptr, nullptr); }
// Replaced by the turning wheel.
void stage8EffectSub(int, float*) {
    stillGroup(bg9ModelData, nullptr, nullptr, [](HAIKEI_GROUP& g) {
        place(g.item[1], -84.85289f, 19.291f, 339.4112f);
        g.item[1]->rot[1] = -45.0f;
    });
}
// Replaced by the turning fan.
void stage9EffectSub(int, float*) {
    stillGroup(bg10ModelData, bg10EffectData, nullptr, [](HAIKEI_GROUP& g) {
        place(g.item[1], 321.0456f, 119.9999f, 306.7985f);
        g.item[1]->rot[1] = -15.0f;
    });
}
// Replaced by the turning sky.
void stageBEffectSub(int, float*) {
    stillGroup(bg12ModelData, bg12EffectData, nullptr, [](HAIKEI_GROUP& g) { place(g.item[1], 70.0f, -70.0f, -70.0f); });
}
// Replaced by the traffic (the cars themselves show nothing until then).
void stageCEffectSub(int, float*) { stillGroup(bg13ModelData, bg13EffectData, nullptr, nullptr); }
void stageC1EffectSub(int, float*) {}
// Replaced by the ship's twitching parts and the splashes.
void stageDEffectSub(int, float*) {
    stillGroup(bg14ModelData, nullptr, nullptr, [](HAIKEI_GROUP& g) {
        place(g.item[1], -70.9715f, 13.9577f, 558.64f);
        place(g.item[2], -84.1997f, -44.84f, 454.515f);
        place(g.item[3], -157.624f, 47.3793f, 320.969f);
    });
}
// Replaced by the drifting clouds: the cloud shown where it starts.
void stageD1EffectSub(int index, float* words) {
    const int c = index - 45;
    if (c < 0 || c >= 6) return;
    stillGroup(cloudModelTable[c], nullptr, words, nullptr);
}
// Replaced by the turning ring; the mirror orb as the routine sets it up.
void stageEEffectSub(int, float*) {
    stillGroup(bg15ModelData, nullptr, nullptr, [](HAIKEI_GROUP& g) {
        EM_ITEM* orb = g.item[14];
        if (emPartNumber(orb) == 0) return;
        EMUnlinkPart(orb, EM_BG_SHELL | EM_BG_OPAQUE | EM_BG_TRANSLUCENT);
        EMLinkPart(orb, 0xFFFF8000u);
        EMSetEnvItemID(orb, orb->part);
        orb->envTexture = bgData.sceneId | BG15_ENV_TEXTURE;
        orb->envAlpha = 255;
        for (float& s : orb->envScale) s = 1.0f;
    });
}
// Replaced by the view switch of stage 15.
void stageFEffectSub(int, float*) { stillGroup(bg16ModelData, nullptr, nullptr, nullptr); }

// Replaced by the rain.
void initRain() {}
int16_t setRain(float, float, float, float) { return -1; }
// Replaced by the rain of stage 13.
void drawRain() {}
