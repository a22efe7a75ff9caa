// The polygon, line and particle primitives: which list a polygon joins and the
// strength it is drawn at, full pools, the bursts' bands, one-shot bursts
// running out, the opposite slow-motion parity of bursts and clouds, the
// depth-to-alpha rule, clouds without particles, and the texture coordinates
// of an effect frame.
#include <cmath>
#include <cstring>

#include "effect/Poly.h"
#include "effect_fixture.h"
#include "state/world.h"

namespace poly_test {

namespace {

using fxtest::EffectTest;

class Primitives : public EffectTest {};

const uint8_t kWhite[4] = {255, 255, 255, 255};

// Lists a square from -1 to 1 standing at depth z, without a texture, and hands alpha on unchanged
// so that the caller's value picks the list. A refused polygon comes back as null before anything
// is written to it, which is what the full pool test relies on.
POLY_WORK* quadAt(int alpha, float z) {
    static const float kQuad[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    POLY_WORK* p = SetPolyGT4(calcSpe(kQuad, 0), nullptr, -1, alpha);
    if (!p) return nullptr;
    p->bias = 0.0f;
    p->flags = 0;
    std::memcpy(p->vertex, kQuad, sizeof kQuad);
    std::memset(p->color, 255, sizeof p->color);
    const float at[3] = {0, 0, z}, rot[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
    setPolyMatrix(p, nullptr, at, rot, scale);
    decideSortPos(p, at, kQuad);
    return p;
}

TEST_F(Primitives, AlphaTwoFiftyFiveIsOpaqueAndTwoFiftySixTranslucentAtFullStrength) {
    POLY_WORK* opaque = quadAt(255, -10);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->head.kind & DRAW_LIST_NUMBER, 0u);
    EXPECT_EQ(drawListNode(0, 0), &opaque->head);
    // tmpPolyP follows the latest request: here the polygon just made, and null once a request has
    // been refused.
    EXPECT_EQ(tmpPolyP, opaque);
    POLY_WORK* full = quadAt(256, -10);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->head.kind & DRAW_LIST_NUMBER, 1u);
    // The value is kept as given, not cut to 255, so 256 stays distinguishable from 255 for as
    // long as the polygon is listed.
    EXPECT_EQ(full->alpha, 256);
    EXPECT_EQ(full->head.kind & ~DRAW_LIST_BITS, uint32_t(DRAW_KIND_POLY_GT4));
    // Drawn in the translucent pass at a constant alpha of 255.
    deleteDrawList(&opaque->head);
    // With the opaque quad off its list and the old records dropped, the last primitive recorded
    // can be taken as the translucent one.
    clearRecords();
    drawFrame();
    const auto prims = recorded();
    ASSERT_FALSE(prims.empty());
    // (The library scales a vertex's alpha by the constant alpha / 256.)
    for (const auto& v : prims.back().v) EXPECT_GE(v.color >> 24, 254u);
    // Both are gone after their frame.
    EXPECT_EQ(isDrawListed(&full->head), 0);
}

TEST_F(Primitives, TheFiveHundredThirteenthPolygonIsRefused) {
    // Nothing is drawn while the pools fill, because a drawn frame takes its polygons off the list
    // again, as the test above shows.
    for (int i = 0; i < POLY_WORK_MAX; ++i) ASSERT_NE(quadAt(128, -10), nullptr) << i;
    EXPECT_EQ(quadAt(128, -10), nullptr);
    EXPECT_EQ(tmpPolyP, nullptr);
    const uint8_t c[4] = {255, 255, 255, 255};
    const float ends[6] = {0, 0, -5, 1, 1, -5};
    for (int i = 0; i < LINE_WORK_MAX; ++i) ASSERT_NE(setLine(ends, c, c), nullptr);
    EXPECT_EQ(setLine(ends, c, c), nullptr);
    for (int i = 0; i < DOT_WORK_MAX; ++i) ASSERT_NE(setDot(ends, c), nullptr);
    EXPECT_EQ(setDot(ends, c), nullptr);
}

TEST_F(Primitives, ABurstsBandReachesPastItsSpeed) {
    const float origin[3] = {0, 0, -500}, rot[3] = {0, 0, 0};
    // The radii asked for, 10 and 5, are both smaller than the speed of 20. The band is therefore
    // pushed outwards, to a keep radius of 20 and a spawn radius of 22.
    LINES* b = setLines(origin, nullptr, 10, 5, rot, 360, 20, 30, kWhite, kWhite, 32);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->spawnRadius, 22.0f);
    EXPECT_EQ(b->keepRadius, 20.0f);
    EXPECT_EQ(b->speedAbs, 20.0f);
    EXPECT_EQ(b->count, 32);
    EXPECT_EQ(b->state, 0);
    // The cone is held in radians as the negated half angle: 360 degrees gives 180 to each side,
    // so minus pi.
    EXPECT_FLOAT_EQ(b->cone, -3.14159265f);
    // Every particle appears within its band, none at the origin.
    for (int i = 0; i < b->count; ++i) {
        const POS_WORK& p = posWork[b->point[i]];
        const float d = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        EXPECT_GE(d, 19.9f);
        // With up to 22 across x and y and up to 22 more in z, the farthest point lies at sqrt(22
        // x 22 + 22 x 22) = 31.11.
        EXPECT_LE(d, 31.2f);  // the spawn radius in x, y; z by its own draw
        EXPECT_NE(p.x + p.y + p.z, 0.0f);
    }
    // Within a narrow cone (30 degrees) they lie around +x.
    LINES* c = setLines(origin, nullptr, 200, 300, rot, 30, 10, 30, kWhite, kWhite, 32);
    ASSERT_NE(c, nullptr);
    // The bound is far below the 200 and 300 asked for, so this checks the side the particles lie
    // on, not their exact distance.
    for (int i = 0; i < c->count; ++i) EXPECT_GT(posWork[c->point[i]].x, 9.9f);
}

TEST_F(Primitives, AOneShotBurstFinishesOnThePassThatDrawsNothingAndGoesOnTheNext) {
    const float origin[3] = {0, 0, -500}, rot[3] = {0, 0, 0};
    LINES* b = setLines(origin, nullptr, 60, 100, rot, 360, 30, 10, kWhite, kWhite, 8);
    ASSERT_NE(b, nullptr);
    // Set after creation, since a new burst starts with state 0 and would keep renewing its
    // particles.
    b->state |= PARTICLE_ONE_SHOT;
    int frame = 0;
    // At 30 a frame a particle 100 out covers its distance in 4 frames. The limit of 20 leaves
    // ample room and keeps a burst that never finishes from hanging the test.
    while (!(b->state & PARTICLE_FINISHED) && frame < 20) {
        drawFrame();
        ++frame;
    }
    ASSERT_LT(frame, 20) << "the particles pass the origin and are not renewed";
    EXPECT_EQ(isDrawListed(&b->head), 1) << "marked finished, still listed";
    // All eight points are still held at this stage: finishing only marks the burst, and the
    // points go back when the next pass takes it off the list.
    int taken = 0;
    for (const POS_WORK& p : posWork) taken += p.use ? 1 : 0;
    EXPECT_EQ(taken, 8);
    drawFrame();
    EXPECT_EQ(isDrawListed(&b->head), 0);
    taken = 0;
    for (const POS_WORK& p : posWork) taken += p.use ? 1 : 0;
    EXPECT_EQ(taken, 0) << "its particle points are free again";
}

TEST_F(Primitives, BurstsAndCloudsHoldOnOppositeSlowMotionFrames) {
    const float origin[3] = {0, 0, -500}, rot[3] = {0, 0, 0};
    LINES* burst = setLines(origin, nullptr, 100, 200, rot, 360, 5, 10, kWhite, kWhite, 4);
    DOTS* cloud = setDots(origin, nullptr, 100, 200, rot, 360, 5, kWhite, 4);
    ASSERT_TRUE(burst && cloud);
    // Tells whether one call of draw moves a particle, by comparing each x before and after. The
    // buffer holds four values, so n must not exceed 4, which is why both sets are made with 4
    // particles. A move in y or z alone would go unnoticed.
    auto moved = [](const uint8_t* points, int n, auto draw) {
        float before[4];
        for (int i = 0; i < n; ++i) before[i] = posWork[points[i]].x;
        draw();
        bool any = false;
        for (int i = 0; i < n; ++i) any = any || posWork[points[i]].x != before[i];
        return any;
    };
    struct Case {
        uint8_t slow, stop;
        bool burstMoves, cloudMoves;
    } cases[] = {{0, 0, true, true}, {2, 0, false, true}, {3, 0, true, false}, {0, 1, false, false}};
    // Each set is drawn directly and once per case, so timeSlow keeps the value given here. At 2
    // the burst holds and the cloud moves, at 3 it is the other way round, and a stop holds both.
    for (const Case& c : cases) {
        timeSlow = c.slow;
        timeStop = c.stop;
        EXPECT_EQ(moved(burst->point, burst->count, [&] { drawLines(burst); }), c.burstMoves) << int(c.slow);
        EXPECT_EQ(moved(cloud->point, cloud->count, [&] { drawDots(cloud); }), c.cloudMoves) << int(c.slow);
    }
    // Their own bits keep them moving.
    burst->state |= PARTICLE_TIME_STOP;
    timeStop = 1;
    EXPECT_TRUE(moved(burst->point, burst->count, [&] { drawLines(burst); }));
    timeStop = 0;
    timeSlow = 0;
}

// The values fit 100 + 20000 x depth, held between 127 and 255: 0.0014 gives 128 and 0.004 gives
// 180, while 0.01 would give 300 and is capped.
TEST_F(Primitives, DepthToAlpha) {
    EXPECT_EQ(decideAlpha(0.0014f), 128);
    EXPECT_EQ(decideAlpha(0.01f), 255);
    EXPECT_EQ(decideAlpha(-1.0f), 127);
    EXPECT_EQ(decideAlpha(0.004f), 180);
    // Comparisons with NaN are false, so the order of the limit checks matters: it has to end at
    // the lower limit and not pass through.
    EXPECT_EQ(decideAlpha(NAN), 127);
}

TEST_F(Primitives, ACloudWithoutParticlePointsEndsWithoutTouchingSprites) {
    // With every point marked as taken beforehand, setDots finds none. The cloud is still made,
    // but with a count of 0.
    for (POS_WORK& p : posWork) p.use = 1;
    const float origin[3] = {0, 0, -500}, rot[3] = {0, 0, 0};
    const int sprites = effWorkUseNum;
    DOTS* d = setDots(origin, nullptr, 100, 200, rot, 360, 5, kWhite, 16);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->count, 0);
    EXPECT_EQ(effWorkUseNum, sprites);
    drawFrame();
    // An empty cloud leaves in the same two steps as a burst: one pass marks it finished, the next
    // takes it off the list.
    EXPECT_NE(d->state & PARTICLE_FINISHED, 0);
    drawFrame();
    EXPECT_EQ(isDrawListed(&d->head), 0);
    EXPECT_EQ(effWorkUseNum, sprites);
    for (const POS_WORK& p : posWork) EXPECT_EQ(p.use, 1) << "no point was freed that it did not take";
}

