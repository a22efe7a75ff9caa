// The charge effect process: its set-up, the frames of a charge and of its end,
// the hyper charge, one process per side, time stop and slow motion, and what
// is left listed when the process goes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effect/Charge.h"
#include "effect_fixture.h"
#include "runtime/Tssvc.h"
#include "runtime/ds.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"

namespace charge_test {

using namespace fxtest;

namespace {

// A frame has two halves, serve() and draw(). Spikes are to be looked at between the two, while
// the rings stay listed after the drawing too, until their process takes them out.
class Charge : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // A fixed seed makes the random parts of the effect the same in each run.
        ksSrand(99);
        // cueCount() reads the cue record only up to this position, so zero empties it.
        iCuePos = 0;
        timeStop = timeSlow = 0;
        preTimeStop = preTimeSlow = 0;
        for (PL_DATA* pl : {&pl1data, &pl2data}) std::memset(pl, 0, sizeof *pl);
        pl1data.side = 0;
        pl2data.side = 1;
        // The fighters must stand at different x and stay there, because rings() tells their rings
        // apart by x alone.
        pl1data.posX = -400.0f;
        pl2data.posX = 400.0f;
        pl1data.posZ = pl2data.posZ = -3000.0f;
    }
    void TearDown() override {
        // The processes were given pointers to the player data, so they are killed and sorted out
        // before that data is wiped, and the base fixture is taken down last.
        TSDealJob(TS_ALL_GAME, TS_JOB_KILL);
        TSSortProcess();
        timeStop = timeSlow = 0;
        preTimeStop = preTimeSlow = 0;
        for (PL_DATA* pl : {&pl1data, &pl2data}) std::memset(pl, 0, sizeof *pl);
        EffectTest::TearDown();
    }

    // The action has to be set before the process first runs. Nothing runs here: the first frame()
    // after it serves the create event and the second one the set-up. A failed assertion leaves
    // this function only, not the test.
    static void start(PL_DATA& pl, int action) {
        pl.action = uint16_t(action);
        ASSERT_NE(TSCreateProcess(PROC_EF_CHARGE, 4096, 0, &pl), nullptr);
        TSSortProcess();
    }
    // The processes' turn of a frame (the drawing comes after: draw()).
    static void serve() { TSServeProcess(); }
    static void draw() {
        drawFrame();
        TSSortProcess();
    }
    static void frame() {
        serve();
        draw();
    }
    static int processes() { return TSCountActiveProcess(PROC_EF_CHARGE); }

    // The ring sprites listed for a fighter (records outside the pool, at its x).
    static std::vector<EFF_WORK*> rings(const PL_DATA& pl) {
        std::vector<EFF_WORK*> out;
        for (int i = 0; i < drawListCount(1); ++i) {
            DRAW_LIST* n = drawListNode(1, i);
            if ((n->kind & DRAW_KIND_EFFECT) == 0) continue;
            auto* e = reinterpret_cast<EFF_WORK*>(n);
            if (e >= &effWork[0] && e < &effWork[EFF_WORK_MAX]) continue;
            if (e->pos[0] == pl.posX) out.push_back(e);
        }
        std::sort(out.begin(), out.end(), [](EFF_WORK* a, EFF_WORK* b) { return a < b; });
        return out;
    }
    // The values are sorted by size, so an index means a rank and not a particular ring. A ring
    // that restarts moves from the lowest rank to the highest.
    static std::vector<float> ringScales(const PL_DATA& pl) {
        std::vector<float> s;
        for (EFF_WORK* e : rings(pl)) s.push_back(e->scaleX);
        std::sort(s.begin(), s.end());
        return s;
    }
    // The spikes listed now (between the processes' turn and the drawing).
    static std::vector<POLY_WORK*> spikes() {
        std::vector<POLY_WORK*> out;
        for (POLY_WORK& p : polyWork)
            if ((p.head.kind & DRAW_IN_LIST) && (p.head.kind & DRAW_KIND_POLY_GT3)) out.push_back(&p);
        return out;
    }
    static std::vector<LINES*> bursts() {
        std::vector<LINES*> out;
        for (LINES& l : linesWork)
            if (l.head.kind & DRAW_IN_LIST) out.push_back(&l);
        return out;
    }
    static int cueCount(int cue) { return int(std::count(aiPlayCue, aiPlayCue + iCuePos, cue)); }
    // Nodes in any list that lie outside the pools (records in some process's memory).
    static int ownedNodesListed() {
        int n = 0;
        for (int list = 0; list < 3; ++list)
            for (int i = 0; i < drawListCount(list); ++i) {
                DRAW_LIST* node = drawListNode(list, i);
                if (!(node->kind & DRAW_KIND_EFFECT)) continue;
                auto* e = reinterpret_cast<EFF_WORK*>(node);
                n += (e < &effWork[0] || e >= &effWork[EFF_WORK_MAX]) ? 1 : 0;
            }
        return n;
    }
};

