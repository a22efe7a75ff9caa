// The hit effects special moves and throws show on the fighter they struck.
//
// Two kinds: a spark burst of an effect row the caller chooses, repeated around
// the struck fighter (damageEffect), and the element effect of the attacking
// fighter (damageEffect2): fire for Ravo and Ylvane, ice for Solen,
// electricity for Dorak, blue fire for Tamuron, gravity for Vorlash, light for
// Ondrei and Nessa, water for Fenro; Lirel, Zhal, Brond and Ikarumi have none.
//
// Each effect is a chain of pooled effect sprites: the call makes the first
// one, and the sprites' callbacks make the next ones, so one call gives a burst
// spread over some frames with no process behind it. The sprites take the
// attacker's side as their scene slot and sit on the attacker's opponent (the
// victim), at its position or on its model parts, following it. Nothing
// happens unless the victim is being hit (PL_ST_BEING_HIT) at the time of the
// call; when the victim is Zhal every sprite and particle cloud made here runs
// through stopped time and the held frames of slow motion.
#pragma once

#include <cstdint>

#include "effect/Effect.h"

// Spark burst: `count` sparks of `row` (at least one), the first on the victim,
// each later one `interval` ticks after the one before, scattered up to 255
// units around the victim and 256 in depth; size in effect-size units.
void damageEffect(PL_DATA* attacker, const EFFECT_INFO* row, int slot, float size, int count, int interval);
// The element effect of the attacker's fighter, none for a fighter without one.
void damageEffect2(PL_DATA* attacker);
// One element effect each; each does nothing for an attacker of another element.
void damageFire(PL_DATA* attacker);       // Ravo, Ylvane
void damageIce(PL_DATA* attacker);        // Solen
void damageElec(PL_DATA* attacker);       // Dorak
void damageBlueFire(PL_DATA* attacker);   // Tamuron
void damageGravity(PL_DATA* attacker);    // Vorlash
void damageLight(PL_DATA* attacker);      // Ondrei, Nessa
void damageWater(PL_DATA* attacker);      // Fenro

// The chains' sprite callbacks.
void putDamageEffect(EFF_WORK* e);
void damIceEffFunc(EFF_WORK* e);
void crystalEffFunc(EFF_WORK* e);
void putDamageElec(EFF_WORK* e);
void blueFireFunc(EFF_WORK* e);
void putDamageGravity(EFF_WORK* e);
void scaleSmallGravity(EFF_WORK* e);
void putDamageLight(EFF_WORK* e);
void damWaterEffFunc(EFF_WORK* e);
void splashEffFunc(EFF_WORK* e);
void footEffFunc(EFF_WORK* e);
void putDamageFire(EFF_WORK* e);

// The victim parts the gravity sparks (five) and the flames (eight) sit on, each
// list ended by a negative entry.
extern const int8_t elecPartsNo[8];
extern const int8_t firePartsNo[16];
