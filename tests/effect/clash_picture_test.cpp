// The building blocks of the clash and vanish effects drawn through the software
// device: a lone sprite, a flame fan, the torn talisman, ice shards, a light
// burst and a dot cloud must each put light on the screen. Each picture is
// written to build/tests/clash_<block>.bmp (the view to look at when changing
// them).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrScene.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "effect/eraseeff.h"
#include "state/world.h"
#include "platform/soft/soft_device.h"
#include "player/Hitcheck.h"
#include "state/records.h"
#include "runtime/tsTypes.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"
#include "support/effect_data.h"
#include "effect_fixture.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace clash_picture_test {

namespace {

// Checks by counting pixels that single effect blocks, and then whole clashes, reach the screen.
// The block tests load scenes, fill a work record at a fixed starting point and hand play() a step
// that advances it; play() draws after each step and returns the highest lit count, which the test
// compares with a floor. The last test instead sets up two shots, lets the hit check and
// shotOutSel start the effect processes, and steps those through the same play(). Scenes must be
// loaded before anything is started, since the effects draw from them.
class ClashPicture : public fxtest::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        pl1data.side = 0;
        pl2data.side = 1;
    }

    // The common scene into slot 2, a fighter's into slot 0 (player 1 is that fighter).
    void load(int fighter, const char* file) {
        // A null file leaves slot 0 and player 1's fighter as they are, so the fighter number
        // passed with it has no effect.
        ASSERT_TRUE(loadEffectScene("p0effect.bin", 2));
        if (file) {
            ASSERT_TRUE(loadEffectScene(file, 0)) << file;
            pl1data.fighter = uint16_t(fighter);
        }
    }

    // Runs `step` and draws, `frames` times; the most lit pixels of any frame.
    int play(const char* name, int frames, const std::function<void()>& step) {
        // The picture is rewritten whenever a frame beats the best count so far, so the file ends
        // up holding the brightest frame, the earlier one on a tie. If no frame lights a pixel, no
        // file is written and 0 comes back.
        int most = 0;
        for (int f = 0; f < frames; ++f) {
            step();
            drawPicture(8, 8, 20);
            const int n = lit();
            if (n > most) {
                most = n;
                const std::string path = std::string(KS_BINARY_DIR) + "/tests/clash_" + name + ".bmp";
                NgrD3DSnapShot(dev.get(), path.c_str());
            }
        }
        return most;
    }
    int lit() const {
        int n = 0;
        const uint16_t* f = dev->frontBuffer();
        for (int i = 0; i < W * H; ++i) {
            const uint16_t p = f[i];
            // Pixels are 5-6-5 bits; green is halved so that the three channels weigh alike, at
            // most 31 each. The sum must pass 24: 8, 16, 8 gives 8 + 8 + 8 = 24 and stays dark,
            // while pure blue at 31 counts.
            if (((p >> 11) & 31) + ((p >> 5) & 63) / 2 + (p & 31) > 24) ++n;
        }
        return n;
    }

    // Fields not set here are zero, so the effects start on the x and y axes' origin, 600 away in
    // z, drifting along +x.
    ERASE_EFF_DATA at() const {
        ERASE_EFF_DATA d{};
        d.pos[2] = -600.0f;
        d.vel[0] = 6.0f;
        d.dir = 2048;
        return d;
    }
};

TEST_F(ClashPicture, ALoneSpriteShows) {
    load(0, nullptr);
    const ERASE_EFF_DATA d = at();
    LONE_WORK l;
    ASSERT_NE(initLone(&l, d.pos, d.vel, int16_t(d.dir), 5, 0), nullptr);
    // The step calls the routine directly on the local record; no process is involved, so the
    // record need only outlive play().
    EXPECT_GT(play("lone", 12, [&] { doLone(&l); }), 300);
}

TEST_F(ClashPicture, AFlameFanShows) {
    load(0, nullptr);
    const ERASE_EFF_DATA d = at();
    FIRE_WORK f;
    initFire(&f, d.pos, d.vel, 1024, 4, 3, 10, 2);
    EXPECT_GT(play("fan", 24, [&] { doFire(&f); }), 300);
}

TEST_F(ClashPicture, TheTornTalismanShows) {
    load(FT_TAMURON, "p4effect.bin");
    const ERASE_EFF_DATA d = at();
    FU_PIECE p[8];
    initFu(p, &d);
    EXPECT_GT(play("talisman", 10, [&] { doFu(p); }), 300);
}

TEST_F(ClashPicture, IceShardsShow) {
    load(0, nullptr);
    const ERASE_EFF_DATA d = at();
    ICE_SHARD s[8];
    initIcePoly(s, &d);
    EXPECT_GT(play("ice", 10, [&] { doIcePoly(s); }), 150);
}

