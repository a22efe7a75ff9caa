// Stand-in for the triangle pipeline until the 3D drawing lands (its
// NgrDrawTriangle.cpp replaces this file): draws nothing.
#include "VXLlib/NgrDrawTriangle.h"

int NgrDrawTriangleN(int type, const float* const* vertices, const float* plane,
                     const uint8_t* const* colours, const float* const* uvs,
                     const float* const* normals) {
    (void)type;
    (void)vertices;
    (void)plane;
    (void)colours;
    (void)uvs;
    (void)normals;
    return 0;
}
