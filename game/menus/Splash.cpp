#include "game/menus/Splash.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"

using namespace engine;

void Splash::Awake() {
    StartRoutine(MoveToMenu());
}

Routine Splash::MoveToMenu() {
    // Behind the browser's cover the splash would count its seconds unseen.
    while (Application::awaitingPlayer) co_await NextFrame{};
    co_await WaitForSecondsRealtime{kSeconds};
    SceneManager::LoadSceneAsync("title");
}
