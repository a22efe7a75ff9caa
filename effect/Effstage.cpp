// The stage sprites' effect-info rows.
#include "effect/Effstage.h"

#include <iterator>

#include "effect/effstageData.h"

// Builds the constant effect-info rows of the stages and answers how many frames a row or a frame
// table has. The rows carry no count that callers read here; a second table pairs each row array
// with a parallel array of frame counts. Both lookups walk that pairing, one by the address of the
// row and the other by the row's coord pointer, and give -1 when nothing matches. effectInfoFrames
// and effectInfoCoordFrames fall back on them after their own tables.
const EFFECT_INFO stage1EffectInfo[2] = {KS_EI_2(stage1, 0)};
const EFFECT_INFO stage2EffectInfo[2] = {KS_EI_2(stage2, 0)};
const EFFECT_INFO stage3EffectInfo[3] = {KS_EI_3(stage3, 0)};
const EFFECT_INFO stage5EffectInfo[5] = {KS_EI_5(stage5, 0)};
const EFFECT_INFO stage6EffectInfo[2] = {KS_EI_2(stage6, 0)};
const EFFECT_INFO stage7EffectInfo[2] = {KS_EI_2(stage7, 0)};
const EFFECT_INFO stage8EffectInfo[2] = {KS_EI_2(stage8, 0)};
const EFFECT_INFO stage9EffectInfo[2] = {KS_EI_2(stage9, 0)};
const EFFECT_INFO stageAEffectInfo[2] = {KS_EI_2(stageA, 0)};
const EFFECT_INFO stageBEffectInfo[2] = {KS_EI_2(stageB, 0)};
const EFFECT_INFO stageCEffectInfo[2] = {KS_EI_2(stageC, 0)};
const EFFECT_INFO stageDEffectInfo[2] = {KS_EI_2(stageD, 0)};
const EFFECT_INFO stageEEffectInfo[2] = {KS_EI_2(stageE, 0)};
const EFFECT_INFO stageFEffectInfo[2] = {KS_EI_2(stageF, 0)};
const EFFECT_INFO stageGEffectInfo[2] = {KS_EI_2(stageG, 0)};

// Indexed from 0, so entry 4 is stage5EffectInfo. Entry 3 points at stage2EffectInfo again, as
// there is no stage4 array.
const EFFECT_INFO* const stageEffectInfo[16] = {
    stage1EffectInfo, stage2EffectInfo, stage3EffectInfo, stage2EffectInfo, stage5EffectInfo, stage6EffectInfo,
    stage7EffectInfo, stage8EffectInfo, stage9EffectInfo, stageAEffectInfo, stageBEffectInfo, stageCEffectInfo,
    stageDEffectInfo, stageEEffectInfo, stageFEffectInfo, stageGEffectInfo,
};

namespace {

// Row i of an array and frames[i] belong together, so both must keep the same order. Each array
// appears once here, without the repeat in stageEffectInfo; an array left out would make both
// lookups return -1 for its rows.
const efftab::TableFrames kEffstageTables[] = {
    {stage1EffectInfo, efftab::stage1Built.frames.data(), int(std::size(stage1EffectInfo))},
    {stage2EffectInfo, efftab::stage2Built.frames.data(), int(std::size(stage2EffectInfo))},
    {stage3EffectInfo, efftab::stage3Built.frames.data(), int(std::size(stage3EffectInfo))},
    {stage5EffectInfo, efftab::stage5Built.frames.data(), int(std::size(stage5EffectInfo))},
    {stage6EffectInfo, efftab::stage6Built.frames.data(), int(std::size(stage6EffectInfo))},
    {stage7EffectInfo, efftab::stage7Built.frames.data(), int(std::size(stage7EffectInfo))},
    {stage8EffectInfo, efftab::stage8Built.frames.data(), int(std::size(stage8EffectInfo))},
    {stage9EffectInfo, efftab::stage9Built.frames.data(), int(std::size(stage9EffectInfo))},
    {stageAEffectInfo, efftab::stageABuilt.frames.data(), int(std::size(stageAEffectInfo))},
    {stageBEffectInfo, efftab::stageBBuilt.frames.data(), int(std::size(stageBEffectInfo))},
    {stageCEffectInfo, efftab::stageCBuilt.frames.data(), int(std::size(stageCEffectInfo))},
    {stageDEffectInfo, efftab::stageDBuilt.frames.data(), int(std::size(stageDEffectInfo))},
    {stageEEffectInfo, efftab::stageEBuilt.frames.data(), int(std::size(stageEEffectInfo))},
    {stageFEffectInfo, efftab::stageFBuilt.frames.data(), int(std::size(stageFEffectInfo))},
    {stageGEffectInfo, efftab::stageGBuilt.frames.data(), int(std::size(stageGEffectInfo))},
};

}  // namespace

int stageEffectInfoFrames(const EFFECT_INFO* row) {
    if (!row) return -1;
    // The row must point into one of the arrays itself, since a copied row has another address.
    // For stage5EffectInfo + 3 the offset is 3, below the count of 5, so frames[3] is returned.
    for (const efftab::TableFrames& t : kEffstageTables)
        if (row >= t.rows && row < t.rows + t.count) return t.frames[row - t.rows];
    return -1;
}

int stageEffectCoordFrames(const EFFECT_COORD* coord) {
    // Null is refused before the scan, so it cannot match a row whose own coord is null.
    if (!coord) return -1;
    // Rows may share a coord; the first one in table order then decides the count.
    for (const efftab::TableFrames& t : kEffstageTables)
        for (int i = 0; i < t.count; ++i)
            if (t.rows[i].coord == coord) return t.frames[i];
    return -1;
}
