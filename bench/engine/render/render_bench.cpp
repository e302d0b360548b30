// One frame of a scene of 256 chunk-sized meshes (about 2,000 triangles each) after upload: the
// CPU time of culling and draw submission. The GPU's (or software rasteriser's) own work is
// waited for outside the timed part.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/engine/render/SyntheticChunks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffect.h"
#include "game/assets/AtlasPainter.h"

using namespace engine;

namespace {

constexpr int kChunksPerSide = 16; // 256 chunks

// The scene of a graphics mode: 0 unlit, 1 lit, 2 lit with soft shadows, fog and effects.
struct ChunkScene {
    Scene scene;
    Camera* camera = nullptr;
    Light* sun = nullptr;

    explicit ChunkScene(int mode) {
        auto mat = std::make_shared<Material>(mode == 0 ? "Unlit" : "Lit");
        mat->mainTexture = game::BlockAtlasTexture();
        mat->EnableKeyword("_ALPHATEST_ON");
        if (mode == 2) {
            mat->EnableKeyword("_RECEIVE_SHADOWS");
            mat->EnableKeyword("_FOG");
        }
        for (int cx = 0; cx < kChunksPerSide; ++cx)
            for (int cz = 0; cz < kChunksPerSide; ++cz) {
                SceneObject* o = scene.CreateObject("Chunk");
                o->transform().localPosition = {16.0f * cx, 0.0f, 16.0f * cz};
                o->AddComponent<MeshFilter>()->mesh = bench::HillChunk(cx, cz);
                o->AddComponent<MeshRenderer>()->material = mat;
            }
        SceneObject* sunObj = scene.CreateObject("Sun");
        sunObj->transform().SetEulerAngles({50, -30, 0});
        sun = sunObj->AddComponent<Light>();
        sun->shadows = mode == 2 ? LightShadows::Soft : LightShadows::None;
        RenderSettings::fog = mode == 2;
        // Standing in the middle of the field, looking across it.
        SceneObject* camObj = scene.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        float mid = 8.0f * kChunksPerSide;
        camObj->transform().localPosition = {mid, 14.0f, mid};
        camObj->transform().SetEulerAngles({15, 30, 0});
        camera = camObj->AddComponent<Camera>();
        camera->fieldOfView = 70.0f;
        camera->farClipPlane = 600.0f;
        for (auto kind : {ScreenEffectKind::Bloom, ScreenEffectKind::MotionBlur,
                          ScreenEffectKind::AmbientOcclusion})
            camObj->AddComponent<ScreenEffect>(kind)->SetEnabled(mode == 2);
    }
};

void BM_CullAndSort(benchmark::State& state) {
    ChunkScene s(1);
    s.camera->pixelWidth = 1280;
    s.camera->pixelHeight = 720;
    Material fallback;
    DrawList list;
    std::vector<uint32_t> visible;
    for (auto _ : state) {
        list.Collect(s.scene, &fallback);
        list.Cull(Frustum(s.camera->viewProjectionMatrix()), s.camera->transform().position(),
                  visible);
        benchmark::DoNotOptimize(visible.data());
    }
    state.counters["visible"] = static_cast<double>(visible.size());
}
BENCHMARK(BM_CullAndSort)->Unit(benchmark::kMicrosecond);

// Culling, sorting, state changes and draw calls through the driver on SDL's offscreen driver.
void BM_FrameSubmission(benchmark::State& state) {
    Log::SetEnabled(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlPlatform platform;
    WindowConfig wc;
    wc.vsync = false;
    std::string err;
    if (!platform.Open(wc, &err)) {
        state.SkipWithError(("no GL context: " + err).c_str());
        return;
    }
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->Init(&err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    {
        const int mode = static_cast<int>(state.range(0));
        const bool walking = state.range(1) != 0;
        ChunkScene s(mode);
        Transform& eye = s.camera->transform();
        const glm::ivec2 size = platform.drawableSize();
        // The first frames upload the meshes and build the shader variants.
        for (int i = 0; i < 3; ++i) renderer->Render(s.scene, size);
        glFinish();
        double wholeFrames = 0.0;
        for (auto _ : state) {
            // Walking at 6 units a second: the sun's shadow image is drawn again every few
            // frames instead of being reused.
            if (walking) eye.localPosition.x += 0.1f;
            auto t0 = std::chrono::steady_clock::now();
            renderer->Render(s.scene, size);
            state.PauseTiming();
            glFinish();
            wholeFrames +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            platform.Present();
            state.ResumeTiming();
        }
        // For scale: the frame including the rasterising the driver does for it.
        state.counters["wholeFrameMs"] = wholeFrames / static_cast<double>(state.iterations());
        const auto& f = renderer->lastFrame();
        state.counters["draws"] = f.drawCalls;
        state.counters["shadowDraws"] = f.shadowDrawCalls;
        state.counters["culled"] = f.culled;
        state.counters["triangles"] = static_cast<double>(f.triangles);
    }
    renderer->Shutdown();
    platform.Close();
    Log::SetEnabled(true);
}
BENCHMARK(BM_FrameSubmission)
    ->ArgNames({"mode", "walking"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    // A fixed count: with a threaded driver a submission takes microseconds while the frame's
    // rasterising, waited for between iterations, takes tens of milliseconds.
    ->Iterations(40);

} // namespace
