/*
 * Checks that a MeshCollider keeps up with its mesh and its object's scale, using downward rays to
 * read the surface height. Tests change the mesh or transform and query again, with no rebuild
 * call in between.
 */
#include <memory>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class MeshColliderTest : public PhysicsFixture {};

TEST_F(MeshColliderTest, FollowsItsMeshThroughVersionsAndSwaps) {
    auto mesh = FloorMesh({0, 0, 0}, 2);
    MeshCollider* mc = MeshObject("chunk", mesh);
    RaycastHit hit;
    // Hits the corner shared by all four quads, which must not let the ray slip through.
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 0.0f);

    // Raised in place through the mesh's own setter.
    std::vector<glm::vec3> raised = mesh->vertices;
    for (auto& p : raised) p.y += 2.0f;
    mesh->SetVertices(raised);
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 2.0f);

    // Swapped for another mesh, as a chunk does on every rebuild.
    mc->SetMesh(FloorMesh({0, -1, 0}, 2));
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, -1.0f);
    EXPECT_EQ(mc->triangleCount(), 8u);
}

TEST_F(MeshColliderTest, BadIndicesAreLoggedAndTheRestIsKept) {
    auto mesh = FloorMesh({0, 0, 0}, 1);
    std::vector<uint32_t> tris = mesh->triangles;
    // One quad has vertices 0 to 3, so 77 is out of range; only this triangle is dropped.
    tris.insert(tris.end(), {0, 1, 77});
    mesh->SetTriangles(tris);
    LogCapture log;
    MeshCollider* mc = MeshObject("chunk", mesh);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, hit));
    EXPECT_EQ(mc->triangleCount(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("chunk"));
}

TEST_F(MeshColliderTest, BuiltMeshFollowsItsObjectsScale) {
    MeshCollider* mc = MeshObject("chunk", FloorMesh({0, 1, 0}, 2), {0, 0, 0});
    mc->transform().localScale = {2, 3, 2};
    RaycastHit hit;
    // Unscaled, the floor would end at x = 2 and the ray would miss; scaled, it reaches 4, and
    // height 1 becomes 3.
    ASSERT_TRUE(Physics::Raycast({3.5f, 10, 3.5f}, {0, -1, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.y, 3.0f);
}

} // namespace
