// The choice of opponent and stage before every match, and the two kinds of match
// the attract sequence plays: demo matches of two CPU fighters and the scripted
// opening fights.
#include "game/mother.h"

#include <initializer_list>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "game/demo.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/kekkai.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"

// 0xffff is no fighter number, so the first demo match after the start excludes nobody as a
// repeat.
uint16_t demoLastP1Number = 0xffff;
uint16_t demoLastP2Number = 0xffff;
// -1 matches no entry of demoStageTbl, so the first draw is free.
int16_t demoLastStage = -1;

namespace {

// Keeps a table index in 0..n-1 and needs n of at least 1: with n = 8, -1 becomes 0 and 8 becomes
// 7. A value out of range therefore picks an end row instead of reading outside the table.
int clampIndex(int v, int n) { return v < 0 ? 0 : v >= n ? n - 1 : v; }

// A fighter or stage that the unlocks still hide.
bool lockedFighter(int f) {
    // A flag of 0 means locked; the other ten fighters are always open. Only the random draws ask
    // this, so an arcade or story route can bring up a fighter that is still locked.
    return (f == FT_ZHAL && !selZhalFlag) || (f == FT_SOLEN && !selSolenFlag) || (f == FT_RAVO && !selRavoFlag);
}
// Each of these stages hangs on the same flag as one fighter, 7 with FT_ZHAL, 1 with FT_SOLEN and
// 15 with FT_RAVO, so the stage opens together with the fighter.
bool lockedStage(int s) { return (s == 7 && !selZhalFlag) || (s == 1 && !selSolenFlag) || (s == 15 && !selRavoFlag); }

// Ondrei in his first or third form cannot fight on stage 5.
bool ondreiKeepsOff(const PL_DATA* pl) { return pl->fighter == FT_ONDREI && (pl->costume == 0 || pl->costume == 3); }

// The 12 is the length of demoStageTbl and must change with it. The draw is raw: locks and repeats
// are left to the callers.
int16_t drawDemoStage() { return demoStageTbl[ksRand() % 12]; }
uint16_t drawDemoFighter() { return uint16_t(demoPlayerTbl[ksRand() % FIGHTER_NUM]); }

}  // namespace

// Fills in the CPU side and stageNumber for the coming match from the person's fighter, the
// episode and, outside the story, the route. cpu must point at pl1data or pl2data, since the
// person is taken to be the other one. The person's fighter, episode and storyFlag have to be set
// before the call.
void selectEnemy(PL_DATA* cpu, int route) {
    PL_DATA* const person = cpu == &pl1data ? &pl2data : &pl1data;
    const int f = clampIndex(person->fighter, FIGHTER_NUM);
    // Episodes count from 1 and the columns from 0: episode 1 reads column 0 and episode 8 column
    // 7. Episode 0 gives -1 and is clamped to the first column, and a 9 stays on the last.
    const int e = clampIndex(int(episode) - 1, EPISODE_NUM);
    if (!storyFlag) {
        const int r = clampIndex(route, ROUTE_NUM);
        cpu->fighter = uint16_t(enemyPlayerTbl[f][r][e]);
        stageNumber = enemyStageTbl[f][r][e];
        cpu->costume = 0;
    } else {
        // The route argument is ignored here, as the story has one fixed row for each fighter.
        cpu->fighter = uint16_t(storyPlayerTbl[f][e]);
        stageNumber = storyStageTbl[f][e];
        cpu->costume = 0;
        // Ondrei's forms: his second at the seventh match, at the eighth his second
        // against his own third.
        if (person->fighter == FT_ONDREI) {
            // This changes the person's own costume, not the CPU's. In matches 1 to 6 the costume
            // the person came with is kept.
            if (episode == 7) person->costume = 2;
            // The eighth story opponent of Ondrei is FT_ONDREI again, so both sides are set, 2
            // against 3, and the two differ whatever costume the person had.
            if (episode == 8) {
                person->costume = 2;
                cpu->costume = 3;
            }
        } else if (person->fighter == FT_ZHAL && cpu->fighter == FT_ONDREI) {
            // Replaces the 0 set above. In the table this is Zhal's fourth story match.
            cpu->costume = 2;
        }
    }
    // The test overrides come last so that they win over both kinds of route. 0 is a valid fighter
    // and a valid stage, so a negative value is what leaves the table's choice alone. Only the
    // fighter is replaced; the costume chosen above stays.
    if (motherTest.enemy >= 0 && motherTest.enemy < FIGHTER_NUM) cpu->fighter = uint16_t(motherTest.enemy);
    if (motherTest.stage >= 0 && motherTest.stage < STAGE_NUM) stageNumber = motherTest.stage;
}

// Draws until a stage passes, which leaves each permitted stage equally likely. Both sides'
// fighter and costume must be final before the call, because the stage 5 test reads them.
void selectVersusStage() {
    for (;;) {
        const int16_t s = drawDemoStage();
        if (lockedStage(s)) continue;
        // One such Ondrei on either side is enough to reject the stage.
        if (s == 5 && (ondreiKeepsOff(&pl1data) || ondreiKeepsOff(&pl2data))) continue;
        stageNumber = s;
        return;
    }
}

