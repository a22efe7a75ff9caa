// Start-up and shutdown: the program's globals and its settings block, every
// game global back to its program-start value, the services handed down to the
// lower layers (the headless games lent to the sheets' runs among them), ksMain,
// the application window procedure and the few entry points the layers below
// call.
#include "program/mainx.h"
#include "program/runState.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "ai/Think.h"
#include "effect/Effect.h"
#include "fighters/commands.h"
#include "fighters/fighters.h"
#include "game/Attend.h"
#include "game/Plsel.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/mother.h"
#include "moves/moves.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/plat.h"
#include "platform/store.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "program/coin.h"
#include "program/tsTable.h"
#include "runtime/Ascii.h"
#include "runtime/PadScript.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/ds.h"
#include "runtime/fatal.h"
#include "runtime/krand.h"
#include "runtime/mcicdda.h"
#include "runtime/mixer.h"
#include "runtime/reg.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"
#include "tools/Tiltmenu.h"
#include "tools/devScreen.h"
#include "tools/sheetRun.h"

int bIsMainLoop = 0;
int bAppInit = 0;
int nose_flag = 0;
int dipad_flag = 0;
int muteki_use = 0;
int muteki_flag = -1;
int fps_flag = -1;

int fps = 0;
char fpsbuf[16] = "--- fps";
uint32_t dwCount = 0, dwCountNew = 0;

const char szKS3030App[] = "ｷﾚﾗﾝｻｰｼﾞ3030 for Windows";

uint32_t ksFrameNo = 0;

KS_RUN ksRun;

namespace {

#ifdef KS_HAVE_SDL
constexpr bool kBuiltWithSdl = true;
#else
constexpr bool kBuiltWithSdl = false;
#endif

// Why no display opens, as this build knows it.
const char* noDisplayCause(bool builtWithSdl) {
    return builtWithSdl ? "no X11 or Wayland display answers"
                        : "this ks3030 was built without SDL2, so it opens no window";
}

// The settings block is assembled here and then copied whole into systemRam.
SYSTEM_RAM EEPData;


void soundFailed(uint32_t code) {
    nose_flag = 1;
    plat::debugOut("DirectSoundを初期化できませんでした。\n");
    const char* text;
    const char* english;
    if (code == DSERR_ALLOCATED) {
        plat::debugOut("原因：DirectSoundは既に別のアプリケーションにより使用されています。\n");
        text = "DirectSoundは既に別のアプリケーションにより使用されています。\n効果音及び音声は再生できません。";
        english = "Another program is using the sound device: no sound effects or voices. OK plays on silently.";
    } else if (code == DSERR_NODRIVER) {
        plat::debugOut("原因：DirectSoundのサウンドドライバが見つかりません。\n");
        text = "DirectSound用サウンドドライバが見つかりません。\n効果音及び音声は再生できません。";
        english = "No sound driver was found: no sound effects or voices. OK plays on silently.";
    } else {
        plat::debugOut("原因：その他（？）\n");
        text = "DirectSoundの初期化に失敗しました。\n効果音及び音声は再生できません。";
        english = "The sound device could not be started: no sound effects or voices. OK plays on silently.";
    }
    plat::messageBox(text, szKS3030App, plat::MB_OK | plat::MB_ICONEXCLAMATION, english);
}

// The settings block from the stored settings and unlock flags (values truncated to bytes).
void buildSystemRam() {
    std::memset(&EEPData, 0, sizeof EEPData);
    EEPData.region = 'J';
    EEPData.cabinet = 'I';
    EEPData.continueSet = 0x11;
    int32_t flags[SPFLAG_COUNT] = {};
    regLoadSpFlags(flags);
    // Each setting and flag goes where its row of the settings list says.
    const int32_t* values[SETTING_GROUP_COUNT] = {GameSetting, flags};
    for (int g = 0; g < SETTING_GROUP_COUNT; ++g) {
        const SETTING_GROUP& group = kSettingGroups[g];
        for (int i = 0; i < group.count; ++i)
            if (group.rows[i].block)
                EEPData.*group.rows[i].block = static_cast<uint8_t>(values[g][i] + group.rows[i].blockAdd);
    }
    std::memcpy(&systemRam, &EEPData, sizeof systemRam);
}


// Back to the state before start-up (start-up may run more than once in one process).
void resetUnit() {
    bIsMainLoop = 0;
    bAppInit = 0;
    nose_flag = 0;
    dipad_flag = 0;
    muteki_use = 0;
    muteki_flag = -1;
    fps_flag = -1;
    fps = 0;
    std::snprintf(fpsbuf, sizeof fpsbuf, "--- fps");
    ksFrameNo = 0;
    std::memset(&systemRam, 0, sizeof systemRam);
    std::memset(&EEPData, 0, sizeof EEPData);
    ksRun = KS_RUN{};
}

// Every game global back to the value a freshly started program has, so that a
// game started again in the same process plays as the first one did: the world
// flags, the fighter records and slots, and each subsystem's own globals. The
// match flow's and the CPU opponent's test switches and the attract sequence's
// steps are set before start-up and stay as they are.
void resetGame() {
    const MOTHER_TEST testSwitches = motherTest;
    const THINK_TEST thinkSwitches = thinkTest;
    const ATTRACT_STEPS attractSwitches = attractSteps;
    recordsReset();
    resetSubsystems();
    motherTest = testSwitches;
    thinkTest = thinkSwitches;
    attractSteps = attractSwitches;
}

}  // namespace

