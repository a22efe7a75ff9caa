// The hit check: registration, pairing, results one frame later, overflow.
#include <cmath>

#include "core_fixture.h"
#include "player/famain.h"
#include "runtime/tsTypes.h"

namespace hitcheck_test {
using namespace fcore;
namespace {

using HitCheck = CoreTest;

// The phases are values of playFlag. In 1 and 2 a registration gets an id; in 0, -1 and 3 it is
// refused with HIT_NO_ID and the counts stay at 0, so owners can register every frame without
// asking for the phase.
TEST_F(HitCheck, RegistrationIsOpenOnlyWhileTheRoundIsFoughtOrJustOver) {
    const struct {
        int8_t phase;
        bool open;
    } cases[] = {{0, false}, {-1, false}, {1, true}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.phase));
        // Each case starts from empty buffers, so an accepted registration must get id 0 and bring
        // its count to exactly 1.
        hitBuffClear();
        playFlag = c.phase;
        const uint16_t t = setTarget(&pl1data, 1, PROC_PLAYER1, 0, 0, 10);
        const uint16_t a = setAttack(&pl2data, 1, 0, 0, 0, 10);
        EXPECT_EQ(t, c.open ? 0 : HIT_NO_ID);
        EXPECT_EQ(a, c.open ? 0 : HIT_NO_ID);
        EXPECT_EQ(hitTargetCount(), c.open ? 1 : 0);
        EXPECT_EQ(hitAttackCount(), c.open ? 1 : 0);
    }
}

// Targets and attacks are numbered apart: the first attack gets id 0 although two targets already
// hold 0 and 1. After the clear both counts start again, so an id has a meaning only together with
// the frame that handed it out.
TEST_F(HitCheck, IdsAreHandedOutInOrderAndRestartAfterTheClear) {
    EXPECT_EQ(setTarget(&pl1data, 1, PROC_PLAYER1, 0, 0, 1), 0);
    EXPECT_EQ(setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1), 1);
    EXPECT_EQ(setAttack(&pl1data, 2, 0, 0, 0, 1), 0);
    hitBuffClear();
    EXPECT_EQ(setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1), 0);
    EXPECT_EQ(setAttack(&pl1data, 2, 0, 0, 0, 1), 0);
}

