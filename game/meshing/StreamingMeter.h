#pragma once
#include "engine/render/WorkMeter.h"

// What streaming costs the main thread per frame while playing (the loading screen down): the
// passes, the trickle, the chunks made around the player, and each new chunk's first build of its
// cells, meshes and colliders (the mesh uploads are metered apart, MeshUploadMeter). The build
// behind the loading screen does not count. Frames end in EndStreamingFrame
// (game/streaming/StreamingFrame.h).
engine::WorkMeter& StreamingMeter();
