// Internal wiring between the platform core and its services. Not for game code.
#pragma once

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

}  // namespace plat::detail
