// The compiled-in effect-info tables and the generated effect scenes: names and
// row counts, every row passing the checks, the rows the game names being
// there with the animations their users rely on, and every frame's texture in
// its scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "content/EffectContent.h"
#include "effect/Effect.h"
#include "effect/Effstage.h"
#include "effect/ownRun.h"
#include "support/effect_data.h"
#include "support/library_state.h"

namespace tables_test {

namespace {

struct Table {
    const EFFECT_INFO* rows;
    int count;  // rows before the end row
    char digit;
};
const Table kTables[14] = {
    {ravoEffectInfo, 13, '1'},     {solenEffectInfo, 24, '2'}, {dorakEffectInfo, 14, '3'},
    {tamuronEffectInfo, 28, '4'},  {vorlashEffectInfo, 20, '5'}, {lirelEffectInfo, 27, '6'},
    {ondreiEffectInfo, 18, '7'},   {zhalEffectInfo, 13, '8'},  {brondEffectInfo, 21, '9'},
    {ikarumiEffectInfo, 20, 'A'},  {nessaEffectInfo, 21, 'B'}, {fenroEffectInfo, 28, 'C'},
    {ylvaneEffectInfo, 9, 'D'},    {commonEffectInfo, 19, '0'},
};

// Every row some part of the game names by its table and number.
const char* const kNamed[] = {
    "EF001", "EF002", "EF003", "EF004", "EF005", "EF006", "EF007", "EF008", "EF009", "EF010", "EF011", "EF012",
    "EF013", "EF014", "EF015", "EF016", "EF017", "EF018", "EF019", "EF101", "EF102", "EF103", "EF104", "EF105",
    "EF106", "EF113", "EF201", "EF202", "EF205", "EF206", "EF208", "EF210", "EF223", "EF224", "EF301", "EF302",
    "EF303", "EF304", "EF305", "EF306", "EF308", "EF309", "EF310", "EF311", "EF312", "EF313", "EF401", "EF403",
    "EF404", "EF405", "EF411", "EF412", "EF413", "EF415", "EF416", "EF422", "EF423", "EF424", "EF425", "EF501",
    "EF502", "EF503", "EF504", "EF509", "EF513", "EF514", "EF516", "EF517", "EF518", "EF519", "EF520", "EF601",
    "EF603", "EF607", "EF608", "EF611", "EF616", "EF622", "EF701", "EF703", "EF704", "EF705", "EF708", "EF709",
    "EF710", "EF715", "EF716", "EF801", "EF802", "EF803", "EF806", "EF807", "EF813", "EF901", "EF902", "EF903",
    "EF904", "EF905", "EF906", "EF909", "EF910", "EF913", "EF914", "EF915", "EF921", "EFA02", "EFA04", "EFA05",
    "EFA06", "EFA08", "EFA09", "EFA12", "EFA13", "EFA15", "EFA16", "EFA18", "EFA19", "EFA20", "EFB01", "EFB02",
    "EFB03", "EFB04", "EFB05", "EFB06", "EFB08", "EFB14", "EFB15", "EFB16", "EFB17", "EFB18", "EFB19", "EFB20",
    "EFC01", "EFC03", "EFC04", "EFC05", "EFC06", "EFC12", "EFC14", "EFC15", "EFC24", "EFC26", "EFC28", "EFD01",
    "EFD02", "EFD03", "EFD05", "EFD06", "EFD07", "EFD08", "EFD09",
};

const EFFECT_INFO* find(const char* name) {
    for (const Table& t : kTables)
        for (int i = 0; i < t.count; ++i)
            if (std::strcmp(t.rows[i].name, name) == 0) return &t.rows[i];
    return nullptr;
}

// Layer 0's string up to and with its terminator.
std::vector<int> anim(const uint8_t* s) {
    std::vector<int> out;
    for (int i = 0; i < 300; ++i) {
        out.push_back(s[i]);
        if (s[i] >= 0x80) break;
    }
    return out;
}
int positions(const uint8_t* s) { return int(anim(s).size()) - 1; }

TEST(EffectTables, NamesCountsAndEndRows) {
    int used = 0, empty = 0;
    for (int t = 0; t < 14; ++t) {
        const Table& tab = kTables[t];
        EXPECT_EQ(effectInfo[t], tab.rows);
        for (int i = 0; i < tab.count; ++i) {
            char want[16];
            std::snprintf(want, sizeof want, "EF%c%02d", tab.digit, i + 1);
            EXPECT_STREQ(tab.rows[i].name, want);
            (tab.rows[i].coord ? used : empty) += 1;
            if (!tab.rows[i].coord) {
                EXPECT_EQ(tab.rows[i].flags, 0u) << want;
            }
        }
        const EFFECT_INFO& end = tab.rows[tab.count];
        EXPECT_STREQ(end.name, "END_EFFECT_INFO");
        EXPECT_EQ(end.flags, EFF_END_ROW);
        EXPECT_EQ(end.coord, nullptr);
    }
    EXPECT_EQ(used, 160);
    EXPECT_EQ(empty, 115);
}

TEST(EffectTables, EveryRowPassesTheChecks) {
    std::set<uint32_t> flagsInUse;
    int translucentToward = 0;
    for (const Table& t : kTables) {
        for (int i = 0; i <= t.count; ++i) {
            const EFFECT_INFO& r = t.rows[i];
            const int frames = effectInfoFrames(&r);
            const char* why = nullptr;
            EXPECT_TRUE(effectInfoCheck(&r, frames, &why)) << r.name << ": " << (why ? why : "");
            if (!r.coord) continue;
            ASSERT_GT(frames, 0) << r.name;
            flagsInUse.insert(r.flags);
            translucentToward += r.flags == 3 ? 1 : 0;
            for (int f = 0; f < frames; ++f) {
                const EFFECT_COORD& c = r.coord[f];
                const int u0 = std::min(c.u, int16_t(c.u + c.width)), v0 = std::min(c.v, int16_t(c.v + c.height));
                EXPECT_GE(u0, 0) << r.name << " frame " << f;
                EXPECT_GE(v0, 0) << r.name << " frame " << f;
                EXPECT_LE(u0 + std::abs(c.width), 256) << r.name << " frame " << f;
                EXPECT_LE(v0 + std::abs(c.height), 256) << r.name << " frame " << f;
                // A move's own run in a shared row is drawn at twice the size, the
                // boost arm's flame at four times.
                const bool run = f > 0 && (!std::strcmp(r.name, "EF102") || !std::strcmp(r.name, "EF608") ||
                                           !std::strcmp(r.name, "EF802") || !std::strcmp(r.name, "EFD01") ||
                                           !std::strcmp(r.name, "EFA12"));
                const bool flame = f > 0 && !std::strcmp(r.name, "EF913");
                EXPECT_TRUE(c.divisor == 4 || (run && c.divisor == 2) || (flame && c.divisor == 1))
                    << r.name << " frame " << f;
                EXPECT_GE(c.texture, 2001u) << r.name;
            }
            // Every row's end animation ends it (or it has none to switch to).
            if (r.animEnd[0] != r.anim[0]) {
                EXPECT_EQ(anim(r.animEnd[0]).back(), 0x81) << r.name;
            }
        }
    }
    // The flag words the rows use, most of them translucent rows drawn towards the camera.
    for (uint32_t f : flagsInUse) {
        const std::set<uint32_t> known = {0, 1, 3, 4, 5, 0xb, 0xd, 0x13, 0x23, 0x25, 0x183};
        EXPECT_TRUE(known.count(f)) << std::hex << f;
    }
    EXPECT_GT(translucentToward, 120);
    EXPECT_EQ(effectInfoFrames(nullptr), -1);
    static const EFFECT_INFO stranger{};
    EXPECT_EQ(effectInfoFrames(&stranger), -1);
}

TEST(EffectTables, EveryNamedRowHasFrames) {
    for (const char* name : kNamed) {
        const EFFECT_INFO* r = find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_NE(r->coord, nullptr) << name << " is named by the game and must not be empty";
    }
    // Rows the moves expect empty.
    for (int i : {4, 5, 7, 9, 10, 11}) EXPECT_EQ(vorlashEffectInfo[i].coord, nullptr) << i;
    EXPECT_EQ(fenroEffectInfo[7].coord, nullptr) << "EFC08";
}

TEST(EffectTables, AnimationsTheirUsersRelyOn) {
    auto of = [](const char* name) { return find(name)->anim[0]; };
    // Exact strings.
    EXPECT_EQ(anim(commonEffectInfo[0].anim[0]), (std::vector<int>{0, 127, 0x80}));
    EXPECT_EQ(anim(commonEffectInfo[0].animEnd[0]), (std::vector<int>{0, 0x81}));
    for (int l = 1; l < 4; ++l) EXPECT_EQ(commonEffectInfo[0].anim[l], commonEffectInfo[0].anim[0]);
    std::vector<int> ef008;
    for (int f = 0; f < 14; ++f) ef008.insert(ef008.end(), {f, f, f});
    ef008.push_back(0x81);
    EXPECT_EQ(anim(of("EF008")), ef008);
    std::vector<int> efc01;
    for (int f = 0; f < 6; ++f) efc01.insert(efc01.end(), {f, f, f, f});
    efc01.push_back(0x81);
    EXPECT_EQ(anim(of("EFC01")), efc01);
    EXPECT_EQ(anim(of("EFB18")), (std::vector<int>{0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 0x80}));
    EXPECT_EQ(anim(of("EFB19")), (std::vector<int>{8, 8, 9, 0x80}));
    EXPECT_GE(effectInfoFrames(find("EFB19")), 10);
    EXPECT_EQ(anim(of("EFA08")), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 256 - 5}));
    EXPECT_EQ(anim(find("EFA08")->animEnd[0]), (std::vector<int>{2, 1, 0, 0x81}));
    EXPECT_EQ(anim(of("EF102")), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 256 - 5}));
    EXPECT_EQ(anim(find("EF102")->animEnd[0]), (std::vector<int>{10, 11, 12, 13, 14, 0x81}));
    const std::vector<int> ef807 = anim(of("EF807"));
    ASSERT_EQ(ef807.size(), 41u);
    EXPECT_EQ(ef807[0], 15);
    EXPECT_EQ(ef807[7], 8);
    EXPECT_EQ(ef807[8], 0);
    EXPECT_EQ(ef807[39], 7);
    EXPECT_EQ(40 + (ef807[40] - 256), 8) << "the loop jumps back to its start";
    EXPECT_EQ(anim(of("EF806"))[16], 7);
    EXPECT_EQ(anim(of("EF806"))[17], 0xff) << "index 16 holds the last cell";
    EXPECT_EQ(anim(of("EF520")), (std::vector<int>{0, 0xff}));
    EXPECT_EQ(anim(of("EF709")), (std::vector<int>{0, 1, 0x80}));

    // Lengths.
    const struct {
        const char* name;
        int least;
    } lengths[] = {
        {"EF513", 27}, {"EF312", 16}, {"EF517", 16}, {"EFA18", 16}, {"EF914", 16}, {"EF516", 16},
        {"EF313", 4},  {"EF518", 4},  {"EFA19", 4},  {"EF010", 22}, {"EF301", 16}, {"EFC12", 24},
        {"EFC03", 24}, {"EF904", 36}, {"EF611", 24},
    };
    for (const auto& l : lengths) EXPECT_GE(positions(of(l.name)), l.least) << l.name;
    // Start positions of the lone sprites: a frame byte there.
    const struct {
        const char* name;
        int start;
    } starts[] = {{"EFB06", 24}, {"EF607", 22}, {"EF607", 8}, {"EF401", 8}, {"EF401", 4}};
    for (const auto& s : starts) EXPECT_LT(s.start, positions(of(s.name))) << s.name;
    // Lone rows that switch to their end animation have one of their own.
    for (const char* name : {"EF607", "EF504", "EF401"}) EXPECT_NE(find(name)->anim[0], find(name)->animEnd[0]) << name;
    // Rows whose sprites live longer than their tails.
    EXPECT_GT(positions(find("EFD06")->animEnd[0]), positions(find("EFD05")->animEnd[0]));
    for (const char* name : {"EF704", "EF710"}) EXPECT_EQ(positions(find(name)->animEnd[0]), 16) << name;
}

