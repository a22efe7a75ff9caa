// Internal wiring between the platform core and its services. Not for game code.
#pragma once

#include <chrono>

#include "platform/plat.h"

namespace plat::detail {

// Each service brings itself up for the chosen backend. Returning false fails
// plat::init (only the window service may refuse; audio failures are reported to
// the game through the audio API instead).
bool initVideo(const InitOptions& opt);
void shutdownVideo();
bool initInput(const InitOptions& opt);
void shutdownInput();
bool initAudio(const InitOptions& opt);
void shutdownAudio();
// Collects the audio service's notices on the game thread (a finished music track
// becomes a posted MusicDone event); peekEvent runs it before looking at the queue.
void pumpAudio();
// The real clock's wait of waitUntil: a sleep that ends shortly before the
// deadline, then short sleeps up to it (no spinning).
void sleepUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace plat::detail
