// The data folder: the files the game needs and those it can spare, the start's
// check that every needed file is there and whole, and --check-data, which
// decodes them all.

#include "program/mainx.h"
#include "program/runState.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "effect/Effect.h"
#include "game/Announce.h"
#include "game/Attend.h"
#include "game/Clrdemo.h"
#include "game/Gamedisp.h"
#include "game/Plsel.h"
#include "game/Story.h"
#include "game/demo.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "platform/video.h"
#include "player/anim/mtctrl.h"
#include "runtime/Ascii.h"
#include "runtime/dataCheck.h"
#include "runtime/fatal.h"
#include "runtime/mcicdda.h"
#include "runtime/sound.h"
#include "stage/Haikei.h"
#include "state/records.h"
#include "tools/kanjilib.h"

namespace {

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

bool regularFile(const std::string& hostPath) {
    struct stat sb;
    return ::stat(hostPath.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// What is wrong with the data folder as a whole: " does not exist", " is not a
// folder but a file", " cannot be opened (why)", or "" for a folder.
std::string folderFault() {
    struct stat sb;
    if (::stat(plat::dataDir().c_str(), &sb) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return " does not exist";
        return std::string(" cannot be opened (") + std::strerror(errno) + ")";
    }
    return S_ISDIR(sb.st_mode) ? "" : " is not a folder but a file";
}

// Says why the data folder is refused, on the terminal and in a box.
void refuseDataFolder(const std::string& text) {
    reportToUser(("ks3030: " + text).c_str());
    plat::video().messageBox(text.c_str(), szAppName, plat::MB_OK | plat::MB_ICONHAND);
}

}  // namespace

bool ksDataFolderComplete(const KS_OPTIONS& opt) {
    const std::string dir = plat::absoluteHostPath(plat::dataDir());
    if (const std::string fault = folderFault(); !fault.empty()) {
        refuseDataFolder("The data folder " + dir + fault + makeDataHint(opt));
        return false;
    }
    const std::vector<std::string> files = ksRequiredDataFiles();
    std::vector<std::string> hostPaths;
    hostPaths.reserve(files.size());
    for (const std::string& file : files) {
        hostPaths.push_back(plat::resolvePath(file.c_str()));
        if (regularFile(hostPaths.back())) continue;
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
    std::string fault = folderFault();
    if (fault.empty() && neededFound == 0) fault = " holds none of the game's files (BIN/, opening.bmp)";
    if (!fault.empty()) {
        std::printf("ks3030: the data folder %s%s; make the data with \"ks3030-mkdata --out DIR\"\n", dir.c_str(),
                    fault.c_str());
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
