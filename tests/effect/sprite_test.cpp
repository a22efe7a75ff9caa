// Effect sprites: making them from rows, their animation codes and the checks on
// them, re-timing, the layouts, mirroring, culling and time stop.
#include <cstring>

#include "effect_fixture.h"
#include "platform/device.h"
#include "state/world.h"

namespace sprite_test {

using namespace fxtest;

namespace {

// Rows drawn towards the camera are moved this far along the view ray before projection, so a
// sprite placed at z = -30 - kPull is drawn at distance 30.
constexpr float kPull = 350.0f;

using Sprite = EffectTest;

// The strings of a sprite's layer 0 up to and with its terminator.
std::vector<int> stringOf(const uint8_t* s) {
    std::vector<int> out;
    // The bound ends the scan on a string without a terminator. It leaves room for the longest
    // private copy the tests meet, which is 95 frame bytes and a terminator, 96 in all.
    for (int i = 0; i < 120; ++i) {
        out.push_back(s[i]);
        if (s[i] >= 0x80) break;
    }
    return out;
}

// The row's string is 0, 127, 0x80. Frame 0 is drawn on even ticks, 127 draws nothing on odd ones,
// and 0x80 sends the index back to 0. A blank tick still counts towards the age, so the age rises
// by one on each pass.
TEST_F(Sprite, EF001BlinksEveryOtherTick) {
    loadCommonScene();
    EFF_WORK* e = sprite(&commonEffectInfo[0], 0, 0, -30 - kPull);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags & 0x3f, 0x23u) << "four layers, translucent, towards the camera";
    for (int tick = 0; tick < 6; ++tick) {
        const int draws = frameDraws();
        EXPECT_EQ(draws, tick % 2 == 0 ? 4 : 0) << "tick " << tick << ": four quarters, or blank";
        EXPECT_EQ(e->age, tick + 1);
    }
    EXPECT_TRUE(isDrawListed(&e->head)) << "it lives on";
}

// EFF_END_ANIM starts the sprite on animEnd, whose string is 0, 0x81. The first draw shows frame
// 0, then steps onto 0x81, which takes the sprite off the draw list within that same frame.
TEST_F(Sprite, EF001WithTheEndAnimationShowsOneTickAndGoes) {
    loadCommonScene();
    EFF_WORK* e = sprite(&commonEffectInfo[0], 0, 0, -30 - kPull, EFF_END_ANIM);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->anim[0], commonEffectInfo[0].animEnd[0]);
    EXPECT_EQ(frameDraws(), 4);
    EXPECT_FALSE(isDrawListed(&e->head)) << "its end animation deleted it";
    EXPECT_EQ(frameDraws(), 0);
}

TEST_F(Sprite, MakingASpriteSetsItsFieldsFromTheRow) {
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[6], 2, EFF_TOWARD | EFF_TIME_STOP);
    ASSERT_NE(e, nullptr);
    // These writes leave the record dirty. alpha, func and rot must be reset by the next
    // effectSet, while pos and scaleX must survive it, so a caller always has to set position and
    // scale itself.
    e->pos[0] = 5;
    e->scaleX = 2;
    e->alpha = 9;
    e->func = [](EFF_WORK*) {};
    e->rot = 30;
    deleteDrawList(&e->head);
    drawFrame();
    drawFrame();
    drawFrame();
    EFF_WORK* again = effectSet(nullptr, &commonEffectInfo[7], 1, 0);
    // The checks below mean something only if the same record is handed out again; a different one
    // would not carry the values written above.
    ASSERT_EQ(again, e);
    EXPECT_EQ(e->coord, commonEffectInfo[7].coord);
    EXPECT_EQ(e->anim[0], commonEffectInfo[7].anim[0]);
    EXPECT_EQ(e->slot, 1);
    EXPECT_EQ(e->frame, 0);
    EXPECT_EQ(e->age, 0);
    EXPECT_EQ(e->alpha, 255);
    EXPECT_EQ(e->func, nullptr);
    EXPECT_EQ(e->rot, 0.0f);
    EXPECT_EQ(e->head.depth, -1.0f);
    for (auto& c : e->color) EXPECT_EQ(c[3], 255);
    EXPECT_EQ(e->pos[0], 5.0f) << "position and scale stay as the caller left them";
    EXPECT_EQ(e->scaleX, 2.0f);
    // The equality is exact, so flags passed to the first effectSet must not linger in the reused
    // record unless row 7 has them itself.
    EXPECT_EQ(e->flags, commonEffectInfo[7].flags | EFF_IN_USE);
}

