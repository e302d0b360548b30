/*
 * Checks TriangleGridShape against independent answers on random block terrain. BlockSurface makes
 * the mesh; ray and box queries are compared with plain loops over the triangles, and capsule
 * sweeps with Bullet's btBvhTriangleMeshShape, each shape in its own OneShapeWorld. One more test
 * feeds Build hand-made bad triangles and reads its counts. The generators have fixed seeds, so
 * the ray, box or sweep number in a failure names the same case when the same build runs again.
 */
#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/CapsuleTriangleCast.h"
#include "engine/physics/TriangleGridShape.h"
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A chunk-like surface: columns of unit blocks with tops and exposed sides, as the mesher makes.
struct Surface {
    std::vector<glm::vec3> v;
    std::vector<uint32_t> t;
};

Surface BlockSurface(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> h(3, 9);
    std::vector<int> height(n * n);
    for (int& x : height) x = h(rng);
    // Cells outside the square count as height 0, so border columns get walls down to the ground
    // and the side loops below can look one cell past the edge.
    auto H = [&](int x, int z) {
        return x < 0 || z < 0 || x >= n || z >= n ? 0 : height[x * n + z];
    };
    Surface s;
    // Corners run counter-clockwise as seen from outside, and the split into 0-1-2 and 0-2-3 keeps
    // that winding in both halves. Each quad adds four vertices of its own, so base is the first
    // of them.
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto base = static_cast<uint32_t>(s.v.size());
        s.v.insert(s.v.end(), {a, b, c, d});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) s.t.push_back(base + i);
    };
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z) {
            const float y = float(H(x, z));
            quad({x, y, z}, {x, y, z + 1}, {x + 1, y, z + 1}, {x + 1, y, z}); // top, facing +y
            // Starts at the neighbour's top: heights 5 and 3 give quads at k = 3 and 4. A taller
            // neighbour gives none here and adds the wall from its own cell, so no wall is made
            // twice.
            for (float k = float(H(x + 1, z)); k < y; ++k)                    // +x side
                quad({x + 1, k, z}, {x + 1, k + 1, z}, {x + 1, k + 1, z + 1}, {x + 1, k, z + 1});
            for (float k = float(H(x, z + 1)); k < y; ++k) // +z side
                quad({x, k, z + 1}, {x + 1, k, z + 1}, {x + 1, k + 1, z + 1}, {x, k + 1, z + 1});
            for (float k = float(H(x - 1, z)); k < y; ++k) // -x side
                quad({x, k, z}, {x, k, z + 1}, {x, k + 1, z + 1}, {x, k + 1, z});
            for (float k = float(H(x, z - 1)); k < y; ++k) // -z side
                quad({x, k, z}, {x, k + 1, z}, {x + 1, k + 1, z}, {x + 1, k, z});
        }
    return s;
}

// Every triangle, tested one by one: what the grid must agree with.
bool BruteRay(const Surface& s, glm::vec3 o, glm::vec3 d, float maxT, float& best) {
    bool found = false;
    best = maxT;
    for (size_t i = 0; i + 2 < s.t.size(); i += 3) {
        const glm::vec3 a = s.v[s.t[i]], b = s.v[s.t[i + 1]], c = s.v[s.t[i + 2]];
        const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        // det is minus d dot the unnormalised face normal, so it is positive only when the ray
        // runs against the normal. Back faces and rays parallel to the face drop out here, before
        // the divisions.
        if (det < 1e-12f) continue;
        const glm::vec3 sv = o - a;
        const float u = glm::dot(sv, p) / det;
        const glm::vec3 q = glm::cross(sv, e1);
        const float v = glm::dot(d, q) / det;
        const float t = glm::dot(e2, q) / det;
        if (u < 0 || v < 0 || u + v > 1 || t < 0 || t > best) continue;
        // Tightens the limit for the triangles that follow, so the nearest hit is left at the end;
        // without a hit best stays at maxT.
        best = t;
        found = true;
    }
    return found;
}

