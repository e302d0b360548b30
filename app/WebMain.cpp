// The browser's entry point. The page's pre-run step has mounted the persistent storage on
// kDataDir and filled it from the browser's database before main runs; main sets the game up and
// hands the frames to the browser, which calls one per display refresh. The page's query string
// reaches main as the command line (?seed=7&graphics=Fast gives --seed 7 --graphics Fast).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <emscripten.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/StartUp.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenControls.h"
#include "engine/io/Preferences.h"
#include "engine/io/StorageFlush.h"
#include "engine/loop/GameLoop.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UserInterface.h"
#include "game/GameReport.h"
#include "game/player/EyeRay.h"
#include "game/player/PlayerController.h"
#include "game/streaming/StreamingFrame.h"
#include "game/world/World.h"

using namespace engine;

namespace {

constexpr const char* kDataDir = "/data";

// Lives for the whole page: the browser calls the frames long after main has returned.
struct WebGame {
    RunOptions options;
    WebPlatform platform;
    Renderer renderer;
    UiRenderer ui;
    Scene scene;
    GameLoop loop{scene};
    double last = 0.0;
    double changedSince = -1.0; // when what is not saved yet first changed; -1: nothing is
    int sleepApplied = -2;      // the browser's own
    // Both from the start of the page's loading, which is where the page's clock starts.
    double firstFrameSeconds = -1.0;
    double worldReadySeconds = -1.0;
    bool stopped = false;
};

WebGame* webGame = nullptr;

// The object shows: it and its canvas are on.
bool ShownOnCanvas(const SceneObject& o) {
    const Canvas* canvas = nullptr;
    for (const Transform* t = &o.transform(); t && !canvas; t = t->parent())
        canvas = t->sceneObject().GetComponent<Canvas>();
    return o.activeInHierarchy() && canvas && canvas->isActiveAndEnabled();
}

// What the player changed is saved this soon after the first change, so that a burst of edits
// goes into one save: a reload or a killed tab sends the page no event it could still save on
// (the database drops what a leaving page starts).
constexpr double kSaveAfterChangeSeconds = 2.0;

// Copies the data folder into the browser's database, one copy at a time; writes made while one
// runs go with the next. IndexedDB takes a copy's files in one transaction, which a closed tab
// or a crash cuts off whole: the database keeps the last copy that finished, never half of one.
// A copy that failed is tried again after a pause, not every frame.
double copyRetryAt = 0.0;

void StartCopy(const std::string& why) {
    if (StorageFlush::copying() || !StorageFlush::NeedsCopy()) return;
    if (emscripten_get_now() / 1000.0 < copyRetryAt) return;
    const auto mark = static_cast<double>(StorageFlush::BeginCopy());
    EM_ASM(
        {
            const why = UTF8ToString($0);
            const mark = $1;
            FS.syncfs(
                false, function(err) {
                    if (err)
                        console.error("Storage: cannot write to the browser's storage (" + why +
                                      "): " + err);
                    else
                        console.log("Storage: saved to the browser's storage (" + why + ")");
                    Module.ccall("blockvale_storage_copied", null, [ "number", "number", "string" ],
                                 [ mark, err ? 0 : 1, why ]);
                });
        },
        why.c_str(), mark);
}

// Writes what the player would lose, then copies it to the browser.
void SaveToStorage(const std::string& why) {
    if (World* w = World::currentWorld)
        if (w->UnsavedChanges()) w->SaveWorld();
    Preferences::Save();
    if (StorageFlush::Settled() && !StorageFlush::copying()) {
        EM_ASM(
            {
                console.log("Storage: saved to the browser's storage (" + UTF8ToString($0) +
                            "; it held everything already)");
            },
            why.c_str());
        return;
    }
    StartCopy(why);
}

void Frame() {
    WebGame& g = *webGame;
    if (g.stopped) return;
    const double now = g.platform.Now();
    const auto dt = static_cast<float>(now - g.last);
    g.last = now;
    g.platform.PumpEvents();
    if (Application::sleepTimeout != g.sleepApplied) {
        g.sleepApplied = Application::sleepTimeout;
        g.platform.SetScreenSleep(g.sleepApplied != Application::kNeverSleep);
    }
    const bool running = g.loop.Frame(dt);
    RenderStats::frameCpuMs.Add((g.platform.Now() - now) * 1000.0);
    if (g.firstFrameSeconds < 0.0) {
        g.firstFrameSeconds = now;
        Log::Info("Web: first frame after {:.2f} s", g.firstFrameSeconds);
    }
    if (g.worldReadySeconds < 0.0 && World::currentWorld && World::currentWorld->worldInitialized) {
        g.worldReadySeconds = now;
        Log::Info("Web: world ready after {:.2f} s", g.worldReadySeconds);
    }
    const World* w = World::currentWorld;
    if ((w && w->UnsavedChanges()) || Preferences::unsaved()) {
        if (g.changedSince < 0.0) g.changedSince = now;
        if (now - g.changedSince >= kSaveAfterChangeSeconds) {
            const double t0 = g.platform.Now();
            SaveToStorage("after a change");
            Log::Info("Storage: written in {:.0f} ms", (g.platform.Now() - t0) * 1000.0);
            g.changedSince = -1.0;
        }
    } else {
        g.changedSince = -1.0;
    }
    // What the game saved itself this frame (Quit to Title, a new world, the options).
    StartCopy("the game saved");
    if (!running) {
        // The quit handlers have saved the world; only the copy to the browser is left.
        g.stopped = true;
        emscripten_cancel_main_loop();
        StartCopy("quit");
    }
}

std::vector<std::string> Arguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

} // namespace

