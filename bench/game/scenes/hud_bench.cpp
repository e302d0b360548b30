// The heads-up display's cost per frame: building its quads on the CPU, and drawing them over a
// cleared picture including the driver's work (glFinish inside the timing).
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UserInterface.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/scenes/MainSceneHud.h"

using namespace engine;

namespace {

struct HudScene {
    Scene scene;
    HudScene() {
        SceneObject* player = scene.CreateObject("Player");
        scene.BeginDeferAwake();
        auto* controller = player->AddComponent<PlayerController>();
        controller->SetEnabled(false);
        auto* io = player->AddComponent<PlayerIO>();
        BuildMainSceneHud(scene, *io, *controller);
        // Open the block panel too: the busiest the display gets.
        io->inventory->SetActive(true);
        scene.EndDeferAwake();
    }
};

void BM_HudDrawList(benchmark::State& state) {
    Input::SetScreenSize({1280, 720});
    HudScene s;
    UiDrawList list;
    for (auto _ : state) {
        list.Clear();
        UserInterface::BuildDrawList(s.scene, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_HudDrawList)->Unit(benchmark::kMicrosecond);

void BM_HudFrame(benchmark::State& state) {
    SdlPlatform platform;
    WindowConfig wc;
    wc.width = 1280;
    wc.height = 720;
    std::string err;
    if (!platform.Open(wc, &err)) {
        state.SkipWithError(("no GL context: " + err).c_str());
        return;
    }
    {
        UiRenderer ui;
        if (!ui.Init(&err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        Input::SetScreenSize(glm::vec2(platform.drawableSize()));
        HudScene s;
        const glm::ivec2 size = platform.drawableSize();
        // The first frame uploads the glyph pages and icons.
        ui.Render(s.scene, size);
        glFinish();
        for (auto _ : state) {
            glClear(GL_COLOR_BUFFER_BIT);
            ui.Render(s.scene, size);
            glFinish();
        }
        state.counters["draws"] = ui.lastDrawCalls();
        ui.Shutdown();
    }
    platform.Close();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

} // namespace
