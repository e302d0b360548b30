#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's own space; it turns and scales with the
// object.
class BoxCollider : public Collider {
  public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return size_; }
    // Negative sizes are taken as positive; a non-finite size is refused.
    void SetSize(const glm::vec3& size);

    ColliderKind kind() const override { return ColliderKind::Box; }
    const char* TypeName() const override { return "BoxCollider"; }

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale,
                                                  std::unique_ptr<btCollisionShape>) override;
    glm::vec3 ShapeOffset() const override { return center_; }
    bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, bool,
                      float& distance, glm::vec3& normal, int& triangle) const override;

  private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    glm::vec3 half_{0.5f}; // as built, scale included
};

} // namespace engine
