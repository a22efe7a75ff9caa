// The throw every fighter runs once his catch connects: the victim nudged off
// a shared point, the effect's cues in their order (a flag before its turn is
// not answered), the blow that deals its own kind and damages, the close-attack
// masks given back, and the same throw without an effect slot.
#include <cmath>
#include <vector>

#include "fighter_fixture.h"
#include "fighters/throw.h"
#include "moves/common/throwCue.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace throw_test {

namespace {

class Throw : public ftest::FightData {
protected:
    void start(int f1, int f2 = FT_RAVO) {
        pl1data.fighter = uint16_t(f1);
        pl2data.fighter = uint16_t(f2);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        steps(3);
    }
    // The thrower at x = d / 2, the victim at -d / 2.
    static void apart(PL_DATA& thr, PL_DATA& vic, float d) {
        thr.posX = d / 2;
        vic.posX = -d / 2;
        thr.posY = vic.posY = 0.0f;
        step();
    }
    // Catches the other fighter; true once the throw has begun (at most 40
    // frames). The catch's request of the throw is taken back as the input
    // process would.
    static bool catchAndThrow(PL_DATA& thr) {
        thr.request = ACT_CATCH;
        step();
        thr.request = ACT_NEUTRAL;
        for (int i = 0; i < 40 && thr.action != ACT_THROW0; ++i) step();
        thr.request = ACT_NEUTRAL;
        return thr.action == ACT_THROW0;
    }
    static FA_DATA* effectSlot(FA_DATA* slots, int row) {
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (slots[i].status && slots[i].move == row) return &slots[i];
        return nullptr;
    }

    // What a throw did, seen from outside.
    struct Outcome {
        int frames = 0;          // frames in the throw action
        int16_t vitalLost = 0;
        bool blowKind = false;   // the victim received the blow's own kind
        bool throwKindAgain = false;  // a throw kind landed after the catch's
        uint32_t maskAfter = 0;
    };
    static Outcome runThrow(PL_DATA& thr, PL_DATA& vic, uint16_t blowAtk) {
        Outcome o;
        const int16_t vital = vic.vital;
        int kinds = 0;
        uint16_t lastKind = vic.damKind;
        // A throw may go on in its second action (Lirel's blow, Vorlash's
        // throw from above the floor).
        while ((thr.action == ACT_THROW0 || thr.action == ACT_THROW1) && o.frames < 400) {
            step();
            thr.request = ACT_NEUTRAL;  // the pad at rest
            ++o.frames;
            if ((vic.damKind & ~1) == blowAtk) o.blowKind = true;
            if (vic.damKind != lastKind && vic.damKind >= DAM_THROW) ++kinds;
            lastKind = vic.damKind;
        }
        o.throwKindAgain = kinds > 0;
        o.vitalLost = int16_t(vital - vic.vital);
        o.maskAfter = thr.attackMask;
        return o;
    }
};

TEST_F(Throw, EveryFightersThrowDealsItsBlowAndGivesTheCloseMaskBack) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        TearDown();
        SetUp();
        start(f, f == FT_RAVO ? FT_FENRO : FT_RAVO);
        apart(pl1data, pl2data, 200.0f);
        ASSERT_TRUE(catchAndThrow(pl1data));
        EXPECT_EQ(pl1data.attackMask, 0x82u) << "the grab's mask meets the thrown target";
        const Outcome o = runThrow(pl1data, pl2data, throwTbl[f].blowAtk);
        EXPECT_LT(o.frames, 400) << "the throw ends";
        EXPECT_GT(o.vitalLost, 0) << "the throw damages";
        // Vorlash's victim is hurt by the blows of its own reaction and its crash
        // into the wall, not by a blow of his; Ikarumi's throw has no blow of its
        // own either: her victim's reaction, which follows her phase word, deals it.
        if (f != FT_VORLASH && f != FT_IKARUMI) {
            EXPECT_TRUE(o.blowKind) << "the blow deals " << throwTbl[f].blowAtk;
        }
        EXPECT_FALSE(o.throwKindAgain) << "the blow never catches anew";
        EXPECT_EQ(o.maskAfter, 0x802a02u);
    }
}

