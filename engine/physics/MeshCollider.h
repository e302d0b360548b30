#pragma once
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

// A static collider made of a mesh's triangles (positions and triangle list; the rest of the
// mesh is not used). The shape is rebuilt before the next query or step after it is given another
// mesh or its mesh's version changes. An empty mesh, or none, is legal and collides with nothing.
// Rays hit the triangles from their front side, the side a clockwise winding faces.
class MeshCollider : public Collider {
  public:
    const std::shared_ptr<CollisionMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<CollisionMesh> mesh);
    // Triangles in the shape as last built (bad ones are left out).
    size_t triangleCount() const;

    ColliderKind kind() const override { return ColliderKind::Mesh; }
    const char* TypeName() const override { return "MeshCollider"; }

  protected:
    std::unique_ptr<btCollisionShape>
    CreateShape(const glm::vec3& scale, std::unique_ptr<btCollisionShape> previous) override;
    bool RaycastShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                      bool hitBackfaces, float& distance, glm::vec3& normal,
                      int& triangle) const override;
    const CollisionMesh* SourceMesh() const override { return mesh_.get(); }

  private:
    std::shared_ptr<CollisionMesh> mesh_;
    uint64_t builtVersion_ = 0;
};

} // namespace engine
