// The rows of the stage sprites' effect-info tables as written down
// (effect/effectTables.h); the game's tables (effect/Effstage.cpp) and the
// generator's pictures are made from them.
#pragma once

#include "effect/effectTables.h"

namespace efftab {

// Builds the effect tables of the stage sprites at compile time. Each table is written as an array
// of rows closed by endRow(); KS_BUILD measures that array with framesOf and bytesOf and hands it
// to build, which gives the matching Built constant. The flags and the hand-made sequence stand
// first because the rows use them.
inline constexpr uint32_t kStage = EFF_TRANSLUCENT | EFF_NO_CULL | EFF_NO_SCALE;  // 0x601
inline constexpr uint32_t kStageAway = kStage | EFF_AWAY;                         // 0x605

// "BE501": frames 0 to 7, then 4 to 19, 3 ticks each, then delete.
constexpr std::array<uint8_t, 73> groundFire() {
    // The size is exact: 8 and then 16 frames at 3 ticks give 24 + 48 = 72 bytes, and the end code
    // takes the last one. Change a loop bound and this number must follow.
    std::array<uint8_t, 73> s{};
    int n = 0;
    for (int f = 0; f < 8; ++f)
        for (int t = 0; t < 3; ++t) s[size_t(n++)] = uint8_t(f);
    for (int f = 4; f < 20; ++f)
        for (int t = 0; t < 3; ++t) s[size_t(n++)] = uint8_t(f);
    s[size_t(n)] = 0x81;
    return s;
}
inline constexpr auto kBE501 = groundFire();

inline constexpr std::array<RowDef, 2> stage1Defs = {none("BE101"), endRow()};
inline constexpr std::array<RowDef, 2> stage2Defs = {row("BE201", 8, C128, kStage, loop(8, 6)), endRow()};
inline constexpr std::array<RowDef, 3> stage3Defs = {
    row("BE301", 1, C128, kStage, loop(1)),
    row("BE302", 9, C64, kStage, once(9, 3)),
    endRow(),
};
// kBE501 goes in as a bare pointer without a length, so its end code must stay the last byte.
inline constexpr std::array<RowDef, 5> stage5Defs = {
    row("BE501", 20, C64, kStage, custom(kBE501.data())),
    row("BE502", 6, C128, kStage, once(6, 2)),
    row("BE503", 6, C128, kStage, once(6, 2)),
    row("BE504", 6, C128, kStage, once(6, 2)),
    endRow(),
};
inline constexpr std::array<RowDef, 2> stage6Defs = {row("BE601", 1, C256, kStage, loop(1)), endRow()};
inline constexpr std::array<RowDef, 2> stage7Defs = {none("BE701"), endRow()};
inline constexpr std::array<RowDef, 2> stage8Defs = {none("BE801"), endRow()};
inline constexpr std::array<RowDef, 2> stage9Defs = {row("BE901", 8, C64, kStage, loop(8, 2)), endRow()};
inline constexpr std::array<RowDef, 2> stageADefs = {none("BEA01"), endRow()};
inline constexpr std::array<RowDef, 2> stageBDefs = {none("BEB01"), endRow()};
inline constexpr std::array<RowDef, 2> stageCDefs = {row("BEC01", 1, C128, kStageAway, loop(1)), endRow()};
inline constexpr std::array<RowDef, 2> stageDDefs = {row("BED01", 1, C128, kStageAway, loop(1)), endRow()};
inline constexpr std::array<RowDef, 2> stageEDefs = {none("BEE01"), endRow()};
inline constexpr std::array<RowDef, 2> stageFDefs = {none("BEF01"), endRow()};
inline constexpr std::array<RowDef, 2> stageGDefs = {none("BEG01"), endRow()};

// Both sizes are template arguments, so the Defs array must be constexpr and stand above its
// KS_BUILD line. KS_BUILD(stage3) makes stage3Built from stage3Defs.
#define KS_BUILD(T) \
    inline constexpr auto T##Built = build<size_t(framesOf(T##Defs)), size_t(bytesOf(T##Defs))>(T##Defs)
KS_BUILD(stage1);
KS_BUILD(stage2);
KS_BUILD(stage3);
KS_BUILD(stage5);
KS_BUILD(stage6);
KS_BUILD(stage7);
KS_BUILD(stage8);
KS_BUILD(stage9);
KS_BUILD(stageA);
KS_BUILD(stageB);
KS_BUILD(stageC);
KS_BUILD(stageD);
KS_BUILD(stageE);
KS_BUILD(stageF);
KS_BUILD(stageG);
#undef KS_BUILD

}  // namespace efftab
