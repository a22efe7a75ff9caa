// Zhal's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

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

// Kept by dangerousFragrance (row 104, dangerousFragrance.cpp): the trail offset (120 along the 12-bit direction dir) and the flight
// velocity (70 along it) of the scent cloud.
void setFragDir(float* offsetX, float* offsetY, float* speedX, float* speedY, int dir);
