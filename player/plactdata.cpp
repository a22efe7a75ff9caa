// Stand-in story-mode poses (the game's own tables are data that belong with the
// story scenes): per fighter and episode the action and face expression of the
// pose a fighter takes before the first round and after winning.
//
// Before the round a human talks (TALK0 and TALK1 in turn, with the four talk
// faces); Ravo, whose script has no talk, strikes a win pose instead. The CPU
// opponent's row is chosen by the human's fighter, so any fighter may take it:
// it strikes a win pose, which every fighter has. After a cleared match the human
// takes one of its three win poses.
#include "player/plact.h"

namespace {

// A row: the action and the face.
constexpr STORY_POSE_DATA P(uint16_t action, uint16_t face) { return {{0, 0, 0, 0}, action, face}; }
// The two talks, each with one of the talk faces.
constexpr STORY_POSE_DATA T0(uint16_t face) { return P(ACT_TALK0, face); }
constexpr STORY_POSE_DATA T1(uint16_t face) { return P(ACT_TALK1, face); }
// The three win poses, each with its own face.
constexpr STORY_POSE_DATA W0 = P(ACT_WON0, 5), W1 = P(ACT_WON1, 6), W2 = P(ACT_WON2, 7);

}  // namespace

const STORY_POSE_DATA playerStartData[FIGHTER_NUM][STORY_EPISODE_NUM] = {
    {W0, W1, W0, W1, W0, W1, W0, W1},  // Ravo
    {T0(13), T1(14), T0(15), T1(12), T0(13), T1(14), T0(15), T1(12)},  // Solen
    {T0(14), T1(15), T0(12), T1(13), T0(14), T1(15), T0(12), T1(13)},  // Dorak
    {T0(15), T1(12), T0(13), T1(14), T0(15), T1(12), T0(13), T1(14)},  // Tamuron
    {T0(12), T1(13), T0(14), T1(15), T0(12), T1(13), T0(14), T1(15)},  // Vorlash
    {T0(13), T1(14), T0(15), T1(12), T0(13), T1(14), T0(15), T1(12)},  // Lirel
    {T0(14), T1(15), T0(12), T1(13), T0(14), T1(15), T0(12), T1(13)},  // Ondrei
    {T0(15), T1(12), T0(13), T1(14), T0(15), T1(12), T0(13), T1(14)},  // Zhal
    {T0(12), T1(13), T0(14), T1(15), T0(12), T1(13), T0(14), T1(15)},  // Brond
    {T0(13), T1(14), T0(15), T1(12), T0(13), T1(14), T0(15), T1(12)},  // Ikarumi
    {T0(14), T1(15), T0(12), T1(13), T0(14), T1(15), T0(12), T1(13)},  // Nessa
    {T0(15), T1(12), T0(13), T1(14), T0(15), T1(12), T0(13), T1(14)},  // Fenro
    {T0(12), T1(13), T0(14), T1(15), T0(12), T1(13), T0(14), T1(15)},  // Ylvane
};

const STORY_POSE_DATA enemyStartData[FIGHTER_NUM][STORY_EPISODE_NUM] = {
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Ravo
    {W1, W2, W0, W1, W2, W0, W1, W2},  // Solen
    {W2, W0, W1, W2, W0, W1, W2, W0},  // Dorak
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Tamuron
    {W1, W2, W0, W1, W2, W0, W1, W2},  // Vorlash
    {W2, W0, W1, W2, W0, W1, W2, W0},  // Lirel
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Ondrei
    {W1, W2, W0, W1, W2, W0, W1, W2},  // Zhal
    {W2, W0, W1, W2, W0, W1, W2, W0},  // Brond
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Ikarumi
    {W1, W2, W0, W1, W2, W0, W1, W2},  // Nessa
    {W2, W0, W1, W2, W0, W1, W2, W0},  // Fenro
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Ylvane
};

const STORY_POSE_DATA playerClearData[FIGHTER_NUM][STORY_EPISODE_NUM] = {
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Ravo
    {W2, W0, W1, W2, W0, W1, W2, W0},  // Solen
    {W1, W2, W0, W1, W2, W0, W1, W2},  // Dorak
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Tamuron
    {W2, W0, W1, W2, W0, W1, W2, W0},  // Vorlash
    {W1, W2, W0, W1, W2, W0, W1, W2},  // Lirel
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Ondrei
    {W2, W0, W1, W2, W0, W1, W2, W0},  // Zhal
    {W1, W2, W0, W1, W2, W0, W1, W2},  // Brond
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Ikarumi
    {W2, W0, W1, W2, W0, W1, W2, W0},  // Nessa
    {W1, W2, W0, W1, W2, W0, W1, W2},  // Fenro
    {W0, W1, W2, W0, W1, W2, W0, W1},  // Ylvane
};