TEST_F(Charge, AOneFrameChargeFadesItsSpikesShrinksItsRingsAndEndsWhenItsLinesRunOut) {
    start(pl1data, ACT_NCHARGE);
    frame();  // the create event: the end request to older charges, one frame's wait
    EXPECT_TRUE(spikes().empty());
    serve();  // set-up and the first frame
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_CHARGE_1P)), 1);
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_HYPER_CHARGE)), 0);
    ASSERT_EQ(spikes().size(), 6u);
    for (POLY_WORK* p : spikes()) EXPECT_EQ(p->alpha, 256);
    ASSERT_EQ(bursts().size(), 1u);
    // The record is in the linesWork pool and not in the process's memory, so the pointer can
    // still be read in the loop below after the process has ended.
    LINES* lines = bursts()[0];
    EXPECT_EQ(lines->count, 16);
    EXPECT_FLOAT_EQ(lines->speed, 15.0f);
    EXPECT_FLOAT_EQ(lines->speedAbs, 125.0f);
    EXPECT_FLOAT_EQ(lines->spawnRadius, 300.0f);
    draw();
    std::vector<EFF_WORK*> r = rings(pl1data);
    ASSERT_EQ(r.size(), 3u);
    for (EFF_WORK* e : r) {
        EXPECT_EQ(e->coord, commonEffectInfo[0].coord) << "EF001";
        EXPECT_EQ(e->slot, 2);
        // All three flags are masked, so this also checks that EFF_TOWARD is not set.
        EXPECT_EQ(e->flags & (EFF_TOWARD | EFF_AWAY | EFF_DEPTH_CURVE), EFF_AWAY | EFF_DEPTH_CURVE);
    }
    // Staggered by a third of the cycle (ring 0 restarted at once).
    EXPECT_EQ(ringScales(pl1data), (std::vector<float>{3.2f - 0.3f, 6.4f - 0.3f, 9.6f - 0.3f}));

    // The fighter leaves the charge.
    pl1data.action = ACT_NEUTRAL;
    std::vector<int> fades;
    std::vector<float> before = ringScales(pl1data);
    int frames = 0;
    // The limit of 100 frames keeps a process that does not end from hanging the test.
    while (processes() > 0 && frames < 100) {
        serve();
        if (!spikes().empty()) fades.push_back(spikes()[0]->alpha);
        const std::vector<float> now = ringScales(pl1data);
        if (now.size() == 3) {
            // A restart would show as a jump up towards 9.6. The lower bound of 0 allows a scale
            // that went below zero to be set back to zero.
            for (int i = 0; i < 3; ++i) EXPECT_LE(now[size_t(i)], std::max(before[size_t(i)], 0.0f)) << "no ring restarts";
        }
        before = now;
        EXPECT_TRUE(lines->state & 0x1) << "one-shot: the lines run out";
        draw();
        ++frames;
    }
    EXPECT_EQ(processes(), 0);
    EXPECT_LT(frames, 40);
    // Only the first eight values matter: a first step from 256 to 192, then 32 a frame down to 0,
    // where the spikes are still listed for a while.
    const std::vector<int> head(fades.begin(), fades.begin() + std::min<size_t>(fades.size(), 8));
    EXPECT_EQ(head, (std::vector<int>{192, 160, 128, 96, 64, 32, 0, 0}));
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_CHARGE_1P, true)), 1) << "its sound stopped";
    EXPECT_EQ(ownedNodesListed(), 0);
    EXPECT_TRUE(bursts().empty());
}

TEST_F(Charge, AProcessForAFighterNoLongerChargingShowsNothing) {
    start(pl1data, ACT_NCHARGE);
    frame();
    // The fighter leaves between the create event and the set-up, so the process has to look at
    // the action again before it shows or plays anything.
    pl1data.action = ACT_NEUTRAL;
    frame();
    EXPECT_EQ(processes(), 0);
    EXPECT_EQ(iCuePos, 0) << "no sound";
    EXPECT_TRUE(bursts().empty());
    EXPECT_EQ(ownedNodesListed(), 0);
}