// One target circle against one attack circle: do they touch, and where.
TEST_F(HitCheck, CirclesTouchingCountAndTheContactPointIsAtTheAttacksShare) {
    // The circles touch when the distance of the centres is at most tr + ar. The contact lies on
    // the line from the attack's centre to the target's, at the share ar / (ar + tr). For
    // "overlap" that is 10 / 40 of 30 = 7.5; for the diagonal the distance is 5 = 2 + 3 and 3 / 5
    // of (3, 4) gives (1.8, 2.4).
    const struct {
        const char* name;
        float tx, ty, tr, ax, ay, ar;
        bool hit;
        float cx, cy;
    } cases[] = {
        {"overlap", 30, 0, 30, 0, 0, 10, true, 7.5f, 0},
        {"exactly touching", 40, 0, 30, 0, 0, 10, true, 10, 0},
        {"touching on a diagonal", 3, 4, 2, 0, 0, 3, true, 1.8f, 2.4f},
        {"one unit apart", 41, 0, 30, 0, 0, 10, false, 0, 0},
        {"points on one centre", 5, 5, 0, 5, 5, 0, true, 5, 5},
        {"point inside a circle", 5, 5, 0, 5, 5, 4, true, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HIT_CIRCLE t{nullptr, c.tx, c.ty, c.tr};
        HIT_CIRCLE a{nullptr, c.ax, c.ay, c.ar};
        HIT_CIRCLE* tp = &t;
        HIT_CIRCLE* ap = &a;
        float cx = -1, cy = -1;
        EXPECT_EQ(checkHit(&tp, &ap, &cx, &cy), c.hit ? 1 : 0);
        // After a miss the contact point is not looked at, so the zeros in the row "one unit
        // apart" are fillers and promise nothing about cx and cy.
        if (c.hit) {
            EXPECT_FLOAT_EQ(cx, c.cx);
            EXPECT_FLOAT_EQ(cy, c.cy);
            // With two points on one centre both radii are 0 and the share would be 0 / 0. The
            // check must then give the common centre, 5, 5, and not a NaN.
            EXPECT_FALSE(std::isnan(cx));
        }
    }
}

TEST_F(HitCheck, APairIsTestedOnlyWhenTheMasksShareABit) {
    // The outcome follows from target & attack. 0x802a02 contains the bits 2 and 0x200 but neither
    // 1 nor 0x100, and 0xa222a contains 0x20 but not 0x10, so each pair of rows differs by the
    // side the target bit stands for.
    const struct {
        uint32_t target, attack;
        bool hit;
    } cases[] = {
        {1, 0x802a02, false},  // player 1's body against player 1's own close attack
        {2, 0x802a02, true},   // player 2's body against it
        {0x10, 0xa222a, false},
        {0x20, 0xa222a, true},
        {0x100, 0x802a02, false},
        {0x200, 0x802a02, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The status is emptied for every case, so that the PL_ST_HIT tested below can come only
        // from this case's pass and not from an earlier row that hit.
        pl2data.status = 0;
        hitBuffClear();
        // Both circles have radius 100 and the same centre, so they always touch and the masks
        // alone decide.
        const uint16_t t = setTarget(&pl2data, c.target, PROC_PLAYER2, 0, 0, 100);
        const uint16_t a = setAttack(&pl1data, c.attack, 0, 0, 0, 100);
        hitCheckPass();
        EXPECT_EQ(getDamInfo(int16_t(t)) != nullptr, c.hit);
        EXPECT_EQ(getHitInfo(int16_t(a)) != nullptr, c.hit);
        EXPECT_EQ((pl2data.status & PL_ST_HIT) != 0, c.hit);
    }
}

TEST_F(HitCheck, ResultsCarryBothSidesOfTheHit) {
    pl1data.power = 120;
    pl1data.status = PL_ST_BARRIER;
    // The centres are 40 apart and the radii add up to 40, so the circles just touch, at 10 / 40
    // of the way: x = 10. The target's second bit, 0x40, is not in the attack's mask, which is why
    // the shared mask read below is 2 and not 0x42.
    const uint16_t t = setTarget(&pl2data, 2 | 0x40, PROC_PLAYER2, 40, 0, 30);
    const uint16_t a = setAttack(&pl1data, 0x802a02, 2048, 0, 0, 10);
    hitCheckPass();
    const DAMAGE_INFO* d = getDamInfo(int16_t(t));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->attacker, &pl1data);
    EXPECT_EQ(d->attackType, 1);
    EXPECT_EQ(d->targetId, t);
    EXPECT_FLOAT_EQ(d->x, 10.0f);
    EXPECT_FLOAT_EQ(d->y, 0.0f);
    EXPECT_EQ(d->direction, 2048);
    EXPECT_EQ(d->power, 120);
    // The status in the damage record is the attacker's: the barrier bit was set on player 1, not
    // on the struck player 2.
    EXPECT_EQ(d->status, PL_ST_BARRIER);
    const HIT_INFO* h = getHitInfo(int16_t(a));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target, &pl2data);
    EXPECT_EQ(h->mask, 2u);  // the bits target and attack shared
    EXPECT_EQ(h->attackId, a);
    EXPECT_FLOAT_EQ(h->x, 10.0f);
    EXPECT_EQ(pl2data.status & PL_ST_HIT, PL_ST_HIT);
    // The pass marks the struck side alone. An attacker learns of its hit through getHitInfo with
    // its attack id, not from its own status.
    EXPECT_EQ(pl1data.status & PL_ST_HIT, 0u);
}

