#include "app/Runner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/StartUp.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FolderLock.h"
#include "engine/loop/GameLoop.h"
#include "engine/loop/ScriptAim.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlGamepads.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ProgramBinaryCache.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameReport.h"
#include "game/PlayerWatch.h"
#include "game/RenderReport.h"
#include "game/ads/AdSettings.h"
#include "game/scenes/AdLayerScene.h"
#include "game/streaming/StreamingFrame.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "blockvale";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "blockvale";
    return fs::current_path() / "blockvale-data";
}

void CallOnObject(Scene& scene, const std::string& object, const std::string& method,
                  const std::optional<MethodArgument>& argument) {
    SceneObject* o = scene.FindAny(object);
    if (!o) {
        Log::Error("Script: no object named \"{}\" for {}", object, method);
        return;
    }
    const auto behaviours = o->GetComponents<Behaviour>();
    for (auto* b : behaviours)
        if (argument ? b->CallMethod(method, *argument) : b->CallMethod(method)) return;
    // Say which half was wrong: the name, or whether it wants an argument.
    for (auto* b : behaviours) {
        if (argument && b->HasMethod(method)) {
            Log::Error("Script: {}.{} takes no argument (given \"{}\")", object, method,
                       argument->text);
            return;
        }
        if (!argument && b->HasMethodTakingArgument(method)) {
            Log::Error("Script: {}.{} needs an argument", object, method);
            return;
        }
    }
    Log::Error("Script: \"{}\" has no method {}", object, method);
}

// Where the report goes: a regular file (through a link, the file it names) or a path that
// does not exist yet. Anything else (a device, a pipe, a folder) is refused: writing the report
// atomically would put a regular file in its place. Empty, with the reason, when refused.
fs::path ReportTarget(const std::string& given, std::string* why) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(given, ec), ec);
    if (ec) p = fs::absolute(given, ec);
    const fs::file_status st = fs::status(p, ec);
    if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular) return p;
    *why = ec ? ec.message() : "not a regular file; the report is only written to a file";
    return {};
}

bool WriteReport(const fs::path& path, const Scene& scene) {
    nlohmann::json r;
    r["frames"] = Time::frameCount;
    r["gameTime"] = Time::time;
    r["scene"] = scene.name;
    r["logCounts"] = {{"info", Log::Count(LogLevel::Info)},
                      {"warning", Log::Count(LogLevel::Warning)},
                      {"error", Log::Count(LogLevel::Error)}};
    FillGameReport(r);
    PlayerWatch::Fill(r);
    std::string text = r.dump(2);
    text += '\n';
    std::string err;
    // Checked again: the path may have been replaced while the game ran.
    std::string why;
    if (ReportTarget(path.string(), &why).empty()) {
        std::cerr << "blockvale: cannot write the report to " << Log::Escape(path.string()) << ": "
                  << why << "\n";
        return false;
    }
    if (!WriteFileAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                             &err)) {
        std::cerr << "blockvale: cannot write the report: " << Log::Escape(err) << "\n";
        return false;
    }
    return true;
}

