// Camera paths: point lists, the two curve evaluators, the path records of the
// victory, defeat, neutral, story talk and story clear shots, the tables that
// pick a record by fighter and shot kind, and the frame step that flies a path
// round a fighter.
//
// A path's points are relative to its fighter in the fighter's own turned frame
// (the frame its model is drawn in: the fighter faces -x, y is up, its right
// hand is -z). Curve parameter t: t >> 12 picks the segment, t & 4095 the place
// in it; a list of n points runs while t is below n x 2048.
#pragma once

#include <cstdint>

#include "state/records.h"

// The most points a list holds (the fly-in's look offsets have 8).
constexpr int CAMERA_POINTS_MAX = 8;

// A point list, read cyclically (the point after the last is the first).
struct CAMERA_POINTS {
    int32_t count;
    int32_t point[CAMERA_POINTS_MAX][3];
};

// A path record. speed is added to the parameter each frame (100 in every
// record); curveKind 0 is the quadratic B-spline, anything else the cubic.
struct CAMERA_PATH {
    int32_t speed;
    int32_t curveKind;
    int32_t lookOffset[3];  // the look-at point relative to the fighter
    CAMERA_POINTS points;   // the eye path relative to the fighter
};

constexpr int CAMERA_PATH_NUM = 235;
// Every record, in the order victory (4 per fighter, Ondrei's second and third
// forms after his own), defeat (3 per fighter, likewise), neutral (1), story
// talk of side 0 and of side 1 (3 each), story clear (3).
extern const CAMERA_PATH cameraPathData[CAMERA_PATH_NUM];

// Integer quadratic B-spline: passes near, not through, the control points (at
// a segment's start it is the midpoint of its first two points). An empty list
// gives the origin.
void sprain2curve12(int32_t t, const CAMERA_POINTS* points, float* out);
// The quadratic B-spline through a closed loop of n points at t (the segment in
// the high bits, a 12-bit fraction within it; a negative t counts back); the
// camera paths and the stages' tracks share it. No points: the origin.
void splineLoop12(int32_t t, const int32_t (*points)[3], int n, float* out);
// Cubic through four points, between the second (fraction 0) and the third.
void sprainFcurve(int32_t t, const CAMERA_POINTS* points, float* out);
// The curve point of a path record at t, by its curve kind.
void cameraPathPoint(const CAMERA_PATH* path, int32_t t, float* out);
// The end of a path's parameter: point count x 2048.
int32_t cameraPathEnd(const CAMERA_PATH* path);
// A point (in a fighter's own frame) turned by the fighter's x, y and z
// rotations into the world's axes.
void cameraTurnOffset(const PL_DATA* pl, const float* offset, float* out, bool turnZ);

// One frame of a path round a fighter: the look-at point is the fighter plus
// `look` (the record's look offset already turned), the eye the fighter plus the
// turned curve point at t; `previous` receives minus this frame's eye step.
void playersView(const PL_DATA* pl, const CAMERA_PATH* path, int32_t t, float* previous, const float* look);

// ---- shot tables ------------------------------------------------------------------------

constexpr int WIN_CAMERA_KINDS = 14;
constexpr int LOSE_CAMERA_KINDS = 10;
// Victory paths by fighter and shot kind: 0 the neutral path, 1..4 the victory
// paths, 5 the first (the story clear shot takes kind 5 from playerClearData),
// 6..9 and 10..13 the victory paths again (Ondrei's second and third forms, and
// Zhal's 10..13 are paths 1, 1, 2, 3).
extern const CAMERA_PATH* const winDemoCamera1[FIGHTER_NUM][WIN_CAMERA_KINDS];
// Defeat paths by fighter and shot kind: 0 and 1 path 1, 2 and 3 paths 2 and 3,
// 4..6 and 7..9 paths 1..3 again (Ondrei's forms).
extern const CAMERA_PATH* const loseDemoCamera1[FIGHTER_NUM][LOSE_CAMERA_KINDS];

// A story shot: the path for a side-0 and a side-1 talker, and the pose the
// fighter takes (talkAction, with talkParameter its face expression).
struct STORY_CAMERA_ENTRY {
    const CAMERA_PATH* pathSide0;
    const CAMERA_PATH* pathSide1;
    uint16_t talkAction;
    uint16_t talkParameter;
};
constexpr int STORY_EPISODE_NUM = 8;
// Talk shots before a story match: a human side by its own fighter, the CPU side
// by its human opponent's fighter; story clear shots by fighter. Indexed by
// episode - 1 (the clear shots by the episode before the current one).
extern const STORY_CAMERA_ENTRY playerStartData[FIGHTER_NUM][STORY_EPISODE_NUM];
extern const STORY_CAMERA_ENTRY enemyStartData[FIGHTER_NUM][STORY_EPISODE_NUM];
extern const STORY_CAMERA_ENTRY playerClearData[FIGHTER_NUM][STORY_EPISODE_NUM];

// The record name of a path (as "winCamera11"), for the tools and the tests.
const char* cameraPathName(const CAMERA_PATH* path);
// A record by name, or null.
const CAMERA_PATH* cameraPathByName(const char* name);