std::string ksNoDisplayText(bool builtWithSdl) {
    std::string text = std::string("ks3030: no display can be opened: ") + noDisplayCause(builtWithSdl) + ".\n";
    if (!builtWithSdl)
        text += "        For a window, install SDL2's development files (Debian: apt-get install libsdl2-dev)\n"
                "        and build again.\n";
    return text + "        For a run without a display use: ks3030 --headless --frames N\n";
}

void resetSubsystems() {
    worldReset();
    plReset();
    effectReset();  // before the animation's works are cleared: listed parts leave the lists first
    animReset();
    stageReset();
    motherReset();
    movesReset();
    fightersReset();
    thinkReset();
    toolsReset();
}

// ---- start-up ----------------------------------------------------------------------------

namespace {
int attractRunning() { return gameFlag == 1; }
int takeCredit(int, int) { return subCredit(); }
int invincible() { return muteki_use && muteki_flag > 0; }
}  // namespace

void ksInstallServices() {
    NGR_WINDOW_HOOKS hooks = diWindowHooks();
    hooks.userInitial = NgrWinUserInitial;
    NgrSetWindowHooks(hooks);
    TSSetTypeTable(tsTable);
    soundSetAttractQuery(attractRunning);
    motherSetServices({checkNeedCoin, takeCredit, checkExitDemo, invincible, credit, resCoin});
    commandSetTable(fighterCommands);
    plSetMoveHooks(moveCoreHooks);
    plSetScriptHooks(fighterCoreHooks);
    worldSetMatchHooks({checkInsertDemo, dispCombo, attract1CameraSub, attract2CameraSub, initTeachSub, teachCameraSub});
}

namespace {

// The headless games lent to the sheets' runs (tools/sheetRun.h): started as
// the options say but for the frames, the pad script and the screenshot, which
// the sheet's game chooses.
SHEET_PROGRAM sheetProgram(const KS_OPTIONS& opt) {
    SHEET_PROGRAM program;
    program.start = [&opt](const SHEET_GAME& game) {
        KS_OPTIONS o = opt;
        o.headless = true;
        o.frames = -1;
        o.padScript.clear();
        o.screenshotFrame = -1;
        o.devScreen = game.debugSelect ? "select" : "";
        if (game.fighter >= 0 || game.opponent >= 0) {
            o.fighters[0] = game.fighter;
            o.fighters[1] = game.opponent;
        }
        o.drawnFrames = game.drawn;
        int code = 0;
        return ksStartup(o, &code);
    };
    program.pass = [] { return ksFrameLoopStep() != 0; };
    program.frameNo = [] { return ksFrameNo; };
    program.stop = [] { ksShutdown(); };
    return program;
}

}  // namespace