TEST(EffectTables, FramesAndFlagsTheMovesRelyOn) {
    const struct {
        const char* name;
        uint32_t flags;
    } flags[] = {{"EF001", 0x23}, {"EF701", 3}, {"EF703", 0x23}, {"EF704", 3}, {"EF705", 3},
                 {"EF708", 0x13}, {"EF709", 0}, {"EF710", 3},    {"EF715", 3}};
    for (const auto& f : flags) EXPECT_EQ(find(f.name)->flags, f.flags) << f.name;
    // Lirel's rings are 256 texels a side; Nessa's ripple is on texture 2006.
    const EFFECT_INFO* ef611 = find("EF611");
    for (int f = 0; f < effectInfoFrames(ef611); ++f) {
        EXPECT_EQ(std::abs(ef611->coord[f].width), 256);
        EXPECT_EQ(std::abs(ef611->coord[f].height), 256);
    }
    EXPECT_EQ(find("EFB03")->coord[0].texture, 2006u);
    // The wave reads a strip of that texture through the ripple's middle.
    EXPECT_LE(find("EFB03")->coord[0].v, 127);
    EXPECT_GE(find("EFB03")->coord[0].v + find("EFB03")->coord[0].height, 130);
    // The talisman's pieces take the left half of its texture.
    const EFFECT_COORD& talisman = find("EF405")->coord[0];
    EXPECT_EQ(talisman.u, 0);
    EXPECT_EQ(talisman.v, 0);
    EXPECT_EQ(talisman.width, 128);
    EXPECT_EQ(talisman.height, 256);
    EXPECT_EQ(effectInfoFrames(find("EF709")), 2);
}

