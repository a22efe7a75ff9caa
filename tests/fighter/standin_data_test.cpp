// The compiled-in stand-in data: every model tree is sound and has the parts the
// logic names, every motion list exists with the shape and the key flags its
// action waits for, and the reaction tables are complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/fighters.h"
#include "state/actions/ondreiActions.h"
#include "player/anim/motionRoster.h"
#include "player/anim/standin/FighterRig.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/plact.h"

namespace standin_data_test {

namespace {

struct ListInfo {
    int keys = 0;
    int frames = 0;
    int16_t back = 0, loop = 0;
    std::vector<int> flags;  // per key
    int any = 0;             // OR of all flags
};

ListInfo info(const MOT_ANIM* l) {
    ListInfo r;
    for (; l->pose; ++l) {
        ++r.keys;
        r.frames += l->frames;
        r.flags.push_back(uint16_t(l->flags));
        r.any |= uint16_t(l->flags);
        EXPECT_GE(l->frames, 1);
        EXPECT_LE(l->frames, 999);
        EXPECT_EQ(l->pose->reserved, 0);
    }
    r.back = l->frames;
    r.loop = l->flags;
    EXPECT_GE(r.back, 0);
    EXPECT_LE(r.back, 8);
    return r;
}

// Index of the first key carrying the flag, or -1.
int firstWith(const ListInfo& l, int flag) {
    for (size_t i = 0; i < l.flags.size(); ++i)
        if (l.flags[i] & flag) return int(i);
    return -1;
}

// Frames of the keys after key i.
int framesAfter(const MOT_ANIM* l, int i) {
    int n = 0;
    for (int k = i + 1; l[k].pose; ++k) n += l[k].frames;
    return n;
}

const MT_TREE* const kTrees[] = {
    modelData[0][0].tree,  modelData[0][1].tree,  modelData[1][0].tree,  modelData[1][1].tree,
    modelData[2][0].tree,  modelData[2][1].tree,  modelData[3][0].tree,  modelData[3][1].tree,
    modelData[4][0].tree,  modelData[4][1].tree,  modelData[5][0].tree,  modelData[5][1].tree,
    modelData[6][0].tree,  modelData[6][1].tree,  modelData[6][2].tree,  modelData[6][3].tree,
    modelData[7][0].tree,  modelData[7][1].tree,  modelData[8][0].tree,  modelData[8][1].tree,
    modelData[9][0].tree,  modelData[9][1].tree,  modelData[10][0].tree, modelData[10][1].tree,
    modelData[11][0].tree, modelData[11][1].tree, modelData[12][0].tree, modelData[12][1].tree,
};

TEST(StandinModels, TwentyEightSoundTrees) {
    std::vector<const MT_TREE*> distinct;
    for (const MT_TREE* t : kTrees) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(MTValidateTree(t, "stand-in"), 0);
        EXPECT_EQ(*t->chanelNum, 19);
        EXPECT_GE(*t->objectNum, 50);
        EXPECT_LE(*t->objectNum, 97);
        for (const MT_TREE* d : distinct) EXPECT_NE(d, t);
        distinct.push_back(t);
    }
    EXPECT_EQ(distinct.size(), 28u);
    // Costumes 2 and 3 reuse the plain and "c" models, except Ondrei's forms.
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        if (f == FT_ONDREI) continue;
        EXPECT_EQ(modelData[f][2].tree, modelData[f][0].tree);
        EXPECT_EQ(modelData[f][3].tree, modelData[f][1].tree);
    }
    EXPECT_STREQ(modelData[FT_ONDREI][2].scene, "pescn.bin");
    EXPECT_STREQ(modelData[FT_ONDREI][3].face, "p7c3face.bin");
    EXPECT_STREQ(modelData[FT_YLVANE][1].scene, "pdcscn.bin");
    EXPECT_STREQ(modelData[FT_IKARUMI][0].face, "paface.bin");
}

// A row's flags and sources by part index.
const MT_PART& rowOf(const MT_TREE* t, int part) { return t->mtd[t->change[part]]; }

