// Faces and texture swaps. A fighter's face is one texture of its model that is
// overwritten, frame by frame, with pictures from the fighter's face-texture set;
// actions choose an expression and the per-frame step plays its sequence. The
// same overwrite animates textures of a fighter's effect model.
#pragma once

#include <cstdint>

#include "player/player.h"

struct MT_DATA;
struct EM_DATA;

// Expressions: 0 neutral, 1 attack, 2 and 3 damage, 4 down, 5 to 7 won 1 to 3,
// 8 special win, 9 and 10 lost 1 and 2, 11 special loss, 12 to 15 talk 1 to 4.
// Callers also ask for 16 and 17; those entries hold the neutral sequence unless a
// fighter has its own.
constexpr int FACE_EXPR_NUM = 18;

// An expression sequence is pairs of signed bytes {face frame, -n}: show the face
// frame for n frames; -1 ends it and the last frame stays.
struct FACE_DATA {
    const int8_t* expr[FACE_EXPR_NUM];
};

// The face sets: p1FaceData .. pdFaceData in roster order, then p7AFaceData and
// p7BFaceData (Ondrei's costumes 2 and 3).
constexpr int FACE_SET_NUM = 15;
extern FACE_DATA* const plFaceTbl[FACE_SET_NUM];
extern FACE_DATA p1FaceData, p2FaceData, p3FaceData, p4FaceData, p5FaceData, p6FaceData, p7FaceData,
    p8FaceData, p9FaceData, paFaceData, pbFaceData, pcFaceData, pdFaceData, p7AFaceData, p7BFaceData;

// Scene texture of the face per fighter (2000 + k), and Brond's eyes.
extern const int16_t baseFaceData[FIGHTER_NUM];
constexpr int16_t brondEyeBase = 2000 + 19;
// Brond's face frames from this one on go to his eye texture.
constexpr int BROND_EYE_FRAME = 23;

// Animated textures of a fighter's effect model: texture number in the effect
// model's scene and the frames of its texture set (ended by a value of 0 or less);
// a table ends with an entry whose texture number is 0 or less.
struct TEX_ANIM_DATA {
    int16_t texture;
    const int16_t* frames;
};
extern const TEX_ANIM_DATA* const changeTexAnimP[FIGHTER_NUM];

void faceAnimInit(PL_DATA* pl, int16_t expr);
void faceAnimation(PL_DATA* pl);
// An empty hook the fighter process calls at start.
void faceDebugInit(PL_DATA* pl);
int changeFaceTex(MT_DATA* mt, int n);
int changeAnimTex(EM_DATA* em, int k, int n);
