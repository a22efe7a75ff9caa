// The CPU opponent. Until it lands, its process takes its creation event and ends,
// and no command is written.
#include "ai/Think.h"

#include "runtime/Tssvc.h"

void thinkTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
}

void setCommandData(PL_DATA*, int) {}
