/*
 * Checks the rotation convention, the Euler conversion and the parent chain of transforms by
 * comparing results with poses worked out by hand. Vectors are compared with a small tolerance,
 * because the trigonometry does not give exact zeros and ones.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

void ExpectVec(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAxesFollowTheLeftHandedConvention) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // Yaw 90 turns forward (+Z) to the right (+X); pitch 90 looks down.
    for (Case c : {Case{{0, 0, 0}, {0, 0, 1}}, Case{{0, 90, 0}, {1, 0, 0}},
                   Case{{0, -90, 0}, {-1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}},
                   Case{{-90, 0, 0}, {0, 1, 0}}, Case{{0, 180, 0}, {0, 0, -1}}}) {
        ExpectVec(Transform::FromEuler(c.euler) * glm::vec3(0, 0, 1), c.forward);
    }
    // Roll applies first, so it does not change where forward points.
    ExpectVec(Transform::FromEuler({0, 90, 45}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(TransformTest, EulerRoundTripsInto0To360) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(-30, 200, 5), glm::vec3(80, 359, 0),
                        glm::vec3(0, 0, 0), glm::vec3(-80, -170, -20)}) {
        glm::vec3 back = Transform::ToEuler(Transform::FromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // The angles may come back as other numbers for the same rotation, such as -30 as 330, so
        // the rotations are compared instead.
        glm::quat a = Transform::FromEuler(e), b = Transform::FromEuler(back);
        // A quaternion and its negative are the same rotation, so a dot product of -1 counts as a
        // match too.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(TransformTest, WorldAndLocalThroughParents) {
    Scene scene;
    SceneObject* p = scene.CreateObject("p");
    p->transform().localPosition = {10, 0, 0};
    p->transform().SetEulerAngles({0, 90, 0});
    p->transform().localScale = {2, 2, 2};
    SceneObject* c = scene.CreateObject("c", &p->transform());
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the parent's yaw to (2, 0, 0) and
    // moved by (10, 0, 0), which gives (12, 0, 0).
    c->transform().localPosition = {0, 0, 1};
    // Parent's forward is +X, scaled by 2.
    ExpectVec(c->transform().position(), {12, 0, 0});
    ExpectVec(c->transform().forward(), {1, 0, 0});
    c->transform().SetPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0); yaw leaves Y alone and the scale of 2 halves
    // it to 2.5.
    ExpectVec(c->transform().localPosition, {0, 2.5f, 0});
    // Re-parenting keeps the world pose.
    c->transform().SetParent(nullptr);
    ExpectVec(c->transform().position(), {10, 5, 0});
    // The scale once inherited from the parent becomes the child's own, so its size in the world
    // does not change.
    ExpectVec(c->transform().localScale, {2, 2, 2});
    EXPECT_EQ(p->transform().childCount(), 0u);
    // A cycle is refused.
    c->transform().SetParent(&p->transform());
    p->transform().SetParent(&c->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
}

} // namespace
