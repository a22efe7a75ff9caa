// Solen's ice-prison launcher: a fan of up to six shards, one slot each, made
// on every other frame of the cast's flagged keys; the slot of shard 0 carries
// the whole fan.
#include "fighters/launcher.h"
#include "fighters/solen/solenCommands.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"

namespace {

constexpr int kPrisonCost = SOLEN_FREEZIT_PRISON_COST;
constexpr int kPrisonSoundPay = 22;  // own bank
constexpr int kPieces = 6;
constexpr int kPrisonMaxTurn = 240;  // aim by re-press while no piece is out
constexpr int16_t kPrisonHandPart = 8;

// One shard's slot, or nothing when no slot (or no process) can be had.
void makePiece(PL_DATA* pl) {
    FA_DATA* fa = searchFA(pl->slots);
    if (!fa) return;
    const int side = pl->side & 1;
    fa->status = FA_ST_USED;
    fa->move = MV_FREEZIT_PRISON;
    fa->cue = uint16_t(pl->actionFrames);
    fa->atkKind = DAM_PRISON;
    fa->power = 0;
    fa->targetType = launchTargetType(side);
    fa->attackMask = launchAttackMask(side);
    fa->ownerTag = uint16_t(PROC_P1_SHOT + side);
    if (!TSCreateProcess(fa->ownerTag, 4096, 0, fa)) {
        fa->status = 0;
        return;
    }
    ++pl->actionFrames;
}

}  // namespace

void prison(PL_DATA* pl) {
    launchStart(pl, kPrisonHandPart, 0);
    pl->actionFrames = 0;  // the shards made
    bool paid = false, aimed = false;
    int flagged = 0;  // frames of flagged keys seen
    for (;;) {
        if (!launchFrame(pl)) return;
        if (!paid && pl->cancelCount > 3) {
            pl->gauge = int16_t(pl->gauge - kPrisonCost);
            plSound(pl, kPrisonSoundPay);
            paid = true;
        }
        if (pl->actionFrames < kPieces && pl->motion && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            if ((flagged & 1) == 0) makePiece(pl);
            ++flagged;
        }
        if (pl->actionFrames == 0 && !aimed && pl->request == uint16_t(pl->originAction)) {
            setShootVec(pl, kPrisonMaxTurn);
            aimed = true;
        }
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