// Each row asks for one direction and the caller for the other. Masking with both bits shows that
// the row's bit is cleared, not merely joined by the caller's.
TEST_F(Sprite, TheCallersRayDirectionWinsOverTheRows) {
    static const uint8_t loop[] = {0, 0x80};
    static const TestRow away(loop, loop, EFF_TRANSLUCENT | EFF_AWAY);
    static const TestRow toward(loop, loop, EFF_TRANSLUCENT | EFF_TOWARD);
    EFF_WORK* a = effectSet(nullptr, &away.row, 2, EFF_TOWARD);
    EFF_WORK* b = effectSet(nullptr, &toward.row, 2, EFF_AWAY);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->flags & (EFF_TOWARD | EFF_AWAY), EFF_TOWARD);
    EXPECT_EQ(b->flags & (EFF_TOWARD | EFF_AWAY), EFF_AWAY);
    // Where each is drawn: 350 units plus the ray offset towards or away from the eye.
    for (EFF_WORK* e : {a, b}) {
        e->pos[2] = -1000;
        e->rayOffset = 50;
    }
    drawFrame();
    // For a, -1000 + 350 + 50 = -600; for b, -1000 - 350 - 50 = -1400. head.depth is the
    // reciprocal of the distance after this move, not of the distance the sprite was placed at.
    EXPECT_NEAR(a->viewPos[2], -600.0f, 1e-3f);
    EXPECT_NEAR(b->viewPos[2], -1400.0f, 1e-3f);
    EXPECT_NEAR(a->head.depth, 1.0f / 600.0f, 1e-6f);
}

// A count above 0 gives each run of equal frames that many ticks. A count of 0 reverses the order
// of the frames and keeps the run lengths.
TEST_F(Sprite, ChangeAnimPatStretchesAndReverses) {
    static const uint8_t s[] = {0, 0, 1, 1, 2, 2, 0x80};
    static const TestRow r(s, s, EFF_TRANSLUCENT);
    EFF_WORK* e = effectSet(nullptr, &r.row, 2, 0);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(changeAnimPat(e, 3), 1);
    EXPECT_TRUE(e->flags & EFF_PRIVATE_ANIM);
    EXPECT_EQ(stringOf(e->anim[0]), (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 0x80}));
    // The pointer is kept to look at the block after its release. A first byte of 0xff marks a
    // block as free, so the same test works for all three ways of releasing one: EffectChange, a
    // second changeAnimPat and deleteDrawList.
    const uint8_t* block = e->anim[0];
    EffectChange(e, &r.row, 2);
    EXPECT_FALSE(e->flags & EFF_PRIVATE_ANIM);
    EXPECT_EQ(block[0], 0xff) << "EffectChange frees the private block";
    ASSERT_EQ(changeAnimPat(e, 0), 1);
    EXPECT_EQ(stringOf(e->anim[0]), (std::vector<int>{2, 2, 1, 1, 0, 0, 0x80}));
    // A second copy releases the first.
    const uint8_t* first = e->anim[0];
    ASSERT_EQ(changeAnimPat(e, 2), 1);
    EXPECT_EQ(first[0], 0xff);
    // Deleting the sprite releases its block too.
    const uint8_t* second = e->anim[0];
    deleteDrawList(&e->head);
    EXPECT_EQ(second[0], 0xff);
}

