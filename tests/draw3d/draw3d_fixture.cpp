/*
 * Puts the library's global state back to fixed values and reads the command buffer back as
 * primitives for tests to inspect. SetUp installs the recording device before the reset; TearDown
 * frees the buffer before detaching the device.
 */
#include "draw3d_fixture.h"

#include "support/library_state.h"

namespace d3test {

void resetState() {
    kstest::resetCommandBuffer();
    _ngr_ScreenSize[0] = 640;
    _ngr_ScreenSize[1] = 480;

    kstest::resetRenderState(0);
    NgrTextureID(-1);
    NgrSetMillerMode(0);
    NgrD3DSetZMax(65000.0f);

    NgrPerspective(90.0f, 1.0f, 1.0f);
    const float eye[3] = {0, 0, 0}, dir[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    _slevel = 0;
    NgrLoadIdentity();

    const float light[3] = {0, 0, 1};
    NgrLightDirect(light);
    _ldif = -1.0f;
    _lamb = -1.0f;
    _ambient = 0.0f;
    const uint8_t white[3] = {255, 255, 255};
    NgrLightColor(white);
    NgrLightColorMode(0);
    NgrD3DInitBuffer();
}

std::vector<Prim> recorded() {
    std::vector<Prim> out;
    // Word 1 of a record is its length in 32-bit words, which the step adds; a draw keeps its type
    // in word 2, its vertex count in word 4 and its vertices from word 6.
    for (const uint32_t* p = buffer_base; p != nullptr && p < buffer_stack; p += p[1]) {
        // A length of 0 would hold the loop on the same record for ever.
        if (p[1] < 2) break;
        if (p[0] != NGR_OP_DRAWPRIMITIVE) continue;
        Prim prim{p[2], {}};
        const auto* v = reinterpret_cast<const plat::TLVertex*>(p + 6);
        prim.v.assign(v, v + p[4]);
        out.push_back(std::move(prim));
    }
    return out;
}

std::vector<plat::TLVertex> triangleVertices() {
    std::vector<plat::TLVertex> out;
    for (const Prim& p : recorded())
        if (p.type == plat::PT_TRIANGLELIST) out.insert(out.end(), p.v.begin(), p.v.end());
    return out;
}

size_t countOf(uint32_t type) {
    size_t n = 0;
    for (const Prim& p : recorded())
        if (p.type == type) ++n;
    return n;
}

void Draw3DTest::SetUp() {
    NgrSetD3DDevice(&dev);
    resetState();
}

void Draw3DTest::TearDown() {
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
}

void Draw3DTest::clearRecords() {
    NgrD3DInitBuffer();
}

}  // namespace d3test
