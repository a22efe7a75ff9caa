// The attract sequence, the boot notice and the screen fades.
#pragma once

#include <array>
#include <cstdint>

// Process type 2: the attract sequencer (sign screen, opening fight, title,
// teaching demo, demo match, ranking), killed when a side joins. One pass after
// another without end, demoCount counting them across games: the sign before
// every fourth pass, in region 'A' signature screen 0 or 1 by the pass's parity,
// an opening fight on passes 1, 5, 9, ... (attractOpeningRow), the title, in
// region 'A' signature screen 2 with joining refused, a teaching lesson, on odd
// passes with story mode open the story announcement over the demo match, the
// demo match with its "GAME OVER" / "DEMO PLAY" line, and the ranking. A region
// 'A' entry with canNotStart set first shows signature screen 2.
void DemoTask(void* work);
// The opening fight of a pass: row 1 on passes 1, 9, 17, ... when Solen and
// Ravo are both unlocked (else row 0), row 0 on passes 5, 13, ...; -1 none.
int attractOpeningRow(int pass, bool solenAndRavo);

// The screens of a pass, each returning when done (they wait frame by frame).
// The sign: "sig01.3df" centred for 91 frames with 15-frame fades.
void dispSign();
// Region 'A' signature screen n (0, 1 or 2; no other is shown): two 256 x 256
// halves at the bottom of the screen, screen 0 with the block fbi, screen 1 with
// eco0 and eco1, for 120, 120 or 180 frames without fades; the credit line and
// the notice overlay are off meanwhile; canNotStart is cleared at its end.
void sinOsDisp(int n);
// The title: the logo's six tiles in the 640 x 480 space, the emblem and the
// backdrop, the two legal lines, 601 frames without music; faded in from white
// after an opening fight (attractDemoFlag), else from black; faded out from 569.
void title();
// Free-process body: waits while announceFlag is up, then "GAME OVER" and
// "DEMO PLAY" by turns, 60 frames each, in front of the fades.
void demoMessTask(void* work);

// The boot notice of the region (120 frames): NoticeTask as a free process,
// killed at the end with every other free process.
void notice();
// Free-process body: every frame "NOTICE" and the region's lines of noticeTbl.
void NoticeTask(void* work);

// The pass's steps as the loop calls them (the game's own screens; a test may
// put recorders in their place and puts them back with attractStepsReset).
struct ATTRACT_STEPS {
    void (*sign)();
    void (*signature)(int n);
    int (*opening)(int row);
    void (*title)();
    void (*teach)();
    void (*demo)();
    void (*ranking)();
};
extern ATTRACT_STEPS attractSteps;
void attractStepsReset();

// Frames of the screens and their fades.
constexpr int SIGN_FRAMES = 90;        // after the first frame, which starts the fade-in
constexpr int SIGN_FADE = 15;
constexpr int TITLE_FRAMES = 600;      // likewise
constexpr int TITLE_FADE = 30;
constexpr int TITLE_TEXTURES = 8;      // six logo tiles, the emblem, the backdrop
constexpr int NOTICE_FRAMES = 120;
constexpr int DEMO_MESS_FRAMES = 60;   // each of the two lines
constexpr int signatureFrames[3] = {120, 120, 180};

// The files of the screens, in the order they are loaded.
constexpr const char* SIGN_FILE = ".\\BIN\\sig01.3df";
constexpr const char* signatureFiles[3][2] = {{".\\BIN\\sig02a.3df", ".\\BIN\\sig02b.3df"},
                                              {".\\BIN\\sig03a.3df", ".\\BIN\\sig03b.3df"},
                                              {".\\BIN\\sig04a.3df", ".\\BIN\\sig04b.3df"}};
constexpr const char* titleFiles[TITLE_TEXTURES] = {
    ".\\BIN\\rogoa1.3df", ".\\BIN\\rogoa2.3df", ".\\BIN\\rogoa3.3df", ".\\BIN\\rogoa4.3df",
    ".\\BIN\\rogoa5.3df", ".\\BIN\\rogoa6.3df", ".\\BIN\\logoeb.3df", ".\\BIN\\titlebg.3df"};
// The same files by name in BIN (the signature halves are region 'A' only).
constexpr const char* ATTRACT_DATA_FILES[] = {"sig01.3df",  "rogoa1.3df", "rogoa2.3df", "rogoa3.3df",
                                              "rogoa4.3df", "rogoa5.3df", "rogoa6.3df"};
constexpr const char* SIGNATURE_DATA_FILES[] = {"sig02a.3df", "sig02b.3df", "sig03a.3df",
                                                "sig03b.3df", "sig04a.3df", "sig04b.3df"};

// The notice lines by region: 'J' noticeJ (8 lines of 24 characters), 'A'
// noticeA (9 of 26), 'O' and any other letter noticeO (11 of 33); each list
// ends with a null. noticeIndex gives a region's row of noticeTbl.
constexpr int NOTICE_J_LINES = 8, NOTICE_A_LINES = 9, NOTICE_O_LINES = 11;
extern const char* const noticeJ[NOTICE_J_LINES + 1];
extern const char* const noticeA[NOTICE_A_LINES + 1];
extern const char* const noticeO[NOTICE_O_LINES + 1];
extern const char* const* const noticeTbl[4];
int noticeIndex(uint8_t region);
// The title's two legal lines (34 and 19 characters).
extern const char* const titleLegal[2];

// The region 'A' signature screens' built-in pictures: one 128 x 128 ARGB 1555
// texture each in the tagged texture-block format (tag 0x40 and a count of 1,
// 0x41 and the 1056-byte information record, 0x42 and the 32768 texel bytes,
// 0xFF), 33840 bytes.
constexpr int SIGN_BLOCK_BYTES = 33840;
extern const std::array<uint8_t, SIGN_BLOCK_BYTES> fbi, eco0, eco1;
extern const int32_t fbi_len, eco0_len, eco1_len;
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
