// Zhal's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

// Kept by his double image (action 51, which writes it; row 120 draws the images there).
struct UNMEI_WORK {
    float unmeiPos[6];  // the two images' points (x, y, z each); the camera centres on their mean
};
extern UNMEI_WORK unmeiWork[2];

struct EFF_WORK;
// The callback of the after-images (EF802, row 120, unmei.cpp): each follows
// the image of unmeiPos named by owner word 4 (of its scene slot's side),
// fading in by 16 a frame while the move's slot (owner words 0 and 1) lives
// and has not marked the end in its fourth private word, then out by 32; it
// deletes itself at alpha 0.
void unmeiEffFunc(EFF_WORK* e);
// The fourth private word of the double image's slot: the end marked (by his
// action as it ends, or by the move).
enum : int32_t { UNMEI_RUNNING = 0, UNMEI_END = 1 };

// The binding chains (imashime.cpp): the cue word, written by his chain
// actions (the throw, the pull, the pull's end) and by the chains as they
// answer (bound, bound while he was struck, back); its private words: the
// blow's power and kind, the release of the links (his pull writes it), and
// the replay's mark.
enum : uint16_t {
    CHAIN_CUE_WAIT = 0,
    CHAIN_CUE_FLY = 1,
    CHAIN_CUE_BOUND = 2,
    CHAIN_CUE_BOUND_HIT = 3,
    CHAIN_CUE_LINKS = 4,
    CHAIN_CUE_BLOW = 5,
    CHAIN_CUE_BACK = 6,
};
constexpr int32_t CHAIN_RELEASED = 1;
enum : int32_t { CHAIN_CAST = 0, CHAIN_REPLAY = 1 };

// Kept by dangerousFragrance (row 104, dangerousFragrance.cpp): the trail offset (120 along the 12-bit direction dir) and the flight
// velocity (70 along it) of the scent cloud.
void setFragDir(float* offsetX, float* offsetY, float* speedX, float* speedY, int dir);

// The sprite callbacks of the binding chains (row 101, imashime.cpp), in a
// namespace of their own (other fighters have callbacks of the same names).
namespace zhalFx {
// The dial behind the flying chain (EF807): on the slot (owner words 0 and 1),
// turned with it; on its end animation once the slot has stopped flying.
void backEffFunc(EFF_WORK* e);
// One explosion of the finishing blow (EF008): owner word 0 the victim's side,
// 1 to 3 the victim's position when it was made, 4 the explosions still to
// come. On its sixth animation frame, if the victim has been carried more than
// 100 from that position, it makes the next one to alternate sides of the
// victim's facing line (300 - 100 x ((left + 1) / 2) off it).
void bombEffFunc(EFF_WORK* e);
}  // namespace zhalFx
