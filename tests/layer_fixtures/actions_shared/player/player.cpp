// The core names a fighter's actions by their words.
#include "state/actions/ravoActions.h"
