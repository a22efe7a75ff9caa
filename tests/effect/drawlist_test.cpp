// The draw lists and the drawing process: insertion order and the depth sort,
// refusals, delayed reuse of pooled sprites, the frame's passes under drawFlag
// and time stop, and records that live in a process's memory.
#include <cstring>

#include "effect_fixture.h"
#include "player/Hitcheck.h"
#include "runtime/Tssvc.h"
#include "state/world.h"

namespace drawlist_test {

using namespace fxtest;

namespace {

constexpr int kTestType = 56;
// Translucent rows draw 350 units nearer the camera than their position.
constexpr float kPull = 350.0f;

const EFFECT_INFO* glowRow() { return &commonEffectInfo[4]; }  // "EF005": one layer, translucent, looping

int calls[2];
void countFirst(EFF_WORK*) { ++calls[0]; }
void countSecond(EFF_WORK*) { ++calls[1]; }

uint8_t redOfColour(uint32_t c) { return uint8_t(c >> 16); }

using DrawList = EffectTest;

TEST_F(DrawList, EqualDepthsDrawTheLaterFirstAndKeepThatOrder) {
    loadCommonScene();
    EFF_WORK* a = sprite(glowRow(), 0, 0, -30 - kPull);
    EFF_WORK* b = sprite(glowRow(), 0, 0, -30 - kPull);
    ASSERT_TRUE(a && b);
    for (auto& c : a->color) c[0] = 10;
    for (auto& c : b->color) c[0] = 20;
    for (int frame = 0; frame < 3; ++frame) {
        clearRecords();
        drawFrame();
        ASSERT_EQ(drawListCount(1), 2);
        EXPECT_EQ(drawListNode(1, 0), &b->head) << "frame " << frame;
        EXPECT_EQ(drawListNode(1, 1), &a->head) << "frame " << frame;
        EXPECT_FLOAT_EQ(a->head.depth, b->head.depth);
        const auto prims = recorded();
        ASSERT_EQ(prims.size(), 2u);
        EXPECT_EQ(redOfColour(prims[0].v[0].color), 20) << "the later sprite is drawn first";
        EXPECT_EQ(redOfColour(prims[1].v[0].color), 10);
    }
}

TEST_F(DrawList, TranslucentNodesDrawFarToNearAndOpaqueNodesNewestFirst) {
    loadCommonScene();
    EFF_WORK* nearer = sprite(glowRow(), 0, 0, -20 - kPull);
    EFF_WORK* farther = sprite(glowRow(), 0, 0, -40 - kPull);
    drawFrame();
    EXPECT_EQ(drawListNode(1, 0), &farther->head);
    EXPECT_EQ(drawListNode(1, 1), &nearer->head);
    EXPECT_NEAR(nearer->head.depth, 1.0f / 20.0f, 1e-4f);
    // Opaque sprites: the list is drawn from the newest node to the oldest.
    static const uint8_t loop[] = {0, 0x80};
    static const TestRow opaque(loop, loop, 0);
    EFF_WORK* first = sprite(&opaque.row, 0, 0, -30);
    EFF_WORK* second = sprite(&opaque.row, 0, 0, -30);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(drawListNode(0, 0), &second->head);
    EXPECT_EQ(drawListNode(0, 1), &first->head);
}

TEST_F(DrawList, ADeletedPoolRecordIsFreeOnTheThirdOpaquePass) {
    EFF_WORK* e = sprite(glowRow(), 0, 0, -100);
    ASSERT_EQ(e, &effWork[0]);
    EXPECT_EQ(effWorkUseNum, 1);
    deleteDrawList(&e->head);
    EXPECT_EQ(effWorkUseNum, 0) << "the count drops at once";
    EXPECT_EQ(e->flags, EFF_FREEING | EFF_HIDDEN);
    EXPECT_FALSE(isDrawListed(&e->head));
    for (int pass = 1; pass <= 2; ++pass) {
        drawFrame();
        EXPECT_TRUE(e->flags & EFF_FREEING) << "pass " << pass;
        EFF_WORK* other = effectSet(nullptr, glowRow(), 2, 0);
        EXPECT_NE(other, e) << "pass " << pass;
        deleteDrawList(&other->head);
    }
    drawFrame();
    EXPECT_EQ(e->flags, 0u) << "free on the third pass";
    EXPECT_EQ(effectSet(nullptr, glowRow(), 2, 0), e);
    // Deleting twice does nothing more.
    deleteDrawList(&e->head);
    const int count = effWorkUseNum;
    deleteDrawList(&e->head);
    EXPECT_EQ(effWorkUseNum, count);
}

TEST_F(DrawList, ASpriteBehindTheCameraSortsFarAndIsNotDrawn) {
    loadCommonScene();
    EFF_WORK* front = sprite(glowRow(), 0, 0, -30 - kPull);
    EFF_WORK* behind = sprite(glowRow(), 0, 0, 400);
    ASSERT_TRUE(front && behind);
    EXPECT_EQ(frameDraws(), 1);
    EXPECT_EQ(behind->head.depth, -1.0f);
    EXPECT_EQ(drawListNode(1, 0), &behind->head) << "depth -1 sorts to the far end";
    EXPECT_TRUE(isDrawListed(&behind->head)) << "it stays listed";
}

TEST_F(DrawList, WithDrawingOffNothingRunsButTheHitBuffersEmpty) {
    loadCommonScene();
    EFF_WORK* e = sprite(glowRow(), 0, 0, -30 - kPull);
    e->func = countFirst;
    calls[0] = 0;
    playFlag = 1;
    int owner = 0;
    ASSERT_NE(setTarget(&owner, 1, 0, 0.0f, 0.0f, 10.0f), HIT_NO_ID);
    drawFlag = 0;
    EXPECT_EQ(frameDraws(), 0);
    EXPECT_EQ(calls[0], 0);
    EXPECT_EQ(e->age, 0) << "no animation step";
    EXPECT_EQ(hitTargetCount(), 0) << "the hit buffers are cleared every frame";
    drawFlag = 1;
    EXPECT_EQ(frameDraws(), 1);
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(e->age, 1);
}

TEST_F(DrawList, TimeStopHoldsCallbacksAFrameLateAndKeepsOneFrameNodes) {
    EFF_WORK* a = sprite(glowRow(), 0, 0, -100);
    EFF_WORK* b = sprite(glowRow(), 0, 0, -100, EFF_TIME_STOP);
    a->func = countFirst;
    b->func = countSecond;
    calls[0] = calls[1] = 0;
    drawFrame();
    EXPECT_EQ(calls[0], 1);
    timeStop = 1;
    const int ageBefore = a->age;
    // Polygons and lines made during the stop: without flag 2 they stay listed.
    POLY_WORK* kept = SetPolyFT3(nullptr, nullptr, -1, 128);
    POLY_WORK* gone = SetPolyFT3(nullptr, nullptr, -1, 128);
    ASSERT_TRUE(kept && gone);
    kept->flags = 0;
    gone->flags = POLY_ONE_FRAME;
    const float ends[6] = {0, 0, -50, 10, 0, -50};
    const uint8_t white[4] = {255, 255, 255, 255};
    LINE* line = setLine(ends, white, white);
    ASSERT_NE(line, nullptr);
    drawFrame();
    EXPECT_EQ(calls[0], 2) << "the first frame of a stop still runs the callbacks";
    EXPECT_EQ(calls[1], 2);
    EXPECT_EQ(a->age, ageBefore) << "the drawers obey the stop at once";
    EXPECT_TRUE(isDrawListed(&kept->head));
    EXPECT_FALSE(isDrawListed(&gone->head));
    EXPECT_TRUE(isDrawListed(&line->head));
    drawFrame();
    EXPECT_EQ(calls[0], 2) << "then they wait";
    EXPECT_EQ(calls[1], 3) << "except for sprites that run through the stop";
    EXPECT_EQ(b->age, ageBefore + 2);
    timeStop = 0;
    drawFrame();
    EXPECT_EQ(calls[0], 2) << "the first frame after the stop still waits";
    EXPECT_FALSE(isDrawListed(&kept->head)) << "drawn once more, then dropped";
    EXPECT_FALSE(isDrawListed(&line->head));
    drawFrame();
    EXPECT_EQ(calls[0], 3);
}

TEST_F(DrawList, SlowMotionRunsOnlyTheFlaggedCallbacksOnHeldFrames) {
    EFF_WORK* a = sprite(glowRow(), 0, 0, -100);
    EFF_WORK* b = sprite(glowRow(), 0, 0, -100, EFF_TIME_SLOW);
    a->func = countFirst;
    b->func = countSecond;
    calls[0] = calls[1] = 0;
    for (int i = 1; i <= 4; ++i) {
        timeSlow = uint8_t(i);
        drawFrame();
    }
    // Callbacks follow the previous frame's count: 0, 1 (held), 2, 3 (held).
    EXPECT_EQ(calls[0], 2);
    EXPECT_EQ(calls[1], 4);
}

TEST_F(DrawList, ANodeIsInOneListAtATime) {
    static LINE line{};
    EXPECT_EQ(insertDrawList(&line.head, DRAW_KIND_LINE, 1), 1);
    EXPECT_EQ(line.head.kind, DRAW_KIND_LINE | 1u | DRAW_IN_LIST);
    EXPECT_EQ(insertDrawList(&line.head, DRAW_KIND_LINE, 0), 0) << "refused: it is in list 1";
    EXPECT_EQ(insertDrawList(&line.head, DRAW_KIND_LINE, 1), 0) << "refused: already there";
    EXPECT_EQ(line.head.kind, DRAW_KIND_LINE | 1u | DRAW_IN_LIST) << "and left as it was";
    EXPECT_EQ(drawListCount(0), 0);
    EXPECT_EQ(drawListCount(1), 1);
    deleteDrawList(&line.head);
    EXPECT_EQ(line.head.kind & DRAW_IN_LIST, 0u);
    EXPECT_EQ(insertDrawList(&line.head, DRAW_KIND_LINE, 0), 1);
    deleteDrawList(&line.head);
    // A left-over in-list bit that no list backs does not keep a node out.
    line.head.kind = DRAW_KIND_LINE | 1u | DRAW_IN_LIST;
    EXPECT_EQ(insertDrawList(&line.head, DRAW_KIND_LINE, 1), 1);
    deleteDrawList(&line.head);
    // Refusals.
    EXPECT_EQ(insertDrawList(nullptr, DRAW_KIND_LINE, 1), 0);
    EXPECT_EQ(insertDrawList(&line.head, DRAW_KIND_LINE, 3), 0);
    EXPECT_EQ(insertDrawList(&line.head, 0, 1), 0);
    EXPECT_EQ(insertDrawList(&line.head, DRAW_KIND_LINE | DRAW_KIND_DOT, 1), 0);
    EXPECT_EQ(insertDrawList(&line.head, 0x20000, 1), 0);
    drawType = DRAW_TYPE_ALL & ~DRAW_KIND_LINE;
    EXPECT_EQ(insertDrawList(&line.head, DRAW_KIND_LINE, 1), 0) << "a kind drawType leaves out";
    drawType = DRAW_TYPE_ALL;
    // A null node or one in no list is simply not deleted.
    deleteDrawList(nullptr);
    deleteDrawList(&line.head);
}

TEST_F(DrawList, CallerRecordsAreRegisteredUpToTheirLimit) {
    static EFF_WORK own[AUTO_EFF_MAX + 1];
    std::memset(own, 0, sizeof own);
    for (int i = 0; i < AUTO_EFF_MAX; ++i) ASSERT_EQ(effectSet(&own[i], glowRow(), 2, 0), &own[i]) << i;
    EXPECT_EQ(effectSet(&own[AUTO_EFF_MAX], glowRow(), 2, 0), nullptr) << "every register slot is taken";
    EXPECT_FALSE(isDrawListed(&own[AUTO_EFF_MAX].head));
    EXPECT_EQ(effWorkUseNum, 0) << "caller records are not pool records";
    deleteDrawList(&own[7].head);
    EXPECT_EQ(own[7].flags, EFF_FREEING | EFF_HIDDEN);
    EXPECT_EQ(effectSet(&own[AUTO_EFF_MAX], glowRow(), 2, 0), &own[AUTO_EFF_MAX]);
    // A listed caller record is not made anew (it must leave its list first).
    EXPECT_EQ(effectSet(&own[0], glowRow(), 2, 0), nullptr);
    EXPECT_TRUE(isDrawListed(&own[0].head));
}

// ---- records in a process's memory -----------------------------------------------------

struct ShellItem {
    DRAW_LIST head;
    float pos[3];
};

DRAW_LIST* heldNode[4];

// Lists a record of its own stack in every list (list 2 in its work area), then
// waits for ever or, with an argument, returns after a frame.
void holder(void* work) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    const bool returnSoon = ev.param != 0;
    LINE line{};
    POLY_WORK poly{};
    EFF_WORK sprite{};
    auto* shell = static_cast<ShellItem*>(work);
    std::memset(shell, 0, sizeof *shell);
    static const uint8_t loop[] = {0, 0x80};
    static const TestRow opaque(loop, loop, 0);
    heldNode[0] = insertDrawList(&line.head, DRAW_KIND_LINE, 1) ? &line.head : nullptr;
    heldNode[1] = insertDrawList(&poly.head, DRAW_KIND_POLY3, 0) ? &poly.head : nullptr;
    heldNode[2] = effectSet(&sprite, &opaque.row, 2, 0) ? &sprite.head : nullptr;
    heldNode[3] = insertDrawList(&shell->head, DRAW_KIND_EM_ITEM, 2) ? &shell->head : nullptr;
    TSNextProcess(1);
    if (returnSoon) return;
    for (;;) TSNextProcess(1);
}

void scribbler(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    volatile uint8_t junk[4096];
    for (auto& b : junk) b = 0xff;
    TSNextProcess(1);
}

int listed() { return drawListCount(0) + drawListCount(1) + drawListCount(2); }

TEST_F(DrawList, RecordsInAProcessLeaveEveryListWhenItGoes) {
    // Killed.
    ASSERT_NE(TSCreateProcess2(kTestType, holder, 8192, 80, nullptr), nullptr);
    TSSortProcess();
    TSServeProcess();
    for (DRAW_LIST* n : heldNode) ASSERT_NE(n, nullptr);
    EXPECT_EQ(drawListCount(0), 2);
    EXPECT_EQ(drawListCount(1), 1);
    EXPECT_EQ(drawListCount(2), 1);
    int registered = 0;
    for (EFF_WORK* p : autoEffP) registered += p ? 1 : 0;
    EXPECT_EQ(registered, 1);
    TSDealJob(kTestType, TS_JOB_KILL);
    EXPECT_EQ(listed(), 0) << "gone as soon as the process is killed";
    for (DRAW_LIST* n : heldNode) EXPECT_FALSE(isDrawListed(n));
    for (EFF_WORK* p : autoEffP) EXPECT_EQ(p, nullptr);
    TSSortProcess();
    // Its memory is taken by another process, which scribbles over it; the passes
    // never read it.
    ASSERT_NE(TSCreateProcess2(kTestType, scribbler, 8192, 80, nullptr), nullptr);
    TSSortProcess();
    TSServeProcess();
    drawFrame();
    drawBgShell();
    EXPECT_EQ(listed(), 0);
    TSDealJob(kTestType, TS_JOB_KILL);
    TSSortProcess();

    // Ended without taking its records out.
    ASSERT_NE(TSCreateProcess2(kTestType, holder, 8192, 80, reinterpret_cast<void*>(1)), nullptr);
    TSSortProcess();
    TSServeProcess();
    EXPECT_EQ(listed(), 4);
    drawFrame();  // the line and the polygon are drawn and leave
    drawBgShell();  // the stage's pass carries list 2 into the new buffer
    EXPECT_EQ(listed(), 2);
    TSServeProcess();  // it returns
    EXPECT_EQ(listed(), 0);
    TSSortProcess();

    // A record outside any process has no owner and stays until deleted.
    static LINE mine{};
    ASSERT_EQ(insertDrawList(&mine.head, DRAW_KIND_LINE, 1), 1);
    TSServeProcess();
    EXPECT_EQ(drawListCount(1), 1);
    deleteDrawList(&mine.head);
}

}  // namespace

}  // namespace drawlist_test
