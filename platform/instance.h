// Single-instance lock: a lock file under the runtime directory
// ($XDG_RUNTIME_DIR, else the temp folder), held for the life of the process.
#pragma once

#include <string>

namespace plat {

// A lock file `<stem>.lock` in the runtime folder ($XDG_RUNTIME_DIR), else
// `<stem>-<uid>.lock` in the temp folder ($TMPDIR or /tmp), which users share.
std::string runtimeLockFile(const std::string& stem);

// True when this process now holds the lock; false when another copy runs.
// KS_INSTANCE_LOCK overrides the lock file's path (tests).
bool acquireSingleInstance();
void releaseSingleInstance();

}  // namespace plat
