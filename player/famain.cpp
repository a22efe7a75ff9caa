// Special-move slots of both players. The slot protocol, the special-move table
// and the shot processes come with the special moves; the work inits free and
// own the slots.
#include "player/famain.h"

FA_DATA fa1data[FA_SLOT_NUM];
FA_DATA fa2data[FA_SLOT_NUM];