bool ksStartup(const KS_OPTIONS& opt, int* exitCode) {
    resetUnit();
    ksRun.opt = opt;
    *exitCode = 0;

    // Only one copy runs: a second one ends at once, before anything is opened. A
    // headless run opens no device and takes no part in this: it runs beside a
    // game in a window. A run that asked for a screenshot has not written it.
    if (!opt.headless && !plat::acquireSingleInstance()) {
        plat::debugf("%s: another copy is running\n", szAppName);
        if (opt.screenshotFrame >= 0) {
            std::fprintf(stderr, "ks3030: another copy is running; frame %ld was not written to %s\n",
                         opt.screenshotFrame, opt.screenshotOut.c_str());
            *exitCode = 2;
            return false;
        }
        *exitCode = 0;
        return false;
    }

    if (!opt.padScript.empty()) {
        std::string err;
        if (!padScriptLoad(opt.padScript.c_str(), &err)) {
            std::fprintf(stderr, "ks3030: pad script refused: %s\n", err.c_str());
            plat::releaseSingleInstance();
            *exitCode = 2;
            return false;
        }
    } else {
        padScriptClear();
    }

    if (!opt.platformReady) {
        plat::InitOptions io;
        io.backend = opt.headless ? plat::Backend::Headless : plat::Backend::Sdl;
        io.dataDir = opt.dataDir;
        if (!plat::init(io)) {
            if (opt.headless || opt.frames < 0) {
                std::fputs(ksNoDisplayText(kBuiltWithSdl).c_str(), stderr);
                plat::releaseSingleInstance();
                padScriptClear();
                *exitCode = -1;
                return false;
            }
            std::fprintf(stderr, "ks3030: no display can be opened (%s); running the %ld frames headless instead\n",
                         noDisplayCause(kBuiltWithSdl), opt.frames);
            io.backend = plat::Backend::Headless;
            plat::init(io);
        }
        ksRun.ownPlatform = true;
    }
    if (!opt.configDir.empty()) plat::storeSetDirectory(opt.configDir);
    if (opt.requireData && !ksDataFolderComplete(opt)) {
        if (ksRun.ownPlatform) plat::shutdown();
        ksRun.ownPlatform = false;
        plat::releaseSingleInstance();
        padScriptClear();
        *exitCode = KS_EXIT_NO_DATA;
        return false;
    }
    // A first start writes its whole store at once (and a store that lost groups
    // gets them back together) before the window set-up and start-up load them.
    regCreateMissingGroups();
    resetGame();
    // A side's first start on the select screen puts its cursor on its fighter
    // (when unlocked); the route tables choose the CPU's opponents.
    if (opt.fighters[0] >= 0 && opt.fighters[1] >= 0) {
        selStartFighter[0] = opt.fighters[0];
        selStartFighter[1] = opt.fighters[1];
    }

    bIsMainLoop = 1;
    // Every run draws the same random numbers from its start, as a freshly
    // started program does (tests start the game more than once in a process).
    ksSrand(1);
    if (OpenCDAudio() == 3) {
        reportToUser((std::string("music: no folder ") + plat::resolvePath(cdDriveName()) +
                      "; the game goes on without music").c_str());
    } else if (GetTracks() < 2) {
        reportToUser((std::string("music: ") + plat::resolvePath(cdDriveName()) +
                      " holds no tracks (track02.wav ...); the game goes on without music").c_str());
    }
    StopCDAudio();

    ksInstallServices();
    // A headless run shows nothing: it draws only the frames it writes out or
    // its caller looks at; a game on a display draws every frame.
    if (opt.headless) {
        const long shot = opt.screenshotFrame;
        NgrSetDrawnFrames([shot, also = opt.drawnFrames](uint32_t frame) {
            return (shot >= 0 && frame == static_cast<uint32_t>(shot)) || (also && also(frame));
        });
    } else {
        NgrSetDrawnFrames({});
    }
    _ngr_ForcedWindowMode = opt.windowMode;
    _ngr_RasterThreads = ksRasterThreads(opt, std::thread::hardware_concurrency());
    if (!NgrInitWindow(nullptr, nullptr, "", 1, 0)) {
        NgrSetDrawnFrames({});  // a failed start leaves no caller's choice of frames behind
        *exitCode = -1;
        return false;
    }

    dipad_flag = 1;
    bNoLoopBGM = 0;
    dsInitCue();
    plat::debugOut("\nDirectSound:Initializing ");
    if (!nose_flag) {
        const uint32_t result = InitDS(nullptr);
        if (result != DS_OK) {
            soundFailed(result);
        } else {
            dsOpenArchive();  // the archive is read and indexed once for all banks
            for (int bank = 0; bank < DS_BANKS; ++bank) {
                LoadDS_SE(nullptr, bank);
                plat::debugOut(".");
            }
            dsCloseArchive();
            plat::debugOut("\n");
        }
    }

    Ngr2DForceMode(1, 384, 240);
    NgrD3DSetZMax(65000.0f);

    regLoadSetting();
    regLoadRanking();

    TSInit();
    TSSetErrorReport(ReportError);

    haikeiEffectReset();
    NgrClear();
    NgrD3DBeginScene();
    initAscii();  // before the settings block: the font sees region 0

    wolfFlag = 0;
    p1Ctrl = p1CtrlOld = p1CtrlTrg = 0;
    p2Ctrl = p2CtrlOld = p2CtrlTrg = 0;

    buildSystemRam();

    // The start sound holds the caller a second by itself; the hidden mode's sound
    // does not.
    if (regGetMuteki()) {
        dsplay(SE_BANK_COMMON, SE_GO);
        muteki_use = 1;
    } else {
        dsplay(SE_BANK_COMMON, SE_START);
    }
    plat::sleep(1000);

    soundInit();
    soundVolInit();
    coinInit();

    burstMode = 0;
    globalKey = 0;
    pmFlag = 0;

    initReplaceTexture2();
    initAttention();

    if (!opt.devScreen.empty()) {
        // A developer screen takes the master sequence's place (or starts it
        // itself); no path of the game gets here.
        if (!devScreenStart(devScreenFind(opt.devScreen.c_str())))
            plat::debugf("%s: the developer screen cannot be made\n", szAppName);
    } else if (TSCreateProcess(PROC_MOTHER, 8192, 0, nullptr) == nullptr) {
        plat::debugf("%s: the root process cannot be made\n", szAppName);
    }

    dwCount = plat::ticks();
    dwCountNew = dwCount + 1000;
    fps = 0;
    std::snprintf(fpsbuf, sizeof fpsbuf, "--- fps");

    guStartVolume = mixerMasterVolume(MIXER_GET, 0);
    bIsMainLoop = 1;
    return true;
}