TEST(StandinModels, PartsTheLogicNames) {
    for (const MT_TREE* t : kTrees) {
        // The body: linked, drawn opaque, on rotation channels, each its own;
        // every pelvis has its own frame turned to face forward (the shots
        // that place their eyes in it take its +x as the front).
        std::vector<int> channels;
        for (int p = 1; p <= 17; ++p) {
            const MT_PART& r = rowOf(t, p);
            EXPECT_EQ(r.flag, p == 1 ? 3 | MT_TURNED : 3) << p;
            EXPECT_NE(r.part, 0) << p;
            EXPECT_LT(r.rotate, 0) << p;
            for (int c : channels) EXPECT_NE(c, r.rotate) << p;
            channels.push_back(r.rotate);
        }
        EXPECT_EQ(rowOf(t, 0).trans, -1);
        EXPECT_EQ(rowOf(t, 0).rotate, -2);
        EXPECT_EQ(t->change[0], 0);  // the root is row 0, computed first
        // Hand models exist and are not linked.
        for (int p = 18; p <= 21; ++p) {
            EXPECT_EQ(rowOf(t, p).flag, 0) << p;
            EXPECT_NE(rowOf(t, p).part, 0) << p;
        }
    }
    struct Piece {
        int fighter, part;
        uint16_t flags;
    };
    // Brond's rods 25 and 42 are always drawn; his attachments (32, 56) only while
    // his machines link them.
    const Piece pieces[] = {
        {0, 52, 3},  {1, 49, 3},  {1, 50, 3},  {3, 49, 3},  {5, 56, 3},  {5, 60, 3},  {6, 57, 6}, {6, 58, 6},
        {7, 59, 3},  {7, 60, 3},  {7, 61, 3},  {7, 62, 3},  {8, 25, 3},  {8, 32, 0},  {8, 42, 3}, {8, 56, 0},
        {9, 53, 3},  {9, 54, 3},  {10, 55, 3}, {10, 58, 3}, {12, 56, 3}, {12, 57, 3}, {12, 59, 3}, {12, 62, 3},
    };
    for (const Piece& pc : pieces) {
        const MT_TREE* t = modelData[pc.fighter][0].tree;
        const MT_PART& r = rowOf(t, pc.part);
        EXPECT_EQ(r.flag, pc.flags) << pc.fighter << "/" << pc.part;
        EXPECT_NE(r.part, 0) << pc.fighter << "/" << pc.part;
        // Pieces the game poses itself take static sources, never channels.
        EXPECT_GT(r.trans, 0) << pc.fighter << "/" << pc.part;
        EXPECT_GT(r.rotate, 0) << pc.fighter << "/" << pc.part;
    }
    EXPECT_GT(rowOf(modelData[6][0].tree, 57).scale, 0);  // Ondrei's wings: static scale
}

TEST(StandinModels, FightersAreToldApartByProportionsAndColours) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int g = f + 1; g < FIGHTER_NUM; ++g) {
            const standin::Rig a = standin::makeRig(f, 0), b = standin::makeRig(g, 0);
            bool differ = false;
            for (int c = 0; c < standin::COL_NUM; ++c)
                differ = differ || a.color[c].r != b.color[c].r || a.color[c].g != b.color[c].g ||
                         a.color[c].b != b.color[c].b;
            EXPECT_TRUE(differ) << f << " and " << g;
        }
    // The chest width follows the body radius.
    const float wide = standin::makeRig(FT_BROND, 0).part[3].hi[2];
    const float narrow = standin::makeRig(FT_NESSA, 0).part[3].hi[2];
    EXPECT_GT(wide, narrow * 1.3f);
}

TEST(StandinMotions, EveryActionOfEveryFighterHasAList) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int a = 0; a < ACTION_NUM; ++a) {
            const MOT_ANIM* l = (*motTblP[f])[size_t(a)];
            ASSERT_NE(l, nullptr) << f << "/" << a;
            const ListInfo li = info(l);
            EXPECT_GE(li.keys, 1) << f << "/" << a;
        }
    EXPECT_EQ(motTblP[0], &motP1Tbl);
    EXPECT_EQ(motTblP[12], &motPDTbl);
}

