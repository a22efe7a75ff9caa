// Compiled-in face data of the stand-in fighters: the expression sequences of
// every face set, the face-frame lists of every model and the animated texture of
// Ravo's effect model.
//
// A face frame n of a model shows frame list[n] of its face-texture set; the
// pictures behind the set's frames are described in player/anim/standin/FighterFace.h.
#include "player/anim/standin/FighterFace.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"

namespace {

using namespace standin;

// Face frames (indices into a model's face-frame list).
enum : int8_t {
    F_NEUTRAL = 0,
    F_BLINK,
    F_SHOUT,
    F_SHOUT2,
    F_HURT,
    F_HURT2,
    F_DOWN,
    F_SMILE,
    F_GRIN,
    F_SAD,
    F_TALK,
    F_TALK2,
};

// Shared by every fighter: neutral, attack, damage 1 and 2, down.
const int8_t seqNeutral[] = {F_NEUTRAL, -90, F_BLINK, -4, F_NEUTRAL, -2, -1};
const int8_t seqAttack[] = {F_SHOUT, -16, F_SHOUT2, -12, F_NEUTRAL, -2, -1};
const int8_t seqDamage1[] = {F_HURT, -12, F_HURT2, -12, F_HURT, -2, -1};
const int8_t seqDamage2[] = {F_HURT2, -24, F_HURT, -2, -1};
const int8_t seqDown[] = {F_DOWN, -2, -1};

// Win, lose and talk faces.
const int8_t seqWon1[] = {F_SMILE, -30, F_GRIN, -2, -1};
const int8_t seqWon2[] = {F_GRIN, -20, F_SMILE, -2, -1};
const int8_t seqWon3[] = {F_SMILE, -10, F_BLINK, -4, F_SMILE, -2, -1};
const int8_t seqWonSp[] = {F_GRIN, -40, F_SHOUT, -10, F_GRIN, -2, -1};
const int8_t seqLost1[] = {F_SAD, -2, -1};
const int8_t seqLost2[] = {F_SAD, -30, F_BLINK, -6, F_SAD, -2, -1};
const int8_t seqLostSp[] = {F_HURT, -20, F_SAD, -2, -1};
const int8_t seqTalk1[] = {F_TALK, -6, F_TALK2, -4, F_NEUTRAL, -6, F_TALK, -6, F_TALK2, -4, F_NEUTRAL, -2, -1};
const int8_t seqTalk2[] = {F_TALK2, -8, F_TALK, -8, F_TALK2, -8, F_SMILE, -2, -1};
const int8_t seqTalk3[] = {F_TALK, -10, F_NEUTRAL, -4, F_TALK, -10, F_SAD, -2, -1};
const int8_t seqTalk4[] = {F_SHOUT, -8, F_TALK, -8, F_GRIN, -2, -1};

// A face set with `talk` talk faces (the others play the neutral face).
constexpr FACE_DATA faceSet(int talk) {
    FACE_DATA f{};
    const int8_t* const base[] = {seqNeutral, seqAttack, seqDamage1, seqDamage2, seqDown, seqWon1, seqWon2,
                                  seqWon3,    seqWonSp,  seqLost1,   seqLost2,   seqLostSp};
    for (int i = 0; i < 12; ++i) f.expr[i] = base[i];
    const int8_t* const talks[] = {seqTalk1, seqTalk2, seqTalk3, seqTalk4};
    for (int i = 0; i < 4; ++i) f.expr[12 + i] = i < talk ? talks[i] : seqNeutral;
    f.expr[16] = seqNeutral;
    f.expr[17] = seqNeutral;
    return f;
}

// Face frame -> frame of the face set: one frame per picture, then the end.
const int16_t faceFrames[] = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 0};
// Brond: face frames 0 to 22 are face pictures (12 to 22 repeat the first ones), 23
// and on are pictures of his eyes.
const int16_t brondFaceFrames[] = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 2001,
                                   2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2013, 2014, 2015, 0};
static_assert(sizeof faceFrames / sizeof faceFrames[0] == FACE_IMG_NUM + 1);
static_assert(sizeof brondFaceFrames / sizeof brondFaceFrames[0] - 1 == 23 + (EYE_IMG_END - EYE_IMG_NORMAL));

// Ravo's effect model: its texture 2002 cycles through eight frames.
const int16_t ravoFlameFrames[] = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 0};
const TEX_ANIM_DATA ravoTexAnim[] = {{2002, ravoFlameFrames}, {0, nullptr}};

}  // namespace

constinit FACE_DATA p1FaceData = faceSet(0);  // Ravo: no talk faces
constinit FACE_DATA p2FaceData = faceSet(2);
constinit FACE_DATA p3FaceData = faceSet(2);
constinit FACE_DATA p4FaceData = faceSet(2);
constinit FACE_DATA p5FaceData = faceSet(2);
constinit FACE_DATA p6FaceData = faceSet(2);
constinit FACE_DATA p7FaceData = faceSet(2);
constinit FACE_DATA p8FaceData = faceSet(0);  // Zhal
constinit FACE_DATA p9FaceData = faceSet(2);
constinit FACE_DATA paFaceData = faceSet(0);  // Ikarumi
constinit FACE_DATA pbFaceData = faceSet(2);
constinit FACE_DATA pcFaceData = faceSet(4);  // Fenro
constinit FACE_DATA pdFaceData = faceSet(4);  // Ylvane
constinit FACE_DATA p7AFaceData = faceSet(0); // Ondrei's costume 2
constinit FACE_DATA p7BFaceData = faceSet(0); // Ondrei's costume 3

FACE_DATA* const plFaceTbl[FACE_SET_NUM] = {
    &p1FaceData, &p2FaceData, &p3FaceData, &p4FaceData, &p5FaceData, &p6FaceData, &p7FaceData, &p8FaceData,
    &p9FaceData, &paFaceData, &pbFaceData, &pcFaceData, &pdFaceData, &p7AFaceData, &p7BFaceData,
};

const int16_t* const changeFaceDataP[FIGHTER_NUM][4] = {
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {brondFaceFrames, brondFaceFrames, brondFaceFrames, brondFaceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
    {faceFrames, faceFrames, faceFrames, faceFrames},
};

const TEX_ANIM_DATA* const changeTexAnimP[FIGHTER_NUM] = {
    ravoTexAnim, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr,     nullptr, nullptr, nullptr, nullptr, nullptr,
};
