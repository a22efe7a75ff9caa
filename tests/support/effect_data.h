// The generated effect scenes, effect models and stage scenes, and the fighters'
// files, for tests that play matches: painted once per build of the generator
// and shared by every test process (painting them takes a few seconds).
#pragma once

#include <string>

namespace kstest {

// A folder of generated files for this process: <tmp>/<kind>-<library>-<build
// tree>-<build time>.run<pid>, holding links to the files of the build's
// published folder (the same name without the suffix). The first process that
// finds none writes it with `write` (into the folder it is given, whose BIN/
// exists) in a folder of its own and publishes it by a rename once it is whole,
// then removes the folders of earlier builds and of processes that have ended.
// A process reads only its own links, so nothing another process does (a
// publication, a newer build's sweep) changes or removes what it reads; one that
// finds the published files gone before it has linked them all writes its own.
// The process's folder goes when it ends.
std::string sharedFolder(const std::string& kind, bool (*write)(const std::string& dir));

// A folder whose BIN/ holds every file of content/EffectContent,
// content/EffectModelContent and content/StageContent.
const std::string& effectDataDir();
// A folder whose BIN/ holds the fighters' models and faces (content/FighterContent),
// made the same way; and one with the in-match display's pictures and the
// attract sequence's announcement, the select screen's files and those of the
// ending, staff roll and ranking (content/DisplayContent, content/NoticeContent,
// content/SelectContent, content/EndingContent).
const std::string& fighterDataDir();
const std::string& displayDataDir();
// A folder with story mode's files (content/StoryContent), the page font and
// the sprite font (content/EndingContent, content/FontContent).
const std::string& storyDataDir();
// Writes the display's and the notices' files into dir (whose BIN/ exists).
bool writeDisplay(const std::string& dir);
// Copy those files into dataDir/BIN (made when missing); false when a copy fails.
bool copyEffectData(const std::string& dataDir);
bool copyFighterData(const std::string& dataDir);
bool copyDisplayData(const std::string& dataDir);

// The whole data folder ks3030-mkdata wrote in this CTest pass (tests that
// list the `ks3030_data` fixture are given it in KS_GENERATED_DATA); a test
// run on its own generates one into `scratch`. Read it, never write it: a
// generation costs some 15-30 s under the sanitizers.
std::string generatedDataFolder(const std::string& scratch);

}  // namespace kstest
