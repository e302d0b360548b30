#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public SceneFixture {
  protected:
    Camera* MakeCamera(glm::vec3 pos, glm::vec3 euler, int w = 800, int h = 400) {
        SceneObject* o = scene->CreateObject("Cam");
        o->transform().localPosition = pos;
        o->transform().SetEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->fieldOfView = 90.0f; // tan(45°) = 1 keeps the expected directions simple
        c->nearClipPlane = 0.5f;
        c->pixelWidth = w;
        c->pixelHeight = h;
        return c;
    }
};

// Screen centre and corners, pixels with y up from the bottom, for a camera looking along +Z
// with a 90° vertical field and a 2:1 screen: the corners lie at x = ±2, y = ±1 on the plane
// z = 1 in front of the camera.
TEST_F(CameraTest, ScreenPointToRayAtCentreAndCorners) {
    Camera* cam = MakeCamera({1, 2, 3}, {0, 0, 0});
    struct Case {
        glm::vec2 pixel;
        glm::vec3 through; // unnormalised direction
    } cases[] = {
        {{400, 200}, {0, 0, 1}}, // centre
        {{0, 0}, {-2, -1, 1}},   // bottom left
        {{800, 0}, {2, -1, 1}},  // bottom right
        {{0, 400}, {-2, 1, 1}},  // top left
        {{800, 400}, {2, 1, 1}}, // top right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.pixel.x << "," << c.pixel.y);
        Ray r = cam->ScreenPointToRay(c.pixel);
        ExpectVec(r.direction, glm::normalize(c.through));
        EXPECT_NEAR(glm::length(r.direction), 1.0f, kEps);
        // The ray starts on the near plane, on the line through the camera's position.
        ExpectVec(r.origin, glm::vec3(1, 2, 3) + c.through * 0.5f);
    }
}

TEST_F(CameraTest, RayFollowsTheCameraRotation) {
    // Yaw 90 turns +Z to +X; pitch 90 looks straight down.
    struct Case {
        glm::vec3 euler, forward, screenUp;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera({0, 0, 0}, c.euler, 400, 400);
        ExpectVec(cam->ScreenPointToRay({200, 200}).direction, c.forward);
        // The top edge's centre leans towards the camera's up.
        glm::vec3 top = cam->ScreenPointToRay({200, 400}).direction;
        ExpectVec(top, glm::normalize(c.forward + c.screenUp));
    }
}

TEST_F(CameraTest, WorldToScreenInvertsTheRayAndKeepsTheLeftHandedSides) {
    Camera* cam = MakeCamera({5, 0, -2}, {10, 30, 0});
    for (glm::vec2 px : {glm::vec2(13, 371), glm::vec2(400, 200), glm::vec2(799, 1)}) {
        Ray r = cam->ScreenPointToRay(px);
        glm::vec3 s = cam->WorldToScreenPoint(r.GetPoint(7.0f));
        EXPECT_NEAR(s.x, px.x, 1e-2f);
        EXPECT_NEAR(s.y, px.y, 1e-2f);
        EXPECT_GT(s.z, 0.0f);
    }
    // With no rotation, +X is right on screen and +Y is up; a point behind has negative depth.
    Camera* plain = MakeCamera({0, 0, 0}, {0, 0, 0});
    glm::vec3 right = plain->WorldToScreenPoint({1, 0, 5});
    glm::vec3 up = plain->WorldToScreenPoint({0, 1, 5});
    EXPECT_GT(right.x, 400.0f);
    EXPECT_NEAR(right.y, 200.0f, 1e-3f);
    EXPECT_GT(up.y, 200.0f);
    EXPECT_LT(plain->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    // The near plane maps to depth -1 and the far plane to +1, as OpenGL clips.
    glm::vec4 n = plain->projectionMatrix() * glm::vec4(0, 0, plain->nearClipPlane, 1);
    glm::vec4 f = plain->projectionMatrix() * glm::vec4(0, 0, plain->farClipPlane, 1);
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, NonsenseLensSettingsStillGiveFiniteRays) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 0, 0);
    cam->fieldOfView = 0.0f;
    cam->nearClipPlane = -1.0f;
    cam->farClipPlane = -5.0f;
    Ray r = cam->ScreenPointToRay({10, 10});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(r.direction[i]));
        EXPECT_TRUE(std::isfinite(r.origin[i]));
    }
    glm::mat4 p = cam->projectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(p[c][k]));
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), a); // nothing tagged: the first one
    b->sceneObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    b->SetEnabled(true);
    scene->Destroy(&b->sceneObject());
    Step();
    EXPECT_EQ(Camera::main(), a);
}

} // namespace