// A move's own run of pictures in a row others share: the others keep the
// row's first string and size; effectOwnRun puts a sprite on the run, whose
// frames are drawn larger (twice the size, the rocket flame four times) and
// loop on themselves, whether the others' string loops to its start or jumps
// back.
TEST(EffectTables, MovesOwnRunsInSharedRows) {
    effectReset();
    const struct {
        const char* name;
        int shared;  // pictures the others play
        int run;     // pictures of the move's own
        int divisor;  // texels per sprite unit of the run's frames
    } runs[] = {{"EF102", 15, 5, 2}, {"EF802", 12, 12, 2}, {"EFD01", 8, 8, 2}, {"EF913", 6, 6, 1}, {"EFA12", 6, 6, 2}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        const EFFECT_INFO* row = find(r.name);
        ASSERT_EQ(effectInfoFrames(row), r.shared + r.run);
        EXPECT_EQ(row->coord[0].divisor, 4);
        EXPECT_EQ(row->coord[r.shared].divisor, r.divisor);
        EXPECT_EQ(row->coord[r.shared + r.run - 1].divisor, r.divisor);
        EFF_WORK* e = effectSet(nullptr, row, 0, EFF_HIDDEN);
        ASSERT_NE(e, nullptr);
        const std::vector<int> shared = anim(e->anim[0]);
        EXPECT_TRUE(shared.back() == 0x80 || shared.back() > 0x81) << "the others' string loops";
        for (size_t i = 0; i + 1 < shared.size(); ++i) EXPECT_LT(shared[i], r.shared);
        e->frame = 3;
        ASSERT_TRUE(effectOwnRun(e));
        EXPECT_EQ(e->frame, 0);
        const std::vector<int> run = anim(e->anim[0]);
        ASSERT_GE(run.size(), 2u);
        EXPECT_EQ(run.front(), r.shared);
        EXPECT_EQ(int(run.size()) - 1 + (run.back() - 256), 0) << "the run loops back to its start";
        deleteDrawList(&e->head);
    }
    // A sprite whose string ends otherwise than in a loop stays as it is.
    EFF_WORK* e = effectSet(nullptr, find("EF008"), 2, EFF_HIDDEN);
    ASSERT_NE(e, nullptr);
    const uint8_t* before = e->anim[0];
    EXPECT_FALSE(effectOwnRun(e));
    EXPECT_EQ(e->anim[0], before);
    deleteDrawList(&e->head);
    // The earth gale's gusts follow the blade's first frame in the row's own
    // string; the whirl of her throw and her dash attack take that frame.
    const EFFECT_INFO* wind = find("EF608");
    EXPECT_EQ(wind->coord[0].divisor, 4);
    EXPECT_EQ(effTextureFrame(wind, 0), &wind->coord[0]);
    EXPECT_EQ(anim(wind->anim[0]), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 256 - 12}));
    for (int f = 1; f < effectInfoFrames(wind); ++f) EXPECT_EQ(wind->coord[f].divisor, 2);
}

