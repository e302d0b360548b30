#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// The build list of scenes and scene loading. A scene is a builder function that creates its
// objects and their configuration. Loads happen between frames: LoadScene at the end of the
// current frame, LoadSceneAsync at the end of the next one. Objects marked with
// KeepAcrossSceneLoads stay.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    struct Entry {
        std::string name;
        Builder build;
    };

    static void SetBuildList(std::vector<Entry> list);
    static int IndexOf(std::string_view name);

    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static bool LoadSceneAsync(std::string_view name);
    static bool LoadSceneAsync(int buildIndex);

    static std::string ActiveSceneName();
    static int ActiveSceneIndex();

    // Unloads what the current scene holds and builds the given one now (start-up, tests).
    static bool LoadNow(Scene& scene, int buildIndex);
    // Called by the frame loop at the end of every frame.
    static void ProcessPendingLoad(Scene& scene);
    static void Reset();
};

} // namespace engine