TEST_F(Charge, TheHyperChargeIsLongerWiderYellowerAndSoundsOnce) {
    start(pl1data, ACT_HCHARGE);
    frame();
    serve();
    const std::vector<POLY_WORK*> s = spikes();
    ASSERT_EQ(s.size(), 6u);
    for (POLY_WORK* p : s) {
        // The midpoint of vertices 1 and 2 gives the spike's length, measured from the origin, and
        // half the distance between them its half width. The length is fixed at 1312.5, 2.5 times
        // the normal 525, while the half width varies from 60 to 91.
        float mid = 0.0f, half = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float m = (p->vertex[1][k] + p->vertex[2][k]) * 0.5f;
            mid += m * m;
            half += (p->vertex[1][k] - p->vertex[2][k]) * (p->vertex[1][k] - p->vertex[2][k]);
        }
        EXPECT_NEAR(std::sqrt(mid), 1312.5f, 0.05f);
        const float w = std::sqrt(half) * 0.5f;
        EXPECT_GE(w, 60.0f - 1e-3f);
        EXPECT_LE(w, 91.0f + 1e-3f);
        EXPECT_EQ(std::vector<int>(p->color[0], p->color[0] + 4), (std::vector<int>{255, 255, 255, 255}));
        EXPECT_EQ(std::vector<int>(p->color[1], p->color[1] + 4), (std::vector<int>{127, 127, 0, 0}));
        // No POLY_ONE_FRAME in normal running; the time stop test finds that flag on six of its
        // spikes.
        EXPECT_EQ(p->flags, 0);
    }
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_FLOAT_EQ(bursts()[0]->speed, 22.5f);
    EXPECT_FLOAT_EQ(bursts()[0]->spawnRadius, 500.0f);
    draw();
    for (EFF_WORK* e : rings(pl1data)) EXPECT_EQ(e->coord, commonEffectInfo[18].coord) << "EF019";
    // Ten more frames show that neither cue is repeated while the charge goes on.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_HYPER_CHARGE)), 1);
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_CHARGE_1P)), 1);
    EXPECT_EQ(processes(), 1);
}

TEST_F(Charge, TheNormalChargesSpikesReachFiveHundredAndTwentyFive) {
    start(pl2data, ACT_NCHARGE);
    frame();
    serve();
    for (POLY_WORK* p : spikes()) {
        const float m0 = (p->vertex[1][0] + p->vertex[2][0]) * 0.5f, m1 = (p->vertex[1][1] + p->vertex[2][1]) * 0.5f;
        EXPECT_NEAR(std::hypot(m0, m1), 525.0f, 0.05f);
        EXPECT_EQ(std::vector<int>(p->color[0], p->color[0] + 4), (std::vector<int>{127, 255, 255, 255}));
        EXPECT_EQ(std::vector<int>(p->color[2], p->color[2] + 4), (std::vector<int>{0, 127, 127, 0}));
    }
    draw();
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_CHARGE_2P)), 1);
}

TEST_F(Charge, EachSideHasItsProcessAndANewChargeEndsOnlyItsOwnSidesOld) {
    start(pl1data, ACT_NCHARGE);
    start(pl2data, ACT_NCHARGE);
    // The first of these frames is the create event, so the rings have shrunk three times and
    // stand at 2.3, 5.5 and 8.7.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(processes(), 2);
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_CHARGE_1P)), 1);
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_CHARGE_2P)), 1);
    EXPECT_EQ(rings(pl1data).size(), 3u);
    EXPECT_EQ(rings(pl2data).size(), 3u);
    // Player 2's rings shrink 0.3 a frame, also on the frame player 1's new
    // charge's end request reaches it (one update a frame, not two).
    const std::vector<float> before = ringScales(pl2data);
    start(pl1data, ACT_NCHARGE);
    frame();  // the new process asks the other processes to end side 0's charge
    // The request has been sent but the old process only acts on it in its next turn, so for one
    // frame all three exist.
    EXPECT_EQ(processes(), 3);
    frame();  // the old one of side 0 ends; the new one sets up
    EXPECT_EQ(processes(), 2);
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_CHARGE_1P, true)), 1) << "the old charge's sound stopped";
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_CHARGE_1P)), 2) << "and the new one's started";
    EXPECT_EQ(rings(pl1data).size(), 3u) << "the old rings went at once: only the new ones";
    const std::vector<float> after = ringScales(pl2data);
    ASSERT_EQ(after.size(), 3u);
    // Two frames take off 2 x 0.3, for example 2.3 to 1.7. A ring at 0.6 or less could restart in
    // that time and is left out of the comparison.
    for (int i = 0; i < 3; ++i)
        if (before[size_t(i)] > 0.6f) {
            EXPECT_NEAR(after[size_t(i)], before[size_t(i)] - 0.6f, 1e-4f);
        }
    EXPECT_EQ(cueCount(dsCue(SE_BANK_COMMON, SE_CHARGE_2P, true)), 0);
}

