// The teaching demo. Until its lessons land it shows nothing and returns.
#include "game/Teach.h"

int8_t teachItem = -1;
int8_t sentenceNo = 0;

void teachDemo() {}
