// The stand-in face pictures: what each frame of a fighter's face-texture set
// shows. Shared by the face-set generator (content/FighterContent.cpp) and the
// compiled-in face-frame lists (player/anim/facedata.cpp).
#pragma once

namespace standin {

// Frame 2001 + i of every face set shows picture i.
enum FaceImage : int {
    FACE_IMG_NEUTRAL = 0,
    FACE_IMG_BLINK,
    FACE_IMG_SHOUT,    // attack
    FACE_IMG_SHOUT2,
    FACE_IMG_HURT,     // damage
    FACE_IMG_HURT2,
    FACE_IMG_DOWN,
    FACE_IMG_SMILE,    // win
    FACE_IMG_GRIN,
    FACE_IMG_SAD,      // lose
    FACE_IMG_TALK,     // mouth open
    FACE_IMG_TALK2,    // mouth half open
    FACE_IMG_NUM,
};

// Brond's set carries three pictures of his eyes after the face pictures.
enum EyeImage : int {
    EYE_IMG_NORMAL = FACE_IMG_NUM,
    EYE_IMG_ALERT,
    EYE_IMG_DIM,
    EYE_IMG_END,
};

// Size of a face texture and of every frame of a face set.
constexpr int FACE_TEX_SIZE = 128;

}  // namespace standin
