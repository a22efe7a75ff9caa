// The fighter record and the fighter processes: the work inits, the start values
// of a match, the face sets, and two fighters idling face to face and drawn.
#include <cstring>

#include "effect/Draw.h"
#include "effect/Emctrl.h"
#include "fighter_fixture.h"
#include "game/mother.h"
#include "player/anim/facectrl.h"
#include "player/anim/Accmain.h"
#include "player/famain.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "player/plctrl.h"
#include "runtime/tsTypes.h"
#include "support/game_state.h"

namespace player_test {

namespace {

using ftest::FighterData;

TEST(PlayerTables, BodyRadiiAndActionNames) {
    const int16_t radius[FIGHTER_NUM] = {200, 200, 190, 180, 210, 180, 190, 200, 230, 200, 170, 200, 200};
    for (int f = 0; f < FIGHTER_NUM; ++f) EXPECT_EQ(plSizeTbl[f], radius[f]) << f;
    // Up to ACTION_NUM each row's number equals its index, so an action number can index the name
    // table directly.
    for (int a = 0; a < ACTION_NUM; ++a) EXPECT_EQ(actionName[a].number, a);
    EXPECT_STREQ(actionName[0].name, "NEUTRAL");
    EXPECT_STREQ(actionName[45].name, "ABA");
    EXPECT_STREQ(actionName[69].name, "SPECIAL20");
    EXPECT_STREQ(actionName[71].name, "LOSTS");
    // Rows past the last action do not follow the index: they all carry number 26, though row 74
    // still has a name of its own.
    for (int i = ACTION_NUM; i < ACTION_NAME_NUM; ++i) EXPECT_EQ(actionName[i].number, 26);
    EXPECT_STREQ(actionName[74].name, "COMBO C");
}

TEST(PlayerTables, FaceSetsByFighterAndCostume) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int c = 0; c < 4; ++c) {
            // A fighter's costumes share the row of the fighter's number. Only Ondrei's costumes 2
            // and 3 leave it, for rows 13 and 14.
            FACE_DATA* want = plFaceTbl[f];
            if (f == FT_ONDREI && c == 2) want = plFaceTbl[13];
            if (f == FT_ONDREI && c == 3) want = plFaceTbl[14];
            EXPECT_EQ(plFaceSet(f, c), want) << f << "/" << c;
        }
    EXPECT_EQ(plFaceTbl[13], &p7AFaceData);
    EXPECT_EQ(plFaceTbl[14], &p7BFaceData);
}

TEST(PlayerWorkInit, BindsTheCompanionsAndFreesTheSlots) {
    for (FA_DATA* slots : {fa1data, fa2data})
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            // Every slot is wiped and then marked used, so the freed status and the owner checked
            // below must both come from the work inits.
            slots[i] = FA_DATA{};
            slots[i].status = 1;
        }
    // One entry in each side's row is written first, so that the check over the whole row at the
    // end has something to find cleared.
    plActionKeep[0][3] = ACT_ATTACK_S;
    plActionKeep[1][7] = ACT_DUMMY;
    player1WorkInit();
    player2WorkInit();
    struct Case {
        PL_DATA* pl;
        uint16_t side, ownerTag;
        MT_DATA* mt;
        EM_DATA* em;
        PL_DATA* opponent;
        FA_DATA* slots;
        uint16_t* keys;
    };
    const Case cases[] = {
        {&pl1data, 0, PROC_PLAYER1, &mt1data, &em1data, &pl2data, fa1data, key1data},
        {&pl2data, 1, PROC_PLAYER2, &mt2data, &em2data, &pl1data, fa2data, key2data},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pl->side, c.side);
        EXPECT_EQ(c.pl->ownerTag, c.ownerTag);
        EXPECT_EQ(c.pl->motion, c.mt);
        EXPECT_EQ(c.pl->effectModels, c.em);
        EXPECT_EQ(c.pl->opponent, c.opponent);
        EXPECT_EQ(c.pl->slots, c.slots);
        EXPECT_EQ(c.pl->keyHistory, c.keys);
        // A free slot still has an owner: the init clears the status but ties every slot of the
        // side to its fighter record.
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            EXPECT_EQ(c.slots[i].status, 0u);
            EXPECT_EQ(c.slots[i].owner, c.pl);
        }
        for (int16_t k : plActionKeep[c.side]) EXPECT_EQ(k, 0);
    }
}

