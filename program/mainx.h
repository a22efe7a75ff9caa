// The program: options, the data folder's check, start-up, the frame loop and
// shutdown, the application window procedure, the credit line, the frame-rate
// text and the per-frame pad sampling (mainx.cpp, options.cpp, dataFiles.cpp,
// frameLoop.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/video.h"
#include "runtime/sysram.h"


extern int bIsMainLoop;  // 1 while the frame loop runs
extern int bAppInit;     // 0 until the first frame has been completed
extern int nose_flag;    // 1 when the sound device failed: nothing is loaded or played
extern int dipad_flag;   // pads are read through the input devices
extern int muteki_use;   // the hidden invincibility mode was found at start-up
extern int muteki_flag;  // its switch, on while positive
extern int fps_flag;     // frame-rate display, on while positive

// The frame-rate display: frames counted in the current second, the text shown,
// the clock (ms) at the start of the count and when the count is next shown.
extern int fps;
extern char fpsbuf[16];
extern uint32_t dwCount, dwCountNew;

// Caption of the start-up's sound message boxes.
extern const char szKS3030App[];

// The character that flips the invincibility switch while the hidden mode was found
// ('f' flips the frame-rate display).
enum : char { MUTEKI_KEY = 'm' };
// The character that opens the developer tilt menu during a match, only in a run
// started with --dev-screen.
enum : char { TILT_KEY = 't' };

// Frames the frame loop has run since start-up (0 during the first frame). The pad
// script and the screenshot option count frames this way.
extern uint32_t ksFrameNo;

// ---- the program -------------------------------------------------------------------
struct KS_OPTIONS {
    bool headless = false;        // the headless backend on the virtual clock
    long frames = -1;             // frames to run; -1: until the user ends the game
    std::string padScript;        // pad words per frame instead of the devices
    long screenshotFrame = -1;    // frame whose presented image is written
    std::string screenshotOut;    // ... to this bitmap file
    std::string dataDir = ".";    // the folder holding BIN/, wave/, music/, opening.bmp
    std::string configDir;        // the settings store's folder (empty: the user's)
    int windowMode = -1;          // -1 the stored mode, 0 full screen, 1 a window
    int rasterThreads = 0;        // threads the software device draws with (1..16); 0: ksRasterThreads' default
    bool platformReady = false;   // the caller has brought the platform up already (tests)
    int fighters[2] = {-1, -1};   // the fighters the select screen gives player 1 and 2 (-1: its own)
    std::string devScreen;        // --dev-screen: the developer screen started in place of the game
    int movesSheet = -1;          // --moves-sheet: the fighter whose moves sheet is written (FIGHTER_NUM: all)
    int closeSheet = -1;          // --close-sheet: the fighter whose close-up sheet is written (FIGHTER_NUM: all)
    int sheetStage = 0;           // --sheet-stage: the stage the sheet's matches are played on
    std::string sheetDir = ".";   // --sheet-dir: where the sheets are written
    bool requireData = true;      // start-up refuses a data folder without every file the game reads, whole
    bool checkData = false;       // --check-data: decode every data file, list the problems, exit
    // A headless run draws only the frames someone looks at: the screenshot frame
    // and those this accepts (by frame number; empty: no other). Every other frame
    // runs the same, but the software device draws no pixel of it.
    std::function<bool(uint32_t frame)> drawnFrames;
};

// Exit statuses of the program (the README's table lists them all): 0 a normal end
// (also a second copy without a screenshot to write), 1 a kernel error report, 2 a
// bad option, a refused pad script, a screenshot not written or a data file that
// cannot be read (READ ERROR), 3 a hit-check buffer overflow, 4 the data folder is
// missing or incomplete, 255 no window or display.
enum : int { KS_EXIT_NO_DATA = 4 };

// The data files the game cannot do without, as game paths in the order they are
// first needed. The sound archive and the music are not among them: without them
// the game goes on silent (and says so).
std::vector<std::string> ksRequiredDataFiles();

// The other files the game may read, as game paths: the sound archive, the
// developer screens' font, the texture-animation test set (which only the tests
// read) and the music tracks music\track02.wav .. track28.wav. The game goes on
// without each of them.
std::vector<std::string> ksSpareDataFiles();