// ---- shutdown ----------------------------------------------------------------------------

int ksShutdown() {
    soundEnd();
    coinEnd();
    StopCDAudio();
    CloseCDAudio();
    mixerMasterVolume(MIXER_SET, guStartVolume);
    gBgmNo = -1;
    if (!nose_flag) {
        for (int bank = 0; bank < DS_BANKS; ++bank) UnloadDS_SE(bank);
        EndDS();
    }
    releaseReplaceTexture();
    NgrCloseWindow();
    NgrSetDrawnFrames({});
    // Records made after the window had closed (the frees of the sets above) are
    // discarded with what they own.
    NgrD3DFreeBuffer();

    padScriptClear();
    if (ksRun.ownPlatform) plat::shutdown();
    ksRun.ownPlatform = false;
    plat::releaseSingleInstance();
    return 0;
}

int WinMain(const KS_OPTIONS& opt) {
    int code = 0;
    if (!ksStartup(opt, &code)) return code;
    while (bIsMainLoop) {
        if (opt.frames >= 0 && ksFrameNo >= static_cast<uint32_t>(opt.frames)) break;
        if (!ksFrameLoopStep()) break;
    }
    // The last frame's swap is carried out by the next frame's replay; a run that
    // stops here and still owes its screenshot replays that much now.
    bool shotMissing = false;
    if (opt.screenshotFrame >= 0 && !ksRun.screenshotDone) {
        NgrD3DDrawBufferedPrimitive();
        ksCheckScreenshot();
    }
    if (opt.screenshotFrame >= 0) {
        // The file must exist for the run to count.
        FILE* f = ksRun.screenshotDone ? plat::openHostFile(opt.screenshotOut.c_str(), "rb") : nullptr;
        if (f) {
            std::fclose(f);
        } else {
            std::fprintf(stderr, "ks3030: frame %ld was not written to %s\n", opt.screenshotFrame,
                         opt.screenshotOut.c_str());
            shotMissing = true;
        }
    }
    const int result = ksShutdown();
    return shotMissing ? 2 : result;
}

