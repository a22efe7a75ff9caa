// The frame the moves share, on the move bench with the four basic shots of
// Vorlash, Ondrei, Brond and Ylvane: a cast broken in the launch frame shows
// nothing, a time stop freezes and silences a shot but lets it read its last
// hits, slow motion moves it every other frame and registers it every frame,
// two opposing shots both clash with one sound, and no move leaves one of its
// own records listed when it returns; eraseDot ends its clouds and waits; a
// sprite's callback runs once a frame, in the drawing pass, from the frame the
// move made the sprite in, never also when it is made.
#include <map>
#include <utility>

#include "effect/Poly.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/ondrei/ondreiMoves.h"
#include "moves/vorlash/vorlashMoves.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/brondActions.h"
#include "state/actions/ikarumiActions.h"

namespace move_frame_test {

namespace {

using mbench::MoveBench;

struct Shot {
    int fighter;
    int row;
    const EFFECT_INFO* rows[2];  // the move's own sprites
};
const Shot kShots[] = {
    {FT_VORLASH, MV_GRAVITY_BULLET, {&vorlashEffectInfo[3], &vorlashEffectInfo[2]}},
    {FT_ONDREI, MV_SHINING_ARROW, {&ondreiEffectInfo[9], &ondreiEffectInfo[7]}},
    {FT_BROND, MV_TOW_MISSILE, {&brondEffectInfo[12], &brondEffectInfo[3]}},
    {FT_YLVANE, MV_BLAZE_SHOT_MOTHER, {&ylvaneEffectInfo[5], &ylvaneEffectInfo[0]}},
};

class MoveFrame : public MoveBench {
protected:
    // Listed effect records that are not pool records: a move's own, on its stack.
    static int stackRecordsListed() {
        int n = 0;
        for (int list : {0, 1})
            for (int i = 0; DRAW_LIST* d = drawListNode(list, i); ++i) {
                if (!(d->kind & DRAW_KIND_EFFECT)) continue;
                const auto* e = reinterpret_cast<const EFF_WORK*>(d);
                if (e < effWork || e >= effWork + EFF_WORK_MAX) ++n;
            }
        return n;
    }
    // The fighter's shot launched and released: in the hand until its cue 1 at
    // frame 5 (the missile's guard wants four frames), then flying.
    FA_DATA* fly(const Shot& s) {
        start(s.fighter, FT_RAVO, 2400.0f);
        FA_DATA* fa = launch(0, ACT_SHOOT_S0, s.row, DAM_BLOW4, 180);
        if (!fa) return nullptr;
        frames(5);
        fa->cue = 1;
        frames(3);
        return fa;
    }
};

TEST_F(MoveFrame, ACastBrokenInTheLaunchFrameShowsNothing) {
    for (const Shot& s : kShots) {
        SCOPED_TRACE(s.row);
        start(s.fighter, FT_RAVO, 2400.0f);
        FA_DATA* fa = launch(0, ACT_SHOOT_S0, s.row, DAM_BLOW4, 180);
        ASSERT_NE(fa, nullptr);
        pl1data.status |= PL_ST_BEING_HIT;
        bool shown = false;
        const int n = until([&] {
            for (const EFFECT_INFO* r : s.rows)
                for (EFF_WORK* e : sprites(*r))
                    if (!(e->flags & EFF_HIDDEN)) shown = true;
            return fa->status == 0;
        }, 60);
        EXPECT_LT(n, 60) << "it ends";
        EXPECT_FALSE(shown);
        EXPECT_EQ(stackRecordsListed(), 0);
        TearDown();
        SetUp();
    }
}

// The owner leaving his action before the release without a hit: a shot held
// at his hand (the hand guard) or waiting for its cue while it reads his action
// ends; the shining arrow, whose bow reads it only in its first four frames,
// waits on with the bow drawn until a hit on him takes it away.
TEST_F(MoveFrame, LeavingTheCastingActionBeforeTheReleaseEndsTheMoveAsItsGuardSays) {
    for (const Shot& s : kShots) {
        SCOPED_TRACE(s.row);
        start(s.fighter, FT_RAVO, 2400.0f);
        FA_DATA* fa = launch(0, ACT_SHOOT_S0, s.row, DAM_BLOW4, 180);
        ASSERT_NE(fa, nullptr);
        frames(8);
        if (s.row == MV_SHINING_ARROW) {
            fa->cue = 1;  // the bow drawn
            frames(2);
            EXPECT_EQ(sprites(ondreiEffectInfo[9]).size(), 1u);
        }
        mbench::bodyStands[0] = ACT_NEUTRAL;
        if (s.row == MV_SHINING_ARROW) {
            frames(30);
            EXPECT_EQ(sprites(ondreiEffectInfo[9]).size(), 1u) << "the bow waits on";
            pl1data.status |= PL_ST_BEING_HIT;
        }
        EXPECT_LT(until([&] { return fa->status == 0; }, 60), 60);
        pl1data.status &= ~PL_ST_BEING_HIT;
        EXPECT_EQ(stackRecordsListed(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(MoveFrame, ATimeStopFreezesAndSilencesAShotButItReadsItsLastHitsOnce) {
    autoRotateFlag = 0;
    FA_DATA* fa = fly(kShots[2]);  // the missile
    ASSERT_NE(fa, nullptr);
    watched = fa;
    frame();
    ASSERT_EQ(seen.attacks, 1);
    timeStop = 1;
    const float x = fa->posX, y = fa->posY;
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_EQ(seen.attacks + seen.targets, 0) << "nothing registered in a time stop";
    }
    EXPECT_EQ(fa->posX, x);
    EXPECT_EQ(fa->posY, y);
    timeStop = 0;

    // A special of the opponent on its way, clear of both fighters: both
    // register in one frame; the stop begins the next, and the missile still
    // reads the clash and ends.
    frames(12);
    startDecoy(1, FA_CLS_SPECIAL, fa->posX + 2.0f * fa->velX, fa->posY + 2.0f * fa->velY, true);
    const int hit = until([&] { return seen.attacks == 1 && (fa->status & FA_ST_HIT); }, 5);
    ASSERT_LT(hit, 5);
    timeStop = 1;
    frame();
    EXPECT_EQ(fa->threat, 0) << "the clash was read in the stop";
    EXPECT_EQ(seen.attacks + seen.targets, 0);
    timeStop = 0;
    stopDecoy();
}

TEST_F(MoveFrame, InSlowMotionAShotMovesEveryOtherFrameAndRegistersEveryFrame) {
    autoRotateFlag = 0;
    FA_DATA* fa = fly(kShots[3]);  // the blaze
    ASSERT_NE(fa, nullptr);
    watched = fa;
    slowMotion(true);
    int moved = 0;
    for (int i = 0; i < 8; ++i) {
        const float x = fa->posX;
        frame();
        moved += fa->posX != x;
        EXPECT_EQ(seen.attacks, 1);
        EXPECT_EQ(seen.targets, 1);
        EXPECT_FLOAT_EQ(seen.attackR, 100.0f);
    }
    EXPECT_EQ(moved, 4);
    slowMotion(false);
}

TEST_F(MoveFrame, TwoOpposingShotsBothClashWithOneSound) {
    start(FT_VORLASH, FT_VORLASH, 2400.0f, true, true);
    FA_DATA* a = launch(0, ACT_SHOOT_S0, MV_GRAVITY_BULLET, DAM_BLOW4, 180);
    FA_DATA* b = launch(1, ACT_SHOOT_S0, MV_GRAVITY_BULLET, DAM_BLOW4, 180);
    ASSERT_TRUE(a && b);
    frames(5);
    a->cue = b->cue = 1;
    cues.clear();
    const int n = until([&] { return a->cue == 3 || b->cue == 3; }, 60);
    ASSERT_LT(n, 60);
    frame();
    EXPECT_EQ(a->cue, 3);
    EXPECT_EQ(b->cue, 3);
    EXPECT_EQ(a->priv[2], 0) << "no fighter struck";
    EXPECT_EQ(cueCount(-1, SE_CLASH), 1);
    EXPECT_LT(until([&] { return a->status == 0 && b->status == 0; }, 40), 40);
    EXPECT_EQ(stackRecordsListed(), 0);
}

// Registrations in the round's phases: accepted in 1 and 2, refused otherwise
// (a hanging ball registers in phase 2, its timer held at no less than 20).
TEST_F(MoveFrame, AHangingBallRegistersInPhaseTwoAndNotAfterIt) {
    start(FT_VORLASH, FT_RAVO, 2400.0f);
    FA_DATA* fa = launch(0, ACT_SHOOT_S0, MV_GRAVITY_BULLET, DAM_BLOW4, 180);
    ASSERT_NE(fa, nullptr);
    watched = fa;
    frames(5);
    fa->cue = 1;
    frames(3);
    fa->cue = 2;
    frames(3);
    for (const int phase : {2, 3, 0, 1}) {
        SCOPED_TRACE(phase);
        playFlag = int8_t(phase);
        frame();
        const bool open = phase == 1 || phase == 2;
        EXPECT_EQ(seen.targets, open ? 1 : 0);
        EXPECT_EQ(seen.attacks, open ? 1 : 0);
    }
    // Past the 270 frames a hanging ball lives in a fought round.
    playFlag = 2;
    frames(280);
    EXPECT_NE(fa->status, 0u) << "held while the round is not fought";
    EXPECT_EQ(fa->cue, 2);
    playFlag = 1;
}

// The sprites whose callbacks step a word of their own by a fixed amount a call,
// made by a move as it starts or charges: the count of calls between two looks is the
// word's change over the step. Each is looked at after the processes of every
// frame, before the drawing pass: first as the move made it (no call yet), then
// one call further on each frame.
struct Stepped {
    const char* name;
    int fighter;
    uint16_t action;
    int row;
    int atk, power;
    void (*func)(EFF_WORK*);
    float (*word)(const EFF_WORK*);
    bool (*made)(const EFF_WORK*);  // untouched since the move set it up
    float (*next)(float);           // the word after one call
    void (*cue)(FA_DATA*);          // brings the move to where it makes them
};

bool redsUntouched(const EFF_WORK* e) {
    for (const auto& c : e->color)
        if (c[0] != 255) return false;
    return true;
}

const Stepped kStepped[] = {
    {"the cannon's streaks, 50 nearer a call", FT_BROND, BROND_PLASMA_CANNON, MV_PLASMA_CANNON, DAM_CANNON, 0,
     brondFx::gatherEffFunc, [](const EFF_WORK* e) { return effWorkF(e, 2); }, redsUntouched,
     [](float d) { return d - 50.0f; }, [](FA_DATA*) {}},
    {"the daggers' sparkles, 30 nearer a call", FT_IKARUMI, IKARUMI_DAGGERS_SHADOW, MV_DAGGERS_SHADOW_PARENT,
     DAM_BLOW4, 180, daggersFx::gatherEffFunc, [](const EFF_WORK* e) { return effWorkF(e, 1); },
     [](const EFF_WORK* e) { return effWorkF(e, 1) == 300.0f && e->alpha == 0; },
     [](float d) { return d - 30.0f; }, [](FA_DATA* fa) { fa->cue = 1; }},
    {"the black sun's hand orbs, 0.1 larger a call", FT_IKARUMI, IKARUMI_BLACK_SUN, MV_BLACK_SUN, DAM_CAPTURE, 300,
     sunFx::handEffFunc, [](const EFF_WORK* e) { return e->work[1] == 0 ? e->scaleX : -1.0f; },
     [](const EFF_WORK* e) { return e->work[1] != 0 || e->scaleX == 0.0f; }, [](float s) { return s + 0.1f; },
     [](FA_DATA*) {}},
    {"the black sun's hand glows, 0.05 smaller a call", FT_IKARUMI, IKARUMI_BLACK_SUN, MV_BLACK_SUN, DAM_CAPTURE, 300,
     sunFx::handEffFunc, [](const EFF_WORK* e) { return e->work[1] != 0 ? e->scaleX : -1.0f; },
     [](const EFF_WORK* e) { return e->work[1] == 0 || e->scaleX == 3.2f; }, [](float s) { return s - 0.05f; },
     [](FA_DATA*) {}},
};

TEST_F(MoveFrame, ASpritesCallbackRunsOnceAFrameFromTheFrameItIsMade) {
    for (const Stepped& c : kStepped) {
        SCOPED_TRACE(c.name);
        start(c.fighter, FT_RAVO, 3000.0f);
        pl1data.rotY = 0;
        // The word each record held at the last look, by record and serial.
        std::map<std::pair<const EFF_WORK*, uint32_t>, float> last;
        int made = 0, steps = 0;
        beforeDrawing = [&] {
            std::map<std::pair<const EFF_WORK*, uint32_t>, float> now;
            for (EFF_WORK* e : spritesWith(c.func)) {
                const float w = c.word(e);
                if (w < 0.0f) continue;  // the other kind of the same callback
                const auto key = std::make_pair(e, e->serial);
                if (const auto was = last.find(key); was == last.end()) {
                    EXPECT_TRUE(c.made(e)) << "run before its first drawing pass";
                    ++made;
                } else {
                    EXPECT_NEAR(w, c.next(was->second), 1e-3f) << "one call a frame";
                    ++steps;
                }
                now[key] = w;
            }
            last = std::move(now);
        };
        FA_DATA* fa = launch(0, c.action, c.row, c.atk, c.power);
        ASSERT_NE(fa, nullptr);
        frames(4);  // the move's guard and first frame
        c.cue(fa);
        frames(12);
        beforeDrawing = nullptr;
        EXPECT_GE(made, 2);
        EXPECT_GT(steps, made) << "followed over several frames";
        TearDown();
        SetUp();
    }
}

}  // namespace

// ---- the clouds' end --------------------------------------------------------------------------

namespace {

// A process that ends the clouds it is given and notes when it came back.
struct EraseRun {
    DOTS* clouds[3] = {};
    uint8_t done[3] = {};
    int n = 0;
    int16_t returned = -1;
    int frames = 0;  // frames the call took
    bool back = false;
};
EraseRun eraseRun;
int frameNumber = 0;

void eraseTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    const int from = frameNumber;
    eraseRun.returned = eraseDot(eraseRun.clouds, eraseRun.done, eraseRun.n);
    eraseRun.frames = frameNumber - from;
    eraseRun.back = true;
}

}  // namespace

TEST_F(MoveFrame, EraseDotAsksEachCloudToEndCountsANullOneAsFinishedAndWaitsForTheOthers) {
    start(FT_YLVANE, FT_RAVO, 2400.0f);
    const float at[3] = {0.0f, 0.0f, 0.0f}, rot[3] = {0.0f, 0.0f, 0.0f};
    const uint8_t colour[4] = {255, 0, 0, 255};
    struct Case {
        const char* name;
        int live;  // clouds made (the rest of the three are null)
    };
    for (const Case c : {Case{"three nulls", 0}, Case{"two live, one null", 2}}) {
        SCOPED_TRACE(c.name);
        eraseRun = EraseRun{};
        eraseRun.n = 3;
        for (int i = 0; i < c.live; ++i) {
            eraseRun.clouds[i] = setDots(at, nullptr, 300.0f, 600.0f, rot, 91.0f, -30.0f, colour, 5);
            ASSERT_NE(eraseRun.clouds[i], nullptr);
        }
        DOTS* made[3] = {eraseRun.clouds[0], eraseRun.clouds[1], eraseRun.clouds[2]};
        frames(3);
        ASSERT_NE(TSCreateProcess2(PROC_FREE, eraseTask, 4096, 41, nullptr), nullptr);
        TSSortProcess();
        bool asked = c.live > 0;
        int checks = 0;
        const int took = until([&] {
            ++frameNumber;
            // From its first frame on, the clouds it holds are no longer renewed.
            if (checks++ > 0)
                for (int i = 0; i < c.live; ++i)
                    if (eraseRun.clouds[i] && !(made[i]->state & PARTICLE_ONE_SHOT)) asked = false;
            return eraseRun.back;
        }, 100);
        ASSERT_TRUE(eraseRun.back);
        EXPECT_EQ(eraseRun.returned, 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(eraseRun.clouds[i], nullptr) << i;
        if (c.live == 0) {
            EXPECT_EQ(eraseRun.frames, 1) << "it yields once";
        } else {
            EXPECT_GT(took, 2) << "the particles ran out first";
            EXPECT_TRUE(asked) << "no longer renewed while it waited";
        }
    }
}

}  // namespace move_frame_test
