// Credits and coins. The game runs in free play: credits and reserved coins are
// cleared at start-up and never raised, so no credit is ever needed.
#pragma once

extern int credit[2];   // credits per side
extern int resCoin[2];  // reserved coins per side

void coinInit();   // credits and reserved coins of both sides to 0
void coinEnd();    // nothing
void getCredit();  // nothing
int checkNeedCoin(int side, int coins);  // always 0
int subCredit();                         // always 0
// 0 in free play; otherwise 1 when either side has a credit, or (region 'A' only)
// a reserved coin.
int checkExitDemo();
