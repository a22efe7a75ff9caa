// Start-up, frame loop and shutdown; the application window procedure, the credit
// line and the per-frame pad sampling.
#include "program/mainx.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "VXLlib/NgrAppWindow.h"
#include "ai/Think.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "fighters/commands.h"
#include "fighters/fighters.h"
#include "game/Announce.h"
#include "game/Attend.h"
#include "game/Gamedisp.h"
#include "game/Clrdemo.h"
#include "game/Plsel.h"
#include "game/Story.h"
#include "game/demo.h"
#include "game/mother.h"
#include "state/world.h"
#include "moves/moves.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/memory.h"
#include "platform/plat.h"
#include "platform/store.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "player/plctrl.h"
#include "state/records.h"
#include "runtime/Ascii.h"
#include "runtime/PadScript.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "program/coin.h"
#include "runtime/dataCheck.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/ds.h"
#include "runtime/fatal.h"
#include "runtime/mcicdda.h"
#include "runtime/mixer.h"
#include "runtime/reg.h"
#include "runtime/sound.h"
#include "program/tsTable.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"
#include "stage/camera.h"
#include "tools/Tiltmenu.h"
#include "tools/devScreen.h"
#include "tools/closeSheet.h"
#include "tools/kanjilib.h"
#include "tools/moveSheet.h"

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

namespace {

// The settings block is assembled here and then copied whole into systemRam.
SYSTEM_RAM EEPData;

// What the options asked of this run.
struct RunState {
    KS_OPTIONS opt;
    bool ownPlatform = false;   // start-up brought the platform up (and shuts it down)
    bool screenshotDone = false;
};
RunState g_run;

const char* kUsage =
    "usage: ks3030 [options]\n"
    "  --headless               run without a window on the virtual clock (needs --frames)\n"
    "  --frames N               run N frames, then exit 0\n"
    "  --pad-script FILE        both players' pad words per frame from FILE\n"
    "                           (lines \"FRAME P1WORD P2WORD\", words in hex, # comments)\n"
    "  --screenshot-frame N     write frame N's presented image ...\n"
    "  --screenshot-out FILE    ... to FILE as a 24-bit BMP\n"
    "  --data-dir DIR           folder holding BIN/, wave/, music/ and opening.bmp (default .)\n"
    "  --config-dir DIR         folder of the settings file (default ~/.config/kirelan-surge-3030)\n"
    "  --fighters A,B           player 1's and player 2's fighters, by name or number 0-12\n"
    "  --moves-sheet F|all      write the moves sheet of fighter F (name or 0-12) or of all 13:\n"
    "                           every special move's frames 8, 25, 50, 90 after its command\n"
    "  --sheet-stage N          the stage of the sheet's matches (0-15, default 0)\n"
    "  --close-sheet F|all      write the close-up sheet of fighter F or of all 13: both costumes\n"
    "                           at the round start's close-up, in a throw and in the victory\n"
    "                           shot, on the night and the day stage (closeups_stage<N>.png)\n"
    "  --sheet-dir DIR          where the sheets go (default .)\n"
    "                           (ravo solen dorak tamuron vorlash lirel ondrei zhal brond\n"
    "                           ikarumi nessa fenro ylvane)\n"
    "  --dev-screen NAME        start a developer screen instead of the game:\n"
    "                           stage (the stage viewer), select (the debug select),\n"
    "                           model (the model viewer), effect (the effect viewer)\n"
    "                           emodel (the effect-model viewer), reaction (the reaction viewer)\n"
    "                           or winlose (the win/lose camera editor);\n"
    "                           in a match it starts, 't' opens the tilt menu\n"
    "  --window                 play in a window (overrides the stored setting)\n"
    "  --fullscreen             play full screen (overrides the stored setting)\n"
    "  --raster-threads N       draw with N threads, 1-16, each a band of the frame (default:\n"
    "                           2 in a window, 1 headless); the pictures are the same\n"
    "  --check-data             decode every data file in full, list each problem, and exit\n"
    "                           (0 when there is none, 4 otherwise)\n"
    "  --help                   this text\n";

bool parseCount(const char* s, long* out) {
    if (s == nullptr || *s == '\0') return false;
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (*end != '\0' || v < 0 || v > 0x7FFFFFFFL) return false;
    *out = v;
    return true;
}

// Normal glyph cell of the sprite font: 9 wide, 8 high once the font is up.
void normalGlyph(int* w, int* h) {
    *w = ascNormalSize;
    *h = ascNormalSize * maskSizeRate[0] / maskSizeRate[1];
}

void setTextColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (auto& corner : ascColor) {
        corner[0] = r;
        corner[1] = g;
        corner[2] = b;
        corner[3] = a;
    }
}

