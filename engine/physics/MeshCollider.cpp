/*
 * Builds a collision shape from a mesh's triangles and passes rays on to it. SetMesh marks the
 * shape dirty, a later CreateShape fills a TriangleGridShape from the mesh as it then stands, and
 * RaycastShape and triangleCount read the result, which may be null.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/TriangleGridShape.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<CollisionMesh> mesh) {
    // The same mesh passes again if its version has moved on since the last build; setting null
    // over null does nothing.
    if (mesh == mesh_ && (!mesh || mesh->version() == builtVersion_)) return;
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}

size_t MeshCollider::triangleCount() const {
    auto* grid = static_cast<const TriangleGridShape*>(shape());
    return grid ? grid->triangleCount() : 0;
}

std::unique_ptr<btCollisionShape>
MeshCollider::CreateShape(const glm::vec3& scale, std::unique_ptr<btCollisionShape> previous) {
    // Recorded before the early return, so that setting the same empty mesh again does not cause
    // another rebuild.
    builtVersion_ = mesh_ ? mesh_->version() : 0;
    if (!mesh_ || mesh_->triangles.empty()) return nullptr;
    // Reusing the previous shape keeps its buffers, so a chunk's rebuilds allocate nothing.
    std::unique_ptr<TriangleGridShape> grid(static_cast<TriangleGridShape*>(previous.release()));
    // There is nothing to reuse on the first build or after one that gave null.
    if (!grid) grid = std::make_unique<TriangleGridShape>();
    const auto stats = grid->Build(mesh_->vertices.data(), mesh_->vertices.size(),
                                   mesh_->triangles.data(), mesh_->triangles.size(), scale);
    if (stats.badIndex || stats.nonFinite || stats.leftoverIndices)
        Log::Warning("MeshCollider on \"{}\": {} of {} triangles left out ({} with an index past "
                     "the {} vertices, {} with a non-finite corner); {} trailing indices ignored",
                     sceneObject().name, stats.badIndex + stats.nonFinite,
                     mesh_->triangles.size() / 3, stats.badIndex, mesh_->vertices.size(),
                     stats.nonFinite, stats.leftoverIndices);
    // Every triangle may have been left out as bad, which then counts as having no shape.
    if (grid->empty()) return nullptr;
    return grid;
}

bool MeshCollider::RaycastShape(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                bool hitBackfaces, float& distance, glm::vec3& normal,
                                int& triangle) const {
    auto* grid = static_cast<const TriangleGridShape*>(shape());
    return grid &&
           grid->Raycast(origin, dir, maxDistance, hitBackfaces, distance, normal, triangle);
}

} // namespace engine
