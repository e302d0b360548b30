#include "engine/core/Scene.h"
#include "game/scenes/SceneList.h"

void BuildSplashScene(engine::Scene& scene) {
    scene.CreateObject("Main Camera");
}