TEST_F(HitCheck, AttackClassOfTheSixKnownMasksAndZeroForTheRest) {
    // The whole mask has to match. 0xa02 is 0x802a02 without its upper bits, and 0x501 is 0x401501
    // without its own; both give class 0, so a new attack mask has no class until the lookup knows
    // it.
    const struct {
        uint32_t mask;
        int32_t type;
    } cases[] = {{0x802a02, 1}, {0x401501, 2}, {0x8200a, 4}, {0x41005, 8}, {0xa222a, 16}, {0x51115, 32},
                 {0xa02, 0},    {0x501, 0},    {8, 0},       {0x82, 0},    {0xa8028, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(getAttackType(c.mask), c.type) << std::hex << c.mask;
}

TEST_F(HitCheck, SlotsAreOwnersLikeFighters) {
    FA_DATA& slot = fa1data[0];
    slot.status = 1;
    slot.power = 77;
    const uint16_t t = setTarget(&slot, 0x10, PROC_P1_SHOT, 0, 0, 50);
    setAttack(&fa2data[0], 0x51115, 1024, 0, 0, 50);
    // The power is set after the attack was registered and still arrives as 33, so it is not
    // copied at registration. An owner may change it up to the pass.
    fa2data[0].power = 33;
    hitCheckPass();
    const DAMAGE_INFO* d = getDamInfo(int16_t(t));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->attacker, &fa2data[0]);
    EXPECT_EQ(d->power, 33);
    EXPECT_EQ(d->attackType, 32);
    // The hit mark is added to the slot's status and the 1 that was there is kept.
    EXPECT_EQ(slot.status, 1u | PL_ST_HIT);
    slot.status = 0;
}

TEST_F(HitCheck, ATargetIsHitByTheFirstAttackAndTheSecondStaysFree) {
    const uint16_t t0 = setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 50);
    const uint16_t t1 = setTarget(&fa2data[0], 2, PROC_P2_SHOT, 500, 0, 50);
    const uint16_t a0 = setAttack(&pl1data, 2, 0, 10, 0, 50);
    // Its centre is 10 from the first target and 490 from the second, with radii adding up to 650
    // both times. The attack before it reaches just the first target, 490 being more than 50 + 50.
    const uint16_t a1 = setAttack(&fa1data[0], 2, 0, 10, 0, 600);  // reaches both targets
    hitCheckPass();
    ASSERT_NE(getDamInfo(int16_t(t0)), nullptr);
    EXPECT_EQ(getDamInfo(int16_t(t0))->attacker, &pl1data);
    ASSERT_NE(getDamInfo(int16_t(t1)), nullptr);
    EXPECT_EQ(getDamInfo(int16_t(t1))->attacker, &fa1data[0]);
    EXPECT_EQ(getHitInfo(int16_t(a0))->target, &pl2data);
    EXPECT_EQ(getHitInfo(int16_t(a1))->target, &fa2data[0]);
    // One result for each target: the second attack also overlaps the first target, but that one
    // is already taken, so it is still free to strike the second.
    EXPECT_EQ(hitResultCount(), 2);
    fa2data[0].status = 0;
}

TEST_F(HitCheck, AnAttackWithSeveralCirclesHitsOnlyTheFirstTarget) {
    const uint16_t t0 = setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 50);
    const uint16_t t1 = setTarget(&fa2data[1], 2, PROC_P2_SHOT, 1000, 0, 50);
    const uint16_t a = setAttack(&pl1data, 2, 0, 1000, 0, 20);  // on the second target
    addAttack(a, 40, 0, 20);                                    // and one on the first
    hitCheckPass();
    EXPECT_NE(getDamInfo(int16_t(t0)), nullptr);
    // The attack's own circle lies right on this target, yet nothing is recorded: one hit uses up
    // the whole attack with all its circles.
    EXPECT_EQ(getDamInfo(int16_t(t1)), nullptr);
    EXPECT_EQ(fa2data[1].status & PL_ST_HIT, 0u);
    // The circle added last is tested first: the contact is on the first target.
    EXPECT_FLOAT_EQ(getHitInfo(int16_t(a))->x, 40.0f - 20.0f * 40.0f / 70.0f);
}

TEST_F(HitCheck, ResultsStayReadableAfterTheClearUntilTheNextPass) {
    // Results live apart from the registrations. The clear empties the registrations, and the next
    // pass replaces the results, which gives every owner one frame to read them by the ids it
    // kept.
    const uint16_t t = setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 50);
    const uint16_t a = setAttack(&pl1data, 2, 0, 0, 0, 50);
    hitCheckPass();
    hitBuffClear();  // end of the registration frame
    // Next frame: the owners read by last frame's ids before registering again.
    EXPECT_NE(getDamInfo(int16_t(t)), nullptr);
    EXPECT_NE(getHitInfo(int16_t(a)), nullptr);
    // This registration gets the same id again after the clear, and last frame's result must still
    // be found under it.
    setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 50);
    EXPECT_NE(getDamInfo(int16_t(t)), nullptr);
    hitCheckPass();  // nothing attacks this frame
    // A pass that finds no hit still drops the old results; otherwise an owner would take the same
    // blow again every frame.
    EXPECT_EQ(getDamInfo(int16_t(t)), nullptr);
    EXPECT_EQ(getHitInfo(int16_t(a)), nullptr);
}

