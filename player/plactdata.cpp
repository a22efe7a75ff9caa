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

}  // namespace

const STORY_POSE_DATA playerStartData[FIGHTER_NUM][STORY_EPISODE_NUM] = {
    {P(5, 5), P(6, 6), P(5, 5), P(6, 6), P(5, 5), P(6, 6), P(5, 5), P(6, 6)},  // Ravo
    {P(3, 13), P(4, 14), P(3, 15), P(4, 12), P(3, 13), P(4, 14), P(3, 15), P(4, 12)},  // Solen
    {P(3, 14), P(4, 15), P(3, 12), P(4, 13), P(3, 14), P(4, 15), P(3, 12), P(4, 13)},  // Dorak
    {P(3, 15), P(4, 12), P(3, 13), P(4, 14), P(3, 15), P(4, 12), P(3, 13), P(4, 14)},  // Tamuron
    {P(3, 12), P(4, 13), P(3, 14), P(4, 15), P(3, 12), P(4, 13), P(3, 14), P(4, 15)},  // Vorlash
    {P(3, 13), P(4, 14), P(3, 15), P(4, 12), P(3, 13), P(4, 14), P(3, 15), P(4, 12)},  // Lirel
    {P(3, 14), P(4, 15), P(3, 12), P(4, 13), P(3, 14), P(4, 15), P(3, 12), P(4, 13)},  // Ondrei
    {P(3, 15), P(4, 12), P(3, 13), P(4, 14), P(3, 15), P(4, 12), P(3, 13), P(4, 14)},  // Zhal
    {P(3, 12), P(4, 13), P(3, 14), P(4, 15), P(3, 12), P(4, 13), P(3, 14), P(4, 15)},  // Brond
    {P(3, 13), P(4, 14), P(3, 15), P(4, 12), P(3, 13), P(4, 14), P(3, 15), P(4, 12)},  // Ikarumi
    {P(3, 14), P(4, 15), P(3, 12), P(4, 13), P(3, 14), P(4, 15), P(3, 12), P(4, 13)},  // Nessa
    {P(3, 15), P(4, 12), P(3, 13), P(4, 14), P(3, 15), P(4, 12), P(3, 13), P(4, 14)},  // Fenro
    {P(3, 12), P(4, 13), P(3, 14), P(4, 15), P(3, 12), P(4, 13), P(3, 14), P(4, 15)},  // Ylvane
};

const STORY_POSE_DATA enemyStartData[FIGHTER_NUM][STORY_EPISODE_NUM] = {
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Ravo
    {P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7)},  // Solen
    {P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5)},  // Dorak
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Tamuron
    {P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7)},  // Vorlash
    {P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5)},  // Lirel
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Ondrei
    {P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7)},  // Zhal
    {P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5)},  // Brond
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Ikarumi
    {P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7)},  // Nessa
    {P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5)},  // Fenro
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Ylvane
};

const STORY_POSE_DATA playerClearData[FIGHTER_NUM][STORY_EPISODE_NUM] = {
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Ravo
    {P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5)},  // Solen
    {P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7)},  // Dorak
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Tamuron
    {P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5)},  // Vorlash
    {P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7)},  // Lirel
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Ondrei
    {P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5)},  // Zhal
    {P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7)},  // Brond
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Ikarumi
    {P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5)},  // Nessa
    {P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7)},  // Fenro
    {P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6), P(7, 7), P(5, 5), P(6, 6)},  // Ylvane
};