TEST(TriangleGridShape, RaysAgreeWithTestingEveryTriangle) {
    const Surface s = BlockSurface(16, 7);
    TriangleGridShape grid;
    grid.Build(s.v.data(), s.v.size(), s.t.data(), s.t.size());
    ASSERT_EQ(grid.triangleCount(), s.t.size() / 3);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-4.0f, 20.0f), dirc(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const glm::vec3 o(pos(rng), pos(rng), pos(rng));
        glm::vec3 d(dirc(rng), dirc(rng), dirc(rng));
        if (glm::length(d) < 0.1f) continue;
        d = glm::normalize(d);
        // Every third ray is practically endless; the others stop at 6, which also tests that hits
        // beyond the limit are refused.
        const float maxT = i % 3 == 0 ? 1e30f : 6.0f;
        float expect = 0, got = 0;
        glm::vec3 n;
        int tri = -1;
        const bool want = BruteRay(s, o, d, maxT, expect);
        const bool have = grid.Raycast(o, d, maxT, false, got, n, tri);
        ASSERT_EQ(want, have) << "ray " << i;
        if (!want) continue;
        ++hits;
        EXPECT_NEAR(got, expect, 1e-4f) << "ray " << i;
        EXPECT_LT(glm::dot(n, d), 0.0f);
    }
    // Guards against a run in which nearly all rays miss and the comparison proves little.
    EXPECT_GT(hits, 300);
}

struct Collect : btTriangleCallback {
    std::vector<int> seen;
    // Repeats are kept, so a triangle reported twice makes the list differ from the expected one.
    void processTriangle(btVector3*, int, int index) override { seen.push_back(index); }
};

TEST(TriangleGridShape, BoxQueriesListEachMeetingTriangleExactlyOnce) {
    const Surface s = BlockSurface(16, 11);
    TriangleGridShape grid;
    grid.Build(s.v.data(), s.v.size(), s.t.data(), s.t.size());
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-2.0f, 18.0f), ext(0.0f, 3.0f);
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 lo(pos(rng), pos(rng), pos(rng));
        const glm::vec3 hi = lo + glm::vec3(ext(rng), ext(rng), ext(rng));
        Collect got;
        grid.processAllTriangles(&got, btVector3(lo.x, lo.y, lo.z), btVector3(hi.x, hi.y, hi.z));
        std::vector<int> expect;
        for (size_t k = 0; k + 2 < s.t.size(); k += 3) {
            glm::vec3 a = s.v[s.t[k]], b = s.v[s.t[k + 1]], c = s.v[s.t[k + 2]];
            glm::vec3 tlo = glm::min(a, glm::min(b, c)), thi = glm::max(a, glm::max(b, c));
            // Meeting means that the bounding boxes overlap, touching included; the triangle
            // itself may still pass outside the query box.
            if (glm::all(glm::lessThanEqual(tlo, hi)) && glm::all(glm::greaterThanEqual(thi, lo)))
                expect.push_back(int(k / 3));
        }
        // The grid may report in whatever order it walks its cells; the expected list is already
        // ascending.
        std::sort(got.seen.begin(), got.seen.end());
        ASSERT_EQ(got.seen, expect) << "box " << i;
    }
}

TEST(TriangleGridShape, DropsBadTrianglesAndCountsThem) {
    const std::vector<glm::vec3> v = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {NAN, 0, 0}};
    // In threes: 0 1 2 is good, 0 1 9 points past the four vertices, 0 1 3 uses the NAN vertex, 0
    // 0 2 has no area, and the last 1 2 are left over.
    const std::vector<uint32_t> t = {0, 1, 2, 0, 1, 9, 0, 1, 3, 0, 0, 2, 1, 2};
    TriangleGridShape grid;
    const auto stats = grid.Build(v.data(), v.size(), t.data(), t.size());
    EXPECT_EQ(stats.kept, 1u);
    EXPECT_EQ(stats.badIndex, 1u);
    EXPECT_EQ(stats.nonFinite, 1u);
    EXPECT_EQ(stats.degenerate, 1u);
    EXPECT_EQ(stats.leftoverIndices, 2u);
    // A mirroring scale keeps the triangle facing out of the mirrored side.
    grid.Build(v.data(), 3, t.data(), 3, {1, -1, 1});
    float d;
    glm::vec3 n;
    int tri;
    // The triangle lies at y = 0, so mirroring moves no corner and only turns its front from +y to
    // -y. A ray from below therefore meets the front.
    ASSERT_TRUE(grid.Raycast({0.2f, -5, 0.2f}, {0, 1, 0}, 10.0f, false, d, n, tri));
    EXPECT_NEAR(n.y, -1.0f, 1e-6f);
}

