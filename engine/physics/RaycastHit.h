#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// What a ray cast found: the first surface point along the ray, the surface normal there (unit,
// facing back along the ray), the distance from the ray's origin and the collider. The collider
// pointer is good until the end of the frame.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    // Index of the hit triangle in the mesh's triangle list for a mesh collider, else -1.
    int triangleIndex = -1;

    SceneObject* sceneObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

} // namespace engine
