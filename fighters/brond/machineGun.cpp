// Brond's machine gun: his normal shot is a burst of up to five bullets.
#include "fighters/brond/brondScript.h"
#include "fighters/launcher.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"

namespace {

constexpr int kBullets = 5;
constexpr int kBulletPower = 20;
constexpr int kMachineGunEvery = 4;      // frames between two bullets
constexpr int kMachineGunMaxTurn = 360;  // lever aim at entry
constexpr int kMachineGunSteer = 16;     // the lever steers him this much a frame
constexpr int kFireSound = 40;
// The normal shot's masks by side.
constexpr uint32_t kShotTarget[2] = {4, 8};
constexpr uint32_t kShotMask[2] = {0x8200a, 0x41005};

// The facing the held lever steers toward, -1 for none.
int steerTarget(uint16_t lever) {
    switch (lever) {
    case PAD_UP: return 1024;
    case PAD_DOWN: return 3072;
    case PAD_RIGHT: return 0;
    case PAD_LEFT: return 2048;
    case PAD_UP | PAD_RIGHT: return 512;
    case PAD_RIGHT | PAD_DOWN: return 3584;
    case PAD_UP | PAD_LEFT: return 1536;
    case PAD_DOWN | PAD_LEFT: return 2560;
    default: return -1;
    }
}

struct Burst {
    FA_REF bullet[kBullets];
    int n = 0;
    bool firing = false;  // the bullets' processes were made

    // Slots whose bullets were never fired go back.
    void drop() {
        if (firing) return;
        for (int i = 0; i < n; ++i)
            if (FA_DATA* fa = bullet[i].get()) fa->status = 0;
    }
};

}  // namespace

void machineGun(PL_DATA* pl) {
    const int side = pl->side & 1;
    Burst b;
    // The bullets' slots, each waiting its turn in its first private word;
    // their processes are made at the release.
    for (; b.n < kBullets; ++b.n) {
        FA_DATA* fa = searchFA(pl->slots);
        if (!fa) break;
        fa->status = FA_ST_USED;
        fa->cue = 1;
        fa->move = MV_NORMAL_SHOT;
        fa->atkKind = DAM_SHOT;
        fa->power = kBulletPower;
        fa->priv[0] = kMachineGunEvery * b.n;
        fa->targetType = kShotTarget[side];
        fa->attackMask = kShotMask[side];
        fa->ownerTag = uint16_t(PROC_P1_SHOT + side);
        b.bullet[b.n] = fa;
    }
    if (b.n == 0) {
        launchFallBack(pl);
        return;
    }
    launchEnter(pl, 11);
    launchFace(pl, kMachineGunMaxTurn);
    pl->rotX = 0;
    faceAnimInit(pl, 1);
    for (;;) {
        if (!launchFrame(pl)) {
            b.drop();
            return;
        }
        if (!b.firing && (launchKeyFlags(pl) & MTK_RELEASE)) {
            for (int i = 0; i < b.n; ++i) {
                FA_DATA* fa = b.bullet[i].get();
                if (fa && !TSCreateProcess(fa->ownerTag, 4096, 0, fa)) fa->status = 0;
            }
            b.firing = true;
            plSound(pl, kFireSound);
        }
        const int target = steerTarget(uint16_t(pl->padLevel & PAD_LEVER));
        if (target >= 0) {
            const int d = (int(pl->rotY) - target) & 0xfff;
            pl->rotY = uint16_t((int(pl->rotY) + (d < 2048 ? -kMachineGunSteer : kMachineGunSteer)) & 0xfff);
        }
        if (!launchAnimate(pl)) break;
    }
    // A motion without a release key never fires: its slots must not stay taken.
    b.drop();
    getNextAction(pl);
}