int ksMain(int argc, char** argv) {
    KS_OPTIONS opt;
    std::string message;
    const int parsed = ksParseOptions(argc, argv, &opt, &message);
    if (parsed == 1) {
        std::fputs(ksUsage(), stdout);
        return 0;
    }
    if (parsed < 0) {
        std::fprintf(stderr, "ks3030: %s\n%s", message.c_str(), ksUsage());
        return 2;
    }
    if (opt.movesSheet >= 0 || opt.closeSheet >= 0) {
        std::string err;
        const bool written = opt.movesSheet >= 0
                                 ? moveSheetRun(opt.movesSheet, opt.sheetStage, opt.sheetDir, sheetProgram(opt), &err)
                                 : closeSheetRun(opt.closeSheet, opt.sheetDir, sheetProgram(opt), &err);
        if (written) return 0;
        std::fprintf(stderr, "ks3030: %s\n", err.c_str());
        return 2;
    }
    if (opt.checkData) return ksCheckData(opt);
    return WinMain(opt);
}

// ---- window procedure --------------------------------------------------------------------

int AppWndProc(const plat::Event& msg) {
    switch (msg.type) {
        case plat::EventType::Close:
            // Closing always asks first, and nothing is asked before the first frame.
            if (bAppInit) plat::postEvent(plat::Event{plat::EventType::Command, NGR_CMD_EXIT, 0});
            return 0;
        case plat::EventType::Quit:
            // The process is being asked to end (a signal, the session closing).
            bIsMainLoop = 0;
            return 0;
        case plat::EventType::Command:
            if (!bAppInit) return 0;
            if (msg.code == NGR_CMD_QUIT) bIsMainLoop = 0;
            break;
        case plat::EventType::Char:
            if (msg.code == 'f') {
                fps_flag = -fps_flag;
            } else if (msg.code == static_cast<uint32_t>(MUTEKI_KEY) && muteki_use) {
                muteki_flag = -muteki_flag;
            } else if (msg.code == static_cast<uint32_t>(TILT_KEY) && !ksRun.opt.devScreen.empty() && gameFlag == -1 &&
                       playFlag != 0 && !tiltMenuRunning()) {
                tiltMenu();
            }
            break;
        case plat::EventType::MusicDone:
            if (soundBgmNotify(msg.code)) return 0;
            break;
        default:
            break;
    }
    return NgrDefWindowProc(msg);
}

// ---- small entry points ------------------------------------------------------------------

void setStoryForce() {
    episode = pl1data.fighter == 9 ? 5 : 6;
    pl1data.episodeReached = episode;
}

void NgrWinUserInitial() {}
