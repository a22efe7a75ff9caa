// A lit, textured test model drawn through the whole path (scene load, part
// display on both paths, command buffer, replay into the software device) and
// compared with a stored image. KS_UPDATE_GOLDEN=1 writes the image anew.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "part_fixture.h"
#include "platform/soft/soft_device.h"
#include "support/golden_bmp.h"

namespace golden_test {

using namespace d3test;

namespace {

constexpr int W = 128, H = 96;

// A cube of side 2 x half: four corners per face (counter-clockwise seen from
// outside), smooth normals pointing out of the corners, faces 0 to 3 textured
// (one texture across each face), faces 4 and 5 in plain colours.
content::ScenePart cube(float half) {
    content::ScenePart p;
    p.colorFlag = 1;
    p.shading = 1;
    p.textured = 1;
    p.colors = {{255, 255, 255}, {230, 60, 40}, {40, 90, 230}};
    p.uvs = {{0, 0}, {256, 0}, {256, 256}, {0, 256}};
    // Face normal n with axes u, v such that u x v = n.
    const float faces[6][3][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int f = 0; f < 6; ++f) {
        const auto& n = faces[f][0];
        const auto& u = faces[f][1];
        const auto& v = faces[f][2];
        const int16_t base = int16_t(p.vertices.size());
        for (const auto& c : corner) {
            content::Vec3 pos, nrm;
            for (int k = 0; k < 3; ++k) pos[size_t(k)] = half * (n[k] + c[0] * u[k] + c[1] * v[k]);
            const float len = std::sqrt(pos[0] * pos[0] + pos[1] * pos[1] + pos[2] * pos[2]);
            for (int k = 0; k < 3; ++k) nrm[size_t(k)] = pos[size_t(k)] / len;
            p.vertices.push_back(pos);
            p.normals.push_back(nrm);
        }
        for (const content::Index3 tri : {content::Index3{0, 1, 2}, content::Index3{0, 2, 3}}) {
            p.vertexIndex.push_back({int16_t(base + tri[0]), int16_t(base + tri[1]), int16_t(base + tri[2])});
            p.normalIndex.push_back(p.vertexIndex.back());
            p.uvIndex.push_back(tri);
            p.colorIndex.push_back(int16_t(f < 4 ? 0 : f - 3));
            p.textureIndex.push_back(int16_t(f < 4 ? 1 : 0));
        }
    }
    content::finishPart(p);
    return p;
}

// A 16 x 16 checker of two warm colours, opaque.
content::SceneTexture checker() {
    std::vector<uint16_t> t(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t[size_t(y * 16 + x)] = ((x / 4 + y / 4) & 1) ? 0xFE60 : 0xEF7B;  // orange, light grey
    return content::SceneTexture::argb(16, 16, 11, t);
}

TEST(PartGolden, LitTexturedModelMatchesTheStoredImage) {
    plat::SoftDevice dev(W, H);
    resetState();
    NgrSetD3DDevice(&dev);  // the display size, and so the clip window, from the device
    NgrClipWindow(-1, 0, 0, 0);
    NgrAlphaBlendingMode(0);
    NgrPerspective(60.0f, 4.0f / 3.0f, 1.0f);  // square pixels on 128 x 96
    const float eye[3] = {0, 0, 0}, dir[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    const float light[3] = {0.36f, 0.48f, 0.8f};
    NgrLightDirect(light);
    NgrLightDiffusef(200.0f);
    NgrLightAmbientf(60.0f);

    content::Scene scene;
    scene.parts.push_back(cube(0.5f));
    scene.textures.push_back(checker());
    const std::string file = scenetest::writeTemp("draw3d_golden.bin", content::writeScene(scene));
    const int s = NgrReadSceneInfBin(file.c_str());
    ASSERT_EQ(s, 0);
    NgrD3DDrawBufferedPrimitive();  // the upload: the texture has its handle from now on

    NgrClearColor(20, 24, 48, 0);
    NgrD3DBeginScene();
    NgrClear();
    // One cube wholly in front (the fast path) ...
    NgrLoadIdentity();
    NgrTranslatef(-0.7f, 0.1f, -3.5f);
    NgrRotateYf(35.0f);
    NgrRotateXf(25.0f);
    NgrDrawScenePart(s | 1);
    // ... and one reaching behind the near threshold (cut by the pipeline).
    NgrLoadIdentity();
    NgrTranslatef(0.4f, -0.45f, -1.4f);
    NgrRotateYf(-55.0f);
    NgrRotateXf(-30.0f);
    NgrScalef(0.8f);
    NgrDrawScenePart(s | 1);
    NgrD3DEndScene();
    int fast = 0, pipeline = 0;  // the fast path writes specular 0, the pipeline 0xFF000000
    for (const plat::TLVertex& v : triangleVertices()) (v.specular == 0 ? fast : pipeline) += 1;
    EXPECT_GT(fast, 0);
    EXPECT_GT(pipeline, 0);
    NgrD3DDrawBufferedPrimitive();
    dev.present();

    const std::string path = std::string(KS_SOURCE_DIR) + "/tests/draw3d/golden_part.bmp";
    const char* update = std::getenv("KS_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_EQ(NgrD3DSnapShot(&dev, path.c_str()), 1);
        NgrResetScene();
        NgrD3DFreeBuffer();
        NgrSetD3DDevice(nullptr);
        GTEST_SKIP() << "golden image written: " << path;
    }
    std::vector<uint16_t> want;
    ASSERT_TRUE(kstest::readFrameBmp(path, want, W, H)) << "missing " << path << " (KS_UPDATE_GOLDEN=1 writes it)";
    // A pixel counts as different when a channel is off by more than one 5-bit
    // step; a few such pixels (edges decided by rounding) are tolerated.
    int different = 0, first = -1, drawn = 0;
    const uint16_t* got = dev.frontBuffer();
    for (int i = 0; i < W * H; ++i) {
        if (got[i] != dev.frontBuffer()[0]) ++drawn;
        if (kstest::channelDiff565(want[size_t(i)], got[i]) > 1) {
            if (first < 0) first = i;
            ++different;
        }
    }
    EXPECT_GT(drawn, W * H / 10) << "the models cover a good part of the frame";
    if (different > W * H / 500) {
        const std::string actual = std::string(KS_BINARY_DIR) + "/tests/golden_part.actual.bmp";
        NgrD3DSnapShot(&dev, actual.c_str());
        ADD_FAILURE() << different << " pixels differ, the first at " << first % W << "," << first / W
                      << "; the frame is in " << actual;
    }
    NgrResetScene();
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
}

}  // namespace

}  // namespace golden_test