TEST_F(Charge, TimeStopFreezesAnotherFightersChargeButNotZhals) {
    pl2data.fighter = FT_ZHAL;
    start(pl1data, ACT_NCHARGE);
    start(pl2data, ACT_NCHARGE);
    for (int i = 0; i < 3; ++i) frame();
    // Time stops after both processes ran this frame.
    serve();
    timeStop = 1;
    draw();
    const std::vector<float> frozen = ringScales(pl1data), running = ringScales(pl2data);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(ringScales(pl1data), frozen);
    EXPECT_NE(ringScales(pl2data), running);
    serve();
    const std::vector<POLY_WORK*> s = spikes();
    EXPECT_EQ(s.size(), 12u) << "the frozen spikes stay listed, Zhal's are made anew";
    // Spikes made while time stands still have to be marked to go after one frame. Without that
    // they would pile up with the frozen ones, and the total would not stay at 12.
    EXPECT_EQ(std::count_if(s.begin(), s.end(), [](POLY_WORK* p) { return (p->flags & POLY_ONE_FRAME) != 0; }), 6);
    draw();
    timeStop = 0;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_NE(ringScales(pl1data), frozen) << "resumes";
}

TEST_F(Charge, OddSlowFramesHoldAnotherFightersRingsSpikesAndFade) {
    start(pl1data, ACT_NCHARGE);
    for (int i = 0; i < 3; ++i) frame();
    pl1data.action = ACT_NEUTRAL;
    frame();  // fade 192
    serve();
    // This second serve after the charge ended takes the fade from 192 to 160. The odd slow frame
    // keeps it at 160 and the even one brings it to 128.
    const int fade = spikes()[0]->alpha;
    draw();
    const std::vector<float> scales = ringScales(pl1data);
    timeSlow = 1;
    serve();
    EXPECT_EQ(spikes()[0]->alpha, fade);
    draw();
    EXPECT_EQ(ringScales(pl1data), scales);
    timeSlow = 2;
    serve();
    EXPECT_EQ(spikes()[0]->alpha, fade - 32);
    draw();
    EXPECT_NE(ringScales(pl1data), scales);
    timeSlow = 0;
}

TEST_F(Charge, KillingTheProcessMidChargeLeavesNoRecordOfItsStackListed) {
    start(pl1data, ACT_NCHARGE);
    for (int i = 0; i < 5; ++i) frame();
    // Without three rings listed beforehand, the zero after the kill would prove nothing.
    ASSERT_EQ(ownedNodesListed(), 3);
    TSDealJob(PROC_EF_CHARGE, TS_JOB_KILL);
    // The rings must be out of the lists as soon as the kill returns, before the processes are
    // sorted, since a drawing pass would otherwise walk into memory the process no longer owns.
    EXPECT_EQ(ownedNodesListed(), 0);
    TSSortProcess();
    // Another process takes the stack and scribbles; the passes never read it.
    start(pl2data, ACT_NCHARGE);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(rings(pl1data).size(), 0u);
    EXPECT_EQ(rings(pl2data).size(), 3u);
    EXPECT_EQ(ownedNodesListed(), 3);
    // The match's end: every game process killed.
    TSDealJob(TS_ALL_GAME, TS_JOB_KILL);
    EXPECT_EQ(ownedNodesListed(), 0);
    TSSortProcess();
    // A last drawing with no process left walks the lists once more, to show that they hold
    // together without the rings.
    drawFrame();
}

}  // namespace

}  // namespace charge_test
