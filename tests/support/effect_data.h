// The generated effect scenes, effect models and stage scenes for tests that play
// matches: made once per build of the test program and shared by all its test
// processes (each test case runs as a process of its own; painting them takes a
// few seconds).
#pragma once

#include <string>

namespace kstest {

// A folder whose BIN/ holds every file of content/EffectContent,
// content/EffectModelContent and content/StageContent.
const std::string& effectDataDir();
// Copies those files into dataDir/BIN (made when missing); false when a copy fails.
bool copyEffectData(const std::string& dataDir);

}  // namespace kstest
