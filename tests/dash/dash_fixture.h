// Fixtures of the dash-attack and wake-up attack tests.
//
// `Program` runs one program of the special-move table on a slot of player 1
// whose owner is a stand-in record: the test places its model parts (the motion
// work's part positions and matrices) and its action, and writes the slot's cue
// itself; each frame serves the processes, runs the drawing process's frame
// (callbacks, end animations, polygons drawn and dropped) and clears the hit
// registration. `Fight` runs both fighters' real main loops in a round in play.
#pragma once

#include <cmath>
#include <cstring>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "fighter/fighter_fixture.h"
#include "fighters/abaEffect.h"
#include "game/mother.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/world.h"

namespace dashtest {

inline bool listed(const EFF_WORK* e) { return e && (e->flags & EFF_IN_USE); }

// Listed nodes of a kind (both lists).
inline int listedOfKind(uint32_t kind) {
    int n = 0;
    for (int list : {0, 1})
        for (int i = 0; i < drawListCount(list); ++i)
            if (drawListNode(list, i)->kind & kind) ++n;
    return n;
}

// Listed sprites made from a row.
inline int spritesOf(const EFFECT_INFO* row) {
    int n = 0;
    for (int list : {0, 1})
        for (int i = 0; i < drawListCount(list); ++i) {
            DRAW_LIST* d = drawListNode(list, i);
            if (!(d->kind & DRAW_KIND_EFFECT)) continue;
            const auto* e = reinterpret_cast<const EFF_WORK*>(d);
            if ((e->flags & EFF_IN_USE) && e->coord == row->coord) ++n;
        }
    return n;
}

inline int slotsInUse(const FA_DATA* slots) {
    int n = 0;
    for (int i = 0; i < FA_SLOT_NUM; ++i) n += slots[i].status ? 1 : 0;
    return n;
}

class Program : public ftest::FightData {
protected:
    void SetUp() override {
        FightData::SetUp();
        ksSrand(7);
        drawFlag = 1;
        roundPhase(true);
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            fa1data[i] = FA_DATA{};
            fa2data[i] = FA_DATA{};
            fa1data[i].owner = &pl1data;
            fa2data[i].owner = &pl2data;
        }
        std::memset(&mt1data, 0, sizeof mt1data);
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.slots = fa1data;
        pl2data.slots = fa2data;
        pl1data.opponent = &pl2data;
        pl2data.opponent = &pl1data;
        pl1data.motion = &mt1data;
        pl1data.ownerTag = PROC_PLAYER1;
        pl2data.ownerTag = PROC_PLAYER2;
        pl2data.posX = -600.0f;
        cameraPosition[0] = cameraPosition[1] = 0.0f;
        cameraPosition[2] = 3000.0f;
        for (int p = 0; p < MT_PART_MAX; ++p)
            for (int k = 0; k < 16; ++k) mt1data.matrix[p][k] = (k % 5 == 0) ? 1.0f : 0.0f;
    }
    void TearDown() override {
        TSDealJob(TS_ALL_GAME, TS_JOB_KILL);
        TSSortProcess();
        drawFrame();
        drawFlag = 0;
        timeStop = timeSlow = 0;
        initDrawList();
        std::memset(&mt1data, 0, sizeof mt1data);
        FightData::TearDown();
    }
    // Hit registration open (round phases 1 and 2) or closed.
    static void roundPhase(bool on) { playFlag = on ? 1 : 0; }

    // The owner: a fighter standing in an action, striking with part p.
    static void owner(int fighter, uint16_t action, int part = 11) {
        pl1data.fighter = uint16_t(fighter);
        pl1data.action = action;
        pl1data.attackPart = int16_t(part);
    }
    // Places a model part.
    static void part(int p, float x, float y, float z = 0.0f) {
        mt1data.pos[p][0] = mt1data.matrix[p][12] = x;
        mt1data.pos[p][1] = mt1data.matrix[p][13] = y;
        mt1data.pos[p][2] = mt1data.matrix[p][14] = z;
    }
    // A pose of frame t: every body part and the ring (49) on a circle round
    // the owner, turning 40 degrees a frame (about 140 units a frame at the
    // striking part, 200 out), each part a little apart from the next.
    static void swing(int t) {
        for (int p = 1; p < 50; ++p) {
            const float a = (40.0f * float(t) + 9.0f * float(p)) * 0.01745328f;
            const float r = 100.0f + 100.0f * float(p % 3) / 2.0f;
            part(p, pl1data.posX + r * std::cos(a), pl1data.posY + r * std::sin(a), 10.0f * float(p % 4));
        }
    }
    // A slot of player 1 running `row`, its process first running next frame.
    static FA_DATA* launch(int row, int32_t atk = 0, int32_t power = 0, uint32_t type = 0, uint32_t mask = 0) {
        FA_DATA* fa = startFA(fa1data, row, atk, power, type, mask);
        TSSortProcess();
        return fa;
    }
    // A frame: the processes, the drawing process's frame, the hit registration
    // emptied.
    static void frame() {
        TSServeProcess();
        drawFrame();
        hitBuffClear();
        TSSortProcess();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static int flashes() { return TSCountActiveProcess(PROC_ABA_EFFECT); }
};

}  // namespace dashtest