TEST(StandinMotions, ShapesAndFlagsByAction) {
    struct Rule {
        std::vector<int> actions;
        bool loops;
        int flags;  // every one of these flags appears in the list
    };
    const Rule rules[] = {
        {{0, 10, 11, 12, 13, 14, 15, 16, 17, 22}, true, 0},
        {{1, 2}, false, MTK_CUE80 | MTK_CUE100 | MTK_CUE200},
        {{3, 4}, false, 0},
        {{5, 6, 7, 70}, false, MTK_CUE80 | MTK_CUE100 | MTK_CUE200},
        {{8, 9, 71}, false, MTK_CUE80 | MTK_CUE100 | MTK_CUE200},
        {{18, 20}, false, 0},
        {{19}, true, MTK_CUE80},
        {{26, 28}, false, MTK_SPEED | MTK_ATTACK | MTK_BRANCH | MTK_VOICE},
        {{27, 29}, false, MTK_SPEED | MTK_ATTACK | MTK_CUE40 | MTK_COMMAND | MTK_VOICE},
        {{30, 31, 33, 36}, false, MTK_SPEED | MTK_ATTACK | MTK_BRANCH | MTK_COMMAND | MTK_CUE40 | MTK_VOICE},
        {{32, 34, 35, 37, 38}, false, MTK_SPEED | MTK_ATTACK | MTK_COMMAND | MTK_CUE40 | MTK_VOICE},
        {{39}, false, MTK_RELEASE},
        {{40, 41, 50, 55, 60, 69}, false, MTK_RELEASE | MTK_CUE40 | MTK_CUE80 | MTK_CUE100 | MTK_CUE200},
        {{42}, false, MTK_ATTACK | MTK_BODY},
        {{45}, false, MTK_SPEED | MTK_ATTACK | MTK_CUE40 | MTK_CUE80 | MTK_CUE100 | MTK_VOICE},
        {{46, 47}, false, MTK_CUE40},
    };
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (const Rule& r : rules)
            for (int a : r.actions) {
                // Ondrei's 61..69 are his forms' win and lose poses, checked below;
                // Dorak's 69 is a lose pose.
                if (f == FT_ONDREI && a >= ACT_ONDREI2_WON0 && a <= ACT_ONDREI2_LOSTS) continue;
                if (f == FT_DORAK && a == ACT_SPECIAL20) continue;
                // A fighter's own keys carry what his own routines wait for (checked
                // with his script), not the shared set of the special rows.
                standin::ListSpec own{};
                if (standin::ownKeys(f, a, own)) continue;
                const ListInfo li = info((*motTblP[f])[size_t(a)]);
                EXPECT_EQ(li.loop != 0, r.loops) << f << "/" << a;
                EXPECT_EQ(li.any & r.flags, r.flags) << f << "/" << a;
                // No compiled-in key carries the combo cue.
                EXPECT_EQ(li.any & MTK_COMBO, 0) << f << "/" << a;
            }
}

TEST(StandinMotions, OndreisFormsHaveTheirOwnWinAndLosePoses) {
    const MOT_TBL& t = *motTblP[FT_ONDREI];
    for (int a = ACT_ONDREI2_WON0; a <= ACT_ONDREI2_LOSTS; ++a) {
        const ListInfo li = info(t[size_t(a)]);
        EXPECT_EQ(li.loop, 0) << a << ": a pose holds at its end";
        EXPECT_EQ(li.any & (MTK_CUE80 | MTK_CUE100 | MTK_CUE200), MTK_CUE80 | MTK_CUE100 | MTK_CUE200) << a;
        EXPECT_EQ(li.any & MTK_RELEASE, 0) << a << ": no special move's release";
        EXPECT_GE(li.frames, 100) << a;
    }
}

// The entrance, win and lose poses carry one key flagged 0x40 for each hand
// pair the script hands them (its counts beside the motions), none where it
// hands no table; the counts agree with the scripts' own tables.
TEST(StandinMotions, PosesCarryOneHandKeyPerPairOfTheirTable) {
    auto pairs = [](const uint8_t* t) {
        int n = 0;
        while (t && t[2 * n] != HAND_LIST_END) ++n;
        return n;
    };
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int a = 0; a < ACTION_NUM; ++a) {
            const int want = standin::poseHandPairs(f, a);
            if (want < 0) continue;
            SCOPED_TRACE(std::to_string(f) + "/" + std::to_string(a));
            const ListInfo li = info((*motTblP[f])[size_t(a)]);
            int keys = 0;
            for (int fl : li.flags) keys += (fl & MTK_CUE40) ? 1 : 0;
            EXPECT_EQ(keys, want);
            // Ondrei's 61..71 (past his ring and row 60) are handed his own
            // forms' tables (checked by running them, in the main loop's tests).
            if (f == FT_ONDREI && a > ONDREI_RING + 1) continue;
            if (f == FT_DORAK && a == ACT_SPECIAL20) continue;
            EXPECT_EQ(pairs(fighterPoseHands(f, a)), want);
        }
    EXPECT_EQ(standin::poseHandPairs(FT_ONDREI, ACT_LOST0), 4) << "his table's four pairs, not five keys";
}

