// The resets start-up relies on (each subsystem's, the fighter records' and the
// rendering library's transforms'): each puts every global it owns back to the
// value the program starts with, whatever a game has left in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "VXLlib/NgrPrjGroup.h"
#include "ai/Think.h"
#include "stage/cameraStart.h"
#include "stage/cameraWork.h"
#include "stage/Haikei.h"
#include "stage/haikeiRain.h"
#include "stage/haikeiSub.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "effect/eraseeff.h"
#include "fighters/fighters.h"
#include "game/Announce.h"
#include "game/Attend.h"
#include "game/Clrdemo.h"
#include "game/Ranking.h"
#include "game/Teach.h"
#include "game/Gamedisp.h"
#include "game/Plsel.h"
#include "game/plselWork.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/modelmes.h"
#include "game/mother.h"
#include "state/world.h"
#include "moves/moves.h"
#include "player/Hitcheck.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/kekkai.h"
#include "player/plact.h"
#include "player/plctrl.h"
#include "player/pldam.h"
#include "player/player.h"
#include "state/records.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"
#include "stage/camera.h"
#include "support/game_state.h"
#include "tools/Tiltmenu.h"
#include "tools/kanjilib.h"

namespace reset_test {

namespace {

// A global and its bytes as the program starts: the table below is made while the
// test program's statics are set up, before any test runs. Only globals without
// padding bytes are compared byte for byte; records with padding are checked
// field by field in the tests.
struct Global {
    const char* name;
    // Points at the live global, so the scribbling and the comparison act on the game's own
    // storage, while the start bytes are a separate copy.
    void* at;
    size_t size;
    std::vector<uint8_t> start;
};

// The bytes are copied at the moment of the call, so this has to run before anything changes the
// global. A global added to the table should have a constant start value: the order in which
// different source files run their dynamic initialisers is not fixed, and the copy could be taken
// too early.
Global global(const char* name, void* at, size_t size) {
    const auto* b = static_cast<const uint8_t*>(at);
    return {name, at, size, std::vector<uint8_t>(b, b + size)};
}
// Takes the global itself, so that sizeof covers a whole array and the name in a failure message
// is the one in the code. For a global that is a pointer, such as tmpPolyP, only the pointer's own
// bytes are kept and compared, not what it points at.
#define KS_GLOBAL(g) global(#g, static_cast<void*>(&(g)), sizeof(g))

// Ties one reset function to the globals it must restore without help from the other resets. A
// global listed under the wrong subsystem fails, because only that entry's reset runs between the
// scribbling and the comparison.
struct Subsystem {
    const char* name;
    void (*reset)();
    std::vector<Global> globals;
};

// Every byte-comparable global of each subsystem.
const std::vector<Subsystem> kSubsystems = {
    {"fighter core", plReset,
     {KS_GLOBAL(key1data), KS_GLOBAL(key2data), KS_GLOBAL(plActionKeep), KS_GLOBAL(keyFlag), KS_GLOBAL(keyKeep),
      KS_GLOBAL(keyOld), KS_GLOBAL(wallCrashFlag), KS_GLOBAL(awayFlag), KS_GLOBAL(ylvaneWon0Flag),
      KS_GLOBAL(hitFlag), KS_GLOBAL(frameRotation), KS_GLOBAL(kekkaiWidth), KS_GLOBAL(kekkaiPoint),
      KS_GLOBAL(kekkaiLineStatus), KS_GLOBAL(kekkaiStatus), KS_GLOBAL(kekkaiUpperLimit),
      KS_GLOBAL(kekkaiUnderLimit), KS_GLOBAL(kekkaiLeftLimit), KS_GLOBAL(kekkaiRightLimit),
      KS_GLOBAL(kekkaiAlphaColor), KS_GLOBAL(kekkaiWorkRam), KS_GLOBAL(kekkaiWidth2), KS_GLOBAL(kekkaiPosition),
      KS_GLOBAL(cubeMoveFlag), KS_GLOBAL(kekkaiAppearFlag), KS_GLOBAL(flushTrans), KS_GLOBAL(flushRotate),
      KS_GLOBAL(flushScale)}},
    {"character animation", animReset,
     {KS_GLOBAL(mt1data), KS_GLOBAL(mt2data), KS_GLOBAL(mtFlashData1P), KS_GLOBAL(mtFlashData2P),
      KS_GLOBAL(accessoryFlag), KS_GLOBAL(accTamuronFlag), KS_GLOBAL(accOndreiFlag), KS_GLOBAL(accBrondFlag),
      KS_GLOBAL(accPlaneAng), KS_GLOBAL(nowHandData), KS_GLOBAL(maxItemNum), KS_GLOBAL(baseData1P),
      KS_GLOBAL(baseData2P), KS_GLOBAL(buildTriNum1P), KS_GLOBAL(buildTriNum2P), KS_GLOBAL(calcSpeData1P),
      KS_GLOBAL(calcSpeData2P), KS_GLOBAL(baseDataP1P), KS_GLOBAL(baseDataP2P), KS_GLOBAL(aroundOrgPosP1P),
      KS_GLOBAL(aroundOrgPosP2P), KS_GLOBAL(buildTriNumP1P), KS_GLOBAL(buildTriNumP2P), KS_GLOBAL(calcSpeDataP1P),
      KS_GLOBAL(calcSpeDataP2P)}},
    {"effects", effectReset,
     {KS_GLOBAL(tmpPolyP), KS_GLOBAL(tmpEffectP), KS_GLOBAL(effectSceneID), KS_GLOBAL(nowListNo),
      KS_GLOBAL(drawType), KS_GLOBAL(connectAgain), KS_GLOBAL(preTimeStop), KS_GLOBAL(preTimeSlow),
      KS_GLOBAL(autoEffP), KS_GLOBAL(drawPosFlag), KS_GLOBAL(drawNodeWatch), KS_GLOBAL(drawzBufferFlag), KS_GLOBAL(drawWorkFlag),
      KS_GLOBAL(effWorkUseNum), KS_GLOBAL(effDefScaleFlag), KS_GLOBAL(em1data), KS_GLOBAL(em2data),
      KS_GLOBAL(emCommon), KS_GLOBAL(emCommon2), KS_GLOBAL(polyTexture), KS_GLOBAL(polySpe),
      KS_GLOBAL(eraseEffData)}},
    {"stage and camera", stageReset,
     {KS_GLOBAL(burstMode), KS_GLOBAL(darknessFlag), KS_GLOBAL(pworldBgFlag), KS_GLOBAL(globalKey),
      KS_GLOBAL(bgData), KS_GLOBAL(bgTaData), KS_GLOBAL(bgDispSw), KS_GLOBAL(texAnimSw),
      KS_GLOBAL(reverseFlag), KS_GLOBAL(reverseRoll), KS_GLOBAL(firstDrawNumber), KS_GLOBAL(stageMoveDirection),
      KS_GLOBAL(stageMovePosition), KS_GLOBAL(stageMoveNumber), KS_GLOBAL(dispCtrlNum), KS_GLOBAL(dispCursor),
      KS_GLOBAL(dispBackUp), KS_GLOBAL(freeParts), KS_GLOBAL(rainWork), KS_GLOBAL(rainAlpha), KS_GLOBAL(White2),
      KS_GLOBAL(viewNumber), KS_GLOBAL(stgViewNum), KS_GLOBAL(cameraTargetPlayer), KS_GLOBAL(cameraDistance),
      KS_GLOBAL(impactCameraFlag), KS_GLOBAL(impactCameraDir), KS_GLOBAL(faceCheckFlag), KS_GLOBAL(viewNumOld),
      KS_GLOBAL(cameraChangeFlag), KS_GLOBAL(cameraReturnFlag), KS_GLOBAL(cameraControlFlag),
      KS_GLOBAL(startCameraFlag), KS_GLOBAL(cameraStoryFlag), KS_GLOBAL(cameraDemoType), KS_GLOBAL(cameraPosition),
      KS_GLOBAL(cameraVector), KS_GLOBAL(upperDirection), KS_GLOBAL(fov), KS_GLOBAL(rate), KS_GLOBAL(clip),
      KS_GLOBAL(demoView), KS_GLOBAL(cameraPosTarget), KS_GLOBAL(centerPosition), KS_GLOBAL(centerPosTarget),
      KS_GLOBAL(targetPosition), KS_GLOBAL(cameraPosVector), KS_GLOBAL(centerPosVector), KS_GLOBAL(upperRotation),
      KS_GLOBAL(cameraDirection), KS_GLOBAL(centerRate), KS_GLOBAL(cameraRateXY), KS_GLOBAL(cameraRateZnear),
      KS_GLOBAL(cameraRateZfar), KS_GLOBAL(centerSpeed), KS_GLOBAL(cameraSpeed), KS_GLOBAL(count),
      KS_GLOBAL(impactStatus), KS_GLOBAL(impactValue), KS_GLOBAL(impactVector), KS_GLOBAL(cameraImpactPosition),
      KS_GLOBAL(lightColor), KS_GLOBAL(initLVect), KS_GLOBAL(cameraDebug), KS_GLOBAL(demoCamData),
      KS_GLOBAL(demoCameraData1P), KS_GLOBAL(demoCameraData2P), KS_GLOBAL(bgDispSw)}},
    {"match flow", motherReset,
     {KS_GLOBAL(enemyTableNumber), KS_GLOBAL(selZhalFlag), KS_GLOBAL(selSolenFlag), KS_GLOBAL(selRavoFlag),
      KS_GLOBAL(canNotStart), KS_GLOBAL(eventMode), KS_GLOBAL(bargeInPlayer), KS_GLOBAL(vsFlag),
      KS_GLOBAL(attentionFlag), KS_GLOBAL(faFlag), KS_GLOBAL(ndFlag), KS_GLOBAL(demoCount), KS_GLOBAL(nonWaitVSync),
      KS_GLOBAL(maxWin), KS_GLOBAL(episodeDispTime), KS_GLOBAL(demoLastP1Number),
      KS_GLOBAL(demoLastP2Number), KS_GLOBAL(demoLastStage), KS_GLOBAL(judge), KS_GLOBAL(winnerP),
      KS_GLOBAL(loserP), KS_GLOBAL(cntCount), KS_GLOBAL(mmConnect), KS_GLOBAL(emNonAlphaP), KS_GLOBAL(emAlphaP),
      KS_GLOBAL(cntPlNumber), KS_GLOBAL(cntAutoFlag), KS_GLOBAL(cntAutoCount),
      KS_GLOBAL(cntStoryFlag), KS_GLOBAL(preDemoFlag),
      KS_GLOBAL(storyDemoTime2), KS_GLOBAL(nextMessage), KS_GLOBAL(prePlID), KS_GLOBAL(storyPlDataP),
      KS_GLOBAL(messageTexID), KS_GLOBAL(storyTexID), KS_GLOBAL(demoTexID), KS_GLOBAL(nameTexID),
      KS_GLOBAL(targetHeight), KS_GLOBAL(storyBarY), KS_GLOBAL(storyBarY2), KS_GLOBAL(storyPageSet),
      KS_GLOBAL(dammyTexID), KS_GLOBAL(pictureSet), KS_GLOBAL(pictureWork),
      KS_GLOBAL(rankGroup), KS_GLOBAL(rankingSceneID), KS_GLOBAL(ofsPriority), KS_GLOBAL(pushBgSceneID),
      KS_GLOBAL(playerSelectFlag),
      KS_GLOBAL(selCursorMove), KS_GLOBAL(selStartFighter), KS_GLOBAL(motherTest), KS_GLOBAL(attractSteps),
      KS_GLOBAL(playTimer),
      KS_GLOBAL(gameTime), KS_GLOBAL(dispFlag), KS_GLOBAL(gameDispTexID), KS_GLOBAL(attentionWork),
      KS_GLOBAL(cntStoryFlag), KS_GLOBAL(attentionPrim), KS_GLOBAL(teachItem),
      KS_GLOBAL(sentenceNo), KS_GLOBAL(teachKind), KS_GLOBAL(teachPlayFrames), KS_GLOBAL(teachTest), KS_GLOBAL(announceFlag), KS_GLOBAL(selX), KS_GLOBAL(selY), KS_GLOBAL(selOK_Flag),
      KS_GLOBAL(decidePlayer), KS_GLOBAL(faceZ), KS_GLOBAL(modeAngle), KS_GLOBAL(modeOfsAngle), KS_GLOBAL(modeColor),
      KS_GLOBAL(modeOfsPos), KS_GLOBAL(ofsFaceCol), KS_GLOBAL(profileSize), KS_GLOBAL(modeSelFlag),
      KS_GLOBAL(bargeInFlag), KS_GLOBAL(profileY), KS_GLOBAL(cntColor), KS_GLOBAL(plselSceneID),
      KS_GLOBAL(plselfaceSceneID), KS_GLOBAL(plselbigSceneID), KS_GLOBAL(plselbigSceneID2), KS_GLOBAL(titleTexID),
      KS_GLOBAL(workNumberID), KS_GLOBAL(sceneID2), KS_GLOBAL(plselPanel), KS_GLOBAL(plselBlink),
      KS_GLOBAL(plselSelectTimer), KS_GLOBAL(plselModeTimer)}},
    {"fighter scripts", fightersReset,
     {KS_GLOBAL(shudderPosX), KS_GLOBAL(shudderPosY), KS_GLOBAL(shudderVecY), KS_GLOBAL(lirelSdXpos1),
      KS_GLOBAL(lirelSdYpos1)}},
    {"CPU opponent", thinkReset,
     {KS_GLOBAL(thData), KS_GLOBAL(gameLevel), KS_GLOBAL(episodeTemp), KS_GLOBAL(thinkTest)}},
    {"tools", toolsReset,
     {KS_GLOBAL(pmFlag), KS_GLOBAL(tsFlag), KS_GLOBAL(ssFlag), KS_GLOBAL(piFlag), KS_GLOBAL(tiltMenuWork),
      KS_GLOBAL(myWinGeom), KS_GLOBAL(sceneID)}},
    {"world flags", worldReset,
     {KS_GLOBAL(gameFlag), KS_GLOBAL(playFlag), KS_GLOBAL(timeStop), KS_GLOBAL(timeSlow), KS_GLOBAL(gameTimer),
      KS_GLOBAL(koFlag), KS_GLOBAL(drawFlag), KS_GLOBAL(autoRotateFlag), KS_GLOBAL(stageNumber), KS_GLOBAL(episode),
      KS_GLOBAL(storyOkFlag), KS_GLOBAL(storyFlag), KS_GLOBAL(storyDemoTime), KS_GLOBAL(dispEpisode),
      KS_GLOBAL(freePlayFlag), KS_GLOBAL(creditNotDisp), KS_GLOBAL(wolfFlag), KS_GLOBAL(attractDemoFlag),
      KS_GLOBAL(demoTimer), KS_GLOBAL(teachFlag), KS_GLOBAL(csFlag), KS_GLOBAL(cubeGrow), KS_GLOBAL(cubeFirstFlag),
      KS_GLOBAL(debugFlag), KS_GLOBAL(statusFlag), KS_GLOBAL(suddendeath), KS_GLOBAL(talkPlID),
      KS_GLOBAL(cntStart)}},
    {"special moves", movesReset, {KS_GLOBAL(revAnim), KS_GLOBAL(flameChaserFA)}},
    // Plain records cleared in place, padding included.
    {"fighter records and slots", recordsReset,
     {KS_GLOBAL(pl1data), KS_GLOBAL(pl2data), KS_GLOBAL(fa1data), KS_GLOBAL(fa2data)}},
    {"rendering library's transforms", NgrResetTransform,
     {KS_GLOBAL(_transmtx), KS_GLOBAL(_stack_transmtx), KS_GLOBAL(_slevel), KS_GLOBAL(_cop), KS_GLOBAL(_dop),
      KS_GLOBAL(s_upvect), KS_GLOBAL(s_fov), KS_GLOBAL(s_aspect), KS_GLOBAL(_znear), KS_GLOBAL(_znear_thresh),
      KS_GLOBAL(_zfar), KS_GLOBAL(_oow_zfar), KS_GLOBAL(Occure_NgrLookAt), KS_GLOBAL(Occure_NgrPerspective),
      KS_GLOBAL(miller_mode), KS_GLOBAL(_project_mtx), KS_GLOBAL(_inv_project_mtx), KS_GLOBAL(_fov_parm),
      KS_GLOBAL(caluc_iparm_flag), KS_GLOBAL(_prjmtx), KS_GLOBAL(_ptrmtx0), KS_GLOBAL(_ptrmtx1),
      KS_GLOBAL(_ptrmtx2), KS_GLOBAL(_ptrmtx3), KS_GLOBAL(_icop), KS_GLOBAL(_ildv), KS_GLOBAL(_oo_scale),
      KS_GLOBAL(_scale_flag), KS_GLOBAL(_ldv), KS_GLOBAL(_ldif), KS_GLOBAL(_lamb), KS_GLOBAL(_ambient),
      KS_GLOBAL(_light_color), KS_GLOBAL(_flight_color), KS_GLOBAL(_light_color_mode)}},
};

// Every byte of every listed global scribbled over, as no game would leave them.
void scribble(const Subsystem& s) {
    // The pattern is not zero, so a global whose start value is 0 also has to be written by the
    // reset to pass; a 32-bit integer becomes 0x5a5a5a5a, or 1515870810. Pointers in the table
    // turn into meaningless addresses, so a reset may overwrite them but must not follow or free
    // them. A global that owns memory therefore does not belong in the table.
    for (const Global& g : s.globals) std::memset(g.at, 0x5a, g.size);
}

// The subsystems are taken one at a time: scribble, reset, compare, then the next. The comparison
// is by bytes, which is stricter than by value: a float put back as -0.0f where the program starts
// with 0.0f would count as a difference. When the test passes, the listed globals are at their
// start values again for the tests that follow.
TEST(SubsystemReset, PutsEveryGlobalBackToItsProgramStartValue) {
    for (const Subsystem& s : kSubsystems) {
        scribble(s);
        s.reset();
        for (const Global& g : s.globals)
            EXPECT_EQ(std::memcmp(g.at, g.start.data(), g.size), 0) << s.name << ": " << g.name;
    }
}

// The table test compares with a snapshot, so it would agree with a wrong value that was already
// there when the snapshot was taken. The numbers here are written by hand and do not depend on it.
// Most of them would also catch a reset that merely clears its memory, since that would leave 0
// where -1, 1 or 4000 is expected.
TEST(SubsystemReset, TheStartValuesAreTheGamesOwn) {
    // The non-zero start values spelled out, so that a snapshot taken too late
    // cannot hide a wrong reset.
    kstest::resetGameState();
    EXPECT_EQ(kekkaiWidth, 4000.0f);
    EXPECT_EQ(flushScale[0], 1.0f);
    EXPECT_EQ(flushScale[2], 1.0f);
    // This line and the next compare addresses, not contents: after the reset each pointer has to
    // aim at the array of its own side again, P2P at side 2's and P1P at side 1's.
    EXPECT_EQ(baseDataP2P, baseData2P);
    EXPECT_EQ(calcSpeDataP1P, calcSpeData1P);
    EXPECT_EQ(effectSceneID[3], -1);
    EXPECT_EQ(motherTest.enemy, -1) << "every opponent is the route's";
    EXPECT_EQ(motherTest.barrierShow, 1);
    EXPECT_EQ(cntCount, -1) << "no continue countdown";
    EXPECT_EQ(mmConnect.state, -1) << "no caption";
    EXPECT_EQ(demoLastStage, -1) << "no demo match yet";
    EXPECT_EQ(selStartFighter[0], -1);
    // The two sides of this array need not start alike, so the expected number is that of index 1
    // alone.
    EXPECT_EQ(shudderPosX[1], -400.0f);
    EXPECT_EQ(shudderVecY[1], 2048);
    EXPECT_EQ(gameTime, 100);
    EXPECT_EQ(gameDispTexID, -1);
    EXPECT_EQ(bgData.sceneId, -1);
    EXPECT_EQ(emCommon.owner, -1);
    EXPECT_EQ(bgFogTable, nullptr);  // (an owned table: the reset frees it, so it is not scribbled over)
}

TEST(SubsystemReset, TheFighterCoreEmptiesTheHitCheck) {
    // playFlag is one of the world flags and is not in plReset's list, so the test keeps the old
    // value and puts it back itself at the end.
    int8_t savedPlay = playFlag;
    playFlag = 1;  // registrations are taken during a round only
    int owner = 0;
    // A refused registration gives HIT_NO_ID. The test stops at once in that case, because the
    // zero counts after the reset would mean nothing if no target or attack had been taken.
    ASSERT_NE(setTarget(&owner, 1, 0, 0.0f, 0.0f, 10.0f), HIT_NO_ID);
    ASSERT_NE(setAttack(&owner, 1, 0, 0.0f, 0.0f, 10.0f), HIT_NO_ID);
    // Exactly one of each shows that the lists were empty before and that both registrations are
    // in them, so the zeros below are the work of plReset.
    ASSERT_EQ(hitTargetCount(), 1);
    ASSERT_EQ(hitAttackCount(), 1);
    plReset();
    EXPECT_EQ(hitTargetCount(), 0);
    EXPECT_EQ(hitAttackCount(), 0);
    EXPECT_EQ(hitResultCount(), 0);
    playFlag = savedPlay;
}

TEST(SubsystemReset, TheEffectsEmptyTheDrawListsAndPools) {
    // The draw list links the node itself, so the line is static: its storage outlasts the test
    // even if an early exit leaves it in the list.
    static LINE line{};
    DRAW_LIST& node = line.head;
    // The node goes into list 1 here and into list 0 after the reset. Together with the two counts
    // this covers both lists.
    ASSERT_EQ(insertDrawList(&node, DRAW_KIND_LINE, 1), 1);
    POLY_WORK* poly = SetPolyFT3(nullptr, nullptr, -1, 255);
    ASSERT_NE(poly, nullptr);
    // tmpPolyP follows the polygon just made. Checking that first gives the later nullptr a
    // meaning, as the pointer is known to have been set before effectReset.
    ASSERT_EQ(tmpPolyP, poly);
    // Three values that differ from the start value of -1, so each field checked below must have
    // been written by the reset.
    em2data = EM_DATA{3, 4, 5};
    effectReset();
    EXPECT_EQ(drawListCount(0), 0);
    EXPECT_EQ(drawListCount(1), 0);
    // Emptying the list is not enough: the node carries its own mark, the DRAW_IN_LIST bit in
    // kind. The reset has to clear that bit in the nodes it drops, or a node would still claim to
    // be listed while the count says 0.
    EXPECT_EQ(node.kind & DRAW_IN_LIST, 0u) << "the node left its list";
    // The pool entry is read through the pointer obtained before the reset, and a kind of 0 marks
    // it as free.
    EXPECT_EQ(poly->head.kind, 0u) << "the polygon pool is free";
    EXPECT_EQ(tmpPolyP, nullptr);
    EXPECT_EQ(em2data.owner, -1);
    EXPECT_EQ(em2data.sceneId, -1);
    EXPECT_EQ(em2data.texSet, -1);
    EXPECT_EQ(insertDrawList(&node, DRAW_KIND_LINE, 0), 1) << "the node can be listed again";
    // The insertion just above put the node into a list again, so a second reset takes it out and
    // leaves the lists empty for the next test.
    effectReset();
}

TEST(SubsystemReset, TheAnimationClearsTheAccessoryPools) {
    // The table above lists only the pointers to these pools, aroundOrgPosP1P and aroundOrgPosP2P,
    // so the entries themselves are checked here. One entry of each side is dirtied, a number in
    // side 2 and a link in side 1.
    aroundOrgPos2P[3].dist1 = 2.0f;
    // The link points back into its own entry, so it is a valid address until the reset sets it to
    // nullptr.
    aroundOrgPos1P[0].link2 = &aroundOrgPos1P[0].dist1;
    animReset();
    EXPECT_EQ(aroundOrgPos2P[3].dist1, 0.0f);
    EXPECT_EQ(aroundOrgPos1P[0].link2, nullptr);
}

TEST(SubsystemReset, TheMovesClearEveryRecord) {
    // One table row per record field: writes a non-zero value, reads the field.
    struct Field {
        const char* name;
        // The argument is the side, 0 or 1, which indexes the record array. The reader below
        // returns true when the field is empty for that side.
        std::function<void(int)> set;
        std::function<bool(int)> clear;
    };
    // The slot and the item are locals whose addresses are stored in global records. movesReset at
    // the end therefore does more than get tested: it also removes those addresses before the two
    // objects go out of scope.
    FA_DATA slot{};
    slot.status = 1;
    EM_ITEM item{};
// The row's name is made from the field alone, so a failure says shellFlag and not which record it
// is in. The lambdas capture nothing, as the records are global.
#define KS_FLAG(rec, f) {#f, [](int s) { rec[s].f = 1; }, [](int s) { return rec[s].f == 0; }}
// For fields that refer to a fighter's slot. The lambdas capture by reference to reach the local
// slot, so the rows must not be used after this test returns. The field is read through get() and
// compared with nullptr. For an array such as ray or seal, the row names one element and covers
// that one only.
#define KS_SLOT(rec, f) {#f, [&](int s) { rec[s].f = &slot; }, [](int s) { return rec[s].f.get() == nullptr; }}
    const std::vector<Field> fields = {
        KS_FLAG(novaFlareWork, novaFlareFlag),
        KS_SLOT(triangleHeatWork, triangleFA),
        KS_FLAG(freezitShellWork, shellFlag),
        KS_FLAG(freezitPrisonWork, prisonFlag),
        KS_FLAG(renenfuWork, renenfuNum),
        KS_FLAG(renenfuWork, renenfuNum2),
        KS_SLOT(kouraijyuWork, jyuzuFA),
        KS_SLOT(asteroidMotherWork, asteroidFA),
        KS_SLOT(gravityMotherWork, gravityFA),
        KS_FLAG(triCrescentWork, triCrescentCtrlFlag),
        KS_FLAG(earthGaleWork, earthGaleCtrlFlag),
        KS_FLAG(prismReflecterWork, prismNum),
        KS_FLAG(reflecterDashWork, reflecterDashFlag),
        KS_SLOT(seekerRayWork, ray[0]),
        KS_SLOT(prismSealChieldWork, seal[0]),
        KS_FLAG(ondreiRingWork, ondreiRingFlag),
        KS_FLAG(plasmaCannonWork, plasmaCannonFlag),
        KS_FLAG(allRangeMissileWork, allRangeCtrlFlag),
        KS_FLAG(shadyCloudWork, shadyCloudCtrlFlag),
        KS_FLAG(shadyCloudWork, shadyCloudTouchFlag),
        KS_FLAG(preludeKeyWork, preludeNum),
        KS_FLAG(preludeKeyWork, preludeFlag),
        KS_FLAG(holyPurgeMotherWork, holyPurgeFlag),
        KS_SLOT(tinkerBellWork, optionFA),
        KS_FLAG(bubbleMineWork, bubbleMineFlag),
        KS_FLAG(flameChaserWork, flameChaserFlag),
        {"asteroidBeltWork",
         [&](int s) {
             // The last entry is written so that a reset which stops short of the end of the array
             // is caught. Entry 3 then covers the two item pointers.
             asteroidBeltWork[s][FA_SLOT_NUM - 1].field = &slot;
             asteroidBeltWork[s][3].carrier = asteroidBeltWork[s][3].rock = &item;
         },
         [](int s) {
             // True only when all three pointers are empty, so after the reset a single one left
             // behind is enough to fail the row.
             return asteroidBeltWork[s][FA_SLOT_NUM - 1].field.get() == nullptr &&
                    asteroidBeltWork[s][3].carrier == nullptr && asteroidBeltWork[s][3].rock == nullptr;
         }},
        {"gravityInfinityWork",
         [&](int s) {
             // Both members of entry 7 are dirtied, the pointer and the delay, because clearing
             // the pointer alone would leave an old delay of 5 for the next use.
             gravityInfinityWork[s][7].item = &item;
             gravityInfinityWork[s][7].delay = 5;
         },
         [](int s) { return gravityInfinityWork[s][7].item == nullptr && gravityInfinityWork[s][7].delay == 0; }},
    };
#undef KS_FLAG
#undef KS_SLOT
    // Every field is dirtied on both sides before the one call of movesReset, so the reset faces
    // all the records in use at once.
    for (const Field& f : fields)
        for (int s = 0; s < 2; ++s) {
            f.set(s);
            // Reading back at once proves that the row's writer and reader refer to the same
            // field. Without it, a row whose writer did nothing would pass after the reset for the
            // wrong reason.
            EXPECT_FALSE(f.clear(s)) << f.name << " was written";
        }
    movesReset();
    // The same readers run again with the opposite expectation. A failure names the field and the
    // side, which tells a record that was forgotten from one cleared for a single side.
    for (const Field& f : fields)
        for (int s = 0; s < 2; ++s) EXPECT_TRUE(f.clear(s)) << f.name << ", side " << s;
}

}  // namespace

}  // namespace reset_test

#undef KS_GLOBAL