TEST_F(Sprite, ChangeAnimPatKeepsJumpsInsideTheCopy) {
    struct Case {
        std::vector<uint8_t> in;
        int n;
        // Left empty for the copy that gets cut; the loop then checks its length and its jump
        // instead of the whole string.
        std::vector<int> out;
    };
    // A byte above 0x81 is a jump back by 256 minus its value, counted from its own index. In the
    // first case 0xfc at index 4 goes back 4 to index 0; with runs of 3 the terminator sits at
    // index 6, so the jump must become 6, which is 0xfa. In the second case the result 0xff goes
    // from index 2 to index 1 and holds frame 1.
    const Case cases[] = {
        // A jump over whole runs of 2 ticks becomes one over runs of 3.
        {{0, 0, 1, 1, 0xfc}, 3, {0, 0, 0, 1, 1, 1, 0xfa}},
        // A jump shorter than the first run would scale to 0, a frame byte: it holds.
        {{0, 0, 0, 0, 1, 0xfe}, 1, {0, 1, 0xff}},
        // A scaled jump beyond the cut copy lands on its first byte.
        {{0, 1, 2, 3, 4, 5, 6, 7, 0xf8}, 20, {}},
        // Terminators pass unchanged.
        {{3, 2, 0x81}, 2, {3, 3, 2, 2, 0x81}},
        {{3, 0xff}, 4, {3, 3, 3, 3, 0xff}},
    };
    for (const Case& c : cases) {
        // The buffer is shared by all cases, so bytes of an earlier, longer string may remain
        // behind the current one. They do not matter, because reading ends at the terminator. The
        // longest input is 9 bytes.
        static uint8_t in[16];
        std::memcpy(in, c.in.data(), c.in.size());
        static const EFFECT_COORD frames[8] = {};
        EFFECT_INFO row{frames, {in}, {in}, EFF_TRANSLUCENT, "TEST"};
        static EFFECT_COORD coords[8];
        // Eight entries are needed because the longest case names frames 0 to 7.
        for (int i = 0; i < 8; ++i) coords[i] = EFFECT_COORD{0, 0, 0, 0, 64, 64, 4, 2001};
        row.coord = coords;
        EFF_WORK* e = effectSet(nullptr, &row, 2, 0);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(changeAnimPat(e, c.n), 1);
        const std::vector<int> got = stringOf(e->anim[0]);
        if (!c.out.empty()) {
            EXPECT_EQ(got, c.out);
        } else {
            // Eight frames of 20 ticks would take 160 bytes, so the copy stops after 95. The jump
            // of 8 would scale to 160 and is cut to 95, which leads from index 95 to index 0.
            ASSERT_EQ(got.size(), 96u) << "cut at 95 bytes";
            EXPECT_EQ(got.back(), 256 - 95) << "the jump is held to the copy";
        }
        // The copy plays for a long time without leaving its string.
        for (int t = 0; t < 300 && isDrawListed(&e->head); ++t) {
            EffectDraw(e);
            if (isDrawListed(&e->head)) {
                // A value of 0x80 or more here would mean that the index rests on a terminator
                // instead of a frame.
                ASSERT_LT(e->anim[0][e->frame], 0x80) << "tick " << t;
            }
        }
        deleteDrawList(&e->head);
    }
}

// With no block to be had, changeAnimPat returns 0 and the sprite goes on playing the row's own
// string. The private flag stays clear, as it marks a sprite that holds a block.
TEST_F(Sprite, NoFreeBlockLeavesTheAnimationAlone) {
    static const uint8_t s[] = {0, 1, 0x80};
    static const TestRow r(s, s, EFF_TRANSLUCENT);
    EFF_WORK* e = effectSet(nullptr, &r.row, 2, 0);
    for (auto& block : otherAnim) block[0][0] = 0;  // every block taken
    EXPECT_EQ(changeAnimPat(e, 2), 0);
    EXPECT_EQ(e->anim[0], s);
    EXPECT_FALSE(e->flags & EFF_PRIVATE_ANIM);
}