TEST(StandinMotions, TimingsTheActionsRelyOn) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        const MOT_TBL& t = *motTblP[f];
        for (int a : {1, 2}) {  // the arena grows for 93 frames after the 0x200 key
            const ListInfo li = info(t[size_t(a)]);
            const int k80 = firstWith(li, MTK_CUE80), k100 = firstWith(li, MTK_CUE100), k200 = firstWith(li, MTK_CUE200);
            EXPECT_LT(k80, k100) << f;
            EXPECT_LT(k100, k200) << f;
            EXPECT_GE(framesAfter(t[size_t(a)], k200), 93) << f;
            EXPECT_EQ((li.any & MTK_CUE400) != 0, f == FT_BROND) << f;
        }
        EXPECT_GT(info(t[ACT_QDASH]).frames, 15) << f;
        const MOT_ANIM* r0 = t[ACT_REVERSAL0];
        const MOT_ANIM* r1 = t[ACT_REVERSAL1];
        EXPECT_GE(framesAfter(r0, firstWith(info(r0), MTK_CUE40)), 10) << f;
        EXPECT_GE(framesAfter(r1, firstWith(info(r1), MTK_CUE40)), 5) << f;
        // Win poses: one 0x200 event; Ylvane's 0x400 follows it.
        for (int a : {5, 6, 7, 70}) {
            const ListInfo li = info(t[size_t(a)]);
            int n200 = 0;
            for (int fl : li.flags) n200 += (fl & MTK_CUE200) ? 1 : 0;
            EXPECT_EQ(n200, 1) << f << "/" << a;
            if (f == FT_YLVANE) {
                EXPECT_GT(firstWith(li, MTK_CUE400), firstWith(li, MTK_CUE200));
            }
        }
    }
    // The shared special lists: each cue on a key of its own that starts after the
    // fourth frame (the payment), 0x40, 2, 0x80, 0x100 and 0x200 in that order.
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int a = ACT_SHOOT_S0; a <= ACT_SPECIAL20; ++a) {
            standin::ListSpec own{};
            if ((a > ACT_SHOOT_S1 && a < ACT_SPECIAL1) || standin::ownKeys(f, a, own)) continue;
            if (standin::poseHandPairs(f, a) >= 0 || (f == FT_ONDREI && a > ONDREI_RING)) continue;
            const MOT_ANIM* l = (*motTblP[f])[size_t(a)];
            const ListInfo li = info(l);
            int prev = -1;
            for (int flag : {MTK_CUE40, MTK_RELEASE, MTK_CUE80, MTK_CUE100, MTK_CUE200}) {
                const int k = firstWith(li, flag);
                ASSERT_GE(k, 0) << f << "/" << a << " " << flag;
                int at = 0;
                for (int i = 0; i < k; ++i) at += l[i].frames;
                EXPECT_GT(at, 4) << f << "/" << a << " " << flag;
                EXPECT_GT(k, prev) << f << "/" << a << " " << flag;
                prev = k;
            }
        }
    // Keyed part poses need many keys.
    const MOT_TBL& zhal = *motTblP[FT_ZHAL];
    EXPECT_GE(info(zhal[ACT_WON2]).keys, 35);
    EXPECT_GE(info(zhal[ACT_LOST0]).keys, 27);
    EXPECT_GE(info(zhal[ACT_LOST1]).keys, 32);
    EXPECT_GE(info(zhal[ACT_LOSTS]).keys, 23);
    EXPECT_GE(info((*motTblP[FT_TAMURON])[ACT_ABA]).keys, 16);
}

// A throw keyed from its fighter's throw timing has one: a blow among marks in
// order, each within the motion; a fighter whose throws are keyed in its own
// <name>Keys.h (or, Tamuron's second, by his dash attack) has none that no
// list would read.
TEST(StandinMotions, EveryThrowKeyedFromATimingHasOne) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int a : {ACT_THROW0, ACT_THROW1}) {
            const int throwNo = a == ACT_THROW1 ? 1 : 0;
            const standin::ThrowTiming& own = standin::motionOf(f).throwTiming[throwNo];
            standin::ListSpec keys{};
            if (standin::ownKeys(f, a, keys) || (f == FT_TAMURON && a == ACT_THROW1)) {
                EXPECT_EQ(own.n, 0) << f << "/" << a << ": a throw timing no list reads";
                continue;
            }
            const standin::ThrowTiming& t = standin::throwTiming(f, throwNo);
            ASSERT_GT(t.n, 0) << f << "/" << a;
            ASSERT_LE(t.n, 6) << f << "/" << a;
            int blows = 0, at = 0;
            for (int i = 0; i < t.n; ++i) {
                const standin::ThrowMark& m = t.mark[i];
                blows += (m.flags & MTK_ATTACK) ? 1 : 0;
                EXPECT_GE(m.at, at) << f << "/" << a << " mark " << i;
                EXPECT_GE(m.frames, 1) << f << "/" << a << " mark " << i;
                at = m.at + m.frames;
            }
            EXPECT_EQ(blows, 1) << f << "/" << a;
            EXPECT_LE(at, t.end) << f << "/" << a;
            EXPECT_EQ(info((*motTblP[f])[size_t(a)]).frames, t.end) << f << "/" << a;
        }
}