extern "C" {

// The game's state for the page and its tests, as JSON text: the run report's fields plus the
// page's own timings and the camera's direction. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* blockvale_status() {
    static std::string text;
    nlohmann::json r;
    r["frames"] = Time::frameCount;
    r["gameTime"] = Time::time;
    if (webGame) {
        r["scene"] = webGame->scene.name;
        r["firstFrameSeconds"] = webGame->firstFrameSeconds;
        r["worldReadySeconds"] = webGame->worldReadySeconds;
        const glm::ivec2 size = webGame->platform.drawableSize();
        r["drawable"] = {size.x, size.y};
    }
    r["medianFrameCpuMs"] = RenderStats::frameCpuMs.Median();
    r["vibrations"] = Haptics::pulses();
    r["strikes"] = PlayerController::instance ? PlayerController::instance->strikes() : 0;
    r["renderScaleInUse"] = RenderScale::inUse;
#ifdef __EMSCRIPTEN_PTHREADS__
    r["workerThreads"] = true;
#else
    r["workerThreads"] = false;
#endif
    if (const Camera* cam = Camera::main()) {
        const glm::vec3 f = cam->sceneObject().transform().forward();
        r["cameraForward"] = {f.x, f.y, f.z};
        // What the middle of the screen looks at within reach: what a break would take.
        const Ray ray = EyeRay(*cam, ScreenCentre(Input::screenSize()));
        RaycastHit hit;
        if (Physics::Raycast(ray.origin, ray.direction, hit, 5.0f))
            r["aim"] = {{"object", hit.collider->sceneObject().name}, {"distance", hit.distance}};
        else
            r["aim"] = nullptr;
    }
    r["logCounts"] = {{"info", Log::Count(LogLevel::Info)},
                      {"warning", Log::Count(LogLevel::Warning)},
                      {"error", Log::Count(LogLevel::Error)}};
    FillGameReport(r);
    text = r.dump();
    return text.c_str();
}

// FNV-1a over the world's cells as 16 hex digits ("" before there is a world): what a test
// compares to find an edit kept, or the same world made by one thread and by several.
EMSCRIPTEN_KEEPALIVE const char* blockvale_grid_hash() {
    static std::string text;
    text.clear();
    const World* w = World::currentWorld;
    if (!w || !w->world) return text.c_str();
    uint64_t h = 0xcbf29ce484222325ull;
    for (const uint8_t c : w->world->cells) h = (h ^ c) * 0x100000001b3ull;
    text = fmt::format("{:016x}", h);
    return text.c_str();
}

