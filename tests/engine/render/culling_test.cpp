/*
 * Checks which boxes and scene objects survive visibility culling, and in what order they come
 * out. The first tests feed boxes straight to a frustum and to the bounds transform, with no scene
 * involved. The fixture tests then build small scenes and run the steps drawing depends on:
 * collect the renderers into a list, then cull that list against a camera's frustum to get indices
 * into its items. Those indices mean something only for the list that produced them, so each list
 * is kept until its results have been read.
 */
#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Not a closed cube: two triangles over four points that span (0,0,0) to (1,1,1), enough to give
// the box of a unit cube. Passing false leaves the bounds uncomputed, which the draw list must
// treat as unknown.
std::shared_ptr<Mesh> UnitCube(bool withBounds = true) {
    auto m = std::make_shared<Mesh>();
    std::vector<glm::vec3> v = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
    std::vector<uint32_t> t = {0, 1, 2, 3, 2, 1};
    m->SetVertices(v);
    m->SetTriangles(t);
    if (withBounds) m->RecalculateBounds();
    return m;
}

TEST(FrustumTest, BoxesAgainstAViewLookingAlongZ) {
    // 90° vertical field, square screen, near 1, far 100, at the origin.
    glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    // The projection alone serves as the view-projection because the camera sits unrotated at the
    // origin. With a 90° field and a square screen, the half-width in view equals the depth: at z
    // = 12 it is 12, so a box starting at x = 20 is outside, while one starting at x = 9 at z = 10
    // is partly inside.
    Frustum f(proj);
    struct Case {
        const char* what;
        Bounds box;
        bool seen;
    } cases[] = {
        {"straight ahead", {{-1, -1, 10}, {1, 1, 12}}, true},
        {"behind", {{-1, -1, -12}, {1, 1, -10}}, false},
        {"beyond the far plane", {{-1, -1, 101}, {1, 1, 110}}, false},
        {"off to the right", {{20, -1, 10}, {22, 1, 12}}, false},
        {"off to the left", {{-22, -1, 10}, {-20, 1, 12}}, false},
        {"above", {{-1, 30, 10}, {1, 32, 12}}, false},
        {"straddling the right edge", {{9, -1, 10}, {22, 1, 12}}, true},
        {"around the camera", {{-5, -5, -5}, {5, 5, 5}}, true},
        {"a flat box in view", {{-3, 0, 5}, {3, 0, 9}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Intersects(c.box), c.seen) << c.what;
}

TEST(FrustumTest, TransformedBoundsHoldTheTurnedBox) {
    Bounds local{{0, 0, 0}, {2, 1, 1}};
    // The turn is applied before the shift. It sends (x, y, z) to (z, y, -x), so the 2 x 1 x 1 box
    // ends up spanning x = 10 to 11 and z = -2 to 0.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)) *
                  glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    Bounds w = TransformBounds(local, m);
    // Every corner of the turned box lies inside the result, which is no larger than needed.
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the low or high end on x, y and z; i = 5 gives (2, 0, 1).
        glm::vec3 c{i & 1 ? 2.0f : 0.0f, i & 2 ? 1.0f : 0.0f, i & 4 ? 1.0f : 0.0f};
        glm::vec3 p = glm::vec3(m * glm::vec4(c, 1.0f));
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(p[k], w.min[k] - 1e-4f);
            EXPECT_LE(p[k], w.max[k] + 1e-4f);
        }
    }
    // The extents swap with the quarter turn, so a result that merely enclosed the corners with
    // slack would fail here.
    EXPECT_NEAR(w.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(w.size().z, 2.0f, 1e-4f);
}

class DrawListTest : public SceneFixture {
  protected:
    MeshRenderer* Add(const char* name, glm::vec3 pos, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> mat) {
        SceneObject* o = scene->CreateObject(name);
        o->transform().localPosition = pos;
        o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        auto* r = o->AddComponent<MeshRenderer>();
        r->material = std::move(mat);
        return r;
    }
    // Returns names in the order the cull gives them. The eye is both the camera's position and
    // the point distances are measured from. The camera is unrotated and looks along +Z.
    std::vector<std::string> VisibleNames(const glm::vec3& eye = glm::vec3(0.0f)) {
        SceneObject* camObj = scene->CreateObject("Cam");
        camObj->transform().localPosition = eye;
        Camera* cam = camObj->AddComponent<Camera>();
        cam->farClipPlane = 100.0f;
        DrawList list;
        list.Collect(*scene, &fallback);
        std::vector<uint32_t> visible;
        list.Cull(Frustum(cam->viewProjectionMatrix()), eye, visible);
        std::vector<std::string> names;
        // Matching is by mesh pointer, so every object in a test needs its own mesh; a shared one
        // would be named once per object for each visible item.
        for (uint32_t i : visible) {
            // Find the object by its mesh.
            for (auto& o : scene->objects())
                if (auto* f = o->GetComponent<MeshFilter>())
                    if (f->mesh == list.items()[i].mesh) names.push_back(o->name);
        }
        return names;
    }
    Material fallback;
};

TEST_F(DrawListTest, KeepsWhatTheCameraSeesNearestFirst) {
    auto mat = std::make_shared<Material>();
    // Added farthest first, so the expected order can't come from insertion order.
    Add("far", {0, 0, 40}, UnitCube(), mat);
    Add("near", {0, 0, 5}, UnitCube(), mat);
    Add("behind", {0, 0, -10}, UnitCube(), mat);
    Add("too far", {0, 0, 150}, UnitCube(), mat);
    Add("beside", {60, 0, 5}, UnitCube(), mat);
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"near", "far"}));
}

TEST_F(DrawListTest, SkipsWhatIsOffAndNeverCullsUnknownBounds) {
    auto mat = std::make_shared<Material>();
    Add("disabled", {0, 0, 5}, UnitCube(), mat)->SetEnabled(false);
    Add("inactive", {0, 0, 6}, UnitCube(), mat)->sceneObject().SetActive(false);
    Add("no mesh", {0, 0, 7}, nullptr, mat);
    Add("empty mesh", {0, 0, 8}, std::make_shared<Mesh>(), mat);
    // Bounds never computed: drawn wherever it is, since its box says nothing.
    Add("no bounds", {0, 0, -30}, UnitCube(false), mat);
    Add("no material", {0, 0, 9}, UnitCube(), nullptr);
    auto names = VisibleNames();
    // Only membership matters here, so sorting keeps the check independent of distance order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"no bounds", "no material"}));
}

TEST_F(DrawListTest, HiddenFromTheCameraStillCastsShadows) {
    auto mat = std::make_shared<Material>();
    Add("open", {0, 0, 5}, UnitCube(), mat);
    Add("walled off", {0, 0, 9}, UnitCube(), mat)->hiddenFromCamera = true;
    EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"open"}));

    DrawList list;
    list.Collect(*scene, &fallback);
    std::vector<uint32_t> visible, casters;
    // A default frustum rejects neither box, so the one item counted is left out by its flag
    // alone.
    EXPECT_EQ(list.Cull(Frustum(), glm::vec3(0.0f), visible), 1) << "counted as hidden";
    list.CullCasters(Frustum(), casters);
    EXPECT_EQ(casters.size(), 2u);
}

} // namespace