// The bottom text row of the 2D space.
float bottomRow(int glyphH) {
    int w2d = 0, h2d = 0;
    NgrGetWindowSize(&w2d, &h2d);
    return static_cast<float>(h2d - 30 * glyphH);
}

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

// Frame N's image is in the front buffer once N + 1 frames have been presented.
void checkScreenshot() {
    const KS_OPTIONS& o = g_run.opt;
    if (o.screenshotFrame < 0 || g_run.screenshotDone) return;
    if (_ngr_PresentCount != static_cast<uint32_t>(o.screenshotFrame) + 1) return;
    g_run.screenshotDone = true;
    if (!NgrD3DSnapShot(_ngr_d3dDevice, o.screenshotOut.c_str()))
        plat::debugf("ks3030: the screenshot %s cannot be written\n", o.screenshotOut.c_str());
    else
        plat::debugf("ks3030: frame %ld written to %s\n", o.screenshotFrame, o.screenshotOut.c_str());
}

// How to make the data, for the messages of a folder that lacks it.
std::string makeDataHint(const KS_OPTIONS& opt) {
    return std::string(opt.dataDir == "." ? " (no --data-dir was given, so the working folder was used)." : ".") +
           "\nMake the game's data with \"make run\" (it writes build/data and starts the game),"
           "\nor with \"ks3030-mkdata --out DIR\" and then start \"ks3030 --data-dir DIR\".";
}

// A data file's game path as a person finds it in the folder.
std::string shownPath(std::string file) {
    if (file.rfind(".\\", 0) == 0) file.erase(0, 2);
    for (char& c : file)
        if (c == '\\') c = '/';
    return file;
}

// Says why the data folder is refused, on the terminal and in a box.
void refuseDataFolder(const std::string& text) {
    reportToUser(("ks3030: " + text).c_str());
    plat::video().messageBox(text.c_str(), szAppName, plat::MB_OK | plat::MB_ICONHAND);
}

// The data folder holds every file the game reads, each whole (its header, the
// sizes and block lengths it states: nothing is decoded); otherwise one message
// names the folder and the first missing file, or every damaged one.
bool dataFolderComplete(const KS_OPTIONS& opt) {
    const std::string dir = plat::absoluteHostPath(plat::dataDir());
    struct stat sb;
    if (::stat(plat::dataDir().c_str(), &sb) == 0 && !S_ISDIR(sb.st_mode)) {
        refuseDataFolder("The data folder " + dir + " is not a folder but a file" + makeDataHint(opt));
        return false;
    }
    const std::vector<std::string> files = ksRequiredDataFiles();
    std::vector<std::string> hostPaths;
    hostPaths.reserve(files.size());
    for (const std::string& file : files) {
        hostPaths.push_back(plat::resolvePath(file.c_str()));
        if (::stat(hostPaths.back().c_str(), &sb) == 0 && S_ISREG(sb.st_mode)) continue;
        refuseDataFolder("The data folder " + dir + " is missing " + shownPath(file) + makeDataHint(opt));
        return false;
    }
    std::string damaged, shown;
    int count = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        std::string why;
        if (dataFileWhole(hostPaths[i], &why)) continue;
        const std::string line = "\n" + shownPath(file) + ": " + why;
        damaged += line;
        if (++count <= 3) shown += line;
    }
    if (count == 0) return true;
    if (count > 3) shown += "\n... and " + std::to_string(count - 3) + " more";
    const std::string head = "The data folder " + dir + " holds " + std::to_string(count) +
                             (count == 1 ? " damaged file" : " damaged files") +
                             " (ks3030 --check-data decodes every file and lists each problem):";
    const std::string hint = "\n" + makeDataHint(opt).substr(opt.dataDir == "." ? 1 : 2);
    const std::string text = head + damaged + hint;
    reportToUser(("ks3030: " + text).c_str());
    const std::string box = head + shown + hint;
    plat::video().messageBox(box.c_str(), szAppName, plat::MB_OK | plat::MB_ICONHAND);
    return false;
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
    g_run = RunState{};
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

