#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule (along the object's Y axis) of `height` from end to end and `radius`,
// around `center` in the object's own space. A height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
  public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);

    ColliderKind kind() const override { return ColliderKind::Capsule; }
    const char* TypeName() const override { return "CapsuleCollider"; }

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale,
                                                  std::unique_ptr<btCollisionShape>) override;
    glm::vec3 ShapeOffset() const override { return center_; }
    bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, bool,
                      float& distance, glm::vec3& normal, int& triangle) const override;

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float builtRadius_ = 0.5f, builtHalfSegment_ = 0.5f;
};

} // namespace engine
