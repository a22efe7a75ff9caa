// Ikarumi's effect models ("pamf.bin"): the dark mirror of her coffin and the
// stake that shatters it.
#pragma once

#include "content/SceneWriter.h"

namespace content {

// Parts: 1 a coffin half, a slab in the x-y plane whose outline is that of the
// twelve white shards the struck coffin flashes as (their outer corners over
// the part scale: x -5.8 to 5.25, y -9.8 to 9.8, the centre where they meet at
// the origin): on each face twelve panes of dark mirror glass, one under each
// shard, rise to the centre, the narrow wedges the shards leave between them
// silver leading, in a bevelled silver frame; 2 the stake, a long faceted spike
// of dark glass, its point at -x. Both drawn translucent; their shading is
// painted into the textures.
Scene ikarumiModelScene();

}  // namespace content