// Picks two different unlocked fighters and a stage, none of them used in the demo match before.
// With three fighters locked and two barred as repeats, eight are left for the first draw and
// seven for the second, so the loops can end.
void selectDemoMatch() {
    uint16_t a, b;
    do {
        a = drawDemoFighter();
    } while (a == demoLastP1Number || a == demoLastP2Number || lockedFighter(a));
    // Both last fighters are barred for both sides, so a fighter cannot come straight back by
    // changing sides.
    do {
        b = drawDemoFighter();
    } while (b == demoLastP1Number || b == demoLastP2Number || b == a || lockedFighter(b));
    int16_t s;
    do {
        s = drawDemoStage();
    } while (s == demoLastStage || lockedStage(s));
    pl1data.fighter = a;
    pl2data.fighter = b;
    stageNumber = s;
    // Stored only after all the draws: written earlier, they would replace the previous match's
    // fighters while the second draw still has to compare with them.
    demoLastP1Number = a;
    demoLastP2Number = b;
    demoLastStage = s;
}

// Plays one demo match from the draw to the clean-up. The result of play1Round is not looked at,
// so the same fade and teardown follow whether the time ran out, a round was decided or somebody
// joined.
void playDemo() {
    selectDemoMatch();
    for (PL_DATA* pl : {&pl1data, &pl2data}) {
        pl->costume = 0;
        // Must be set before play1Round, which gives a side with controller 0 the pad input
        // process and any other side the CPU's.
        pl->controller = 1;
        pl->ctrlMode = 0;
        pl->barrierStock = 0;
    }
    // Counted down once for each frame of fighting when gameFlag is 1, so the set-up and the ready
    // caption do not use it up. A knock-out can end the demo sooner, as play1Round leaves after
    // the first round in that mode.
    demoTimer = 1200;
    play1Round();
    goFadeOut(30);
    // Lets the 30 frames of the fade pass before the game processes are killed.
    TSNextProcess(30);
    playFlag = 2;
    bgDispSw = 0;
    killGameProcesses();
    soundAllStop();
    game2Demo();
}

// Plays a scripted fight from openingTbl, building the scene itself instead of going through
// play1Round. It returns 0 when the script's frames have run out and 1 when a side joins; on a
// join the teardown at the end is not done here.
int openingStart(int row) {
    const OPENING_DATA& o = openingTbl[clampIndex(row, 2)];
    attractDemoFlag = 1;
    demo2Game();
    initDrawList();
    drawFlag = 0;
    for (PL_DATA* pl : {&pl1data, &pl2data}) {
        pl->roundsWon = 0;
        pl->attackBonus = 0;
        pl->effectTimer = 0;
    }
    playFlag = 0;
    suddendeath = 0;
    kouraijyuWork[0].jyuzuFA = nullptr;
    kouraijyuWork[1].jyuzuFA = nullptr;

    stageNumber = o.stage;
    viewNumber = o.view;
    // Counts up to the row's frame total here, while playDemo uses the same variable to count
    // down.
    demoTimer = 0;
    pl1data.fighter = uint16_t(o.fighter[0]);
    pl2data.fighter = uint16_t(o.fighter[1]);
    pl1data.costume = pl2data.costume = 0;
    pl1data.controller = pl2data.controller = 1;

    // The same script process is started twice, once for each fighter, in the place of the pad or
    // CPU input processes of a normal match.
    TSCreateProcess(o.task, 4096, 0, &pl1data);
    TSCreateProcess(o.task, 4096, 0, &pl2data);
    TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr);
    TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr);

    soundAllStop();
    TSNextProcess(8);
    setPlayerSound();
    readEffectTexture();
    EMInitCommon();
    EMInitLogo();
    initEraseEffWork();
    TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr);
    initSceneHaikei(stageData, stageNumber, &bgData);
    for (int type : {PROC_DRAW, PROC_CAMERA_MAIN, PROC_HAIKEI_MAIN}) {
        TSCreateProcess(type, 4096, 0, nullptr);
        // Locked as soon as they are created, so that drawing, camera and background stay still
        // until the set-up below is complete; they are unlocked together further down.
        TSDealJob(type, TS_JOB_LOCK);
    }

    kekkaiWidth = 50000.0f;  // the walls out of the way
    TSNextProcess(1);
    soundOnBGM(o.music);
    // The music gets a lead of 24 frames before the picture starts. These waits do not look for a
    // joining player; that begins with the loop below.
    TSNextProcess(24);

    gameTimer = 0;
    // Goes straight to the fighting state, without the ready caption and the -1 phase that
    // play1Round puts before a round.
    playFlag = 1;
    autoRotateFlag = 1;
    timeSlow = timeStop = 0;
    darknessFlag = 0;
    bgDispSw = 0;
    koFlag = 0;
    drawFlag = 1;
    for (int type : {PROC_DRAW, PROC_CAMERA_MAIN, PROC_HAIKEI_MAIN}) TSDealJob(type, TS_JOB_UNLOCK);
    TSNextProcess(1);

    // Runs 1680 frames for the first row and 3000 for the second. The values are refilled before
    // each frame is let through, so damage cannot add up from one frame to the next.
    while (demoTimer < o.frames) {
        // Nobody can lose.
        for (PL_DATA* pl : {&pl1data, &pl2data}) pl->gauge = pl->gaugeCap = pl->vital = 1000;
        // This call also passes the frame, so the loop needs no TSNextProcess of its own.
        if (bargeInBreath(1)) {
            attractDemoFlag = 0;
            return 1;
        }
        ++demoTimer;
    }
    // The same order as at the end of playDemo: the processes go first, then game2Demo undoes the
    // demo2Game from the start.
    killGameProcesses();
    game2Demo();
    playFlag = 2;
    return 0;
}
