// Motion-keyed part poses: Tamuron's spin of part 49 (run, restart, time stop,
// holds, resets, keys without half-steps), Zhal's part 59 through his win and
// lose actions, the shorter way round, and rows that name no static entries.
#include <cmath>
#include <cstring>
#include <vector>

#include "acc_fixture.h"
#include "player/anim/Accpose.h"
#include "player/damKind.h"

namespace keypose_test {

namespace {

using namespace acctest;

const MOT_AP kPose{};

// A key list of n keys of `frames` each (or the frames given), ended by a stop.
struct KeyList {
    std::vector<MOT_ANIM> keys;
    explicit KeyList(const std::vector<int16_t>& frames) {
        for (int16_t f : frames) keys.push_back(MOT_ANIM{&kPose, f, 0});
        keys.push_back(MOT_ANIM{nullptr, 0, 0});
    }
};

float wrap(float a) { return setRotDiff(a); }

void expectPose(const ACC_POSE_PART& p, const ACC_POSE_TABLE& t, int k, const char* what, int frame) {
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(p.trans[j], t.trans[k][j], 1e-3f) << what << ", frame " << frame << ", pose " << k;
        EXPECT_NEAR(wrap(p.rot[j] - t.rot[k][j]), 0.0f, 1e-2f) << what << ", frame " << frame << ", pose " << k;
    }
}

class KeyPoseTest : public AccData {
protected:
    std::array<float, 3> trans(const ACC_POSE_PART& p) { return {p.trans[0], p.trans[1], p.trans[2]}; }
    // Sets Tamuron's spin up on his motion running `list` and starts it: the
    // start bit and the first step.
    static void startSpin(PL_DATA* pl, ACC_SPIN* spin, const KeyList& list) {
        accSpinInit(spin, pl);
        ASSERT_NE(spin->part.trans, nullptr);
        MTSetAnim(pl->motion, list.keys.data());
        accTamuronFlag[0] = ACC_SPIN_START;
        accSpinStep(spin, pl);
    }
    // Every translation, rotation and channel triple of the motion.
    static std::vector<float> triples(const MT_DATA* mt) {
        std::vector<float> v(&mt->trans[0][0], &mt->trans[0][0] + 3 * MT_PART_MAX);
        v.insert(v.end(), &mt->rotate[0][0], &mt->rotate[0][0] + 3 * MT_PART_MAX);
        v.insert(v.end(), &mt->value[0][0], &mt->value[0][0] + 3 * MT_PART_MAX);
        return v;
    }
    // Frees the scenes and face sets of a model loaded in a loop.
    static void release() {
        initReplaceTexture2();
        NgrResetScene();
    }
};

// ---- Tamuron's spin -------------------------------------------------------------------

TEST_F(KeyPoseTest, TamuronsSpinReachesEachPoseAsItsKeyEndsAndStopsAfterTheFifteenthChange) {
    PL_DATA* pl = load(FT_TAMURON);
    MT_DATA* mt = pl->motion;
    ACC_SPIN spin;
    KeyList list(std::vector<int16_t>(20, 4));
    ASSERT_NO_FATAL_FAILURE(startSpin(pl, &spin, list));
    EXPECT_EQ(accTamuronFlag[0], 0);
    EXPECT_EQ(spin.state, ACC_SPIN_RUN);
    EXPECT_EQ(spin.step.k, 1);
    int changes = 0;
    for (int f = 1; f <= 100 && changes < 15; ++f) {
        const MOT_ANIM* before = mt->nowKey;
        MTChangeAnim(mt, 1);
        accSpinStep(&spin, pl);
        if (mt->nowKey == before) continue;
        ++changes;
        // Key j has just started: pose j was reached as key j - 1 ended (the first
        // pose is set up within a frame that also moves, so it is checked from 2 on).
        if (changes >= 2 && changes <= 14) {
            expectPose(spin.part, accTamuronSpin, changes, "run", f);
            EXPECT_EQ(spin.step.k, changes + 1);
        }
    }
    ASSERT_EQ(changes, 15);
    EXPECT_EQ(spin.state, ACC_SPIN_IDLE);
    expectPose(spin.part, accTamuronSpin, 0, "end", 0);
    // Idle: the motion goes on, the part stays at rest.
    for (int f = 0; f < 10; ++f) {
        MTChangeAnim(mt, 1);
        accSpinStep(&spin, pl);
    }
    expectPose(spin.part, accTamuronSpin, 0, "idle", 0);
}

TEST_F(KeyPoseTest, TamuronsSpinEventsRestartFreezeHoldAndReset) {
    enum Event { NONE, START, STOP_TIME, GO_TIME, SLOW, HIT_HOLD, HIT_OTHER, UNHIT, END_BIT };
    struct Step {
        int frame;  // the event comes before this frame's step
        Event event;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int frames;
        // What is checked after the last frame.
        int32_t state;
        bool atRest;
        int32_t flagAfter;
    };
    const Case cases[] = {
        {"a second start restarts at pose 1", {{9, START}}, 18, ACC_SPIN_RUN, false, 0},
        {"a hit that is no hold resets at once", {{9, HIT_OTHER}}, 9, ACC_SPIN_IDLE, true, 0},
        {"the end bit resets and is cleared", {{9, END_BIT}}, 9, ACC_SPIN_IDLE, true, 0},
        {"a hold keeps the pose", {{9, HIT_HOLD}}, 20, ACC_SPIN_HELD, false, 0},
        {"the hold ends: back to rest", {{9, HIT_HOLD}, {20, UNHIT}}, 20, ACC_SPIN_IDLE, true, 0},
        {"the end bit ends a hold", {{9, HIT_HOLD}, {14, END_BIT}}, 14, ACC_SPIN_IDLE, true, 0},
        {"a time stop freezes the part", {{14, STOP_TIME}}, 26, ACC_SPIN_RUN, false, 0},
        {"time goes on", {{14, STOP_TIME}, {22, GO_TIME}}, 26, ACC_SPIN_RUN, false, 0},
    };
    for (const Case& c : cases) {
        PL_DATA* pl = load(FT_TAMURON);
        MT_DATA* mt = pl->motion;
        ACC_SPIN spin;
        KeyList list(std::vector<int16_t>(20, 4));
        ASSERT_NO_FATAL_FAILURE(startSpin(pl, &spin, list)) << c.name;
        timeStop = 0;
        pl->status &= ~PL_ST_BEING_HIT;
        pl->damKind = 0;
        std::array<float, 3> frozen{};
        int kFrozen = 0;
        bool stopped = false, haveFrozen = false;
        for (int f = 1; f <= c.frames; ++f) {
            for (const Step& s : c.steps) {
                if (s.frame != f) continue;
                switch (s.event) {
                case START: accTamuronFlag[0] |= ACC_SPIN_START; break;
                case STOP_TIME: timeStop = 1; stopped = true; kFrozen = spin.step.k; break;
                case GO_TIME: timeStop = 0; stopped = false; break;
                case HIT_HOLD: pl->status |= PL_ST_BEING_HIT; pl->damKind = DAM_PRISON; break;
                case HIT_OTHER: pl->status |= PL_ST_BEING_HIT; pl->damKind = DAM_BLOW4; break;
                case UNHIT: pl->status &= ~PL_ST_BEING_HIT; pl->damKind = 0; break;
                case END_BIT: accTamuronFlag[0] |= ACC_SPIN_END; break;
                default: break;
                }
            }
            MTChangeAnim(mt, 1);
            accSpinStep(&spin, pl);
            if (c.steps[0].event == START && f == c.steps[0].frame) {
                // Restarted: pose 1 again, the rotation from zero (pose 1's is zero).
                EXPECT_EQ(spin.step.k, 1) << c.name;
                EXPECT_EQ(accTamuronFlag[0], 0) << c.name;
                for (int j = 0; j < 3; ++j) EXPECT_EQ(spin.part.rot[j], 0.0f) << c.name;
            }
            // Frozen from the frame time stopped or the hold began.
            if (stopped || spin.state == ACC_SPIN_HELD) {
                const auto now = trans(spin.part);
                if (haveFrozen) {
                    for (int j = 0; j < 3; ++j) EXPECT_EQ(now[j], frozen[j]) << c.name << ", frame " << f;
                }
                frozen = now;
                haveFrozen = true;
            } else {
                haveFrozen = false;
            }
        }
        EXPECT_EQ(spin.state, c.state) << c.name;
        EXPECT_EQ(accTamuronFlag[0], c.flagAfter) << c.name;
        if (c.atRest) expectPose(spin.part, accTamuronSpin, 0, c.name, c.frames);
        if (!c.atRest) {
            bool rest = true;
            for (int j = 0; j < 3; ++j) rest = rest && spin.part.trans[j] == accTamuronSpinTrs[0][j];
            EXPECT_FALSE(rest) << c.name;
        }
        if (std::string(c.name) == "a time stop freezes the part") {
            // The keys were still counted while the part stood still.
            EXPECT_GT(spin.step.k, kFrozen) << c.name;
        }
        timeStop = 0;
        pl->status &= ~PL_ST_BEING_HIT;
        pl->damKind = 0;
        release();
    }
}

TEST_F(KeyPoseTest, AKeyWithoutHalfStepsLeavesThePartWhereItStands) {
    PL_DATA* pl = load(FT_TAMURON);
    MT_DATA* mt = pl->motion;
    ACC_SPIN spin;
    // Key 3 has no frames: while it is current the part does not move.
    KeyList list({4, 4, 4, 0, 4, 4, 4, 4});
    ASSERT_NO_FATAL_FAILURE(startSpin(pl, &spin, list));
    bool seen = false;
    for (int f = 1; f <= 24; ++f) {
        MTChangeAnim(mt, 1);
        if (spin.step.key == &list.keys[3]) {
            seen = true;
            EXPECT_EQ(spin.step.r, 0.0f);
            const auto before = trans(spin.part);
            accSpinStep(&spin, pl);  // the next key came: set up from here
            EXPECT_EQ(trans(spin.part), before);
            continue;
        }
        accSpinStep(&spin, pl);
    }
    EXPECT_TRUE(seen);
}

TEST(KeyPose, RotationsTakeTheShorterWayRound) {
    float t[3] = {0, 0, 0}, r[3] = {170.0f, -170.0f, 10.0f};
    const ACC_POSE_PART part{t, r};
    const float rot[2][3] = {{0, 0, 0}, {-170.0f, 170.0f, 350.0f}};
    const float trs[2][3] = {{0, 0, 0}, {1.0f, 2.0f, 4.0f}};
    const ACC_POSE_TABLE table{rot, trs, 2};
    MT_DATA mt{};
    mt.stepNum = 10;
    ACC_KEY_STEP step{};
    accPoseSetup(&step, part, table, 1, &mt);
    for (int f = 0; f < 5; ++f) accPoseAdvance(&step, part);
    EXPECT_NEAR(r[0], 190.0f, 1e-3f);   // +20, not -340
    EXPECT_NEAR(r[1], -190.0f, 1e-3f);  // -20
    EXPECT_NEAR(r[2], -10.0f, 1e-3f);   // -20 through 0
    EXPECT_NEAR(t[0], 1.0f, 1e-5f);
    EXPECT_NEAR(t[2], 4.0f, 1e-5f);
}

// ---- Zhal's part 59 -------------------------------------------------------------------

TEST_F(KeyPoseTest, ZhalsWinAndLosePosesPlayOncePerEntry) {
    struct Case {
        uint16_t action;
        int table;
        float deepest;  // the largest rotation about z in the table
    };
    const Case cases[] = {{ACT_WON2, 0, -4.58f}, {ACT_LOST0, 1, -4.58f}, {ACT_LOST1, 2, -4.0f}, {ACT_LOSTS, 3, -8.59f}};
    for (const Case& c : cases) {
        PL_DATA* pl = load(FT_ZHAL);
        MT_DATA* mt = pl->motion;
        ACC_ZHAL_POSE pose;
        accZhalPoseInit(&pose, pl);
        ASSERT_NE(pose.part.trans, nullptr);
        for (int run = 0; run < 2; ++run) {
            pl->action = c.action;
            MTSetAnim(mt, (*motTblP[FT_ZHAL])[c.action]);
            float deepest = 0.0f;
            int frames = 0;
            accZhalPoseStep(&pose, pl);
            EXPECT_EQ(pose.state, c.table + 1) << c.action;
            // One pass of the table: a pose for every key.
            while (pose.step.k != 0 && frames < 1000) {
                MTChangeAnim(mt, 1);
                accZhalPoseStep(&pose, pl);
                deepest = std::min(deepest, pose.part.rot[2]);
                ++frames;
            }
            EXPECT_NEAR(deepest, c.deepest, 0.05f) << c.action << " run " << run;
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(pose.part.trans[j], ZhalTransTable[c.table][0][j]);
                EXPECT_EQ(pose.part.rot[j], ZhalRotationTable[c.table][0][j]);
            }
            // Staying in the action keeps pose 0 and plays nothing more.
            for (int f = 0; f < 300; ++f) {
                MTChangeAnim(mt, 1);
                accZhalPoseStep(&pose, pl);
                ASSERT_EQ(pose.part.rot[2], 0.0f) << c.action;
            }
            // Leaving for a frame lets the next entry play again.
            pl->action = ACT_NEUTRAL;
            accZhalPoseStep(&pose, pl);
            EXPECT_EQ(pose.state, 0);
        }
        release();
    }
}

