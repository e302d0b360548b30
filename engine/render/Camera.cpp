/*
 * Turns a camera's pose and lens settings into matrices, and maps between pixels and world space.
 * The projection and the picking rays take their lens through the same guard, so they agree even
 * on settings out of range. Cameras join a shared registry in Awake and leave it in OnDestroy or
 * on destruction; main() searches it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cams;
    return cams;
}

// Guards against settings that would make the projection singular.
struct SafeLens {
    float fovRadians, nearPlane, farPlane;
};
// A near plane of 0 becomes 0.0001, and a far plane at or before the near one moves just beyond
// it: near 0.1 with far 0 gives far 0.1001.
SafeLens Lens(const Camera& c) {
    float fov = std::clamp(c.fieldOfView, 1.0f, 179.0f);
    float n = std::max(c.nearClipPlane, 1e-4f);
    float f = std::max(c.farClipPlane, n * 1.001f);
    return {glm::radians(fov), n, f};
}

} // namespace

Camera::Camera() = default;

Camera::~Camera() {
    std::erase(Registry(), this);
}

void Camera::Awake() {
    // A second Awake must not list the camera twice.
    if (!registered_) Registry().push_back(this);
    registered_ = true;
}

void Camera::OnDestroy() {
    std::erase(Registry(), this);
    registered_ = false;
}

Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled() || c->destroyed()) continue;
        if (c->sceneObject().CompareTag("MainCamera")) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

float Camera::aspect() const {
    if (pixelWidth <= 0 || pixelHeight <= 0) return 1.0f;
    return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale on the camera's object must not squash the view, so only position and rotation count.
    const Transform& t = transform();
    glm::mat4 camToWorld = glm::mat4_cast(t.rotation());
    camToWorld[3] = glm::vec4(t.position(), 1.0f);
    return glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    SafeLens l = Lens(*this);
    // Left-handed: camera space +Z is into the screen, as the engine's forward axis.
    return glm::perspectiveLH_NO(l.fovRadians, aspect(), l.nearPlane, l.farPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
    SafeLens l = Lens(*this);
    float w = static_cast<float>(std::max(pixelWidth, 1));
    float h = static_cast<float>(std::max(pixelHeight, 1));
    float ndcX = pixel.x / w * 2.0f - 1.0f;
    float ndcY = pixel.y / h * 2.0f - 1.0f;
    float tanHalf = std::tan(l.fovRadians * 0.5f);
    // The point at depth 1 under the pixel: with 60 degrees and 1280 x 720 the top right corner
    // gives (1.026, 0.577, 1). Since z is 1, scaling by the near distance lands on the near plane.
    glm::vec3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
    const Transform& t = transform();
    glm::quat rot = t.rotation();
    Ray r;
    r.origin = t.position() + rot * (local * l.nearPlane);
    r.direction = glm::normalize(rot * local);
    return r;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // clip.w is the depth along the forward axis, so a point in the camera's own plane would
    // divide by zero.
    if (std::abs(clip.w) < 1e-12f) return {0.0f, 0.0f, view.z};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * pixelWidth, (ndc.y * 0.5f + 0.5f) * pixelHeight, view.z};
}

} // namespace engine