// Both fighter records are globals, so they are zeroed before and after each test. A test
// therefore starts from zeros plus what start() writes, and leaves no fighter state to the next.
class MatchStart : public FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        kstest::resetGameState();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
    }
    void TearDown() override {
        FighterData::TearDown();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
    }
    // Creates both fighter processes as the match flow does.
    void start(int f1, int c1, int f2, int c2) {
        // The processes are created with a null argument, so the choice of fighter and costume
        // must already be in the records when they first run.
        pl1data.fighter = uint16_t(f1);
        pl1data.costume = uint8_t(c1);
        pl2data.fighter = uint16_t(f2);
        pl2data.costume = uint8_t(c2);
        // Left over from an earlier match: untargetable, knocked about.
        pl1data.status = pl2data.status = PL_ST_UNTARGET | PL_ST_KO;
        // These stale values must not survive the first frame: FirstFrameValuesOfBothSides expects
        // status 0 and vital 1000 after it.
        pl1data.vital = pl2data.vital = -20;
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        TSSortProcess();
    }
};

TEST_F(MatchStart, FirstFrameValuesOfBothSides) {
    start(FT_RAVO, 0, FT_BROND, 1);
    frame();
    struct Case {
        PL_DATA* pl;
        float x;
        uint16_t rotY;
        uint32_t targetType, attackMask;
        int16_t radius;
    };
    // The sides mirror each other: player 1 stands at +400 with rotY 0, which faces -x, and player
    // 2 at -400 with 2048, half a turn away. The radii are those of the two fighters' rows in
    // plSizeTbl.
    const Case cases[] = {
        {&pl1data, 400.0f, 0, 1, 0x802a02, 200},
        {&pl2data, -400.0f, 2048, 2, 0x401501, 230},
    };
    for (const Case& c : cases) {
        const PL_DATA& p = *c.pl;
        EXPECT_EQ(p.posX, c.x);
        EXPECT_EQ(p.posY, 0.0f);
        EXPECT_EQ(p.posZ, 0.0f);
        EXPECT_EQ(p.rotY, c.rotY);
        EXPECT_EQ(p.rotX, 4095);
        EXPECT_EQ(p.rotZ, 0);
        EXPECT_EQ(p.targetType, c.targetType);
        EXPECT_EQ(p.attackMask, c.attackMask);
        EXPECT_EQ(p.status, 0u);
        EXPECT_EQ(p.vital, 1000);
        EXPECT_EQ(p.gauge, 1000);
        EXPECT_EQ(p.gaugeCap, 1000);
        EXPECT_EQ(p.bodyRadius, c.radius);
        EXPECT_EQ(p.request, ACT_NEUTRAL);
        EXPECT_EQ(p.speedX, 0.0f);
        EXPECT_EQ(p.rootPos, p.motion->rootPos);
        EXPECT_EQ(p.rootRot, p.motion->rootRot);
        EXPECT_EQ(p.faces, nullptr);  // taken after the first frame
        EXPECT_EQ(p.motion->fighter, p.fighter);
    }
    EXPECT_EQ(pl1data.motion, &mt1data);
    EXPECT_EQ(pl2data.opponent, &pl1data);
}

TEST_F(MatchStart, FaceSetsAndTheAccessoryProcessComeOneFrameLater) {
    start(FT_ONDREI, 2, FT_ONDREI, 3);
    frame();
    // The second frame's process pass is called by itself, so the face sets and the process count
    // are read right after it and before the sort.
    TSServeProcess();
    EXPECT_EQ(pl1data.faces, plFaceTbl[13]);
    EXPECT_EQ(pl2data.faces, plFaceTbl[14]);
    // Both fighters' accessory processes share one tag, so the count covers the two sides
    // together.
    EXPECT_EQ(TSCountActiveProcess(PROC_ACCESSORY), 2);
    TSSortProcess();
}

TEST_F(MatchStart, TwoFightersIdleFaceToFace) {
    start(FT_RAVO, 0, FT_FENRO, 0);
    frames(40);
    for (PL_DATA* p : {&pl1data, &pl2data}) {
        EXPECT_EQ(p->action, ACT_NEUTRAL);
        // The motion must start at the neutral row of the fighter's own table, which also catches
        // a motion bound to the wrong fighter.
        EXPECT_EQ(p->motion->firstKey, (*motTblP[p->fighter])[ACT_NEUTRAL]);
        EXPECT_EQ(p->faces, plFaceTbl[p->fighter]);
    }
    // Each lead fist is in front of its owner, toward the other fighter.
    EXPECT_LT(mt1data.pos[8][0], mt1data.pos[0][0]);
    // The comparison flips between the sides because player 1 faces -x and player 2 faces +x. Part
    // 0 is the root and part 8 the fist.
    EXPECT_GT(mt2data.pos[8][0], mt2data.pos[0][0]);
    EXPECT_NEAR(mt1data.pos[0][0], 400.0f, 1.0f);
    EXPECT_NEAR(mt2data.pos[0][0], -400.0f, 1.0f);
    // The idle bob moves the root: its height differs over half a cycle.
    const float y0 = mt1data.pos[0][1];
    frames(28);
    EXPECT_NE(mt1data.pos[0][1], y0);
}

