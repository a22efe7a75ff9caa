// The effect-info tables: the common effects and each fighter's, made from
// their rows as effect/effinfoData.h writes them down. A row's pictures sit on
// the textures of its effect scene: "p0effect.bin" for the common table, the
// fighter's own file (effectFile) for the others; the generator
// (content/EffectContent) paints them where the rows put them.
#include <iterator>

#include "effect/Effect.h"
#include "effect/Effstage.h"
#include "effect/effinfoData.h"

const EFFECT_INFO commonEffectInfo[20] = {KS_EI_10(common, 0), KS_EI_10(common, 10)};
const EFFECT_INFO ravoEffectInfo[14] = {KS_EI_10(ravo, 0), KS_EI_4(ravo, 10)};
const EFFECT_INFO solenEffectInfo[25] = {KS_EI_10(solen, 0), KS_EI_10(solen, 10), KS_EI_5(solen, 20)};
const EFFECT_INFO dorakEffectInfo[15] = {KS_EI_10(dorak, 0), KS_EI_5(dorak, 10)};
const EFFECT_INFO tamuronEffectInfo[29] = {KS_EI_10(tamuron, 0), KS_EI_10(tamuron, 10), KS_EI_9(tamuron, 20)};
const EFFECT_INFO vorlashEffectInfo[21] = {KS_EI_10(vorlash, 0), KS_EI_10(vorlash, 10), KS_EI(vorlash, 20)};
const EFFECT_INFO lirelEffectInfo[28] = {KS_EI_10(lirel, 0), KS_EI_10(lirel, 10), KS_EI_8(lirel, 20)};
const EFFECT_INFO ondreiEffectInfo[19] = {KS_EI_10(ondrei, 0), KS_EI_9(ondrei, 10)};
const EFFECT_INFO zhalEffectInfo[14] = {KS_EI_10(zhal, 0), KS_EI_4(zhal, 10)};
const EFFECT_INFO brondEffectInfo[22] = {KS_EI_10(brond, 0), KS_EI_10(brond, 10), KS_EI_2(brond, 20)};
const EFFECT_INFO ikarumiEffectInfo[21] = {KS_EI_10(ikarumi, 0), KS_EI_10(ikarumi, 10), KS_EI(ikarumi, 20)};
const EFFECT_INFO nessaEffectInfo[22] = {KS_EI_10(nessa, 0), KS_EI_10(nessa, 10), KS_EI_2(nessa, 20)};
const EFFECT_INFO fenroEffectInfo[29] = {KS_EI_10(fenro, 0), KS_EI_10(fenro, 10), KS_EI_9(fenro, 20)};
const EFFECT_INFO ylvaneEffectInfo[10] = {KS_EI_10(ylvane, 0)};

const EFFECT_INFO* const effectInfo[EFFECT_TABLE_NUM] = {
    ravoEffectInfo,  solenEffectInfo,   dorakEffectInfo, tamuronEffectInfo, vorlashEffectInfo,
    lirelEffectInfo, ondreiEffectInfo,  zhalEffectInfo,  brondEffectInfo,   ikarumiEffectInfo,
    nessaEffectInfo, fenroEffectInfo,   ylvaneEffectInfo, commonEffectInfo,
};

namespace {

// Every table's rows with their frame counts: the effect tables in effectInfo
// order, then the stage's.
const efftab::TableFrames kEffinfoTables[] = {
    {ravoEffectInfo, efftab::ravoBuilt.frames.data(), int(std::size(ravoEffectInfo))},
    {solenEffectInfo, efftab::solenBuilt.frames.data(), int(std::size(solenEffectInfo))},
    {dorakEffectInfo, efftab::dorakBuilt.frames.data(), int(std::size(dorakEffectInfo))},
    {tamuronEffectInfo, efftab::tamuronBuilt.frames.data(), int(std::size(tamuronEffectInfo))},
    {vorlashEffectInfo, efftab::vorlashBuilt.frames.data(), int(std::size(vorlashEffectInfo))},
    {lirelEffectInfo, efftab::lirelBuilt.frames.data(), int(std::size(lirelEffectInfo))},
    {ondreiEffectInfo, efftab::ondreiBuilt.frames.data(), int(std::size(ondreiEffectInfo))},
    {zhalEffectInfo, efftab::zhalBuilt.frames.data(), int(std::size(zhalEffectInfo))},
    {brondEffectInfo, efftab::brondBuilt.frames.data(), int(std::size(brondEffectInfo))},
    {ikarumiEffectInfo, efftab::ikarumiBuilt.frames.data(), int(std::size(ikarumiEffectInfo))},
    {nessaEffectInfo, efftab::nessaBuilt.frames.data(), int(std::size(nessaEffectInfo))},
    {fenroEffectInfo, efftab::fenroBuilt.frames.data(), int(std::size(fenroEffectInfo))},
    {ylvaneEffectInfo, efftab::ylvaneBuilt.frames.data(), int(std::size(ylvaneEffectInfo))},
    {commonEffectInfo, efftab::commonBuilt.frames.data(), int(std::size(commonEffectInfo))},
};

// The last frame table looked up (most sprites of a frame share a few).
const EFFECT_COORD* lastCoord = nullptr;
int lastCoordFrames = -1;

}  // namespace

int effectInfoFrames(const EFFECT_INFO* row) {
    if (!row) return -1;
    for (const efftab::TableFrames& t : kEffinfoTables)
        if (row >= t.rows && row < t.rows + t.count) return t.frames[row - t.rows];
    return stageEffectInfoFrames(row);
}

int effectInfoCoordFrames(const EFFECT_COORD* coord) {
    if (!coord) return -1;
    if (coord == lastCoord) return lastCoordFrames;
    int frames = -1;
    for (const efftab::TableFrames& t : kEffinfoTables)
        for (int i = 0; i < t.count && frames < 0; ++i)
            if (t.rows[i].coord == coord) frames = t.frames[i];
    if (frames < 0) frames = stageEffectCoordFrames(coord);
    lastCoord = coord;
    lastCoordFrames = frames;
    return frames;
}