// Where the interface element of that name is on the screen, as JSON text: {"found": false} when
// there is none, else whether it shows (its object and its canvas are on) and its rectangle
// [x, y, width, height] in the drawable's pixels from the bottom-left corner. The interface is
// laid out for the screen's short side, so a test reads a button's place here rather than
// working it out again.
EMSCRIPTEN_KEEPALIVE const char* blockvale_ui_rect(const char* name) {
    static std::string text;
    nlohmann::json r;
    const SceneObject* o = webGame && name ? webGame->scene.FindAny(name) : nullptr;
    r["found"] = o != nullptr;
    if (o) {
        r["shown"] = ShownOnCanvas(*o);
        const UiRect rect = LaidOutRect(*o);
        r["rect"] = {rect.min.x, rect.min.y, rect.size.x, rect.size.y};
    }
    text = r.dump();
    return text.c_str();
}

// Everything a finger can press on the screen now and every text it shows, as JSON text, in the
// drawable's pixels from the bottom-left corner: {"pixelsPerPoint", "targets": [{"name",
// "rect"}], "texts": [{"name", "px", "rect"}]}. The interface's buttons (those that show), the
// touch screen's own buttons (once they show) and every text with something in it: what a test
// holds against a finger's size and the smallest readable text.
EMSCRIPTEN_KEEPALIVE const char* blockvale_ui_layout() {
    static std::string text;
    nlohmann::json r;
    r["pixelsPerPoint"] = Input::pixelsPerPoint();
    nlohmann::json targets = nlohmann::json::array(), texts = nlohmann::json::array();
    auto rectOf = [](const UiRect& u) {
        return nlohmann::json{u.min.x, u.min.y, u.size.x, u.size.y};
    };
    if (webGame) {
        for (const auto& obj : webGame->scene.objects()) {
            const SceneObject& o = *obj;
            if (!ShownOnCanvas(o)) continue;
            if (const Button* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled())
                targets.push_back({{"name", o.name}, {"rect", rectOf(LaidOutRect(o))}});
            if (const Text* t = o.GetComponent<Text>();
                t && t->isActiveAndEnabled() && !t->text.empty() && t->color.w > 0.0f) {
                const float px = static_cast<float>(t->fontSize) *
                                 o.GetComponent<RectTransform>()->canvasScale();
                texts.push_back({{"name", o.name}, {"px", px}, {"rect", rectOf(LaidOutRect(o))}});
            }
        }
        const OnScreenControls* controls = OnScreenControls::Current();
        if (controls && controls->show != OnScreenControls::Show::Never &&
            (controls->show == OnScreenControls::Show::Always ||
             UserInterface::Get().touchSeen())) {
            const glm::vec2 screen = Input::screenSize();
            for (const ScreenButton& b : controls->layout.buttons) {
                if (!b.Shown()) continue;
                targets.push_back({{"name", "touch:" + b.name},
                                   {"rect",
                                    {b.rect.x * screen.x, b.rect.y * screen.y,
                                     b.rect.width * screen.x, b.rect.height * screen.y}}});
            }
        }
    }
    r["targets"] = std::move(targets);
    r["texts"] = std::move(texts);
    text = r.dump();
    return text.c_str();
}

// Saves now, as when the page is hidden: the page calls it as it goes (pagehide), tests too.
EMSCRIPTEN_KEEPALIVE void blockvale_save(const char* why) {
    SaveToStorage(why && *why ? why : "asked");
}

// The page's copy into its database that began at `mark` has finished (ok 1) or failed.
EMSCRIPTEN_KEEPALIVE void blockvale_storage_copied(double mark, int ok, const char* why) {
    StorageFlush::CopyFinished(static_cast<uint64_t>(mark), ok != 0);
    if (!ok) {
        copyRetryAt = emscripten_get_now() / 1000.0 + 5.0;
        return;
    }
    // Writes made while it ran go now.
    StartCopy(std::string("after ") + (why ? why : "a copy"));
}

