#include "engine/core/Scene.h"
#include "game/scenes/SceneList.h"

void BuildTitleScene(engine::Scene& scene) {
    scene.CreateObject("Main Camera");
}
