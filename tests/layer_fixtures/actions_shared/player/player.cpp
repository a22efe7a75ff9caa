// The core names a fighter's actions by their words.
#include "fighters/ravo/ravoActions.h"
