#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/FrameMeter.h"
#include "engine/core/FrameTimeHistogram.h"

namespace engine {

// Declared in full by the cursor; its first value (None) is the start value here.
enum class CursorLockMode;

// Every value the engine keeps for the whole run, with the value it starts with. The classes that
// own these values by name (Time, Application, RenderStats, ...) read and write them here through
// static references of their own, so a reset here is seen by every caller.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.3333f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

struct ApplicationState {
    std::string identifier = "com.blockvale.game";
    int targetFrameRate = -1;
    int sleepTimeout = -2;
    int vSyncCount = -1;
    bool isHeadless = false;
    bool canQuit = true;
    bool awaitingPlayer = false;
};

struct RenderStatsState {
    std::string backend = "none";
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int visibleObjects = 0;
    int culledObjects = 0;
    int hiddenObjects = 0;
    float renderScale = 1.0f;
    FrameTimeHistogram frameCpuMs;
    FrameMeter frames;
    double meshUploadMs = 0.0;
    // In place: the histograms are too large to build a fresh copy on a small stack.
    void Reset();
};

struct RenderSettingsState {
    bool fog = false;
    glm::vec3 fogColor{0.72f, 0.82f, 0.95f};
    float fogDensity = 0.012f;
    glm::vec3 skyColor{0.53f, 0.73f, 0.96f};
    glm::vec3 horizonColor{0.78f, 0.87f, 0.97f};
    bool sunDisc = true;
    glm::vec3 ambientLight{0.45f, 0.47f, 0.52f};
};

struct RenderScaleState {
    float choice = 0.0f;
    float inUse = 1.0f;
    bool byCanvas = false;
};

struct CursorState {
    CursorLockMode lockState{};
    bool visible = true;
};

struct PhysicsState {
    bool queriesHitTriggers = false;
    bool queriesHitBackfaces = false;
};

struct AudioListenerState {
    float volume = 1.0f;
};

class EngineState {
  public:
    static TimeState time;
    static ApplicationState application;
    static RenderStatsState renderStats;
    static RenderSettingsState renderSettings;
    static RenderScaleState renderScale;
    static CursorState cursor;
    static PhysicsState physics;
    static AudioListenerState audioListener;

    // Puts every value above back to its start value, as a fresh run has it.
    static void Reset();
};

} // namespace engine
