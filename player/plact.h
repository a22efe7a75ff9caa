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
// The weak and strong attacks: a button request is first offered to the command
// checks, and from more than 800 away becomes the normal (39) or strong (40)
// shot; after a refused special (0x80000) neither is tried.
void attack_w(PL_DATA* pl);
void attack_s(PL_DATA* pl);
void combo(PL_DATA* pl);
// The normal shot: takes a special-move slot for the row (0, or Tamuron's 40),
// starts its shot process and releases the shot at the motion's flag-2 key.
// Without a free slot (or process) the request becomes the weak attack.
void shoot_w(PL_DATA* pl, int row);
void aba(PL_DATA* pl);
// Both buttons (49) and WAIT (48): the both-button command, else a dash.
void dummy(PL_DATA* pl);
// A fighter's own action without its script: plays the action's motion once.
void plPlayAction(PL_DATA* pl);
