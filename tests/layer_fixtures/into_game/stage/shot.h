// A camera shot that reaches up into the match flow.
#pragma once
#include "game/story.h"