// ---- options ---------------------------------------------------------------------------

const char* ksUsage() { return kUsage; }

std::vector<std::string> ksRequiredDataFiles() {
    std::vector<std::string> files{szOpeningBitmap};
    for (const char* font : asciiDataFiles) files.emplace_back(font);
    auto addBin = [&files](const char* name) {
        if (!name) return;
        std::string path = std::string(".\\BIN\\") + name;
        for (const std::string& f : files)
            if (f == path) return;
        files.push_back(std::move(path));
    };
    for (const auto& fighter : modelData)
        for (const MODEL_DATA& md : fighter) {
            addBin(md.scene);
            addBin(md.face);
            addBin(md.effect);
            addBin(md.effectTex);
        }
    addBin(emCommonFile);
    addBin(emLogoFile);
    // Every stage's scene and, where the stage animates its textures, their file
    // (stage 0 loads nothing).
    for (int stage = 1; stage < STAGE_NUM; ++stage) {
        addBin(stageData[stage].modelFile);
        if (stageTexAnimTable[stage]) addBin(stageData[stage].texAnimFile);
    }
    addBin(commonEffectFile);
    for (const auto& fighter : effectFile)
        for (const char* name : fighter) addBin(name);
    for (const char* name : stageEffectFile) addBin(name);
    for (const char* name : dispSheetFiles) addBin(name);
    for (int f = 0; f < FIGHTER_NUM; ++f) addBin(dispFaceFile(f));
    // The attract sequence's story-mode announcement, in both regions' wording.
    addBin(announceFile('J'));
    addBin(announceFile('A'));
    // The attract sequence's sign, the region 'A' signature halves and the title logo.
    for (const char* name : ATTRACT_DATA_FILES) addBin(name);
    for (const char* name : SIGNATURE_DATA_FILES) addBin(name);
    for (const char* name : PLSEL_DATA_FILES) addBin(name);
    // The ending, the staff roll, the ranking and name entry.
    for (const char* name : FRONT_END_DATA_FILES) addBin(name);
    // Story mode: the page scenes and sets, the pictures, the placeholder and the name plates.
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        for (const char* name : messageFile1[f])
            if (name) addBin(name);
        for (const char* name : messageFile2[f])
            if (name) addBin(name);
        for (const char* name : pictureFile[f]) addBin(name);
    }
    addBin("black.bin");
    addBin("charname.bin");
    return files;
}

namespace {
// The sound archive, as the game finds it under its install folder.
constexpr char kSoundArchiveFile[] = "wave\\se.arc";
// The texture-animation test set: no path of the game reads it, its tests do.
constexpr char kTestAnimationFile[] = ".\\BIN\\testanim.bin";
}  // namespace

std::vector<std::string> ksSpareDataFiles() {
    std::vector<std::string> files{kSoundArchiveFile, KANJI_FONT_FILE, kTestAnimationFile};
    for (int piece = 1; piece <= BGM_NUM; ++piece) files.push_back(plat::musicTrackFile(cdDriveName(), piece + 1));
    return files;
}

namespace {

// The roster, in fighter-number order, as the command line names it.
constexpr const char* kFighterNames[FIGHTER_NUM] = {"ravo",  "solen", "dorak",   "tamuron", "vorlash",
                                                    "lirel", "ondrei", "zhal",   "brond",   "ikarumi",
                                                    "nessa", "fenro", "ylvane"};

// A fighter by number (0-12) or by name in any case; -1 when it names none.
int parseFighter(const std::string& s) {
    if (s.empty()) return -1;
    if (s.find_first_not_of("0123456789") == std::string::npos) {
        if (s.size() > 2) return -1;
        const int n = std::atoi(s.c_str());
        return n < FIGHTER_NUM ? n : -1;
    }
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        const char* name = kFighterNames[f];
        if (s.size() != std::strlen(name)) continue;
        bool same = true;
        for (size_t i = 0; i < s.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(s[i])) == name[i];
        if (same) return f;
    }
    return -1;
}

}  // namespace