// Solen's, Dorak's and Tamuron's throws: their effects, the victim put in
// front of them, and the steps their keys bring.
TEST_F(Throw, SolensDoraksAndTamuronsThrowsTakeTheirOwnSteps) {
    // Solen: the needles' slot strikes with its own attacks; the victim 300 in
    // front; at the release key (80) the second cue and the swing from his right hand.
    start(FT_SOLEN, FT_RAVO);
    apart(pl1data, pl2data, 200.0f);
    ASSERT_TRUE(catchAndThrow(pl1data));
    FA_DATA* needle = effectSlot(fa1data, MV_FREEZIT_NEEDLE);
    ASSERT_NE(needle, nullptr);
    EXPECT_EQ(needle->atkKind, DAM_BLOW4);
    EXPECT_EQ(needle->power, 90);
    EXPECT_EQ(needle->targetType, 0u);
    EXPECT_EQ(needle->attackMask, 0xa222au);
    EXPECT_NEAR(std::hypot(pl2data.posX - pl1data.posX, pl2data.posY - pl1data.posY), 300.0f, 0.5f);
    EXPECT_EQ(pl1data.attackPart, 17);
    steps(79);
    EXPECT_EQ(needle->cue, THROW_CUE_START);
    step();
    EXPECT_EQ(needle->cue, THROW_CUE_SECOND) << "no first cue: the release brings the second";
    EXPECT_EQ(pl1data.attackPart, 8);
    EXPECT_EQ(pl1data.atkKind, DAM_CARRY2);

    // Dorak: no slot but his thunder bolt aura; his phase word lets the victim go
    // at the 0x40 key (60), where the blow's kind comes.
    TearDown();
    SetUp();
    start(FT_DORAK, FT_RAVO);
    apart(pl1data, pl2data, 200.0f);
    ASSERT_TRUE(catchAndThrow(pl1data));
    EXPECT_EQ(TSCountActiveProcess(PROC_THUNDER_BOLT), 1);
    EXPECT_EQ(pl1data.attackPart, 11);
    steps(59);
    EXPECT_EQ(pl1data.actionFrames, 0);
    step();
    EXPECT_EQ(pl1data.actionFrames, 1);
    EXPECT_EQ(pl1data.atkKind, DAM_BLOW6);

    // Tamuron: the first cue through his 0x40 keys (from 23), the second at the blow (117),
    // the victim 300 in front.
    TearDown();
    SetUp();
    start(FT_TAMURON, FT_RAVO);
    apart(pl1data, pl2data, 200.0f);
    ASSERT_TRUE(catchAndThrow(pl1data));
    FA_DATA* seal = effectSlot(fa1data, MV_FUUMETSU);
    ASSERT_NE(seal, nullptr);
    EXPECT_NEAR(std::hypot(pl2data.posX - pl1data.posX, pl2data.posY - pl1data.posY), 300.0f, 0.5f);
    steps(22);
    EXPECT_EQ(seal->cue, THROW_CUE_START);
    step();
    EXPECT_EQ(seal->cue, THROW_CUE_FIRST);
    steps(94);
    EXPECT_EQ(seal->cue, THROW_CUE_SECOND);
}

TEST_F(Throw, PlayerTwosThrowGivesBackItsSidesMask) {
    start(FT_FENRO, FT_RAVO);
    apart(pl2data, pl1data, 200.0f);
    ASSERT_TRUE(catchAndThrow(pl2data));
    EXPECT_EQ(pl2data.attackMask, 0x41u);
    const Outcome o = runThrow(pl2data, pl1data, DAM_BLOW6);
    EXPECT_TRUE(o.blowKind);
    EXPECT_EQ(o.maskAfter, 0x401501u);
}

TEST_F(Throw, TwoFightersOnOnePointArePartedAlongTheThrowersFacing) {
    start(FT_RAVO, FT_FENRO);
    apart(pl1data, pl2data, 200.0f);
    pl1data.request = ACT_CATCH;
    step();
    pl1data.request = ACT_NEUTRAL;
    // Put both on one point in the frame the grab connects: the throw starts
    // in the next, before the victim moves.
    for (int i = 0; i < 40 && pl1data.action != ACT_THROW0; ++i) {
        pl2data.posX = pl1data.posX;
        pl2data.posY = pl1data.posY;
        step();
    }
    ASSERT_EQ(pl1data.action, ACT_THROW0);
    pl1data.request = ACT_NEUTRAL;
    const float dx = pl2data.posX - pl1data.posX, dy = pl2data.posY - pl1data.posY;
    EXPECT_NEAR(std::hypot(dx, dy), 1.1f, 0.01f);
    EXPECT_EQ(uint16_t(pl1data.rotY & 0xfff), uint16_t(vecAcchi2Kocchi(pl1data.posX, pl1data.posY, pl2data.posX,
                                                                       pl2data.posY) & 0xfff))
        << "the thrower faces the victim";
}

