/*
 * Returns a function that fits out a scene object as a particle burst: mesh filter, shadowless
 * renderer with an alpha-tested unlit material, and the burst component.
 */
#include "game/world/BlockParticles.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"

using namespace engine;

ObjectTemplate MakeBlockParticlesTemplate() {
    return [](SceneObject& o) {
        o.name = "BlockParticles";
        o.AddComponent<MeshFilter>();
        auto* r = o.AddComponent<MeshRenderer>();
        // Made inside the lambda, so each object gets its own material to change.
        auto m = std::make_shared<Material>("Unlit");
        m->name = "Block particles";
        // Plant textures are mostly transparent.
        m->EnableKeyword("_ALPHATEST_ON");
        r->material = m;
        r->castShadows = false;
        o.AddComponent<ParticleBurst>();
    };
}
