#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <glm/glm.hpp>

namespace engine {

// A static triangle soup for mesh colliders, bucketed on a uniform grid over its bounds (16 cells
// along the longest side, so a chunk gets one bucket per block cell). Each triangle sits in the
// bucket of its lowest corner only; a box query widens its low side by the largest triangle
// reach, so nothing is listed twice and building is a counting sort. Chunk collision meshes are
// rebuilt on every block edit and a bounding-volume tree costs far more to build than the few
// ray casts and sweeps that reach a chunk before its next edit.
ATTRIBUTE_ALIGNED16(class) TriangleGridShape : public btConcaveShape {
  public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // What a build kept and what it dropped.
    struct BuildStats {
        uint32_t kept = 0;
        uint32_t badIndex = 0;   // an index past the vertex list
        uint32_t nonFinite = 0;  // a NaN or infinite corner
        uint32_t degenerate = 0; // no area
        uint32_t leftoverIndices = 0;
    };

    TriangleGridShape();

    // Copies the triangles, with every position multiplied by `scale` (a mirroring scale turns
    // the winding so front faces stay in front). Replaces whatever the shape held.
    BuildStats Build(const glm::vec3* vertices, size_t vertexCount, const uint32_t* indices,
                     size_t indexCount, const glm::vec3& scale = glm::vec3(1.0f));

    size_t triangleCount() const {
        return count_;
    }
    bool empty() const {
        return count_ == 0;
    }
    glm::vec3 boundsMin() const {
        return lo_;
    }
    glm::vec3 boundsMax() const {
        return hi_;
    }

    // The nearest triangle along a ray in the shape's own space (`dir` of unit length) within
    // `maxDistance`. Back faces count only when `hitBackfaces`; the normal faces the ray.
    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                 bool hitBackfaces, float& distance, glm::vec3& normal, int& triangle) const;

    // btCollisionShape / btConcaveShape
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void processAllTriangles(btTriangleCallback * callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& scaling) override;
    const btVector3& getLocalScaling() const override {
        return scaling_;
    }
    void calculateLocalInertia(btScalar mass, btVector3 & inertia) const override;
    const char* getName() const override {
        return "TriangleGrid";
    }

  private:
    struct Tri {
        glm::vec3 a, b, c;
        glm::vec3 n; // unit face normal, (b - a) x (c - a)
        uint32_t id; // index in the source triangle list
    };

    static bool Overlaps(const Tri& t, const glm::vec3& lo, const glm::vec3& hi);
    glm::ivec3 CellOf(const glm::vec3& p) const;
    template <class F> void ForEachInBox(const glm::vec3& lo, const glm::vec3& hi, F&& f) const;

    std::vector<Tri> tris_;       // grouped by bucket, buckets in x-fastest order; may be longer
    size_t count_ = 0;            // than the triangles in use, which come first
    std::vector<uint32_t> start_; // bucket i holds tris_[start_[i] .. start_[i + 1])
    glm::vec3 lo_{0.0f}, hi_{0.0f};
    float invCell_ = 1.0f;
    glm::ivec3 dims_{0};
    glm::ivec3 reach_{0}; // most cells a triangle spans beyond its lowest corner's cell
    btVector3 scaling_{1, 1, 1};

    // Kept between builds so that rebuilding a chunk allocates nothing.
    std::vector<uint32_t> bucketOf_;
    struct VertexCell {
        uint8_t x, y, z, unused;
    };
    std::vector<VertexCell> vertexCell_;
    std::vector<glm::vec3> normals_;
    // Ray casts test a triangle once even where the cells they pass list it again.
    mutable std::vector<uint32_t> rayStamp_;
    mutable uint32_t rayCount_ = 0;
    std::vector<uint32_t> cursor_;
    std::vector<glm::vec3> scaled_;
};

template <class F>
void TriangleGridShape::ForEachInBox(const glm::vec3& lo, const glm::vec3& hi, F&& f) const {
    // Written so that a NaN bound fails the test.
    if (count_ == 0 || !(lo.x <= hi_.x && lo.y <= hi_.y && lo.z <= hi_.z && hi.x >= lo_.x &&
                         hi.y >= lo_.y && hi.z >= lo_.z))
        return;
    glm::ivec3 c0 = glm::max(CellOf(lo) - reach_, glm::ivec3(0));
    glm::ivec3 c1 = CellOf(hi);
    for (int z = c0.z; z <= c1.z; ++z)
        for (int y = c0.y; y <= c1.y; ++y) {
            // Buckets of one row are neighbours, so the row's triangles are one run.
            const size_t row = (static_cast<size_t>(z) * dims_.y + y) * dims_.x;
            const uint32_t b = start_[row + c0.x], e = start_[row + c1.x + 1];
            for (uint32_t i = b; i < e; ++i) f(tris_[i]);
        }
}

} // namespace engine
