/*
 * Picks a target by tag and distance from the camera, then turns its position in view space into a
 * yaw and pitch scaled to pixels. Tags are tried in order, and the first one with an active object
 * settles the answer, even if a later tag has something nearer.
 */
#include "engine/loop/ScriptAim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Merges the boxes of the enabled colliders and takes the centre of the union, so a small collider
// at one end shifts the result as far as its box reaches.
glm::vec3 Middle(const SceneObject& o) {
    bool any = false;
    Bounds all;
    for (const Collider* c : o.GetComponents<Collider>()) {
        if (!c->enabled()) continue;
        const Bounds b = c->bounds();
        if (b.size() == glm::vec3(0.0f)) continue; // not in the physics world yet
        all = any ? Bounds{glm::min(all.min, b.min), glm::max(all.max, b.max)} : b;
        any = true;
    }
    return any ? all.center() : o.transform().position();
}

} // namespace

std::optional<glm::vec2> ScriptAimOffset(Scene& scene, const Camera& camera,
                                         const std::vector<std::string>& tags) {
    PhysicsWorld::Of(scene).SyncTransforms();
    const glm::vec3 eye = camera.transform().position();
    for (const std::string& tag : tags) {
        const SceneObject* best = nullptr;
        float bestDist = std::numeric_limits<float>::infinity();
        glm::vec3 bestPoint{0.0f};
        for (const auto& o : scene.objects()) {
            if (o->destroyed() || !o->activeInHierarchy() || o->tag != tag) continue;
            const glm::vec3 p = Middle(*o);
            const float d = glm::distance(p, eye);
            // The strict comparison keeps the earlier object in the scene's list when two are
            // equally far.
            if (d < bestDist) {
                best = o.get();
                bestDist = d;
                bestPoint = p;
            }
        }
        if (!best) continue;
        const glm::vec3 local =
            glm::vec3(camera.worldToCameraMatrix() * glm::vec4(bestPoint, 1.0f));
        // Positive z counts as ahead here, so a point straight in front gives zero for both
        // angles.
        const float yaw = std::atan2(local.x, local.z);
        const float pitch = std::atan2(local.y, std::hypot(local.x, local.z));
        // An odd lens still gives a finite turn the right way.
        const float fov = glm::clamp(camera.fieldOfView, 1.0f, 179.0f);
        // For 1080 pixels and a 60 degree field this is 540 / tan(30°), about 935.
        const float pixelsPerRadian = 0.5f * static_cast<float>(std::max(camera.pixelHeight, 1)) /
                                      std::tan(glm::radians(fov) * 0.5f);
        return glm::vec2(yaw, pitch) * pixelsPerRadian;
    }
    return std::nullopt;
}

} // namespace engine