TEST(EffectTables, TheStageRows) {
    const struct {
        const EFFECT_INFO* row;
        const char* name;
        int frames;
        uint32_t flags;
        int last;  // the string's terminator
    } rows[] = {
        {&stage2EffectInfo[0], "BE201", 8, 0x601, 0x80}, {&stage3EffectInfo[0], "BE301", 1, 0x601, 0x80},
        {&stage3EffectInfo[1], "BE302", 9, 0x601, 0x81}, {&stage5EffectInfo[0], "BE501", 20, 0x601, 0x81},
        {&stage5EffectInfo[1], "BE502", 6, 0x601, 0x81}, {&stage5EffectInfo[3], "BE504", 6, 0x601, 0x81},
        {&stage6EffectInfo[0], "BE601", 1, 0x601, 0x80}, {&stage9EffectInfo[0], "BE901", 8, 0x601, 0x80},
        {&stageCEffectInfo[0], "BEC01", 1, 0x605, 0x80}, {&stageDEffectInfo[0], "BED01", 1, 0x605, 0x80},
    };
    for (const auto& r : rows) {
        EXPECT_STREQ(r.row->name, r.name);
        EXPECT_EQ(effectInfoFrames(r.row), r.frames) << r.name;
        EXPECT_EQ(r.row->flags, r.flags) << r.name;
        EXPECT_EQ(anim(r.row->anim[0]).back(), r.last) << r.name;
        EXPECT_TRUE(effectInfoCheck(r.row, r.frames)) << r.name;
    }
    EXPECT_EQ(anim(stage5EffectInfo[0].anim[0]).size(), 73u) << "frames 0..7 then 4..19, 3 ticks each";
    EXPECT_EQ(stageEffectInfo[3], stage2EffectInfo);
    for (const EFFECT_INFO* t : stageEffectInfo) {
        int n = 0;
        while (!(t[n].flags & EFF_END_ROW)) ++n;
        EXPECT_STREQ(t[n].name, "END_EFFECT_INFO");
    }
    EXPECT_EQ(stage1EffectInfo[0].coord, nullptr);
    EXPECT_STREQ(stageGEffectInfo[0].name, "BEG01");
}

