// The actions all fighters share. Each routine takes the fighter record and
// returns when its action ends; the fighter's script then dispatches the next
// request. Until the fighter core lands these are the plain forms: they set the
// action, move and turn the fighter, play the action's motion and end when the
// request changes (standing and moving actions) or the motion ends (the rest).
#pragma once

#include <cstdint>

struct PL_DATA;

// The power-gauge rule: 1 when the gauge rose.
int32_t kirelaPlus(PL_DATA* pl);

void neutral(PL_DATA* pl);
void move(PL_DATA* pl);
void guard(PL_DATA* pl);
void guard_b(PL_DATA* pl);
void charge(PL_DATA* pl);
void h_charge(PL_DATA* pl);
// The catch action ("catch" is a keyword here).
void catch_(PL_DATA* pl);
void reversal(PL_DATA* pl);
void start(PL_DATA* pl, const uint8_t* hands);
void talk(PL_DATA* pl, int left, int right);
void wl_demo(PL_DATA* pl, const uint8_t* hands);
void wl_soundStop(PL_DATA* pl);
void dash(PL_DATA* pl);
void dash_t(PL_DATA* pl);
void qDash(PL_DATA* pl);
void qDash_t(PL_DATA* pl);
void attack_w(PL_DATA* pl);
void attack_s(PL_DATA* pl);
void combo(PL_DATA* pl);
void shoot_w(PL_DATA* pl);
void aba(PL_DATA* pl);
void dummy(PL_DATA* pl);
// A fighter's own action without its script: plays the action's motion once.
void plPlayAction(PL_DATA* pl);