// The run with a window: real frame times from the clock, drawing every frame, and the last
// frame kept as a picture when asked. Returns the exit code; 3 when no window can be had.
int RunWindowed(const RunOptions& opt, Scene& scene, GameLoop& loop, int sceneIndex) {
    std::unique_ptr<Platform> platform = CreateDesktopPlatform();
    WindowConfig wc;
    wc.width = opt.width;
    wc.height = opt.height;
    std::string err;
    if (!platform->Open(wc, &err)) {
        Log::Error("Cannot open the game window: {}. A display is needed (DISPLAY or "
                   "WAYLAND_DISPLAY); SDL_VIDEODRIVER=offscreen renders without one, and "
                   "--headless runs without drawing",
                   err);
        return 3;
    }
    Renderer renderer;
    if (!renderer.Init(&err)) {
        Log::Error("Cannot draw in the game window: {}", err);
        platform->Close();
        return 3;
    }
    RenderStats::backend = platform->backendName() + ", " + renderer.deviceName();
    Log::Info("Window {} x {} ({})", opt.width, opt.height, RenderStats::backend);
    if (!opt.screenshot.empty() && !opt.frames && !opt.seconds)
        Log::Info("Screenshot: the last frame goes to {} when the game quits (close the window or "
                  "press Ctrl+C; --frames or --seconds end the run by themselves)",
                  opt.screenshot);
    if (opt.renderScale) renderer.renderScale = *opt.renderScale;
    Log::Info("Render scale {:.3g}", renderer.RenderScaleFor(platform->drawableSize()));

    UiRenderer ui;
    if (!ui.Init(&err)) Log::Error("The user interface cannot be drawn: {}", err);
    // The user interface goes over the finished 3D picture, at the window's full resolution.
    loop.frameHooks.push_back([&] {
        const glm::ivec2 size = platform->drawableSize();
        renderer.Render(scene, size);
        ui.Render(scene, size);
        EndStreamingFrame(); // the frame's uploads are in
    });

    SceneManager::LoadNow(scene, sceneIndex);
    FramePacer pacer;
    // The game's display settings (the ad facade sets them at start-up), applied when changed.
    int vsyncApplied = -1; // the window's own
    int sleepApplied = -2; // the system's
    constexpr double kFirstFrame = 1.0 / 60.0;
    double last = platform->Now() - kFirstFrame;
    bool running = true;
    while (running) {
        // Without a target the display's refresh paces the frames; where nothing does (no
        // vsync, no display) the game keeps to 60 frames a second instead of spinning.
        if (Application::vSyncCount != vsyncApplied) {
            vsyncApplied = Application::vSyncCount;
            if (vsyncApplied >= 0) platform->SetVsync(vsyncApplied > 0);
        }
        if (Application::sleepTimeout != sleepApplied) {
            sleepApplied = Application::sleepTimeout;
            platform->SetScreenSleep(sleepApplied != Application::kNeverSleep);
        }
        int target = Application::targetFrameRate;
        if (target <= 0) target = platform->vsync() ? 0 : 60;
        pacer.SetTarget(target);
        platform->SleepFor(pacer.WaitBeforeNextFrame(platform->Now()));
        double start = platform->Now();
        pacer.FrameStarted(start);
        RenderStats::frames.FrameBegan(start, FrameMeter::ProcessCpuSeconds());
        // The loop caps the step itself (Time::maximumDeltaTime).
        auto dt = static_cast<float>(start - last);
        last = start;
        // Events go in before the frame starts, so presses count in this frame.
        platform->PumpEvents();
        if (platform->closeRequested()) Application::Quit();
        running = loop.Frame(dt);
        RenderStats::frameCpuMs.Add((platform->Now() - start) * 1000.0);
        if (running) platform->Present();
        if (!RenderStats::frames.started() && FrameMeterMayStart())
            RenderStats::frames.Start(platform->Now(), FrameMeter::ProcessCpuSeconds());
    }

    int code = 0;
    if (!opt.screenshot.empty()) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        fs::path shot = opt.screenshot;
        if (!renderer.ReadPixels(rgba, w, h)) {
            Log::Error("Screenshot: no frame was drawn");
            code = 1;
        } else if (!WritePng(shot.string(), w, h, rgba, &err)) {
            Log::Error("Screenshot: cannot write {}: {}", shot.string(), err);
            code = 1;
        } else {
            Log::Info("Screenshot written to {} ({} x {})", shot.string(), w, h);
        }
    }
    ui.Shutdown();
    renderer.Shutdown();
    platform->Close();
    return code;
}

} // namespace