TEST_F(Sprite, BadRowsAreRefusedAndABadIndexStopsASprite) {
    static const uint8_t noEnd[300] = {};  // frames only, never a terminator
    // 0xf0 means 16 back, so from index 1 the jump would land at -15, before the start of the
    // string.
    static const uint8_t early[] = {0, 0xf0};  // jumps 16 back from index 1
    static const uint8_t tooFar[] = {0, 9, 0x80};  // frame 9 of a 4-frame table
    static const uint8_t empty[] = {0x80};
    static const TestRow a(noEnd, noEnd, EFF_TRANSLUCENT), b(early, early, EFF_TRANSLUCENT),
        d(empty, empty, EFF_TRANSLUCENT);
    // effectSet returns null for each of these: no terminator, a jump out of the string, and a
    // string without a single frame. Row c is left out because its fault depends on the frame
    // count.
    for (const TestRow* r : {&a, &b, &d}) EXPECT_EQ(effectSet(nullptr, &r->row, 2, 0), nullptr);
    const char* why = nullptr;
    static const TestRow c(tooFar, tooFar, EFF_TRANSLUCENT);
    // The frame range is judged against the count passed in: frame 9 fails in a table of 4 and
    // passes in one of 10.
    EXPECT_FALSE(effectInfoCheck(&c.row, 4, &why));
    EXPECT_STREQ(why, "an animation names a frame the table lacks");
    EXPECT_TRUE(effectInfoCheck(&c.row, 10));
    // Layers of a four-layer row must match layer 0.
    static const uint8_t l0[] = {0, 127, 0x80}, l1[] = {0, 0, 0x80};
    // The copy borrows only the frame table of row a; its unterminated strings are replaced for
    // all four layers before the first check.
    EFFECT_INFO four = a.row;
    four.flags = EFF_TRANSLUCENT | EFF_LAYOUT_FOUR;
    four.anim[0] = four.animEnd[0] = l0;
    for (int l = 1; l < 4; ++l) four.anim[l] = four.animEnd[l] = l0;
    EXPECT_TRUE(effectInfoCheck(&four, 4));
    four.anim[2] = l1;
    EXPECT_FALSE(effectInfoCheck(&four, 4, &why));
    EXPECT_STREQ(why, "a layer draws where layer 0 is blank");
    four.anim[2] = nullptr;
    EXPECT_FALSE(effectInfoCheck(&four, 4, &why));
    EXPECT_STREQ(why, "a layer of the layout has no animation");

    // At run time: an index a caller put past the terminator stops the sprite.
    static const uint8_t loop[] = {0, 1, 0x80};
    static const TestRow ok(loop, loop, EFF_TRANSLUCENT);
    EFF_WORK* e = sprite(&ok.row, 0, 0, -30 - kPull);
    ASSERT_NE(e, nullptr);
    // The terminator sits at index 2, so 5 is past the end of the string.
    e->frame = 5;
    drawFrame();
    EXPECT_FALSE(isDrawListed(&e->head));
    // EffectChange onto an empty row stops it as well.
    EFF_WORK* f = sprite(&ok.row, 0, 0, -30 - kPull);
    EffectChange(f, &ravoEffectInfo[7], 2);
    EXPECT_FALSE(isDrawListed(&f->head));
}

TEST_F(Sprite, NegativeSizesMirrorTheFrame) {
    loadCommonScene();
    static const uint8_t loop[] = {0, 0x80};
    // Not const, because the frame is rewritten below while the sprite is alive. The sprite reads
    // its row's frame table again at each draw, so the new rectangle shows on the next frame.
    static TestRow r(loop, loop, EFF_TRANSLUCENT);
    r.frame[0] = EFFECT_COORD{0, 0, 128, 64, -64, 64, 4, 2001};
    EFF_WORK* e = sprite(&r.row, 0, 0, -30);
    ASSERT_EQ(frameDraws(), 1);
    auto prims = recorded();
    // Strip order: lower-left, lower-right, upper-left, upper-right.
    const auto& v = prims[0].v;
    // With u = 128 and width = -64 the left edge reads texel 128 and the right edge 128 - 64 = 64.
    // The height is positive here, so the lower edge reads v = 64 and the upper one 64 + 64 = 128.
    EXPECT_FLOAT_EQ(v[0].tu, 128.0f / 256.0f);
    EXPECT_FLOAT_EQ(v[1].tu, 64.0f / 256.0f) << "the right edge takes the left texels";
    EXPECT_LT(v[0].sx, v[1].sx);
    EXPECT_FLOAT_EQ(v[0].tv, 64.0f / 256.0f);
    EXPECT_FLOAT_EQ(v[2].tv, 128.0f / 256.0f);
    // Upside down.
    r.frame[0] = EFFECT_COORD{0, 0, 0, 128, 64, -64, 4, 2001};
    ASSERT_EQ(frameDraws(), 1);
    prims = recorded();
    EXPECT_FLOAT_EQ(prims[0].v[0].tv, 128.0f / 256.0f);
    EXPECT_FLOAT_EQ(prims[0].v[2].tv, 64.0f / 256.0f);
    EXPECT_GT(prims[0].v[0].sy, prims[0].v[2].sy) << "the bottom of the screen";
    (void)e;
}

