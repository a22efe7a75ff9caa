// The attract sequence.
#pragma once

// Process type 2: the attract sequencer (sign screen, opening fight, title,
// teaching demo, demo match, ranking), killed when a side joins.
void DemoTask(void* work);
