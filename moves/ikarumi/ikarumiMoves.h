// Ikarumi's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

// Kept by shadyCloud (row 93, Scloud.cpp).
struct SHADY_CLOUD_WORK {
    int8_t shadyCloudCtrlFlag;   // her cloud is live
    int8_t shadyCloudTouchFlag;  // that cloud touches the opponent
};
extern SHADY_CLOUD_WORK shadyCloudWork[2];

// The callback of a gathering spark: each call shows the record, raises its
// alpha by 16 (to 255), lowers its orbit radius (owner word 1, float) by its
// step (word 2, float) and, while the radius is 0 or more, turns its bearing
// (word 4, 4096ths of a turn) by 64 and places it at that radius and bearing
// round the slot of word 0 (at the slot's height); once the radius is below 0
// the record is deleted and the slot's first private word lowered by 1 (the
// slot's live sparks). A slot freed or handed out again meanwhile deletes the
// record without touching the slot.
struct EFF_WORK;
void chargeEnergyEffect(EFF_WORK* e);
// Names the slot a gathering spark circles (owner word 0, and word 3 for the
// slot's use, so that a slot handed out again is no longer its slot).
void chargeEnergySlot(EFF_WORK* e, const FA_DATA* fa);
// The orb between Ikarumi's hands: the midpoint of a point of each hand (parts
// 8 and 11) and their distance / 100 as its size.
void calcSoulPosit(const PL_DATA* pl, float* position, float* size);

// The daggers shadow's sprite callbacks (daggersShadow.cpp; in a namespace of
// their own: her throw effect and other fighters' moves have callbacks of the
// same names), owner word 0 Ikarumi's record: the hand glow at his attack part
// (turning by 30 on its end animation's cells 0, 3 and 6), and a sparkle
// spiralling into the hand (word 1 its distance as a float, 300 down by 30 a
// frame, word 3 its angle in degrees, up by 10 a frame), deleted once the
// distance is below 0.
namespace daggersFx {
void handEffFunc(EFF_WORK* e);
void gatherEffFunc(EFF_WORK* e);
}  // namespace daggersFx

// The dark wedges (darkWedge.cpp), what they and his wedge action exchange:
// which of the pair a wedge is (its first private word), the aim his action
// gives both (the second), and the cue word: swinging out, then flying.
enum : int32_t { WEDGE_FIRST = 0, WEDGE_SECOND = 1 };
constexpr int32_t WEDGE_AIMED = 1;
enum : uint16_t { WEDGE_CUE_SWING = 0, WEDGE_CUE_FLY = 1 };

// The negative drain (Sthrow.cpp): its cue word, written by her drain action:
// the aura stands, the drawing of the victim's energy, the end.
enum : uint16_t { DRAIN_CUE_AURA = 0, DRAIN_CUE_DRAW = 1, DRAIN_CUE_END = 2 };

// The mirrors' coffin (mirrorsCoffin.cpp): the mother's cue word: the coffin
// loosed by her cast, the stake's blow by her finish; her second private word,
// while the coffin stands, reports that it holds the opponent (the finish cues
// its blow only then).
enum : uint16_t { COFFIN_CUE_GATHER = 0, COFFIN_CUE_LOOSE = 1, COFFIN_CUE_BLOW = 2 };
constexpr int32_t COFFIN_HOLDS = 1;

// The moves her held button prolongs (her hold launcher, fighters/ikarumi/hold.cpp).
// The daggers shadow (daggersShadow.cpp): the parent's cue word is its charge
// level: gathering (0), formed at her cast's first key flagged 0x40 (the first
// level), the second on her first frame of charge with the button held, then
// one level higher every DAGGERS_CHARGE_FRAMES frames more (at most level 6);
// her follow-up looses them. A dagger's cue word, written by the parent: hovering, loosed,
// cancelled.
enum : uint16_t { DAGGERS_CUE_GATHER = 0, DAGGERS_CUE_FORMED = 1, DAGGERS_CUE_LOOSE = 0xffff };
constexpr int DAGGERS_CHARGE_FRAMES = 30;
enum : uint16_t { DAGGER_CUE_HOVER = 0, DAGGER_CUE_LOOSE = 1, DAGGER_CUE_CANCEL = 2 };
// The black sun (blackSun.cpp): its cue word: at her hand, formed at her cast's
// first key flagged 0x40 (the same key and word as the daggers' first level),
// thrown by her follow-up.
enum : uint16_t { SUN_CUE_HAND = 0, SUN_CUE_FORMED = DAGGERS_CUE_FORMED, SUN_CUE_THROW = 2 };

