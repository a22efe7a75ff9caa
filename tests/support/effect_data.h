// The generated effect scenes, effect models and stage scenes, and the fighters'
// files, for tests that play matches: made once per build of the test program and shared by all its test
// processes (each test case runs as a process of its own; painting them takes a
// few seconds).
#pragma once

#include <string>

namespace kstest {

// A folder of generated files shared by every process of this test program:
// <tmp>/<kind>-<program>-<build time>, written by `write` (into the folder it
// is given, whose BIN/ exists) in a folder of the process's own and published
// by a rename once it is whole, so that a half-written folder is never seen.
// Painting the files takes seconds under the sanitizers; each test case is a
// process of its own, and only the first to come pays.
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