TEST_F(KeyPoseTest, ZhalsPoseSnapsToRestWhenTheActionChangesMidway) {
    PL_DATA* pl = load(FT_ZHAL);
    MT_DATA* mt = pl->motion;
    ACC_ZHAL_POSE pose;
    accZhalPoseInit(&pose, pl);
    pl->action = ACT_LOSTS;
    MTSetAnim(mt, (*motTblP[FT_ZHAL])[ACT_LOSTS]);
    accZhalPoseStep(&pose, pl);
    while (pose.step.k < 5) {
        MTChangeAnim(mt, 1);
        accZhalPoseStep(&pose, pl);
    }
    ASSERT_LT(pose.part.rot[2], -1.0f);
    pl->action = ACT_NEUTRAL;
    accZhalPoseStep(&pose, pl);
    EXPECT_EQ(pose.step.k, 0);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(pose.part.rot[j], 0.0f);
        EXPECT_EQ(pose.part.trans[j], 0.0f);
    }
    accZhalPoseStep(&pose, pl);
    EXPECT_EQ(pose.state, 0);
}

// ---- sources ----------------------------------------------------------------------------

TEST_F(KeyPoseTest, TheStandInPartsTheRoutinesWriteNameStaticEntries) {
    struct Case {
        int fighter;
        int part;
    };
    const Case cases[] = {{FT_TAMURON, 49}, {FT_ZHAL, 59}, {FT_LIREL, 56}, {FT_LIREL, 57}, {FT_LIREL, 58},
                          {FT_LIREL, 59}, {FT_LIREL, 60}};
    for (int costume = 0; costume < 4; ++costume)
        for (const Case& c : cases) {
            PL_DATA* pl = load(c.fighter, 0, costume);
            const ACC_POSE_PART p = accPosePart(pl->motion, c.part);
            EXPECT_NE(p.trans, nullptr) << c.fighter << " part " << c.part << " costume " << costume;
            release();
        }
}

