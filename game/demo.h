// The attract sequence, the boot notice and the screen fades.
#pragma once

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
// Dorak's dark aura where he hovers at the start of the first opening fight: the
// body of a free process (priority 41) his script starts on its second frame.
void doDorakShadow(void* work);
// The falling title logo that ends both opening fights: a free process whose
// creator writes the base depth (s32) into the first word of its work area.
void titleLogoAnimationTask(void* work);

// The camera work of the opening fights (views 32 and 33) and of the teaching demo
// (view 35), run inside the camera process through its view table: each places
// the camera frame by frame until the view changes. The opening fights' routines
// keep effDefScaleFlag set while they run.
void attract1CameraSub();
void attract2CameraSub();
void initTeachSub();
void teachCameraSub();
