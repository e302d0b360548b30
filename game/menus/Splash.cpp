#include "game/menus/Splash.h"

#include "engine/core/SceneManager.h"

using namespace engine;

void Splash::Awake() {
    StartRoutine(MoveToMenu());
}

Routine Splash::MoveToMenu() {
    co_await WaitForSecondsRealtime{kSeconds};
    SceneManager::LoadSceneAsync("title");
}
