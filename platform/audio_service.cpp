// Audio output service. Until the mixer lands there is no audio device at all.
#include "platform/detail.h"

namespace plat::detail {

bool initAudio(const InitOptions&) { return true; }
void shutdownAudio() {}

}  // namespace plat::detail