TEST_F(ClashPicture, ALightBurstShows) {
    load(FT_ONDREI, "p7effect.bin");
    const ERASE_EFF_DATA d = at();
    LIT_SPRITE b[8];
    // The same variable goes by pointer to initLit and to each doLit, so it carries the size from
    // frame to frame.
    float size = 0;
    initLit(b, &d, &size, 8);
    EXPECT_GT(play("light", 12, [&] { doLit(b, &size, 8); }), 300);
}

TEST_F(ClashPicture, ADotCloudShows) {
    load(0, nullptr);
    const ERASE_EFF_DATA d = at();
    ASSERT_NE(setEffDots(d.pos, 16, 0), nullptr);
    // The step is empty: once set, the cloud has to appear through drawPicture alone.
    EXPECT_GT(play("dots", 8, [] {}), 10);
}

// ---- telling pairs of plain shots, their processes running ---------------------------------------

struct Pair {
    // The name labels a failure and names the bitmap; file1 is loaded into slot 0 for f1 and file2
    // into slot 1 for f2.
    const char* name;
    int f1, f2;
    const char *file1, *file2;
};

TEST_F(ClashPicture, TellingPairsShowTheirClash) {
    const Pair pairs[] = {
        {"pair_fire_ice", FT_RAVO, FT_SOLEN, "p1effect.bin", "p2effect.bin"},
        {"pair_light_light", FT_ONDREI, FT_ONDREI, "p7effect.bin", "p7effect.bin"},
        {"pair_bomb_bomb", FT_BROND, FT_BROND, "p9effect.bin", "p9effect.bin"},
        {"pair_wind_talisman", FT_LIREL, FT_TAMURON, "p6effect.bin", "p4effect.bin"},
        {"pair_spark_dark", FT_DORAK, FT_IKARUMI, "p3effect.bin", "paeffect.bin"},
        {"pair_water_sound", FT_FENRO, FT_NESSA, "pceffect.bin", "pbeffect.bin"},
    };
    // The camera 700 in front of the meeting point.
    const float eye[3] = {0, 150, 700}, dir[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    NgrLoadIdentity();
    // Repeats the eye point given to NgrLookAt; the two must be changed together.
    cameraPosition[0] = 0;
    cameraPosition[1] = 150;
    cameraPosition[2] = 700;
    const std::string bin = kstest::effectDataDir() + "/BIN/";
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        TSInit();
        initDrawList();
        NgrResetScene();
        initEraseEffWork();
        effectSceneID[2] = NgrReadSceneInfBin((bin + "p0effect.bin").c_str());
        effectSceneID[0] = NgrReadSceneInfBin((bin + p.file1).c_str());
        effectSceneID[1] = NgrReadSceneInfBin((bin + p.file2).c_str());
        NgrD3DDrawBufferedPrimitive();
        pl1data.fighter = uint16_t(p.f1);
        pl2data.fighter = uint16_t(p.f2);
        FA_DATA* shots[2] = {&fa1data[0], &fa2data[0]};
        for (int side = 0; side < 2; ++side) {
            FA_DATA& fa = *shots[side];
            fa = FA_DATA{};
            fa.status = 1;
            fa.cls = FA_CLS_SHOT;
            // In this table FT_TAMURON appears once, as f2 of pair_wind_talisman, so that pair's
            // second shot gets move 40 and the other shots get 0.
            fa.move = p.f1 == FT_TAMURON || (side == 1 && p.f2 == FT_TAMURON) ? 40 : 0;
            fa.owner = side == 0 ? &pl1data : &pl2data;
            fa.posX = side == 0 ? -30.0f : 30.0f;
            fa.posY = 150.0f;
            fa.velX = side == 0 ? 16.0f : -16.0f;
            fa.rotY = side == 0 ? 2048 : 0;
        }
        playFlag = 1;
        // The second argument crosses over: shot 0 is a target with 1 and attacks with 2, shot 1
        // the reverse. Targets and attacks of both must be in place before hitCheckPass.
        shots[0]->targetId = int16_t(setTarget(shots[0], 1, 0, -10, 150, 12));
        shots[1]->targetId = int16_t(setTarget(shots[1], 2, 0, 10, 150, 12));
        setAttack(shots[0], 2, 0, -10, 150, 12);
        setAttack(shots[1], 1, 0, 10, 150, 12);
        hitCheckPass();
        shotOutSel(shots[0]);
        shotOutSel(shots[1]);
        ASSERT_GT(TSCountActiveProcess(PROC_ERASE_EFF), 0);
        // The processes just started get their first run after a sort, so the first of the 40
        // steps only sorts them in.
        const int most = play(p.name, 40, [] {
            TSServeProcess();
            TSSortProcess();
        });
        EXPECT_GT(most, 300);
    }
}

}  // namespace

}  // namespace clash_picture_test