TEST_F(KeyPoseTest, APartOnMotionChannelsIsNotAnimated) {
    constexpr int8_t KEEP = 99;
    struct Case {
        const char* name;
        int fighter;
        int8_t trans, rotate;  // the sources the row is given (KEEP: its static one)
    };
    const Case cases[] = {
        {"Tamuron, both on channels", FT_TAMURON, -3, -3},
        {"Tamuron, rotation on a channel", FT_TAMURON, KEEP, -4},
        {"Zhal, translation on a channel", FT_ZHAL, -2, KEEP},
        {"Zhal, no translation", FT_ZHAL, 0, KEEP},
    };
    for (const Case& c : cases) {
        PL_DATA* pl = load(c.fighter);
        MT_DATA* mt = pl->motion;
        const int part = c.fighter == FT_TAMURON ? 49 : 59;
        MT_PART& row = mt->mtd[mt->change[part]];
        if (c.trans != KEEP) row.trans = c.trans;
        if (c.rotate != KEEP) row.rotate = c.rotate;
        EXPECT_EQ(accPosePart(mt, part).trans, nullptr) << c.name;
        // Run a whole spin or win pose: no static entry or channel changes.
        const std::vector<float> before = triples(mt);
        KeyList list(std::vector<int16_t>(40, 1));
        ACC_SPIN spin;
        ACC_ZHAL_POSE pose;
        accSpinInit(&spin, pl);
        accZhalPoseInit(&pose, pl);
        pl->action = ACT_WON2;
        accTamuronFlag[0] = ACC_SPIN_START;
        for (int f = 0; f < 40; ++f) {
            mt->nowKey = &list.keys[size_t(f)];  // a key change every frame
            mt->stepNum = 2;
            if (c.fighter == FT_TAMURON)
                accSpinStep(&spin, pl);
            else
                accZhalPoseStep(&pose, pl);
        }
        EXPECT_EQ(triples(mt), before) << c.name;
        release();
    }
}

}  // namespace

}  // namespace keypose_test
