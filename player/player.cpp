// The fighter record and the fighter process.
#include "player/player.h"

#include "effect/Emctrl.h"
#include "fighters/fighters.h"
#include "player/Accmain.h"
#include "player/facectrl.h"
#include "player/famain.h"
#include "player/mtctrl.h"
#include "player/plctrl.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"

PL_DATA pl1data;
PL_DATA pl2data;

// The 32-bit original was 256 bytes; native pointers make it larger here.
static_assert(sizeof(PL_DATA) == 264, "PL_DATA layout changed");

const int16_t plSizeTbl[FIGHTER_NUM] = {200, 200, 190, 180, 210, 180, 190, 200, 230, 200, 170, 200, 200};

const ACTION_NAME actionName[ACTION_NAME_NUM] = {
    {"NEUTRAL", 0},    {"START0", 1},     {"START1", 2},     {"TALK0", 3},      {"TALK1", 4},
    {"WON0", 5},       {"WON1", 6},       {"WON2", 7},       {"LOST0", 8},      {"LOST1", 9},
    {"MOVE_R", 10},    {"MOVE_L", 11},    {"MOVE_U", 12},    {"MOVE_D", 13},    {"MOVE_RU", 14},
    {"MOVE_RD", 15},   {"MOVE_LU", 16},   {"MOVE_LD", 17},   {"DASH", 18},      {"DASH_T", 19},
    {"QDASH", 20},     {"QDASH_T", 21},   {"GUARD", 22},     {"BGUARD", 23},    {"NCHARGE", 24},
    {"HCHARGE", 25},   {"ATTACK_W", 26},  {"ATTACK_S", 27},  {"DATTACK_W", 28}, {"DATTACK_S", 29},
    {"COMBO_A1", 30},  {"COMBO_A2", 31},  {"COMBO_A3", 32},  {"COMBO_B1", 33},  {"COMBO_B2", 34},
    {"COMBO_B3", 35},  {"COMBO_C1", 36},  {"COMBO_C2", 37},  {"COMBO_C3", 38},  {"SHOOT_W", 39},
    {"SHOOT_S0", 40},  {"SHOOT_S1", 41},  {"CATCH", 42},     {"THROW0", 43},    {"THROW1", 44},
    {"ABA", 45},       {"REVERSAL0", 46}, {"REVERSAL1", 47}, {"WAIT", 48},      {"DUMMY", 49},
    {"SPECIAL1", 50},  {"SPECIAL2", 51},  {"SPECIAL3", 52},  {"SPECIAL4", 53},  {"SPECIAL5", 54},
    {"SPECIAL6", 55},  {"SPECIAL7", 56},  {"SPECIAL8", 57},  {"SPECIAL9", 58},  {"SPECIAL10", 59},
    {"SPECIAL11", 60}, {"SPECIAL12", 61}, {"SPECIAL13", 62}, {"SPECIAL14", 63}, {"SPECIAL15", 64},
    {"SPECIAL16", 65}, {"SPECIAL17", 66}, {"SPECIAL18", 67}, {"SPECIAL19", 68}, {"SPECIAL20", 69},
    {"WONS", 70},      {"LOSTS", 71},     {"COMBO A", 26},   {"COMBO B", 26},   {"COMBO C", 26},
};

namespace {

constexpr int kAccessoryType = 40;

void workInit(PL_DATA* pl, uint16_t side, uint16_t ownerTag, MT_DATA* mt, EM_DATA* em, PL_DATA* opponent,
              FA_DATA* slots, uint16_t* keys) {
    pl->side = side;
    pl->ownerTag = ownerTag;
    pl->motion = mt;
    pl->effectModels = em;
    pl->opponent = opponent;
    pl->slots = slots;
    pl->keyHistory = keys;
    for (int i = 0; i < FA_SLOT_NUM; ++i) {
        slots[i].status = 0;
        slots[i].owner = pl;
    }
    plActionKeepInit(side);
}

void fighterTask(PL_DATA* pl, void (*init)()) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    init();
    player(pl);
}

}  // namespace

void player1WorkInit() { workInit(&pl1data, 0, 6, &mt1data, &em1data, &pl2data, fa1data, key1data); }

