#include "app/StartUp.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Preferences.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/TitleScreenManager.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"

using namespace engine;

int StartUp(const RunOptions& options) {
    Preferences::SetPath("preferences.json");
    // The player's render scale; a --render-scale, where given, holds for this run instead.
    PauseMenu::LoadRenderScaleChoice();
    RegisterGameScenes();
    return options.scene.empty() ? 0 : SceneManager::IndexOf(options.scene);
}

void ApplyLaunchOptions(const RunOptions& options) {
    LaunchSettings& ls = LaunchSettings::Get();
    ls.seed = options.seed;
    ls.worldWidth = options.worldWidth;
    ls.worldHeight = options.worldHeight;
    ls.viewDistance = options.viewDistance;
    ls.survival = options.survival;
    if (options.graphicsMode) ls.graphicsMode = options.graphicsMode;
    // As if survival had been chosen on the title screen.
    if (options.survival) TitleScreenManager::isSurvivalMode = true;
}

void OpenAudioAndSeedRandom(bool silent) {
    AudioDevice::Open(silent);
    Random::SeedGameFromEntropy();
}
