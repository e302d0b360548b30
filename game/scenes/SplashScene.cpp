#include "engine/core/Scene.h"
#include "game/scenes/AdLayerScene.h"
#include "game/scenes/SceneList.h"

void BuildSplashScene(engine::Scene& scene) {
    BuildAdLayer(scene);
    scene.CreateObject("Main Camera");
}
