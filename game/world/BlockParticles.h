#pragma once
#include "engine/core/Scene.h"

// The burst thrown when a block breaks or the player lands hard: small cubes cut from the
// block's particle texture (the world sets the texture per burst), flying up and falling for
// about a second, then gone.
engine::ObjectTemplate MakeBlockParticlesTemplate();