int ksParseOptions(int argc, char** argv, KS_OPTIONS* opt, std::string* message) {
    *opt = KS_OPTIONS{};
    auto bad = [message](const std::string& m) {
        if (message) *message = m;
        return -1;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        bool hasValue = false;
        if (a.rfind("--", 0) == 0) {
            const size_t eq = a.find('=');
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                a.resize(eq);
                hasValue = true;
            }
        }
        // The value is the next argument, unless that is another option: then the
        // value is missing (a value starting with "--" is given as --name=value).
        auto needValue = [&](std::string* out) {
            if (hasValue) {
                *out = value;
                return true;
            }
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) return false;
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") return 1;
        if (a == "--headless") {
            opt->headless = true;
        } else if (a == "--window") {
            opt->windowMode = 1;
        } else if (a == "--fullscreen") {
            opt->windowMode = 0;
        } else if (a == "--frames") {
            if (!needValue(&v) || !parseCount(v.c_str(), &opt->frames)) return bad("--frames needs a frame count");
        } else if (a == "--screenshot-frame") {
            if (!needValue(&v) || !parseCount(v.c_str(), &opt->screenshotFrame))
                return bad("--screenshot-frame needs a frame number");
        } else if (a == "--screenshot-out") {
            if (!needValue(&opt->screenshotOut) || opt->screenshotOut.empty())
                return bad("--screenshot-out needs a file name");
        } else if (a == "--pad-script") {
            if (!needValue(&opt->padScript) || opt->padScript.empty()) return bad("--pad-script needs a file name");
        } else if (a == "--data-dir") {
            if (!needValue(&opt->dataDir) || opt->dataDir.empty()) return bad("--data-dir needs a folder");
        } else if (a == "--fighters") {
            if (!needValue(&v)) return bad("--fighters needs two fighters, as in --fighters lirel,zhal");
            const size_t comma = v.find(',');
            const int f0 = comma == std::string::npos ? -1 : parseFighter(v.substr(0, comma));
            const int f1 = comma == std::string::npos ? -1 : parseFighter(v.substr(comma + 1));
            if (f0 < 0 || f1 < 0) return bad("--fighters: \"" + v + "\" does not name two fighters");
            opt->fighters[0] = f0;
            opt->fighters[1] = f1;
        } else if (a == "--dev-screen") {
            if (!needValue(&opt->devScreen) || devScreenFind(opt->devScreen.c_str()) < 0)
                return bad("--dev-screen needs a developer screen: stage, select or model");
        } else if (a == "--moves-sheet") {
            if (!needValue(&v)) return bad("--moves-sheet needs a fighter or all");
            opt->movesSheet = v == "all" ? FIGHTER_NUM : parseFighter(v);
            if (opt->movesSheet < 0) return bad("--moves-sheet: \"" + v + "\" names no fighter");
        } else if (a == "--close-sheet") {
            if (!needValue(&v)) return bad("--close-sheet needs a fighter or all");
            opt->closeSheet = v == "all" ? FIGHTER_NUM : parseFighter(v);
            if (opt->closeSheet < 0) return bad("--close-sheet: \"" + v + "\" names no fighter");
        } else if (a == "--sheet-stage") {
            long n = 0;
            if (!needValue(&v) || !parseCount(v.c_str(), &n) || n >= STAGE_NUM)
                return bad("--sheet-stage needs a stage from 0 to 15");
            opt->sheetStage = static_cast<int>(n);
        } else if (a == "--sheet-dir") {
            if (!needValue(&opt->sheetDir) || opt->sheetDir.empty()) return bad("--sheet-dir needs a folder");
        } else if (a == "--raster-threads") {
            long n = 0;
            if (!needValue(&v) || !parseCount(v.c_str(), &n) || n < 1 || n > 16)
                return bad("--raster-threads needs a thread count from 1 to 16");
            opt->rasterThreads = static_cast<int>(n);
        } else if (a == "--check-data") {
            opt->checkData = true;
        } else if (a == "--config-dir") {
            if (!needValue(&opt->configDir) || opt->configDir.empty()) return bad("--config-dir needs a folder");
        } else {
            return bad("unknown option " + std::string(argv[i]));
        }
    }
    if ((opt->screenshotFrame >= 0) != !opt->screenshotOut.empty())
        return bad("--screenshot-frame and --screenshot-out go together");
    if (opt->headless && opt->frames < 0) return bad("--headless needs --frames N");
    if (opt->screenshotFrame >= 0 && opt->frames >= 0 && opt->screenshotFrame >= opt->frames)
        return bad("--screenshot-frame must be below --frames");
    return 0;
}