int RunGame(const RunOptions& opt) {
    // First of all: from here on a reader of the output that goes away cannot end the run.
    Application::QuitOnSignals();
    // The report path is taken before changing folder, so a relative one means what the user meant.
    fs::path reportPath;
    if (!opt.report.empty()) {
        std::string why;
        reportPath = ReportTarget(opt.report, &why);
        if (reportPath.empty()) {
            std::cerr << "blockvale: --report " << Log::Escape(opt.report) << ": " << why << "\n";
            return 2;
        }
    }
    fs::path scriptPath;
    if (!opt.script.empty()) scriptPath = fs::absolute(opt.script);
    RunOptions windowOpt = opt;
    if (!opt.screenshot.empty()) windowOpt.screenshot = fs::absolute(opt.screenshot).string();

    fs::path dataDir = opt.dataDir.empty() ? DefaultDataDir() : fs::path(opt.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        std::cerr << "blockvale: cannot use the data folder " << Log::Escape(dataDir.string())
                  << ": " << (ec ? ec.message() : "not a folder") << "\n";
        return 2;
    }
    // Held until the last save and the report are written: a second game on the same folder
    // would overwrite this one's save at its quit, or clear away its half-written temporaries.
    FolderLock folderLock;
    std::string lockDetail;
    switch (folderLock.Acquire(dataDir, &lockDetail)) {
    case FolderLock::Outcome::Held:
        break;
    case FolderLock::Outcome::HeldByOther:
        std::cerr << "blockvale: the data folder " << Log::Escape(dataDir.string())
                  << " is in use by another running game (" << lockDetail
                  << "); quit that one first, or give this one another --data-dir\n";
        return kExitFolderInUse;
    case FolderLock::Outcome::Unavailable:
        // A folder without write access cannot be saved in either; the save says so at quit.
        Log::Warning("The data folder cannot be locked against a second game ({})", lockDetail);
        break;
    }
    fs::current_path(dataDir, ec);
    if (ec) {
        std::cerr << "blockvale: cannot enter the data folder " << Log::Escape(dataDir.string())
                  << ": " << ec.message() << "\n";
        return 2;
    }
    // The driver's compiled shaders, kept so the next start skips compiling them.
    ProgramBinaryCache::SetDirectory((fs::absolute(dataDir) / "shader-cache").string());
    const int sceneIndex = StartUp(opt);

    std::optional<InputScript> script;
    if (!scriptPath.empty()) {
        std::string err;
        script = InputScript::Load(scriptPath, &err);
        if (!script) {
            std::cerr << "blockvale: bad input script " << Log::Escape(scriptPath.string()) << ": "
                      << Log::Escape(err) << "\n";
            return 2;
        }
    }

    if (sceneIndex < 0) {
        std::cerr << "blockvale: unknown scene \"" << Log::Escape(opt.scene)
                  << "\" (the scenes are splash, title and main)\n";
        return 2;
    }
    ApplyLaunchOptions(opt);

    Application::isHeadless = opt.headless;
    QuillonPkg::AdSettings::commandLineMode = opt.ads;
    // Without a device the game runs silent.
    OpenAudioAndSeedRandom(opt.headless);
    struct CloseAudio {
        ~CloseAudio() { AudioDevice::Close(); }
    } closeAudio;

    Time::Reset();
    Scene scene;
    GameLoop loop(scene);
    // The ad layer lives in the start scene; a run that starts elsewhere and asks for ads gets
    // it too.
    if (!opt.ads.empty() && sceneIndex != 0) BuildAdLayerBeforeFirstScene(scene);
    if (script) {
        loop.inputFeeders.push_back([&] {
            script->Apply(
                Time::time,
                [&](const std::string& o, const std::string& m,
                    const std::optional<MethodArgument>& a) { CallOnObject(scene, o, m, a); },
                [&](const std::vector<std::string>& tags) -> std::optional<glm::vec2> {
                    const Camera* cam = Camera::main();
                    if (!cam) return std::nullopt;
                    return ScriptAimOffset(scene, *cam, tags);
                });
        });
    }
    loop.frameHooks.push_back([&] {
        PlayerWatch::Frame();
        if (opt.frames && Time::frameCount >= *opt.frames) Application::Quit();
        if (opt.seconds && Time::time + 1e-9 >= *opt.seconds) Application::Quit();
    });

    int code = 0;
    if (opt.headless) {
        loop.frameHooks.push_back([] { EndStreamingFrame(); });
        // A run without a window reads no controllers, unless its script plugs one in: then the
        // script's pad goes through SDL's controller layer as a real one would.
        SdlGamepads pads;
        if (script && std::any_of(script->events().begin(), script->events().end(),
                                  [](const InputScript::Event& e) { return e.verb == "pad"; }))
            pads.Open(true);
        SceneManager::LoadNow(scene, sceneIndex);
        constexpr float kFrame = 1.0f / 60.0f;
        for (bool running = true; running;) {
            double start = Time::RealtimeSinceStartup();
            RenderStats::frames.FrameBegan(start, FrameMeter::ProcessCpuSeconds());
            pads.Pump();
            running = loop.Frame(kFrame);
            RenderStats::frameCpuMs.Add((Time::RealtimeSinceStartup() - start) * 1000.0);
            if (!RenderStats::frames.started() && FrameMeterMayStart())
                RenderStats::frames.Start(Time::RealtimeSinceStartup(),
                                          FrameMeter::ProcessCpuSeconds());
        }
    } else {
        code = RunWindowed(windowOpt, scene, loop, sceneIndex);
        if (code == 3) return code;
    }

    if (!reportPath.empty() && !WriteReport(reportPath, scene)) code = 1;
    // A quit handler that could not do its work (the world not saved) fails the run.
    return std::max(code, Application::exitCode());
}