TEST_F(Primitives, ACloudShowsASpriteWherePerParticleAndFreesThemWithItself) {
    const float origin[3] = {0, 0, -500}, rot[3] = {0, 0, 0};
    const uint8_t colour[4] = {255, 128, 0, 200};
    DOTS* d = setDots(origin, nullptr, 100, 200, rot, 360, 5, colour, 6);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->count, 6);
    EXPECT_EQ(effWorkUseNum, 6);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(d->sprite[i], nullptr);
        EXPECT_NE(d->sprite[i]->flags & EFF_HIDDEN, 0u) << "hidden until drawn";
        // The sprite's alpha comes from the fourth byte of the colour.
        EXPECT_EQ(d->sprite[i]->alpha, 200);
    }
    drawFrame();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d->sprite[i]->flags & EFF_HIDDEN, 0u);
    const POS_WORK& p = posWork[d->point[0]];
    // Points are held relative to the cloud's origin, so the sprite stands at -500 plus the
    // point's own z.
    EXPECT_NEAR(d->sprite[0]->pos[2], -500.0f + p.z, 1e-3f);
    // Taking the cloud off the list must also release its sprites; otherwise the count would stay
    // at 6.
    deleteDrawList(&d->head);
    EXPECT_EQ(effWorkUseNum, 0);
}

