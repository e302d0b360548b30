#pragma once

namespace engine {
class Scene;
}
class World;

// The drawing side of the game scene: the camera on "Main Camera", the sky and fog colours, the
// sun's light, the block atlas with the three chunk materials (World::fastChunkMat unlit,
// standardChunkMat lit by the sun, epicImageEffectsChunkMat lit with the sun's shadows and fog)
// and the particle textures. Leaves which effects, fog and shadows are on to the world's
// graphics mode.
void SetupMainSceneRendering(engine::Scene& scene, World& world);
