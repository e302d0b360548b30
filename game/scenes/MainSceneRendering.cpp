/*
 * Sets up how the game scene is drawn in one pass, taking the sky, fog, ambient and sun colours
 * from one DaySky so that they match. Camera and sun are looked up in the scene, the sky goes into
 * the global RenderSettings, and the materials and textures are stored in the World. The World's
 * size and view distance are read here, so they must be set before the call.
 */
#include "game/scenes/MainSceneRendering.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/assets/AtlasPainter.h"
#include "game/assets/DaySky.h"
#include "game/world/World.h"

using namespace engine;

namespace {

// Makes a new Material per call, so a keyword switched on for one chunk material does not reach
// the others; only the atlas is shared.
std::shared_ptr<Material> ChunkMaterial(const char* name, const char* shader,
                                        const std::shared_ptr<Texture>& atlas) {
    auto m = std::make_shared<Material>(shader);
    m->name = name;
    m->mainTexture = atlas;
    // Leaves, plants and glass are cut out of the atlas.
    m->EnableKeyword("_ALPHATEST_ON");
    m->alphaCutoff = 0.5f;
    // Block faces are flat, so their light need not be worked out for every pixel.
    m->EnableKeyword("_VERTEX_LIGHTING");
    return m;
}

} // namespace

void SetupMainSceneRendering(Scene& scene, World& world) {
    const game::DaySky sky;

    SceneObject* camObj = scene.FindAny("Main Camera");
    if (!camObj) {
        Log::Warning("Rendering: the scene has no \"Main Camera\"; making one that looks on from "
                     "the world's centre");
        camObj = scene.CreateObject("Main Camera");
        float c = static_cast<float>(world.worldBlockWidth()) * 0.5f;
        // Half the width serves for both x and z: a world 256 blocks wide puts the camera at 128,
        // 128, level with the world's full height.
        camObj->transform().localPosition = {c, static_cast<float>(world.worldBlockHeight()), c};
    }
    camObj->tag = "MainCamera";
    Camera* cam = camObj->GetComponent<Camera>();
    if (!cam) cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 70.0f;
    // Close enough to put the face against a block without seeing through it.
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 600.0f;
    cam->clearMode = CameraClear::Sky;

    RenderSettings::skyColor = sky.zenith;
    RenderSettings::horizonColor = sky.horizon;
    // Fog takes the horizon's colour so that distant ground fades into the sky without a visible
    // edge.
    RenderSettings::fogColor = sky.horizon;
    // A view distance of 6 passes 96 to FogDensity.
    RenderSettings::fogDensity = sky.FogDensity(world.viewDistance * 16.0f);
    RenderSettings::ambientLight = sky.ambient;
    RenderSettings::sunDisc = true;

    Light* sun = world.sun.Get();
    // The world's own reference comes first, the object's name second; a "Sun" without a Light
    // still ends in the warning.
    if (!sun)
        if (SceneObject* s = scene.FindAny("Sun")) sun = s->GetComponent<Light>();
    if (sun) {
        sun->color = sky.sunColor;
        sun->intensity = sky.sunIntensity;
        sun->shadowStrength = sky.shadowStrength;
    } else {
        Log::Warning("Rendering: the scene has no sun; the lit chunk materials get only the "
                     "ambient light");
    }

    std::shared_ptr<Texture> atlas = game::BlockAtlasTexture();
    world.fastChunkMat = ChunkMaterial("Fast chunks", "Unlit", atlas);
    world.standardChunkMat = ChunkMaterial("Fancy chunks", "Lit", atlas);
    world.epicImageEffectsChunkMat = ChunkMaterial("Insane chunks", "Lit", atlas);
    world.epicImageEffectsChunkMat->EnableKeyword("_RECEIVE_SHADOWS");
    world.epicImageEffectsChunkMat->EnableKeyword("_FOG");
    world.particleTextures = game::BuildParticleTextures(*atlas);
}
