// The attract sequence, the boot notice and the screen fades.
#pragma once

#include <cstdint>

// Process type 2: the attract sequencer (sign screen, opening fight, title,
// teaching demo, demo match, ranking), killed when a side joins.
void DemoTask(void* work);
// The boot notice of the region (120 frames).
void notice();
// The push-start screen of a game that needs credits, run as a free process.
void dispPushStart(void* work);

// Starts an n-frame fade of the whole screen to black (goFadeOut) or from black
// (goFadeIn); the W forms fade to or from white. A fade created in frame F draws
// on frames F + 1 .. F + n, so a caller that waits n frames resumes with the
// screen covered. The result is the fade's work area, null when the kernel has
// no room (no fade then).
void* goFadeOut(int frames);
void* goFadeOutW(int frames);
void* goFadeIn(int frames);
void* goFadeInW(int frames);
// Screen fades (types 4 and 5, major 127): a full-screen rectangle whose alpha
// rises (fade-out) or falls (fade-in) frame by frame; the argument is the frame
// count, negative for white. The fade-out turns the clear colour black on its
// last rising frame.
void FadeOutTask(void* work);
void FadeInTask(void* work);
// The opening fight scripts of the attract sequence (types 56 and 57, major 30).
void thDemoTask1(void* work);
void thDemoTask2(void* work);

// The camera work of the opening fights (views 32 and 33) and of the teaching demo
// (view 35), run inside the camera process through its view table: each places
// the camera frame by frame until the view changes. The opening fights' routines
// keep effDefScaleFlag set while they run.
void attract1CameraSub();
void attract2CameraSub();
void initTeachSub();
void teachCameraSub();

// Dorak's dark aura in the first opening fight: the body of a free process
// (priority 41) that Dorak's script starts at demoTimer 1 (the argument is not
// read: Dorak is player 1's fighter). Three dark ray shapes stay where Dorak
// stood, widening and fading the further he moves from his starting height; the
// process ends once they have faded out.
void doDorakShadow(void* work);
// The falling title logo both opening fights end on: the body of a free process
// whose creator writes the base depth (an int32_t) into the first word of the
// work area right after creating it. Four pieces of the logo scene (emCommon2)
// fall from 5000 behind the base depth to it in 125 frames, spinning about x
// and y and landing square, one every 20 frames; the process runs until the
// fight's teardown kills it.
void titleLogoAnimationTask(void* work);
// Creates that process (type 3, 4096 bytes, priority 119) with the base depth
// written; its work area, null when the kernel has no room (no logo then).
void* startTitleLogo(int32_t baseDepth);
