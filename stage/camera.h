// The camera process and the camera state the rest of the game reads.
#pragma once

#include <cstdint>

// The camera view shown this frame (0 to 39); writing it selects a view.
extern int32_t viewNumber;
// Eye-to-look-at distance of the camera this frame (arena units).
extern float cameraDistance;

// The camera process (type 10). Until the views land it holds one fixed view that
// frames the arena, and sets the light of the scene.
void cameraMainTask(void* work);
// One frame of the fixed view: projection, eye, look direction and light.
void cameraFixedView();