int ksRasterThreads(const KS_OPTIONS& opt, unsigned hardwareThreads) {
    if (opt.rasterThreads > 0) return opt.rasterThreads;
    return opt.headless || hardwareThreads < 2 ? 1 : 2;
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

bool ksStartup(const KS_OPTIONS& opt, int* exitCode) {
    resetUnit();
    g_run.opt = opt;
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
                std::fprintf(stderr,
                             "ks3030: no display can be opened (no X11 or Wayland display answers, or the game\n"
                             "        was built without SDL2).\n"
                             "        For a run without a display use: ks3030 --headless --frames N\n");
                plat::releaseSingleInstance();
                padScriptClear();
                *exitCode = -1;
                return false;
            }
            std::fprintf(stderr, "ks3030: no display can be opened; running the %ld frames headless instead\n",
                         opt.frames);
            io.backend = plat::Backend::Headless;
            plat::init(io);
        }
        g_run.ownPlatform = true;
    }
    if (!opt.configDir.empty()) plat::storeSetDirectory(opt.configDir);
    if (opt.requireData && !dataFolderComplete(opt)) {
        if (g_run.ownPlatform) plat::shutdown();
        g_run.ownPlatform = false;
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

// ---- frame loop --------------------------------------------------------------------------

void ksRunFrame() {
    if (tiltMenuRunning()) {
        // The developer tilt menu: the game stands still (no process runs) and
        // the menu's pass is this frame's picture.
        NgrClear();
        NgrD3DBeginScene();
        setSystemCtrl();
        tiltMenuStep();
        NgrD3DDrawBufferedPrimitive();
        checkScreenshot();
        NgrD3DEndScene();
        NgrSwapBuffers_Buff(1);
        ++ksFrameNo;
        return;
    }
    if (burstMode && drawFlag) {
        dispScene();
    } else {
        NgrClear();
        NgrD3DBeginScene();
    }
    dispPworld();
    setSystemCtrl();
    TSServeProcess();
    TSSortProcess();
    NgrD3DDrawBufferedPrimitive();
    checkScreenshot();
    soundBgmBlock();
    if (!nose_flag) {
        dsPlayCue();
        dsInitCue();
    }
    dispCredit();
    drawAttention();
    NgrD3DEndScene();
    NgrSwapBuffers_Buff(1);
    bAppInit = 1;
    ++ksFrameNo;
    // The heap backed a step a frame from the second frame on (a one-frame run
    // keeps start-up's own), ahead of the loads that fill it.
    if (ksFrameNo >= 2) plat::warmHeapStep();
}

int ksFrameLoopStep() {
    if (!bIsMainLoop) return 0;
    plat::Event msg;
    if (plat::peekEvent(msg)) {
        plat::Event command;
        if (plat::video().windowOpen() && NgrTranslateAccelerator(msg, &command)) {
            if (command.type != plat::EventType::None) AppWndProc(command);
        } else {
            AppWndProc(msg);
        }
        return bIsMainLoop;
    }
    if (plat::video().minimized() || fAppPaused) {
        // Nothing runs. On a real display do not spin the processor meanwhile, and
        // keep showing the paused frame (the window system may have lost it).
        if (plat::backend() != plat::Backend::Headless) {
            plat::sleep(5);
            static uint32_t lastRepaint = 0;
            if (fAppPaused && plat::ticks() - lastRepaint >= 200) {
                lastRepaint = plat::ticks();
                NgrRepaint();
            }
        }
        return bIsMainLoop;
    }
    if (bIsMainLoop <= 0) return 0;
    ksRunFrame();
    return bIsMainLoop;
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
    if (g_run.ownPlatform) plat::shutdown();
    g_run.ownPlatform = false;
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
    if (opt.screenshotFrame >= 0 && !g_run.screenshotDone) {
        NgrD3DDrawBufferedPrimitive();
        checkScreenshot();
    }
    if (opt.screenshotFrame >= 0) {
        // The file must exist for the run to count.
        FILE* f = g_run.screenshotDone ? plat::openHostFile(opt.screenshotOut.c_str(), "rb") : nullptr;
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

namespace {

// One frame of a sheet's game: the frame number after it, 0 when the game has ended.
uint32_t sheetStep() {
    const uint32_t at = ksFrameNo;
    for (int pass = 0; pass < 8 && ksFrameNo == at; ++pass)
        if (!ksFrameLoopStep()) return uint32_t{0};
    return ksFrameNo;
}

// The moves sheet: each move a headless game of its own on the debug select.
int ksMovesSheet(const KS_OPTIONS& opt) {
    MOVE_SHEET_RUNNER run;
    run.start = [&opt](std::function<bool(uint32_t)> drawn) {
        KS_OPTIONS o = opt;
        o.headless = true;
        o.frames = -1;
        o.padScript.clear();
        o.screenshotFrame = -1;
        o.devScreen = "select";
        o.drawnFrames = std::move(drawn);
        int code = 0;
        return ksStartup(o, &code);
    };
    run.step = sheetStep;
    run.stop = [] { ksShutdown(); };
    const int first = opt.movesSheet == FIGHTER_NUM ? 0 : opt.movesSheet;
    const int last = opt.movesSheet == FIGHTER_NUM ? FIGHTER_NUM - 1 : opt.movesSheet;
    for (int f = first; f <= last; ++f) {
        std::string err;
        if (!moveSheetWrite(f, opt.sheetStage, opt.sheetDir, run, &err)) {
            std::fprintf(stderr, "ks3030: the moves sheet of fighter %d: %s\n", f, err.c_str());
            return 2;
        }
    }
    return 0;
}

// The close-up sheet: each fighter, costume and stage a headless game of its own
// through the select screen.
int ksCloseSheet(const KS_OPTIONS& opt) {
    CLOSE_SHEET_RUNNER run;
    run.start = [&opt](int fighter, int opponent, std::function<bool(uint32_t)> drawn) {
        KS_OPTIONS o = opt;
        o.headless = true;
        o.frames = -1;
        o.padScript.clear();
        o.screenshotFrame = -1;
        o.devScreen.clear();
        o.fighters[0] = fighter;
        o.fighters[1] = opponent;
        o.drawnFrames = std::move(drawn);
        int code = 0;
        return ksStartup(o, &code);
    };
    run.step = sheetStep;
    run.stop = [] { ksShutdown(); };
    std::string err;
    if (!closeSheetWrite(opt.closeSheet, opt.sheetDir, run, &err)) {
        std::fprintf(stderr, "ks3030: the close-up sheet: %s\n", err.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

namespace {

// A data file's path as it is on disk: where the game finds it, or, for one that
// is not there, where the data folder would hold it.
std::string checkedPath(const std::string& file, bool found) {
    if (found) return plat::resolvePath(file.c_str());
    std::string dir = plat::dataDir();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir == "." ? shownPath(file) : dir + "/" + shownPath(file);
}

// The track number of a music track's file, else 0.
int trackOf(const std::string& file) {
    int track = 0;
    return std::sscanf(shownPath(file).c_str(), "music/track%d.wav", &track) == 1 ? track : 0;
}

bool regularFile(const std::string& hostPath) {
    struct stat sb;
    return ::stat(hostPath.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// The spare files that are not there, for the closing line: the music tracks as
// runs ("music/track05.wav .. track07.wav"), each other file by what it is.
std::string absentText(const std::vector<std::string>& absent) {
    std::string text, tracks;
    int runFirst = -1, runLast = -1, tracksAbsent = 0;
    auto closeRun = [&] {
        if (runFirst < 0) return;
        char run[64];
        if (runFirst == runLast)
            std::snprintf(run, sizeof run, "track%02d.wav", runFirst);
        else
            std::snprintf(run, sizeof run, "track%02d.wav .. track%02d.wav", runFirst, runLast);
        tracks += std::string(tracks.empty() ? "" : ", ") + run;
        runFirst = -1;
    };
    for (const std::string& file : absent) {
        if (const int track = trackOf(file)) {
            if (runFirst >= 0 && track != runLast + 1) closeRun();
            if (runFirst < 0) runFirst = track;
            runLast = track;
            ++tracksAbsent;
            continue;
        }
        const char* what = file == KANJI_FONT_FILE ? " (the developer screens' font)"
                                                   : " (the texture-animation test set, which no path of the game reads)";
        text += (text.empty() ? "" : ", ") + shownPath(file) + what;
    }
    closeRun();
    if (tracksAbsent == BGM_NUM && !plat::dirExists(cdDriveName()))
        text += std::string(text.empty() ? "" : ", ") + "the folder music/ (no music plays)";
    else if (tracksAbsent)
        text += std::string(text.empty() ? "" : ", ") + "music/" + tracks + " (silence where that music plays)";
    return text;
}

}  // namespace

int ksCheckData(const KS_OPTIONS& opt) {
    plat::InitOptions io;
    io.backend = plat::Backend::Headless;
    io.dataDir = opt.dataDir;
    if (!opt.platformReady && !plat::init(io)) return KS_EXIT_NO_DATA;
    const std::string dir = plat::absoluteHostPath(plat::dataDir());
    auto end = [&opt](int status) {
        NgrD3DFreeBuffer();
        if (!opt.platformReady) plat::shutdown();
        return status;
    };
    // A folder that is not one, or holds none of the needed files, is one line.
    const std::vector<std::string> needed = ksRequiredDataFiles();
    std::vector<char> found(needed.size());
    size_t neededFound = 0;
    for (size_t i = 0; i < needed.size(); ++i)
        neededFound += (found[i] = regularFile(plat::resolvePath(needed[i].c_str())));
    struct stat sb;
    const bool exists = ::stat(plat::dataDir().c_str(), &sb) == 0;
    const bool folder = exists && S_ISDIR(sb.st_mode);
    if (!folder || neededFound == 0) {
        const char* what = !exists   ? " does not exist"
                           : !folder ? " is not a folder but a file"
                                     : " holds none of the game's files (BIN/, opening.bmp)";
        std::printf("ks3030: the data folder %s%s; make the data with \"ks3030-mkdata --out DIR\"\n", dir.c_str(),
                    what);
        return end(KS_EXIT_NO_DATA);
    }
    int problems = 0, checked = 0, spareChecked = 0, tracksChecked = 0;
    auto report = [&problems](const std::string& path, const std::string& why) {
        ++problems;
        std::printf("%s: %s\n", path.c_str(), why.c_str());
    };
    for (size_t i = 0; i < needed.size(); ++i) {
        ++checked;
        std::string why;
        if (!found[i]) {
            report(checkedPath(needed[i], false), "not found");
        } else if (!dataFileLoads(checkedPath(needed[i], true), &why)) {
            report(checkedPath(needed[i], true), why);
        }
    }
    // The files the game can spare: each there is decoded; of those not there
    // only a missing sound archive is a problem (the game would have no sound).
    std::vector<std::string> absent;
    for (const std::string& file : ksSpareDataFiles()) {
        const bool there = regularFile(plat::resolvePath(file.c_str()));
        if (!there && file != kSoundArchiveFile) {
            absent.push_back(file);
            continue;
        }
        ++checked;
        ++spareChecked;
        tracksChecked += trackOf(file) != 0;
        std::string why;
        if (!there)
            report(checkedPath(file, false), "not found (the game would play without sound)");
        else if (!dataFileLoads(checkedPath(file, true), &why))
            report(checkedPath(file, true), why);
    }
    std::printf("%d files checked in %s (%zu needed to start, %d it can do without, %d of them music tracks): %d with "
                "problems\n",
                checked, dir.c_str(), needed.size(), spareChecked, tracksChecked, problems);
    if (!absent.empty()) std::printf("not there, and the game goes on without them: %s\n", absentText(absent).c_str());
    return end(problems ? KS_EXIT_NO_DATA : 0);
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
    if (opt.movesSheet >= 0) return ksMovesSheet(opt);
    if (opt.closeSheet >= 0) return ksCloseSheet(opt);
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
            } else if (msg.code == static_cast<uint32_t>(TILT_KEY) && !g_run.opt.devScreen.empty() && gameFlag == -1 &&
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

// ---- credit line -------------------------------------------------------------------------

void dispCredit() {
    int gw, gh;
    normalGlyph(&gw, &gh);
    const float y = bottomRow(gh);
    if (muteki_flag > 0 && muteki_use) {
        ascPosition[0] = 0;
        ascPosition[1] = y;
        ascDispSize[0] = gw;
        ascDispSize[1] = gh;
        setTextColour(255, 255, 255, 255);
        ascPriority = 1;
        pstr("*");
    }
    if (gameFlag == 0 || creditNotDisp) return;
    if (freePlayFlag) {
        ascPriority = 3;
        return;
    }
    setTextColour(255, 255, 255, 255);
    ascPriority = 1;
    ascDispSize[0] = gw;
    ascDispSize[1] = gh;
    ascPosition[0] = static_cast<float>(6 * gw);
    ascPosition[1] = y;
    pdec8(credit[0]);
    ascPosition[0] = static_cast<float>(1 * gw);
    ascPosition[1] = y;
    pstr("CREDIT ");
    ascPosition[0] = static_cast<float>(38 * gw);
    ascPosition[1] = y;
    pdec8(credit[1]);
    ascPosition[0] = static_cast<float>(33 * gw);
    ascPosition[1] = y;
    pstr("CREDIT ");
    ascPriority = 3;
}

// ---- pad sampling ------------------------------------------------------------------------

void setSystemCtrl() {
    p1CtrlOld = p1Ctrl;
    p2CtrlOld = p2Ctrl;
    if (padScriptActive()) {
        padScriptWords(ksFrameNo, &p1Ctrl, &p2Ctrl);
    } else if (dipad_flag) {
        p1Ctrl = ReadJoystickInput(0);
        p2Ctrl = ReadJoystickInput(1);
    } else {
        // The multimedia joystick reader of old is never selected.
        p1Ctrl = p2Ctrl = 0;
    }

    if (fps_flag > 0) {
        ++fps;
        const uint32_t now = plat::ticks();
        if (static_cast<int32_t>(now - dwCountNew) >= 0) {
            std::snprintf(fpsbuf, sizeof fpsbuf, "%d", fps);
            fps = 0;
            dwCountNew = now + 1000;
        }
        int gw, gh;
        normalGlyph(&gw, &gh);
        setTextColour(255, 127, 127, 255);
        ascPriority = 1;
        ascDispSize[0] = gw;
        ascDispSize[1] = gh;
        ascPosition[0] = static_cast<float>(gw);
        ascPosition[1] = bottomRow(gh);
        pstr(fpsbuf);
    }

    p1CtrlTrg = p1Ctrl & ~p1CtrlOld;
    p2CtrlTrg = p2Ctrl & ~p2CtrlOld;

    if (playFlag != 0 && !tiltMenuRunning()) {
        keySave(&pl1data, static_cast<uint16_t>(p1Ctrl));
        keySave(&pl2data, static_cast<uint16_t>(p2Ctrl));
    }

    if (systemRam.cabinet == 'E') p2Ctrl = p2CtrlOld = p2CtrlTrg = 0;
}

// ---- small entry points ------------------------------------------------------------------

void setStoryForce() {
    episode = pl1data.fighter == 9 ? 5 : 6;
    pl1data.episodeReached = episode;
}

void NgrWinUserInitial() {}