TEST_F(MatchStart, TheScriptDispatchesRequestsAndStandsOnUnknownOnes) {
    start(FT_TAMURON, 0, FT_BROND, 0);
    // The accessory words are indexed by side, 0 for player 1 and 1 for player 2. Any nonzero
    // value would do here, since only the clearing is checked.
    accTamuronFlag[0] = accBrondFlag[1] = 0x55;
    frames(3);
    EXPECT_EQ(accTamuronFlag[0], 0);  // their main loops clear their accessory words
    EXPECT_EQ(accBrondFlag[1], 0);
    // A request beyond the last action has no motion row: the fighter stands
    // in neutral, which spends its frames.
    pl1data.request = 80;
    frames(5);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    EXPECT_EQ(mt1data.firstKey, (*motTblP[FT_TAMURON])[ACT_NEUTRAL]);
    // The request stands for a single frame. The action it started goes on after the request
    // returns to neutral, which is why it is still ACT_ATTACK_W a frame later.
    pl1data.request = ACT_ATTACK_W;
    frames(1);
    pl1data.request = ACT_NEUTRAL;  // pressed once: no follow-up is queued
    frames(1);
    EXPECT_EQ(pl1data.action, ACT_ATTACK_W);
    EXPECT_EQ(pl1data.power, 40);  // his weak attack's constants
    EXPECT_EQ(pl1data.attackPart, 8);
    EXPECT_EQ(mt1data.firstKey, (*motTblP[FT_TAMURON])[ACT_ATTACK_W]);
    frames(60);  // the attack plays to its end, then the fighter stands again
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    EXPECT_EQ(mt1data.firstKey, (*motTblP[FT_TAMURON])[ACT_NEUTRAL]);
}

TEST_F(MatchStart, TheAutomaticTurnFacesTheOpponent) {
    start(FT_SOLEN, 0, FT_DORAK, 0);
    frames(3);
    // Set only after the first frames, because the fighter's first frame writes rotY itself and
    // would undo the turn.
    pl1data.rotY = 1000;  // turned away
    autoRotateFlag = 1;
    frames(10);
    // From 1000, seven steps of 128 leave 104. The eighth must stop at 0 instead of overshooting
    // to -24, and the last two of the ten frames must hold it there.
    EXPECT_EQ(pl1data.rotY, 0);  // 128 units a frame back toward the opponent
    // Player 2 already faces the opponent, so the automatic turn must leave the angle alone.
    EXPECT_EQ(pl2data.rotY, 2048);
}

TEST_F(MatchStart, TheDrawingListsTakeEveryDrawnPart) {
    start(FT_ONDREI, 0, FT_NESSA, 0);
    frames(3);
    // Counts the motion's parts for which MTCheck gives the wanted answer. The expected list
    // length thus follows the models instead of being a fixed number.
    auto count = [](const MT_DATA& mt, int answer) {
        int n = 0;
        for (int r = 0; r < mt.objectNum; ++r) n += MTCheck(const_cast<MT_DATA*>(&mt), r) == answer ? 1 : 0;
        return n;
    };
    drawFlag = 1;  // the match flow turns drawing on
    drawFighterParts();
    EXPECT_EQ(drawListCount(0), count(mt1data, 1) + count(mt2data, 1));
    EXPECT_EQ(drawListCount(1), 3);  // Ondrei's wings and Nessa's fairy (its sprite)
    // Emptied by hand, since nothing has drawn the lists yet and a second pass would add to the
    // first one's entries.
    initDrawList();
    pl2data.status |= PL_ST_STOP_UNTARGET;
    drawFighterParts();
    // The status bit keeps all of player 2's parts out of the list, while player 1's are still
    // taken in full.
    EXPECT_EQ(drawListCount(0), count(mt1data, 1));
    drawFrame();  // draws and empties the lists
    EXPECT_EQ(drawListCount(0), 0);
    EXPECT_EQ(drawListCount(1), 0);
}

}  // namespace

}  // namespace player_test
