// The attract sequence. Until its screens land the sequencer takes its creation
// event and ends.
#include "game/demo.h"

#include "runtime/Tssvc.h"

void DemoTask(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
}
