/*
 * Holds the build list and at most one waiting scene load. LoadScene and LoadSceneAsync only check
 * and store an index; ProcessPendingLoad picks it up at the end of a frame and hands it to
 * LoadNow, which empties the scene and runs the entry's builder. Everything shares one static
 * State, so the build list must be set before a load can succeed.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
struct State {
    std::vector<SceneManager::Entry> list;
    int pending = -1;
    int pendingFramesLeft = 0;
};
State& S() {
    static State s;
    return s;
}

// A later request overwrites one still waiting. True means the load was stored, not that it has
// happened.
bool Request(int index, int framesLeft) {
    if (index < 0 || index >= static_cast<int>(S().list.size())) {
        Log::Error("Scene with build index {} is not in the build list", index);
        return false;
    }
    S().pending = index;
    S().pendingFramesLeft = framesLeft;
    return true;
}
} // namespace

void SceneManager::SetBuildList(std::vector<Entry> list) {
    S().list = std::move(list);
}
int SceneManager::IndexOf(std::string_view name) {
    for (size_t i = 0; i < S().list.size(); ++i)
        if (S().list[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    int i = IndexOf(name);
    if (i < 0) {
        Log::Error("Scene \"{}\" is not in the build list", name);
        return false;
    }
    return Request(i, 0);
}
bool SceneManager::LoadScene(int buildIndex) {
    return Request(buildIndex, 0);
}
bool SceneManager::LoadSceneAsync(std::string_view name) {
    int i = IndexOf(name);
    if (i < 0) {
        Log::Error("Scene \"{}\" is not in the build list", name);
        return false;
    }
    return Request(i, 1);
}
bool SceneManager::LoadSceneAsync(int buildIndex) {
    return Request(buildIndex, 1);
}

std::string SceneManager::ActiveSceneName() {
    return Scene::HasCurrent() ? Scene::Current().name : std::string();
}
int SceneManager::ActiveSceneIndex() {
    return Scene::HasCurrent() ? Scene::Current().buildIndex : -1;
}

// The index is checked before anything is unloaded, so a bad one leaves the running scene as it
// was.
bool SceneManager::LoadNow(Scene& scene, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(S().list.size())) {
        Log::Error("Scene with build index {} is not in the build list", buildIndex);
        return false;
    }
    scene.UnloadForSceneLoad();
    const Entry& e = S().list[static_cast<size_t>(buildIndex)];
    scene.name = e.name;
    scene.buildIndex = buildIndex;
    // All objects of the scene exist before any of them wakes up.
    scene.BeginDeferAwake();
    if (e.build) e.build(scene);
    scene.EndDeferAwake();
    return true;
}

void SceneManager::ProcessPendingLoad(Scene& scene) {
    if (S().pending < 0) return;
    // A synchronous request starts at 0 and loads in this call; an asynchronous one starts at 1,
    // so this call counts down and the next one loads.
    if (S().pendingFramesLeft > 0) {
        --S().pendingFramesLeft;
        return;
    }
    int index = S().pending;
    // Cleared before building, so that a load requested while the new scene is built or woken is
    // kept for a later call.
    S().pending = -1;
    LoadNow(scene, index);
}

// Drops a waiting load but keeps the build list.
void SceneManager::Reset() {
    S().pending = -1;
    S().pendingFramesLeft = 0;
}

} // namespace engine
