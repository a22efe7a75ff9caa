// No view lets a NaN into the library's matrices: every view of the table, the
// round-start shots and every path record, with the fighters placed at random
// (at one point, on the walls, far apart, turned any way), requests written at
// random frames, shakes running, the moves' signals, hits and connections coming.
#include "camera_fixture.h"

namespace property_test {

namespace {

using camtest::CameraTest;
using camtest::place;
using camtest::projectionFinite;

// A random coordinate in the barrier, often on a wall or at the centre.
float coordinate() {
    switch (ksRand() % 6) {
    case 0:
        return 0.0f;
    case 1:
        return 2000.0f;
    case 2:
        return -2000.0f;
    default:
        return float(ksRand() % 4001 - 2000);
    }
}

void scatter() {
    for (PL_DATA* pl : {&pl1data, &pl2data}) {
        place(pl, coordinate(), coordinate(), (ksRand() % 4) == 0 ? float(ksRand() % 201 - 100) : 0.0f);
        pl->rotX = uint16_t(ksRand() & 4095);
        pl->rotY = uint16_t(ksRand() & 4095);
        pl->rotZ = uint16_t((ksRand() % 3) == 0 ? ksRand() & 4095 : 0);
    }
    if (ksRand() % 5 == 0) pl2data.posX = pl1data.posX, pl2data.posY = pl1data.posY, pl2data.posZ = pl1data.posZ;
}

TEST_F(CameraTest, NoViewLetsANaNIntoTheMatrices) {
    ksSrand(2024);
    gameFlag = 1;  // the close-ups too
    cubeGrow = 1;  // start with the cube build
    startCamera();
    for (int i = 0; i < 6000; ++i) {
        if (i % 37 == 0) scatter();
        if (i % 53 == 0) {
            const int r = ksRand() % 50;
            viewNumber = r < 42 ? r - 1 : (r == 42 ? CAM_VIEW_EMPTY : ksRand() % CAMERA_VIEW_NUM);
            cameraTargetPlayer = (ksRand() & 1) ? &pl1data : (ksRand() % 4 ? &pl2data : nullptr);
        }
        // The throw views' signals: the moves' step signal, hits and connections.
        if (i % 31 == 0) cameraControlFlag = 1;
        if (i % 43 == 0) {
            pl1data.status ^= PL_ST_HIT | PL_ST_CONNECTED;
            pl2data.status ^= PL_ST_HIT;
        }
        if (i % 29 == 0) {
            impactCameraFlag = uint8_t(ksRand() % 9);
            impactCameraDir = uint8_t(ksRand() & 1);
        }
        if (i % 41 == 0) {
            kekkaiAppearFlag = int32_t(ksRand() % 5);
            cubeMoveFlag = uint8_t(ksRand() & 1);
            kekkaiPosition[0] = coordinate();
        }
        if (i % 700 == 0) {
            TSInit();  // a new match: the process starts again, into the fly-in or the build
            cubeGrow = uint8_t(ksRand() & 1);
            startCamera();
        }
        frame();
        ASSERT_TRUE(projectionFinite()) << "frame " << i << ", view " << viewNumber;
        ASSERT_TRUE(camtest::finite3(cameraPosition)) << "frame " << i << ", view " << viewNumber;
        ASSERT_TRUE(camtest::finite3(centerPosition)) << "frame " << i << ", view " << viewNumber;
        ASSERT_TRUE(std::isfinite(cameraDistance)) << "frame " << i;
        ASSERT_GE(viewNumber, 0);
        ASSERT_LT(viewNumber, CAMERA_VIEW_NUM);
    }
}

TEST_F(CameraTest, NoPathLetsANaNIntoTheMatrices) {
    ksSrand(99);
    fov = 63.0f;
    initCameraWork();
    for (const CAMERA_PATH& path : cameraPathData) {
        for (int trial = 0; trial < 4; ++trial) {
            scatter();
            PL_DATA* pl = (trial & 1) ? &pl2data : &pl1data;
            float look[3];
            const float off[3] = {float(path.lookOffset[0]), float(path.lookOffset[1]), float(path.lookOffset[2])};
            cameraTurnOffset(pl, off, look, false);
            float previous[3];
            impactCameraFlag = uint8_t(trial * 2);
            for (int32_t t = 0; t <= cameraPathEnd(&path); t += 512) {
                playersView(pl, &path, t, previous, look);
                ASSERT_TRUE(projectionFinite()) << cameraPathName(&path) << " t " << t;
                ASSERT_TRUE(camtest::finite3(previous)) << cameraPathName(&path);
            }
        }
    }
}

}  // namespace

}  // namespace property_test