// --check-data: every file of both lists that is there decoded as the game reads
// it (the music tracks as the music player does), each problem printed on a line
// of its own with the file's path as it is on disk, then what was checked and
// what is not there; 0 when there is no problem, KS_EXIT_NO_DATA otherwise. A
// needed file or the sound archive that is not there is a problem; the other
// spare files are only named. A data folder that does not exist, is a file or
// holds none of the needed files is said in one line (KS_EXIT_NO_DATA).
int ksCheckData(const KS_OPTIONS& opt);

// What a run that cannot open a display says on the terminal: the one cause
// this build can have (with SDL2: no X11 or Wayland display answers; without
// it: no window at all, and how to get one) and how to run all the same.
std::string ksNoDisplayText(bool builtWithSdl);

// The threads the software device draws with: the option's count, else 1 for a
// headless run and 2 in a window (1 on a machine of one hardware thread). Two
// threads draw a fight frame in about 0.6 of the time for about 3 % more
// processor time in all, which leaves a window's frame room within its 1/60 s
// on a slower or busier machine; a headless run draws a few frames only.
int ksRasterThreads(const KS_OPTIONS& opt, unsigned hardwareThreads);

// The command-line help text.
const char* ksUsage();
// Reads the options: 0 run, 1 help asked, -1 a bad option (the reason in *message).
int ksParseOptions(int argc, char** argv, KS_OPTIONS* opt, std::string* message);

// The whole program: options, start-up, frame loop, shutdown; the exit status.
int ksMain(int argc, char** argv);
// Start-up, frame loop and shutdown for parsed options: the last message's word
// parameter (0), 0 when another copy runs (2 when it was to write a screenshot),
// -1 when the window cannot be made, 2 when a file named by the options is
// refused or cannot be written, KS_EXIT_NO_DATA when the data folder lacks a
// file the game needs.
int WinMain(const KS_OPTIONS& opt);

// Hands the lower layers what they ask of the program: the window set-up's
// calls (stored display choice, input devices, NgrWinUserInitial), the process
// type table, the attract query of the sound calls and the fighters' commands
// to the fighter core. Start-up does this first; tests that skip start-up call
// it themselves.
void ksInstallServices();
// The application's own step while the window is created (nothing here).
void NgrWinUserInitial();
// The world flags and every subsystem's own globals (fighter core, effects,
// character animation, stage and camera, match flow with its test switches,
// special moves, fighter scripts, CPU opponent with its test switches, tools)
// back to their program-start values.
// The fighter records and slots and the runtime services are left as they are.
// Start-up calls it before each game; fixtures and benchmarks that run many
// games in one process call it between them.
void resetSubsystems();

// The pieces of WinMain, for tests. ksStartup returns true when the frame loop may
// run; otherwise *exitCode holds WinMain's result and nothing needs shutting down.
bool ksStartup(const KS_OPTIONS& opt, int* exitCode);
// One pass of the frame loop: one pending message, or else one frame unless the
// window is minimised or paused. Returns non-zero while the loop goes on.
int ksFrameLoopStep();
// The frame itself (steps from the frame's begin to the recorded swap).
void ksRunFrame();
// Shutdown in its order; returns the last message's word parameter.
int ksShutdown();

// ---- the unit's entry points ------------------------------------------------------------
// The application window procedure: close asks first (command 40008), command 9902
// ends the loop, 'f' and MUTEKI_KEY flip their switches, a finished music track
// restarts; the rest goes on to NgrDefWindowProc. Nothing before the first frame.
int AppWndProc(const plat::Event& msg);
// The credit line and the invincibility mark for this frame (recorded).
void dispCredit();
// The per-frame pad sampling, before any process runs: each side's word of this
// frame (the pad script's or the devices'), the previous and the newly pressed
// words, the side's key history while a round is on, cabinet 'E' silencing
// player 2. It draws nothing.
void setSystemCtrl();
// The frame-rate text for this frame while fps_flag is on (recorded; the frame
// records it just before the pad sampling): frames counted per second of the
// clock, printed in light red on the bottom text row.
void dispFps();
// Sets episode 6 (5 when player 1 is Ikarumi) and copies it into player 1's record.
void setStoryForce();
