// A runtime service that reaches up into the fighter core.
#pragma once
#include "player/core.h"
