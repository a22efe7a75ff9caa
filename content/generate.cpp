/*
 * Makes the output folder and its subfolders, then runs a fixed table of writers one after
 * another, each filling part of the same folder. The folders are made first, so the writers start
 * with them in place. The writers share no state here beyond the folder path and the error string.
 * The first failure ends the run and leaves its message to the caller, with the files of earlier
 * steps still on disk.
 */
#include "content/generate.h"

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "content/AttractContent.h"
#include "content/EffectContent.h"
#include "content/EndingContent.h"
#include "content/DisplayContent.h"
#include "content/EffectModelContent.h"
#include "content/FighterContent.h"
#include "content/FontContent.h"
#include "content/KanjiFontContent.h"
#include "content/NoticeContent.h"
#include "content/OpeningPicture.h"
#include "content/SelectContent.h"
#include "content/StageContent.h"
#include "content/StoryContent.h"
#include "content/SoundContent.h"
#include "content/TestAnimation.h"

namespace content {

namespace {

bool makeDir(const std::string& path, std::string& err) {
    std::error_code ec;
    // Makes missing parents too, and a folder that already exists is no error, so a second run
    // into the same place passes.
    std::filesystem::create_directories(path, ec);
    if (ec) {
        err = "cannot create " + path + ": " + ec.message();
        return false;
    }
    return true;
}

// One step of the generation: what it makes, and the call that writes it.
struct GenerateStep {
    const char* what;
    // A plain function pointer: a lambda in the table must capture nothing to convert to it.
    bool (*write)(const std::string& dir, std::string& err);
};

const std::vector<GenerateStep>& generateSteps() {
    static const std::vector<GenerateStep> steps = {
        {"fonts, the test animation and the opening picture",
         [](const std::string& d, std::string& e) {
             // && stops at the first writer that fails, so a later one cannot overwrite its
             // message in e.
             return writeFontContent(d, e) && writeTestAnimation(d, e) && writeOpeningPicture(d, e);
         }},
        {"the developer tools' kanji font", writeKanjiFontContent},
        {"sound effects and music",
         [](const std::string& d, std::string& e) { return writeSoundArchive(d, e) && writeMusicTracks(d, e); }},
        {"the fighters' models and faces", writeFighterContent},
        {"the effects", writeEffectContent},
        {"the in-match display", writeDisplayContent},
        {"the attract sequence's announcement", writeNoticeContent},
        {"the effect models and the 3D captions", writeEffectModelContent},
        {"the stages", writeStageContent},
        {"the fighter select screen", writeSelectContent},
        {"the ending, staff roll, ranking and name entry", writeEndingContent},
        {"the attract sequence's sign and title logo", writeAttractContent},
        {"story mode's pages and pictures", writeStoryContent},
    };
    return steps;
}

}  // namespace

bool generateAll(const std::string& outDir, std::string& err,
                 const std::function<void(size_t step, size_t steps, const char* what)>& progress) {
    // With an empty path, "/BIN" would land at the filesystem's root; "." keeps it in the working
    // folder.
    const std::string dir = outDir.empty() ? std::string(".") : outDir;
    if (!makeDir(dir, err) || !makeDir(dir + "/BIN", err) || !makeDir(dir + "/wave", err) ||
        !makeDir(dir + "/music", err))
        return false;
    const std::vector<GenerateStep>& steps = generateSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        // Counted from 1: with the thirteen steps above, the first call gets 1 of 13, the last 13
        // of 13.
        if (progress) progress(i + 1, steps.size(), steps[i].what);
        if (!steps[i].write(dir, err)) return false;
    }
    return true;
}

}  // namespace content
