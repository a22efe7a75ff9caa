// The stages' sprite lists (the model lists and scripts are constants of the
// header, which the generator reads too).
#include "stage/haikeiData.h"

#include "effect/Effstage.h"

namespace {
// Closes every sprite list in this file. Its null sprite pointer and last field of -1 set it apart
// from the real rows, which name a sprite and hold 0 there. A stage without sprites still needs
// this row as its whole list.
constexpr HAIKEI_EFFECT END_FX = {nullptr, {0, 0, 0}, {0, 0}, 0, 0, -1};
}  // namespace

const HAIKEI_EFFECT bg2EffectData[2] = {
    {&stage2EffectInfo[0], {0, 0, 0}, {3.5f, 3.5f}, 0, 255, 0},
    END_FX,
};

const HAIKEI_EFFECT bg2AEffectData[1] = {END_FX};

const HAIKEI_EFFECT bg3EffectData[2] = {
    {&stage3EffectInfo[0], {-30, -20, 107}, {5, 5}, 0, 64, 0},
    END_FX,
};

const HAIKEI_EFFECT bg5EffectData[1] = {END_FX};

const HAIKEI_EFFECT bg6EffectData[2] = {
    {&stage6EffectInfo[0], {-175, 310, 335}, {5, 5}, 0, 255, 0},
    END_FX,
};

const HAIKEI_EFFECT bg7EffectData[1] = {END_FX};

const HAIKEI_EFFECT bg8EffectData[1] = {END_FX};

const HAIKEI_EFFECT bg9EffectData[1] = {END_FX};

const HAIKEI_EFFECT bg10EffectData[1] = {END_FX};

const HAIKEI_EFFECT bg12EffectData[2] = {
    {&stageCEffectInfo[0], {151.93f, 375, 1009.14f}, {12, 12}, 0, 255, 0},
    END_FX,
};

// stageCEffectSub passes this list together with bg13ModelData, although its sprite comes from
// stageDEffectInfo.
const HAIKEI_EFFECT bg13EffectData[2] = {
    {&stageDEffectInfo[0], {-118.25f, 540.96f, 150.83f}, {8, 8}, 0, 255, 0},
    END_FX,
};

const HAIKEI_EFFECT bg14EffectData[1] = {END_FX};

const HAIKEI_EFFECT bg15EffectData[1] = {END_FX};

const HAIKEI_EFFECT bg16EffectData[1] = {END_FX};