// The dark wedge's sprite callbacks (darkWedge.cpp): the wedge sprite (a
// record of the move's own ring, with the slot it follows, its tail marker and
// its drift kept beside it: following the slot, after-images until the aim,
// the flattening once the move has ended, the wake), the after-images (fading
// by 32 a call), and the bursts and glitter following the slot (owner words 0
// and 1 the slot, 2 and 3 the scale steps as floats, 4 the alpha step).
namespace wedgeFx {
void wedgeEffFunc(EFF_WORK* e);
void wedgeEffFunc2(EFF_WORK* e);
void occurEffFunc(EFF_WORK* e);
}  // namespace wedgeFx
// The wake's four corners (x, y) behind a wedge at `head` launched from
// `tail`, for the sprite's scaleY: at the far end 2 x 13 x scaleY x (1 + L /
// 2500) wide for the full distance L, its far end pulled to 5000 from the
// head; at the wedge 2 x 13 x scaleY wide. False (nothing drawn) when the two
// points meet.
bool darkWedgeWake(const float* head, const float* tail, float scaleY, float (*v)[2]);

// The black sun's sprite callbacks (blackSun.cpp): the sun and its corona
// following the slot (owner words 0 and 1; word 2 not 0: fading in; word 4 the
// blue step of the pulse), the orbs and glows at the hands (word 4 the part,
// word 1 0: growing, else shrinking; word 2 the side), ending themselves when
// the hands meet or he is hit; the trail and burst smoke drifting by words 1
// and 2 (floats) and fading by 8, the burst smoke also swelling; the sparks
// following the slot (words 0 and 1) while it lives and fading by 8.
namespace sunFx {
void mainEffFunc(EFF_WORK* e);
void handEffFunc(EFF_WORK* e);
void tailEffFunc(EFF_WORK* e);
void smokeEffFunc(EFF_WORK* e);
void elecEffFunc(EFF_WORK* e);
}  // namespace sunFx
// The sun's arcs for this frame: (int)(size x 0.6) chances of 1 in 4, from 400
// toward the camera, 75 x size long, violet for costume 0, orange otherwise,
// now and then grey.
void sunElec(const FA_DATA* fa, float size);

// The negative drain's callbacks (Sthrow.cpp; owner words 0 and 1 the move's
// slot, the owner the fighter of the sprite's scene slot): the aura at her part
// (word 2), fading by 16 once the slot is gone or at cue 2; the particle drawn
// toward her (word 2 its pull as a float), gone at cue 2, when faded or when it
// reaches her.
namespace drainFx {
void orlaEffFunc(EFF_WORK* e);
void absorbEffFunc(EFF_WORK* e);
}  // namespace drainFx
// The drain's particle size by the opponent's fighter (0 to 12), and the
// particles' scale for a fighter (size x 1.28; 1.28 for a number beyond the
// table).
extern const float negativeParticleSize[13];
float negativeParticleScale(int fighter);

// The shady cloud's (Scloud.cpp): the left-hand point the charging cloud sits
// at (part 8 moved by (0, 0.48, -0.48) in its own axes; her position without a
// model), written into the record's position; and the pulsing layer's
// callback: alpha (0.6 - 0.4 x cos phase) x the cloud alpha (the third private
// word of the slot in owner words 0 and 1), the phase (word 2, degrees) up by 1.
void setCalcLHand(const PL_DATA* pl, EFF_WORK* e);
void loopAlphaEffect(EFF_WORK* e);
// A spark thrown off a strike, kept in the unit though no move of hers starts
// one: it drifts by its velocity (owner words 1 and 2, floats) and is deleted
// once its counter (word 4) has dropped below 0.
void faHitEffect(EFF_WORK* e);
