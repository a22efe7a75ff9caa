#include "content/generate.h"

#include <filesystem>
#include <system_error>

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
    std::filesystem::create_directories(path, ec);
    if (ec) {
        err = "cannot create " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

bool generateAll(const std::string& outDir, std::string& err) {
    const std::string dir = outDir.empty() ? std::string(".") : outDir;
    if (!makeDir(dir, err) || !makeDir(dir + "/BIN", err) || !makeDir(dir + "/wave", err) ||
        !makeDir(dir + "/music", err))
        return false;
    // Pictures and fonts.
    if (!writeFontContent(dir, err) || !writeTestAnimation(dir, err) || !writeOpeningPicture(dir, err)) return false;
    // The developer tools' kanji font.
    if (!writeKanjiFontContent(dir, err)) return false;
    // Sound effects and music.
    if (!writeSoundArchive(dir, err) || !writeMusicTracks(dir, err)) return false;
    // The fighters: models, faces.
    if (!writeFighterContent(dir, err)) return false;
    if (!writeEffectContent(dir, err)) return false;
    // The in-match display: its sheet, the faces, the teaching demo's sheets.
    if (!writeDisplayContent(dir, err)) return false;
    // The attract sequence's announcement.
    if (!writeNoticeContent(dir, err)) return false;
    if (!writeEffectModelContent(dir, err)) return false;
    if (!writeStageContent(dir, err)) return false;
    // The fighter select screen.
    if (!writeSelectContent(dir, err)) return false;
    // The ending, the staff roll, the ranking and name entry, the page font.
    if (!writeEndingContent(dir, err)) return false;
    // The attract sequence's sign, region 'A' signature halves and title logo.
    if (!writeAttractContent(dir, err)) return false;
    // Story mode: the pre-rendered pages, the pictures, the name plates.
    if (!writeStoryContent(dir, err)) return false;
    // Later content (stages, effects, screens) joins here.
    return true;
}

}  // namespace content
