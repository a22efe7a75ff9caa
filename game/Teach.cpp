// The teaching demo. Until its lessons land it shows nothing and returns.
#include "game/Teach.h"

void teachDemo() {}
