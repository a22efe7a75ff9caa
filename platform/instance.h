// Single-instance lock: a lock file under the runtime directory
// ($XDG_RUNTIME_DIR, else the temp folder), held for the life of the process.
#pragma once

namespace plat {

// True when this process now holds the lock; false when another copy runs.
// KS_INSTANCE_LOCK overrides the lock file's path (tests).
bool acquireSingleInstance();
void releaseSingleInstance();

}  // namespace plat