// Ravo's throw: the first, second and third cues and the blow at the first frames of the keys flagged
// 0x40, 0x80, 0x100 and 1, each in turn. The throw's own motion puts them at
// 58, 74, 87 and 106; a list with every flag once too early shows that a flag
// before its turn is not answered.
TEST_F(Throw, RavosEffectIsCuedOneTwoThreeThenTheBlow) {
    start(FT_RAVO, FT_FENRO);
    apart(pl1data, pl2data, 200.0f);
    ASSERT_TRUE(catchAndThrow(pl1data));
    FA_DATA* fx = effectSlot(fa1data, MV_BLAZE_CORE);
    ASSERT_NE(fx, nullptr);
    std::vector<std::pair<int, uint16_t>> cues;
    uint16_t last = fx->cue;
    for (int f = 1; f < 170 && pl1data.action == ACT_THROW0; ++f) {
        step();
        if (fx->cue != last) cues.emplace_back(f, fx->cue);
        last = fx->cue;
        if (fx->cue == THROW_CUE_BLOW) break;
    }
    const std::vector<std::pair<int, uint16_t>> wanted = {
        {58, THROW_CUE_FIRST}, {74, THROW_CUE_SECOND}, {87, THROW_CUE_THIRD}, {106, THROW_CUE_BLOW}};
    EXPECT_EQ(cues, wanted);
    EXPECT_EQ(pl1data.atkKind, DAM_BLOW6);
}

TEST_F(Throw, AFlagBeforeItsTurnIsNotAnswered) {
    start(FT_RAVO, FT_FENRO);
    apart(pl1data, pl2data, 200.0f);
    ASSERT_TRUE(catchAndThrow(pl1data));
    FA_DATA* fx = effectSlot(fa1data, MV_BLAZE_CORE);
    ASSERT_NE(fx, nullptr);
    // Every flag once before its turn, then in turn: 0x80, 0x40 (first), 0x100,
    // 0x80 (second), 1, 0x100 (third), 1 (the blow); three frames a key, the
    // first already begun.
    const MOT_AP* pose = mt1data.nowKey->pose;
    const MOT_ANIM keys[] = {
        {pose, 3, MTK_CUE80}, {pose, 3, MTK_CUE40}, {pose, 3, MTK_CUE100}, {pose, 3, MTK_CUE80},
        {pose, 3, MTK_ATTACK}, {pose, 3, MTK_CUE100}, {pose, 3, MTK_ATTACK}, {pose, 3, 0}, {nullptr, 0, 0},
    };
    MTSetAnim(&mt1data, keys);
    std::vector<std::pair<int, uint16_t>> cues;
    uint16_t last = fx->cue;
    for (int f = 0; f < 24 && pl1data.action == ACT_THROW0; ++f) {
        step();
        if (fx->cue != last) cues.emplace_back(f, fx->cue);
        last = fx->cue;
        if (fx->cue == THROW_CUE_BLOW) break;
    }
    const std::vector<std::pair<int, uint16_t>> wanted = {
        {2, THROW_CUE_FIRST}, {8, THROW_CUE_SECOND}, {14, THROW_CUE_THIRD}, {17, THROW_CUE_BLOW}};
    EXPECT_EQ(cues, wanted);
}

TEST_F(Throw, WithoutAnEffectSlotTheThrowPlaysAndLandsTheSame) {
    Outcome with, without;
    for (bool full : {false, true}) {
        TearDown();
        SetUp();
        start(FT_RAVO, FT_FENRO);
        apart(pl1data, pl2data, 200.0f);
        if (full) {
            for (FA_DATA& fa : fa1data) {
                fa.status = FA_ST_USED;
                fa.move = MV_NORMAL_SHOT;
            }
        }
        ASSERT_TRUE(catchAndThrow(pl1data));
        if (full) {
            EXPECT_EQ(effectSlot(fa1data, MV_BLAZE_CORE), nullptr);
        }
        (full ? without : with) = runThrow(pl1data, pl2data, DAM_BLOW6);
        for (FA_DATA& fa : fa1data) fa.status = 0;
    }
    EXPECT_EQ(without.frames, with.frames);
    EXPECT_EQ(without.vitalLost, with.vitalLost);
    EXPECT_TRUE(without.blowKind);
    EXPECT_EQ(without.maskAfter, with.maskAfter);
}

}  // namespace

}  // namespace throw_test
