#pragma once
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/SceneFixture.h"

// A scene plus a small window on SDL's offscreen driver (software GL where there is no GPU)
// and a renderer. Tests skip, saying why, where no GL 3.3 context can be had.
class OffscreenGlFixture : public SceneFixture {
  protected:
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        SceneFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowConfig wc;
        wc.width = kWidth;
        wc.height = kHeight;
        wc.vsync = false;
        std::string err;
        if (!platform.Open(wc, &err))
            GTEST_SKIP() << "no OpenGL 3.3 context on the offscreen driver: " << err;
        if (!renderer.Init(&err)) GTEST_SKIP() << "the renderer cannot start here: " << err;
        // Every new mesh on its first frame: under a time budget what one frame draws would
        // depend on the machine's speed (a sanitizer build uploads slowly). The budget's own
        // tests set one.
        renderer.newMeshBudgetMs = 0.0f;
    }
    void TearDown() override {
        renderer.Shutdown();
        platform.Close();
        SceneFixture::TearDown();
    }

    struct Image {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        glm::vec3 At(int x, int yFromTop) const {
            const uint8_t* p = &rgba[(static_cast<size_t>(yFromTop) * w + x) * 4];
            return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
        }
    };
    Image Draw() {
        renderer.Render(*scene, {kWidth, kHeight});
        Image img;
        EXPECT_TRUE(renderer.ReadPixels(img.rgba, img.w, img.h));
        return img;
    }

    // A box whose faces show their front to the outside, wound as the chunk meshes are.
    static std::shared_ptr<engine::Mesh> Box(glm::vec3 lo, glm::vec3 hi, glm::vec4 color);
    // One face at `p0` spanned by `o1` and `o2`, seen from the side of o1 x o2.
    static void AddFace(engine::Mesh& m, glm::vec3 p0, glm::vec3 o1, glm::vec3 o2, glm::vec4 c);
    engine::SceneObject* AddObject(const char* name, std::shared_ptr<engine::Mesh> mesh,
                                   std::shared_ptr<engine::Material> mat);

    engine::SdlPlatform platform;
    engine::Renderer renderer;
};

inline void OffscreenGlFixture::AddFace(engine::Mesh& m, glm::vec3 p0, glm::vec3 o1, glm::vec3 o2,
                                        glm::vec4 c) {
    auto b = static_cast<uint32_t>(m.vertices.size());
    for (glm::vec3 p : {p0, p0 + o1, p0 + o2, p0 + o1 + o2}) m.vertices.push_back(p);
    for (glm::vec2 uv : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(1, 1)})
        m.uv.push_back(uv);
    for (int i = 0; i < 4; ++i) m.colors.push_back(c);
    for (uint32_t i : {b, b + 1, b + 2, b + 3, b + 2, b + 1}) m.triangles.push_back(i);
}

inline std::shared_ptr<engine::Mesh> OffscreenGlFixture::Box(glm::vec3 lo, glm::vec3 hi,
                                                             glm::vec4 c) {
    auto m = std::make_shared<engine::Mesh>();
    glm::vec3 d = hi - lo;
    AddFace(*m, {lo.x, hi.y, lo.z}, {0, 0, d.z}, {d.x, 0, 0}, c); // +y
    AddFace(*m, lo, {d.x, 0, 0}, {0, 0, d.z}, c);                 // -y
    AddFace(*m, {hi.x, lo.y, lo.z}, {0, d.y, 0}, {0, 0, d.z}, c); // +x
    AddFace(*m, lo, {0, 0, d.z}, {0, d.y, 0}, c);                 // -x
    AddFace(*m, {lo.x, lo.y, hi.z}, {d.x, 0, 0}, {0, d.y, 0}, c); // +z
    AddFace(*m, lo, {0, d.y, 0}, {d.x, 0, 0}, c);                 // -z
    m->MarkChanged();
    m->RecalculateBounds();
    m->RecalculateNormals();
    return m;
}

inline engine::SceneObject* OffscreenGlFixture::AddObject(const char* name,
                                                          std::shared_ptr<engine::Mesh> mesh,
                                                          std::shared_ptr<engine::Material> mat) {
    engine::SceneObject* o = scene->CreateObject(name);
    o->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    o->AddComponent<engine::MeshRenderer>()->material = std::move(mat);
    return o;
}