TEST_F(HitCheck, LookupsWithoutAResultGiveNull) {
    const uint16_t t = setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 50);
    // The masks match here, but the centres are 5000 apart against radii of 50 + 50, so the pass
    // runs and finds nothing.
    setAttack(&pl1data, 2, 0, 5000, 0, 50);
    hitCheckPass();
    EXPECT_EQ(getDamInfo(int16_t(t)), nullptr);
    EXPECT_EQ(getDamInfo(-1), nullptr);
    EXPECT_EQ(getHitInfo(-1), nullptr);
    // An owner whose registration was refused can look up the HIT_NO_ID it was given and gets
    // null, with no test of its own beforehand.
    EXPECT_EQ(getDamInfo(int16_t(HIT_NO_ID)), nullptr);
}

TEST_F(HitCheck, AddedCirclesGoToTheirEntryNewestFirst) {
    const uint16_t t = setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1);
    addTarget(t, 10, 0, 2);
    addTarget(t, 20, 0, 3);
    const HIT_DATA* e = hitTargetEntry(t);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->circle, nullptr);
    // Each added circle becomes the head of the list, so the order is 20, 10 and last the circle
    // setTarget itself made at 0.
    EXPECT_EQ(e->circle->x, 20.0f);
    EXPECT_EQ(e->circle->next->x, 10.0f);
    EXPECT_EQ(e->circle->next->next->x, 0.0f);
    EXPECT_EQ(e->circle->next->next->next, nullptr);
    EXPECT_EQ(e->tag, PROC_PLAYER2);
    EXPECT_EQ(e->zero, 0);
}

// An id this frame's registration did not hand out (a stale one from an earlier
// frame, or one past the entries) adds nothing: the circle would otherwise be
// linked into an entry nobody filled.
TEST_F(HitCheck, AddingToAnIdNotHandedOutThisFrameDoesNothing) {
    const uint16_t stale = setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1);
    // This second target used id 1. After the clear a single target is registered again, as id 0,
    // which leaves id 1 stale.
    setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1);
    const uint16_t staleAttack = setAttack(&pl1data, 2, 0, 0, 0, 1);
    hitBuffClear();
    const uint16_t t = setTarget(&pl1data, 1, PROC_PLAYER1, 0, 0, 1);
    addTarget(uint16_t(stale + 1), 500, 0, 1);  // id 1: not registered this frame
    addTarget(HIT_NO_ID, 500, 0, 1);
    addAttack(staleAttack, 500, 0, 1);           // id 0: no attack this frame
    EXPECT_EQ(hitTargetCount(), 1);
    EXPECT_EQ(hitTargetEntry(t)->circle->next, nullptr);
    EXPECT_EQ(hitTargetEntry(1), nullptr);
    EXPECT_EQ(hitAttackCount(), 0);
    // The refused circles took no room: 63 more fit.
    for (int i = 0; i < HIT_CIRCLE_MAX - 1; ++i) addTarget(t, 0, 0, 1);
}

TEST_F(HitCheck, TwentyFourResultsFitInOnePass) {
    for (int i = 0; i < HIT_RESULT_MAX; ++i) {
        // The pairs stand 1000 apart with radii of 10, so target i can meet only attack i, and the
        // ids run along with the loop counter.
        setTarget(&pl2data, 2, PROC_PLAYER2, float(i * 1000), 0, 10);
        setAttack(&pl1data, 2, 0, float(i * 1000), 0, 10);
    }
    hitCheckPass();
    // This is the exact limit: one more hit in the same pass ends the program, as the overflow
    // test below shows.
    EXPECT_EQ(hitResultCount(), HIT_RESULT_MAX);
    for (int i = 0; i < HIT_RESULT_MAX; ++i) {
        ASSERT_NE(getDamInfo(int16_t(i)), nullptr);
        EXPECT_EQ(getHitInfo(int16_t(i))->attackId, i);
    }
}

TEST_F(HitCheck, OverflowMessagesByNumber) {
    EXPECT_STREQ(hitCheckErrorText(0), "targetDataBuffer OVER");
    EXPECT_STREQ(hitCheckErrorText(1), "attackDataBuffer OVER");
    EXPECT_STREQ(hitCheckErrorText(2), "InfomationBuffer OVER");
    EXPECT_STREQ(hitCheckErrorText(3), "targetHitBuffer OVER");
    EXPECT_STREQ(hitCheckErrorText(4), "attackHitBuffer OVER");
    // A number past the last message gives null, so a caller must not print the text unchecked.
    EXPECT_EQ(hitCheckErrorText(5), nullptr);
}

using HitCheckDeath = HitCheck;

