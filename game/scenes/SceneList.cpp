/*
 * Hands the scene manager each scene's name and builder, in build-index order.
 */
#include "game/scenes/SceneList.h"

#include "engine/core/SceneManager.h"

void RegisterGameScenes() {
    engine::SceneManager::SetBuildList({
        {"splash", BuildSplashScene},
        {"title", BuildTitleScene},
        {"main", BuildMainScene},
    });
}
