// A move calling its launcher in the fighters' scripts above it.
#include "fighters/launcher.h"
