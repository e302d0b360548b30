#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, in the engine's
// left-handed, Y-up convention: +X right, +Y up, +Z forward. Euler angles are in degrees and
// apply about Z first, then X, then Y (roll, pitch, yaw), so a yaw of 90 turns +Z to +X and a
// pitch of 90 turns +Z to -Y (looking down).
class Transform {
  public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }

    // Rotates by Euler angles about the object's own axes.
    void Rotate(const glm::vec3& degrees) { localRotation = localRotation * FromEuler(degrees); }

    Transform* parent() const { return parent_; }
    // Keeps the world position and rotation when `worldPositionStays`, as a re-parented object
    // should not jump on screen.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(const std::string& childName) const;

    static glm::quat FromEuler(const glm::vec3& degrees);
    // Angles in 0 .. 360; at a pitch of +-90 the roll is folded into the yaw.
    static glm::vec3 ToEuler(const glm::quat& q);

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace engine
