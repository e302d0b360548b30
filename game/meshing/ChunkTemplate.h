#pragma once
#include "engine/core/Scene.h"

// The object every chunk of the game scene is made from: tagged "Chunk", with a MeshFilter, a
// MeshRenderer (its material is given per graphics mode when the chunk is created), a
// MeshCollider and the Chunk behaviour with its face colours.
engine::ObjectTemplate MakeChunkTemplate();