// The first tap on the page's cover: the player is there, the splash may count.
EMSCRIPTEN_KEEPALIVE void blockvale_start() {
    Application::awaitingPlayer = false;
}

} // extern "C"

int main(int argc, char** argv) {
    ParseOutcome parsed = ParseCommandLine(Arguments(argc, argv));
    if (!parsed.options) {
        // A bad query string is the page author's slip: say so and play with the defaults.
        std::cerr << "blockvale: " << parsed.message << " (playing with the defaults)\n";
        parsed.options = RunOptions{};
    }
    webGame = new WebGame;
    WebGame& g = *webGame;
    g.options = *parsed.options;

    std::error_code ec;
    std::filesystem::create_directories(kDataDir, ec);
    std::filesystem::current_path(kDataDir, ec);
    if (ec) Log::Error("Web: cannot use the data folder {}: {}", kDataDir, ec.message());
    // The page's canvas has the share of its pixels the player chose, or the query string's.
    RenderScale::byCanvas = true;
    // As on the desktop, the page starts at the first scene of the list (the splash, which asks
    // for the tap the browser's audio needs).
    int sceneIndex = StartUp(g.options);
    if (g.options.renderScale) RenderScale::choice = *g.options.renderScale;
    if (sceneIndex < 0) {
        Log::Error("Web: unknown scene \"{}\"; starting at the first scene", g.options.scene);
        sceneIndex = 0;
    }
    ApplyLaunchOptions(g.options);

    // Links open in a new tab; the page has no desktop opener to hand them to. The address has
    // passed Application's check for web and store addresses by then. Opened without a link back
    // to the game, the browser says nothing of how it went (a blocked pop-up it shows itself).
    Application::SetURLOpener([](const std::string& url) {
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
        return true;
    });

    // A phone's motor, where the browser has one (it moves only after the first tap).
    Haptics::SetMotor([](int ms) {
        EM_ASM(
            {
                if (navigator.vibrate) navigator.vibrate($0);
            },
            ms);
    });

    // The browser's audio starts suspended until the first tap; the page resumes it then.
    OpenAudioAndSeedRandom(false);

    std::string err;
    if (!g.platform.Open(WindowConfig{}, &err) || !g.renderer.Init(&err)) {
        Log::Error("Cannot draw in the page: {}", err);
        EM_ASM({
            if (Module.onFatal) Module.onFatal("This browser cannot show the game (WebGL 2).");
        });
        return 3;
    }
    RenderStats::backend = g.platform.backendName() + ", " + g.renderer.deviceName();
    Log::Info("Page canvas {} x {} ({})", g.platform.drawableSize().x, g.platform.drawableSize().y,
              RenderStats::backend);
    StorageFlush::SetCopied(true);
    g.platform.onHidden = [] { SaveToStorage("page hidden"); };
    // A page cannot close its tab; the splash waits for the tap on the page's cover.
    Application::canQuit = false;
    // The tap may have come while the program was still loading.
    Application::awaitingPlayer =
        sceneIndex == 0 && !EM_ASM_INT({ return Module.playerArrived ? 1 : 0; });
    if (!g.ui.Init(&err)) Log::Error("The user interface cannot be drawn: {}", err);
    // The user interface goes over the finished 3D picture, at the canvas's full resolution.
    g.loop.frameHooks.push_back([] {
        const glm::ivec2 size = webGame->platform.drawableSize();
        webGame->renderer.Render(webGame->scene, size);
        webGame->ui.Render(webGame->scene, size);
        EndStreamingFrame();
    });

    Time::Reset();
    SceneManager::LoadNow(g.scene, sceneIndex);
    g.last = g.platform.Now() - 1.0 / 60.0;
    // 0: at the display's refresh. The call does not return: main's frame ends here and the
    // browser runs the frames from now on.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