// EXPECT_EXIT runs each block in a child process, so the buffers filled there leave this process
// untouched and the blocks need no clear between them. Each must end with exit code 3 and its own
// message on stderr.
TEST_F(HitCheckDeath, OverflowsAreFatalAndNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (int i = 0; i <= HIT_ENTRY_MAX; ++i) setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1);
        },
        ::testing::ExitedWithCode(3), "targetDataBuffer OVER");
    EXPECT_EXIT(
        {
            for (int i = 0; i <= HIT_ENTRY_MAX; ++i) setAttack(&pl1data, 2, 0, 0, 0, 1);
        },
        ::testing::ExitedWithCode(3), "attackDataBuffer OVER");
    // The circle made by setTarget counts too. HIT_CIRCLE_MAX - 1 further ones fit and the last
    // turn of the loop overflows, while the entry buffer holds just one target.
    EXPECT_EXIT(
        {
            const uint16_t t = setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1);
            for (int i = 0; i < HIT_CIRCLE_MAX; ++i) addTarget(t, 0, 0, 1);
        },
        ::testing::ExitedWithCode(3), "targetHitBuffer OVER");
    EXPECT_EXIT(
        {
            const uint16_t a = setAttack(&pl1data, 2, 0, 0, 0, 1);
            for (int i = 0; i < HIT_CIRCLE_MAX; ++i) addAttack(a, 0, 0, 1);
        },
        ::testing::ExitedWithCode(3), "attackHitBuffer OVER");
    EXPECT_EXIT(
        {
            for (int i = 0; i <= HIT_RESULT_MAX; ++i) {
                // All HIT_RESULT_MAX + 1 pairs are registered before the pass, so the entry and
                // circle buffers must have room for that many; with smaller ones a different
                // overflow would end the program first.
                setTarget(&pl2data, 2, PROC_PLAYER2, float(i * 1000), 0, 10);
                setAttack(&pl1data, 2, 0, float(i * 1000), 0, 10);
            }
            hitCheckPass();
        },
        ::testing::ExitedWithCode(3), "InfomationBuffer OVER");
    // Outside a round the checks still come first.
    EXPECT_EXIT(
        {
            playFlag = 0;
            for (int i = 0; i < HIT_ENTRY_MAX; ++i) setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1);
            playFlag = 1;
            for (int i = 0; i < HIT_ENTRY_MAX; ++i) setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1);
            playFlag = 0;
            setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1);
        },
        ::testing::ExitedWithCode(3), "targetDataBuffer OVER");
}

// The process: its creation clears the overlay switch and the buffers; every
// frame's wake-up runs one pass; event 2 ends it.
TEST_F(HitCheck, TheProcessPassesOnceAFrameAndEndsOnEventTwo) {
    // The switch and the leftover target are set up dirty on purpose; after the first frame both
    // must be gone.
    hitFlag = 1;
    setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 1);  // left over: cleared by the creation
    ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 0, 0, nullptr), nullptr);
    TSSortProcess();
    frame();
    EXPECT_EQ(hitFlag, 0);
    EXPECT_EQ(hitTargetCount(), 0);
    const uint16_t t = setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 50);
    setAttack(&pl1data, 2, 0, 0, 0, 50);
    frame();
    EXPECT_NE(getDamInfo(int16_t(t)), nullptr);
    // With the registrations emptied, the coming pass has nothing to pair. The result vanishing
    // shows that the process ran again in this frame.
    hitBuffClear();
    frame();
    EXPECT_EQ(getDamInfo(int16_t(t)), nullptr);
    EXPECT_EQ(TSCountActiveProcess(PROC_HIT_CHECK), 1);
    TSDistributeEvent(PROC_HIT_CHECK, TS_EV_END, 0);
    frame();
    EXPECT_EQ(TSCountActiveProcess(PROC_HIT_CHECK), 0);
}

TEST_F(HitCheck, TheOverlayTurnsFiveDegreesAFrame) {
    setTarget(&pl2data, 2, PROC_PLAYER2, 0, 0, 50);
    setAttack(&pl1data, 2, 0, 0, 0, 50);
    // frameRotation is a global that keeps its value between calls, so it is set to 0 first. Two
    // draws then give 2 * 5 = 10: the turn goes by calls of drawHitFrame, not by passes.
    frameRotation = 0.0f;
    drawHitFrame();
    drawHitFrame();
    EXPECT_FLOAT_EQ(frameRotation, 10.0f);
}

}  // namespace
}  // namespace hitcheck_test