// ---- the generated scenes ---------------------------------------------------------------

class EffectFiles : public kstest::RecordingLibraryTest {};

// The table each file's frames come from.
const EFFECT_INFO* tableOf(const std::string& file) {
    if (file == "p0effect.bin") return commonEffectInfo;
    if (file[0] == 'p') {
        const char d = file[1];
        const int fighter = d >= '1' && d <= '9' ? d - '1' : d - 'a' + 9;
        return effectInfo[fighter];
    }
    if (file == "be2.bin") return stage2EffectInfo;
    if (file == "be3.bin") return stage3EffectInfo;
    if (file == "be5.bin") return stage5EffectInfo;
    if (file == "be6.bin") return stage6EffectInfo;
    if (file == "be9.bin") return stage9EffectInfo;
    if (file == "bec.bin") return stageCEffectInfo;
    return stageDEffectInfo;
}

TEST_F(EffectFiles, EveryFileLoadsWithEveryTextureItsFramesName) {
    std::set<std::string> files;
    for (const std::string& name : content::effectFileNames()) files.insert(name);
    // Every name the game loads is made.
    files.erase("p0effect.bin");
    for (const auto& costumes : effectFile)
        for (const char* f : costumes) EXPECT_TRUE(files.count(f) || std::string(f) == "p0effect.bin") << f;
    for (const char* f : stageEffectFile)
        if (f) {
            EXPECT_TRUE(files.count(f)) << f;
        }
    for (const std::string& name : content::effectFileNames()) {
        const std::string path = kstest::effectDataDir() + "/BIN/" + name;
        const int id = NgrReadSceneInfBin(path.c_str());
        ASSERT_GE(id, 0) << name;
        const int textures = NgrSceneTextureNum(id >> 24);
        int highest = 2000;
        const EFFECT_INFO* rows = tableOf(name);
        for (int i = 0; !(rows[i].flags & EFF_END_ROW); ++i)
            for (int f = 0; f < std::max(0, effectInfoFrames(&rows[i])); ++f)
                highest = std::max(highest, int(rows[i].coord[f].texture));
        EXPECT_GE(textures, highest - 2000) << name;
        if (name == "p2effect.bin") {
            EXPECT_GE(textures, 48) << "Solen's ice block, 0x7fc..0x800";
        }
        if (name == "p8effect.bin") {
            EXPECT_GE(textures, 45) << "Zhal's backdrops, 0x7fc and 0x7fd";
        }
        NgrResetScene();
    }
}

