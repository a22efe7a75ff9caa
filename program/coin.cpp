// Credits and coins in free play.
#include "program/coin.h"

#include "game/mother.h"
#include "program/mainx.h"

// Keeps the per-side counts that ksInstallServices hands out by pointer along with the functions
// here, and that dispCredit draws.
int credit[2] = {0, 0};
int resCoin[2] = {0, 0};

// ksStartup calls this before making the root process, so a restart in one process inherits no
// counts.
void coinInit() {
    credit[0] = credit[1] = 0;
    resCoin[0] = resCoin[1] = 0;
}

void coinEnd() {}

void getCredit() {}

int checkNeedCoin(int, int) { return 0; }

int subCredit() { return 0; }

int checkExitDemo() {
    if (freePlayFlag) return 0;
    if (credit[0] > 0 || credit[1] > 0) return 1;
    // In region 'J', resCoin {1, 0} without credits falls through to 0.
    if (systemRam.region == 'A' && (resCoin[0] > 0 || resCoin[1] > 0)) return 1;
    return 0;
}