void player2WorkInit() { workInit(&pl2data, 1, 7, &mt2data, &em2data, &pl1data, fa2data, key2data); }

void player1Task(void*) { fighterTask(&pl1data, player1WorkInit); }

void player2Task(void*) { fighterTask(&pl2data, player2WorkInit); }

FACE_DATA* plFaceSet(int fighter, int costume) {
    if (fighter < 0 || fighter >= FIGHTER_NUM) return nullptr;
    if (fighter == FT_ONDREI && costume == 2) return plFaceTbl[13];
    if (fighter == FT_ONDREI && costume == 3) return plFaceTbl[14];
    return plFaceTbl[fighter];
}

void plWorkReset(PL_DATA* pl) {
    pl->rootPos = pl->motion ? pl->motion->rootPos : nullptr;
    pl->rootRot = pl->motion ? pl->motion->rootRot : nullptr;
    pl->posZ = 0.0f;
    pl->posY = 0.0f;
    pl->rotX = 4095;
    pl->rotZ = 0;
    pl->status = 0;
    pl->actSpeedX = pl->actSpeedY = 0.0f;
    pl->pushX = pl->pushY = 0.0f;
    pl->speedX = pl->accelX = pl->speedY = pl->accelY = pl->speedZ = pl->accelZ = 0.0f;
    pl->actionFrames = 0;
    pl->request = 0;
    pl->vital = 1000;
    for (int32_t& p : pl->param) p = 0;
    pl->scaledHits = 0;
    pl->damKind = 0;
    pl->damageTotal = 0;
    pl->comboHits = 0;
    pl->bodyRadius = pl->fighter < FIGHTER_NUM ? plSizeTbl[pl->fighter] : plSizeTbl[0];
    pl->gaugeCap = 1000;
    pl->gauge = 1000;
    pl->attackBonus = 0;
    pl->cmdExtra = 0;
    if (pl->side == 0) {
        pl->posX = 400.0f;
        pl->rotY = 0;
        pl->targetType = 1;
        pl->attackMask = 0x802a02;
    } else {
        pl->posX = -400.0f;
        pl->rotY = 2048;
        pl->targetType = 2;
        pl->attackMask = 0x401501;
    }
}

void player(PL_DATA* pl) {
    if (MTInit(pl->motion, pl->fighter, pl->costume) != 0) {
        // A record without a fighter the models know: nothing to play.
        for (;;) TSNextProcess(1);
    }
    EMInit(pl->effectModels, pl->fighter, pl->costume);
    plWorkReset(pl);
    TSNextProcess(1);
    pl->faces = plFaceSet(pl->fighter, pl->costume);
    faceDebugInit(pl);
    TSCreateProcess(kAccessoryType, 0, 0, pl);
    funcTable[pl->fighter](pl);
    for (;;) TSNextProcess(1);  // the scripts never return
}

void dispStatus(PL_DATA* pl) {
    const int w = ascNormalSize;
    const int h = ascNormalSize * maskSizeRate[0] / maskSizeRate[1];
    ascDispSize[0] = w;
    ascDispSize[1] = h;
    for (auto& corner : ascColor)
        for (uint8_t& c : corner) c = 255;
    ascPriority = 1;
    ascKind = 0;
    const float x = float((pl->side == 0 ? 3 : 26) * w);
    int row = 17;
    auto line = [&](const char* label) {
        ascPosition[0] = x;
        ascPosition[1] = float(240 - row * h);
        ++row;
        pstr(label);
    };
    line("DDIRC");
    pdec(pl->aimDir);
    line("ATK  ");
    pdec(pl->atkKind);
    line("DAM  ");
    pdec(pl->damKind);
    line("STUS ");
    phex32(pl->status);
    line("XVEC ");
    pdec(pl->rotX);
    line("YVEC ");
    pdec(pl->rotY);
    line("ZVEC ");
    pdec(pl->rotZ);
    line("XPOS ");
    pdecF(pl->posX);
    line("YPOS ");
    pdecF(pl->posY);
    line("XSPD ");
    pdecF(pl->speedX);
    line("YSPD ");
    pdecF(pl->speedY);
}