// The common scene, painted once for the tests that read it.
const content::Scene& commonScene() {
    static const content::Scene scene = content::effectScene("p0effect.bin");
    return scene;
}

// The alpha level (0 to 15) of a texel of an ARGB 4444 texture 256 wide.
int alphaAt(const content::SceneTexture& tex, int x, int y) { return (tex.texels[size_t(y * 256 + x) * 2 + 1] >> 4) & 15; }

TEST_F(EffectFiles, PicturesAreSoftAndTranslucent) {
    // A glow row: its picture is brightest and most opaque at the middle and
    // clear at the frame's edges, with many levels of alpha between.
    const content::Scene& scene = commonScene();
    const EFFECT_COORD& c = commonEffectInfo[4].coord[0];  // "EF005"
    const content::SceneTexture& tex = scene.textures[c.texture - 2001];
    ASSERT_EQ(tex.width, 256u);
    ASSERT_EQ(tex.format, 12) << "ARGB 4444";
    auto alpha = [&](int x, int y) { return alphaAt(tex, x, y); };
    const int cx = c.u + c.width / 2, cy = c.v + c.height / 2;
    EXPECT_GE(alpha(cx, cy), 12);
    EXPECT_EQ(alpha(c.u, c.v), 0);
    EXPECT_EQ(alpha(c.u + c.width - 1, cy), 0);
    std::set<int> levels;
    for (int x = c.u; x < c.u + c.width; ++x) levels.insert(alpha(x, cy));
    EXPECT_GE(levels.size(), 10u);
    // An unknown name makes nothing.
    EXPECT_TRUE(content::effectScene("nothing.bin").textures.empty());
}

// The common wall ripple (EF010's picture) is clear between its rings: a texel
// that is not clear writes the depth of its square and would cut a dark hole
// into the barrier's face flash drawn after it.
TEST_F(EffectFiles, TheWallRippleIsClearBetweenItsRings) {
    const EFFECT_COORD& ripple = commonEffectInfo[9].coord[7];  // "EF010", the wall ripple's picture
    const content::SceneTexture& tex = commonScene().textures[ripple.texture - 2001];
    ASSERT_EQ(tex.width, 256u);
    EXPECT_EQ(alphaAt(tex, ripple.u + ripple.width / 2 + 23, ripple.v + ripple.height / 2), 0);
}

}  // namespace

}  // namespace tables_test
