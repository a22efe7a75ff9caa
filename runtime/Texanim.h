// Replacement-texture sets and texture animation: the calls start-up, shutdown and
// the match flow make. (Stand-ins until the texture-animation unit lands: see
// TexanimPending.cpp.)
#pragma once

// Frees every loaded replacement-texture set, last first.
void initReplaceTexture2();
// initReplaceTexture2, then all scenes and textures freed, point sampling off and
// the 2D backdrop taken down.
void releaseReplaceTexture();