TEST_F(Primitives, EffectFrameTextureCoordinatesAndTheirMirror) {
    // Two entries, frame 1 and then frame 0, closed by 0x80.
    static const uint8_t anim[] = {1, 0, 0x80};
    fxtest::TestRow r(anim, anim, EFF_TRANSLUCENT);
    const float* uv = effTexture(&r.row, 0);
    ASSERT_NE(uv, nullptr);
    // Frame 1: u 64, v 0, 64 x 64.
    const float want[8] = {64, 0, 128, 0, 128, 64, 64, 64};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(uv[k], want[k]) << k;
    // The mirror swaps the second and fourth corners, (64, 0) and (0, 64), and leaves the other
    // two. As the sign asks for the mirror, entry 0 has no mirrored form.
    uv = effTexture(&r.row, -1);  // frame 0 at index 1, mirrored across its diagonal
    const float mirrored[8] = {0, 0, 0, 64, 64, 64, 64, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(uv[k], mirrored[k]) << k;
    EXPECT_EQ(effTextureFrame(&r.row, 1), &r.frame[0]);
    EXPECT_EQ(effTexture(&r.row, 2), nullptr) << "the terminator names no frame";
    // Index 40 lies far past the three bytes of the string, so the lookup has to stop at the
    // terminator instead of reading on to the index.
    EXPECT_EQ(effTexture(&r.row, 40), nullptr);
    EXPECT_EQ(effTexture(nullptr, 0), nullptr);
}

}  // namespace

}  // namespace poly_test