TEST(StandinMotions, ReactionTables) {
    for (size_t k = 0; k < motDMTbl.size(); ++k) ASSERT_NE(motDMTbl[k], nullptr) << k;
    for (size_t k = 0; k < motDTTbl.size(); ++k) ASSERT_NE(motDTTbl[k], nullptr) << k;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        EXPECT_GE(info(motNGTbl[size_t(f)]).keys, 1);
        EXPECT_GE(info(motSGTbl[size_t(f)]).keys, 1);
        EXPECT_GE(info(motAGTbl[size_t(f)]).keys, 1);
    }
    // Carried blows and bounces: a 0x40 key.
    for (int k : {DAM_KO, DAM_KO_BACK, DAM_CARRY, DAM_CARRY_BACK, DAM_CARRY2, DAM_CARRY2_BACK, DAM_VORTEX,
                  DAM_VORTEX_BACK, DAM_BUTCHER, DAM_BUTCHER_BACK})
        EXPECT_NE(info(motDMTbl[size_t(k)]).any & MTK_CUE40, 0) << k;
    // The same reaction is shared where the kinds name it.
    EXPECT_EQ(motDMTbl[DAM_KO], motDMTbl[DAM_CARRY]);
    EXPECT_EQ(motDMTbl[DAM_FLINCH1], motDMTbl[DAM_PUSH1]);
    EXPECT_EQ(motDMTbl[DAM_CANNON], motDTTbl[DAM_THROW_ONDREI - DAM_THROW]);  // the motion of Ondrei's catch
    // Blown away: at least 40 frames to escape in.
    for (int k : {DAM_WALL_BOUNCE, DAM_WALL_BOUNCE_BACK, DAM_WALL_CEILING, DAM_WALL_CEILING_BACK, DAM_WALL_FLOOR,
                  DAM_WALL_LOWER, DAM_KO_CEILING, DAM_KO_FLOOR, DAM_KO_SIDE, DAM_KO_SIDE_FLOOR})
        EXPECT_GE(info(motDMTbl[size_t(k)]).frames, 40) << k;
    // Thrown: longer than every throw.
    int longestThrow = 0;
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int a : {ACT_THROW0, ACT_THROW1})
            longestThrow = std::max(longestThrow, info((*motTblP[f])[size_t(a)]).frames);
    for (size_t k = 0; k < motDTTbl.size(); ++k) EXPECT_GT(info(motDTTbl[k]).frames, longestThrow) << k;
    // Vorlash's throw: a different non-zero flag with every blow.
    const ListInfo v = info(motDTTbl[DAM_THROW_VORLASH - DAM_THROW]);
    int changes = 0;
    for (size_t i = 2; i + 1 < v.flags.size(); ++i) {
        EXPECT_NE(v.flags[i], 0);
        changes += v.flags[i] != v.flags[i - 1] ? 1 : 0;
    }
    EXPECT_GE(changes, 4);
    // Zhal's: alternating 0x40 and 0x80.
    const ListInfo z = info(motDTTbl[DAM_THROW_ZHAL - DAM_THROW]);
    for (size_t i = 2; i + 1 < z.flags.size(); ++i)
        EXPECT_EQ(z.flags[i], z.flags[i - 1] == MTK_CUE40 ? MTK_CUE80 : MTK_CUE40) << i;
    EXPECT_NE(info(motDTTbl[DAM_THROW_NESSA - DAM_THROW]).any & MTK_CUE40, 0);  // Nessa's
}

TEST(StandinMotions, PosesHoldEveryChannelAndRotationsStayWithinTwoTurns) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int a = 0; a < ACTION_NUM; ++a)
            for (const MOT_ANIM* k = (*motTblP[f])[size_t(a)]; k->pose; ++k)
                for (int c = 1; c < MT_POSE_CHANNELS; ++c)
                    for (int j = 0; j < 3; ++j) {
                        const float v = k->pose->ch[c][j];
                        EXPECT_TRUE(v > -720.0f && v < 720.0f) << f << "/" << a << " channel " << c;
                    }
}

}  // namespace

}  // namespace standin_data_test
