// Ikarumi's effect models ("pamf.bin"): the dark mirror of her coffin and the
// stake that shatters it.
#pragma once

#include "content/SceneWriter.h"

namespace content {

// Parts: 1 a coffin half, a lid-shaped slab of dark mirror panels in a rim of
// black glass, in the x-y plane (about 11.6 wide, 19.6 tall); 2 the stake, a
// long faceted spike of dark glass, its point at -x. Both translucent, lit, the
// mirror streaked with pale reflections.
Scene ikarumiModelScene();

}  // namespace content
