// Polygon, line and particle primitives, and the pools of the procedural
// effects: textured triangles and quads with their own model matrix, 3D lines
// and dots, bursts of moving line particles and clouds of moving sprite
// particles on a shared pool of particle points; the pools of the electric
// arcs, powder and rings are here too, so that initDrawList empties them.
//
// A record is free while its kind lacks the in-list bit (a particle point while
// its in-use word is 0); every maker returns null when its pool is full.
// Polygons, lines and dots are drawn once and dropped (kept while time is
// stopped unless their flag 0x2 is set); bursts and clouds live until none of
// their particles can be drawn any more, are marked finished and removed at
// their next drawing. The makers callers use are declared in effect/Effect.h.
#pragma once

#include <cstdint>

#include "effect/Draw.h"
#include "effect/Effect.h"

// Polygon flags (POLY_WORK::flags).
enum : int16_t {
    POLY_LIT = 0x1,         // lit through the face plane
    POLY_ONE_FRAME = 0x2,   // removed after drawing also while time is stopped
    POLY_DEPTH_LESS = 0x4,  // depth test "less" in the translucent pass
    POLY_BLEND = 0x8,       // ordinary blending (else additive)
};

// State bits of a burst or cloud (LINES::state, DOTS::state).
enum : int16_t {
    PARTICLE_ONE_SHOT = 0x1,    // a particle that leaves its band is not replaced
    PARTICLE_FINISHED = 0x2,    // removed at its next drawing
    PARTICLE_TIME_STOP = 0x4,   // keeps moving while time is stopped
    PARTICLE_TIME_SLOW = 0x8,   // keeps moving on the frames slow motion holds
    PARTICLE_POINTS = 0x10,     // cloud: drawn as points instead of sprites
    PARTICLE_RISE = 0x20,       // cloud: particles rise 3 units a tick
    PARTICLE_SINK = 0x40,       // cloud: particles sink 3 units a tick (without RISE)
};

constexpr int POLY_WORK_MAX = 512;
constexpr int LINE_WORK_MAX = 128;
constexpr int LINES_WORK_MAX = 64;
constexpr int DOT_WORK_MAX = 32;
constexpr int DOTS_WORK_MAX = 128;
constexpr int POS_WORK_MAX = 256;
constexpr int PARTICLE_MAX = 32;  // particles of one burst or cloud
constexpr int ELECTRIC_WORK_MAX = 16;
constexpr int POWDER_WORK_MAX = 32;
constexpr int RING_WORK_MAX = 16;

// One line node.
struct LINE {
    DRAW_LIST head;       // kind DRAW_KIND_LINE, listed in the translucent list
    float pos[3];         // midpoint of the ends
    uint32_t flags;       // 0 when made; 0x2: removed after drawing also while time is stopped
    float point[2][3];    // the two ends
    uint8_t color[2][4];  // RGBA at each end
};

// One dot.
struct DOT {
    DRAW_LIST head;       // kind DRAW_KIND_DOT
    float pos[3];         // the point
    uint32_t flags;       // as LINE::flags
    uint8_t color[4];
};

// A particle point of a burst, cloud or arc: relative to its owner, in the
// owner's rotated frame.
struct POS_WORK {
    float x, y, z;
    int32_t use;          // non-zero while taken
};

// An electric arc: jittered segments from the start along the rotated x axis.
struct ELECTRIC {
    DRAW_LIST head;       // kind DRAW_KIND_ELECTRIC, list 1
    float pos[3];         // midpoint of start and end
    uint8_t point[32];    // particle points: start, middle points, end
    float start[3];
    float rot[3];         // degrees about x, y, z turning +x into the arc's direction
    uint8_t color[3];
    uint8_t colorMask[3]; // mask of the random darkening of each segment
    float length;
    int32_t middle;       // middle points
    float jitter;         // jitter of the start
    float jitterGrowth;   // factor of the jitter at the end
};

// A cloud of coloured points, and a jittering hexagon of lines.
struct POWDER {
    DRAW_LIST head;       // kind DRAW_KIND_POWDER
    float pos[3];
    float radius;
    int32_t life;         // the draw pass removes it below 0
    uint8_t color[4];
};
struct RING {
    DRAW_LIST head;       // kind DRAW_KIND_RING
    float pos[3];
    float matrix[16];
    float radius;
    float height;
    int32_t life;         // the draw pass removes it below 0
    uint8_t color[4];
    uint8_t mask[3];
};

// The pools.
extern POLY_WORK polyWork[POLY_WORK_MAX];
extern LINE lineWork[LINE_WORK_MAX];
extern LINES linesWork[LINES_WORK_MAX];
extern DOT dotWork[DOT_WORK_MAX];
extern DOTS dotsWork[DOTS_WORK_MAX];
extern POS_WORK posWork[POS_WORK_MAX];
extern ELECTRIC electricWork[ELECTRIC_WORK_MAX];
extern POWDER powderWork[POWDER_WORK_MAX];
extern RING ringWork[RING_WORK_MAX];

// The texture coordinates effTexture made last (4 pairs), and the plane calcSpe
// made last.
extern float polyTexture[4][2];
extern float polySpe[4];

// Marks a particle point free.
void freePosWork(uint8_t index);

// A dot at a point for this frame; null when none is free.
DOT* setDot(const float* point, const uint8_t* colour);
// A particle of a burst or cloud placed anew within its band.
void setRandomAppearPos(LINES* burst, int index);
void setRandomAppearPos(DOTS* cloud, int index);
// The first cloud record that is not listed, or null.
DOTS* searchDots();
// The constant alpha of lines, dots and particles at a sort depth: 128 at
// 0.0014, rising with nearness to 255; 127 below 0.
int decideAlpha(float depth);

// The drawers the draw passes call.
void drawPoly(POLY_WORK* poly);
void drawLine(LINE* line);
void drawDot(DOT* dot);
void drawLines(LINES* burst);
void drawDots(DOTS* cloud);