TEST_F(Sprite, TooNearOrOffScreenIsCulledUnlessFlagged) {
    loadCommonScene();
    static const uint8_t loop[] = {0, 0x80};
    static const TestRow r(loop, loop, EFF_TRANSLUCENT);
    // w is the distance from the eye, placed as z = -w, and its reciprocal is the depth the near
    // cut looks at. x / w is the screen position, so the cases give 1.5 and 1.3 whatever w is.
    struct Case {
        float x, w;
        uint32_t flags;
        int draws;
    };
    const Case cases[] = {
        {0, 30, 0, 1},                // depth 0.033: drawn
        {0, 1.0f / 0.06f, 0, 0},      // depth 0.06: nearer than the cut
        {0, 1.0f / 0.06f, EFF_NO_CULL, 1},
        {1.5f * 40, 40, 0, 0},        // screen x 1.5
        {1.5f * 40, 40, EFF_NO_CULL, 1},
        {1.3f * 40, 40, 0, 1},
    };
    for (const Case& c : cases) {
        EFF_WORK* e = sprite(&r.row, c.x, 0, -c.w, c.flags);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(frameDraws(), c.draws) << c.x << " " << c.w;
        // Culling skips only the drawing. A sprite that leaves the view keeps its timing and can
        // still reach the end of its animation.
        EXPECT_EQ(e->age, 1) << "it advances all the same";
        deleteDrawList(&e->head);
    }
}

// One normal tick brings both sprites to index 1. The two stopped ticks move only b, to 3. After
// the stop a goes on to 2, while b reaches 0x80 at index 4 and wraps to 0.
TEST_F(Sprite, TimeStopHoldsTheFrameAndAgeUnlessFlagged) {
    static const uint8_t s[] = {0, 1, 2, 3, 0x80};
    static const TestRow r(s, s, EFF_TRANSLUCENT);
    EFF_WORK* a = sprite(&r.row, 0, 0, -100);
    EFF_WORK* b = sprite(&r.row, 0, 0, -100, EFF_TIME_STOP);
    drawFrame();
    timeStop = 1;
    drawFrame();
    drawFrame();
    EXPECT_EQ(a->frame, 1);
    EXPECT_EQ(a->age, 1);
    EXPECT_EQ(b->frame, 3);
    EXPECT_EQ(b->age, 3);
    timeStop = 0;
    drawFrame();
    EXPECT_EQ(a->frame, 2);
    EXPECT_EQ(b->frame, 0) << "0x80 starts again";
}

TEST_F(Sprite, ALightningSpriteAgesButKeepsItsFrame) {
    static const uint8_t s[] = {0, 1, 0x80};
    static const TestRow r(s, s, EFF_TRANSLUCENT);
    EFF_WORK* e = sprite(&r.row, 0, 0, -100, EFF_LIGHTNING | EFF_HIDDEN);
    for (auto& c : e->color) std::memset(c, 0xff, 4);  // no particle points held
    drawFrame();
    drawFrame();
    EXPECT_EQ(e->age, 2);
    EXPECT_EQ(e->frame, 0);
}

