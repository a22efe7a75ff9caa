// The generated effect scenes for tests that play matches: made once per build
// of the test program and shared by all its test processes (each test case runs
// as a process of its own; painting the effects takes a few seconds).
#pragma once

#include <string>

namespace kstest {

// A folder whose BIN/ holds every effect scene file of content/EffectContent.
const std::string& effectDataDir();
// Copies those files into dataDir/BIN (made when missing); false when a copy fails.
bool copyEffectData(const std::string& dataDir);

}  // namespace kstest
