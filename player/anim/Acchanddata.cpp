// Hand models of the stand-in fighters. Every model has an open hand and a blade
// hand per side (parts 18 and 19 on the right, 20 and 21 on the left); the hand
// numbers the scripts and demos use (up to 11) take them in turn.
#include "player/anim/Accmain.h"

namespace {

const int16_t kRightHand[] = {8, 18, 19, 18, 19, 18, 19, 18, 19, 18, 19, 18, -1};
const int16_t kLeftHand[] = {11, 20, 21, 20, 21, 20, 21, 20, 21, 20, 21, 20, -1};

}  // namespace

constinit const int16_t* const changeRHandDataTbl[13] = {kRightHand, kRightHand, kRightHand, kRightHand, kRightHand,
                                               kRightHand, kRightHand, kRightHand, kRightHand, kRightHand,
                                               kRightHand, kRightHand, kRightHand};
constinit const int16_t* const changeLHandDataTbl[13] = {kLeftHand, kLeftHand, kLeftHand, kLeftHand, kLeftHand,
                                               kLeftHand, kLeftHand, kLeftHand, kLeftHand, kLeftHand,
                                               kLeftHand, kLeftHand, kLeftHand};