TEST_F(Sprite, TheLayoutsSplitTheRectangle) {
    loadCommonScene();
    static const uint8_t loop[] = {0, 0x80};
    struct Case {
        uint32_t layout;
        int strips;
    };
    // WIDE and TALL set together are not another way to write FOUR; effectSet refuses the pair and
    // returns null.
    for (const Case& c : {Case{0, 1}, Case{EFF_LAYOUT_WIDE, 2}, Case{EFF_LAYOUT_TALL, 2}, Case{EFF_LAYOUT_FOUR, 4},
                          Case{EFF_LAYOUT_WIDE | EFF_LAYOUT_TALL, 0}}) {
        // The row lives only for this pass and the sprite draws from its frame table, so the
        // sprite has to be deleted before the pass ends.
        TestRow r(loop, loop, EFF_TRANSLUCENT | c.layout);
        EFF_WORK* e = effectSet(nullptr, &r.row, 2, 0);
        if (c.strips == 0) {
            EXPECT_EQ(e, nullptr) << "an unknown layout is refused";
            continue;
        }
        ASSERT_NE(e, nullptr);
        // effectSet does not touch position or scale, and the record may have been used before, so
        // they are set here before the first draw.
        e->pos[2] = -30;
        e->scaleX = e->scaleY = 1;
        EXPECT_EQ(frameDraws(), c.strips) << c.layout;
        const auto prims = recorded();
        // The whole rectangle: 16 sprite units to each side per frame width,
        // twice that across the split.
        float lo = 1e9f, hi = -1e9f;
        for (const Prim& p : prims)
            for (const auto& v : p.v) {
                lo = std::min(lo, v.sx);
                hi = std::max(hi, v.sx);
            }
        const float span = hi - lo;
        // A frame 64 texels wide with divisor 4 reaches 16 units to each side. At distance 30 that
        // is 32 * 320 / 30, about 341 pixels, times the depth scale of curve 2.
        const float one = 2.0f * 16.0f * effectDepthScale(2, 1.0f / 30.0f) * 320.0f / 30.0f;
        // TALL splits the height only, so its width stays that of a single quad.
        const bool wide = c.layout == EFF_LAYOUT_WIDE || c.layout == EFF_LAYOUT_FOUR;
        EXPECT_NEAR(span, wide ? 2.0f * one : one, 0.5f) << c.layout;
        deleteDrawList(&e->head);
    }
}

TEST_F(Sprite, AFlatSpriteLiesInItsPlane) {
    loadCommonScene();
    static const uint8_t loop[] = {0, 0x80};
    static const TestRow r(loop, loop, EFF_TRANSLUCENT);
    EFF_WORK* e = sprite(&r.row, 0, 0, -30, EFF_FLAT);
    // A turn about the view axis would change the horizontal extent that is measured below.
    e->rot = 180.0f;  // no turn
    ASSERT_EQ(frameDraws(), 1);
    const auto prims = recorded();
    // An unlit quad of the frame's size (16 units to each side) at depth 30: no
    // depth scaling.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : prims[0].v) {
        lo = std::min(lo, v.sx);
        hi = std::max(hi, v.sx);
    }
    // About 341 pixels. An upright sprite at this distance would have the depth scale multiplied
    // in as well.
    EXPECT_NEAR(hi - lo, 32.0f * 320.0f / 30.0f, 0.5f);
}

TEST_F(Sprite, TheRayTriangleFadesItsFarCorners) {
    static const uint8_t loop[] = {0, 0x80};
    static const TestRow r(loop, loop, EFF_TRANSLUCENT);
    // Hidden, so that the manager adds no draw of its own to the one counted below.
    EFF_WORK* manager = sprite(&r.row, 0, 0, -30, EFF_HIDDEN);
    effSetWorkF(manager, 1, 0.0f);   // radius
    effSetWorkF(manager, 2, 10.0f);  // length
    effSetWorkF(manager, 3, 5.0f);   // half angle
    // Slot -1 makes a spike, which is drawn as a single triangle instead of a quad, shaped by the
    // radius, length and half angle in the manager's work values.
    EFF_WORK* spike = effectSet(nullptr, &r.row, -1, 0);
    ASSERT_NE(spike, nullptr);
    spike->pos[2] = -30;
    // The spike finds its manager through this raw pointer, so the manager must still exist
    // whenever the spike is drawn.
    spike->work[0] = reinterpret_cast<uintptr_t>(manager);
    effSetWorkF(spike, 2, 1.0f);
    effSetWorkF(spike, 3, 0.0f);
    ASSERT_EQ(frameDraws(), 1);
    const auto prims = recorded();
    ASSERT_EQ(prims[0].type, plat::PT_TRIANGLELIST);
    // The top byte of a vertex color is its alpha. Only the first corner is visible, and the
    // triangle fades to nothing towards the other two.
    EXPECT_GT(prims[0].v[0].color >> 24, 0u);
    EXPECT_EQ(prims[0].v[1].color >> 24, 0u);
    EXPECT_EQ(prims[0].v[2].color >> 24, 0u);
}

}  // namespace

}  // namespace sprite_test