// A world holding one static shape, to sweep capsules against.
struct OneShapeWorld {
    // Declaration order matters: the dispatcher is built from config, and the world from all three
    // members above it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btCollisionObject object;
    // The shape is only pointed to, so the caller must keep it alive as long as this world.
    explicit OneShapeWorld(btCollisionShape* shape) {
        object.setCollisionShape(shape);
        world.addCollisionObject(&object);
    }
    ~OneShapeWorld() { world.removeCollisionObject(&object); }
    // fraction is the part of the way from start to end, 0 to 1. It and normal are written only on
    // a hit.
    bool Sweep(const btCapsuleShape& capsule, glm::vec3 from, glm::vec3 to, float& fraction,
               glm::vec3& normal) {
        btTransform a(btQuaternion::getIdentity(), btVector3(from.x, from.y, from.z));
        btTransform b(btQuaternion::getIdentity(), btVector3(to.x, to.y, to.z));
        btCollisionWorld::ClosestConvexResultCallback cb(a.getOrigin(), b.getOrigin());
        world.convexSweepTest(&capsule, a, b, cb);
        if (!cb.hasHit()) return false;
        fraction = cb.m_closestHitFraction;
        normal =
            glm::vec3(cb.m_hitNormalWorld.x(), cb.m_hitNormalWorld.y(), cb.m_hitNormalWorld.z());
        return true;
    }
};

TEST(TriangleGridShape, CapsuleSweepsAgreeWithBulletsOwnMeshShape) {
    Surface s = BlockSurface(8, 21);
    TriangleGridShape grid;
    grid.Build(s.v.data(), s.v.size(), s.t.data(), s.t.size());
    // Bullet keeps pointers into s instead of copying, so s must outlive the reference shape and
    // its vectors must not grow.
    btTriangleIndexVertexArray arrays(int(s.t.size() / 3), reinterpret_cast<int*>(s.t.data()),
                                      3 * sizeof(uint32_t), int(s.v.size()), &s.v[0].x,
                                      sizeof(glm::vec3));
    btBvhTriangleMeshShape reference(&arrays, true);
    OneShapeWorld ours(&grid), theirs(&reference);

    std::mt19937 rng(17);
    std::uniform_real_distribution<float> pos(-1.0f, 9.0f), up(3.0f, 13.0f), move(-3.0f, 3.0f),
        radius(0.2f, 0.6f), half(0.0f, 0.8f);
    int compared = 0, hits = 0, disagree = 0;
    for (int i = 0; i < 1000; ++i) {
        // Bullet's capsule height is the distance between the two cap centres, hence twice the
        // half length; 0 gives a sphere.
        const btCapsuleShape capsule(radius(rng), 2.0f * half(rng));
        const glm::vec3 from(pos(rng), up(rng), pos(rng));
        const glm::vec3 to = from + glm::vec3(move(rng), move(rng) - 2.0f, move(rng));
        // Only sweeps that start clear of the surface: from overlap, either answer is a guess.
        float clear = 1e30f;
        for (size_t k = 0; k + 2 < s.t.size(); k += 3) {
            const glm::vec3 a = s.v[s.t[k]], b = s.v[s.t[k + 1]], c = s.v[s.t[k + 2]];
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            const glm::vec3 axis(0, capsule.getHalfHeight(), 0);
            glm::vec3 p, q;
            // The function returns a squared distance, measured from the capsule's axis, so the
            // radius is still to be taken off.
            clear = std::min(clear, std::sqrt(physics_detail::SegmentTriangleClosest(
                                        from + axis, from - axis, a, b, c, n, p, q)));
        }
        if (clear < capsule.getRadius() + 0.01f) continue;
        ++compared;
        float fa = 0, fb = 0;
        glm::vec3 na(0.0f), nb(0.0f);
        const bool ha = ours.Sweep(capsule, from, to, fa, na);
        const bool hb = theirs.Sweep(capsule, from, to, fb, nb);
        const float length = glm::distance(from, to);
        if (ha != hb) {
            // Only a graze may come out either way.
            ++disagree;
            // Picks the fraction of whichever side did hit; zero would mean contact at the very
            // start, which the clearance check has ruled out.
            EXPECT_GT(std::max(ha ? fa : 0.0f, hb ? fb : 0.0f), 0.0f) << "sweep " << i;
            continue;
        }
        if (!ha) continue;
        ++hits;
        // Fractions are scaled to lengths so that the tolerance is the same distance for short and
        // long sweeps.
        EXPECT_NEAR(fa * length, fb * length, 0.01f) << "sweep " << i;
        EXPECT_GT(glm::dot(na, nb), 0.95f) << "sweep " << i;
    }
    EXPECT_GT(compared, 500);
    EXPECT_GT(hits, 200);
    // Integer division: 640 compared sweeps allow 6 disagreements.
    EXPECT_LE(disagree, compared / 100);
}

} // namespace
