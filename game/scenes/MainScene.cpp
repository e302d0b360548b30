#include "engine/core/Scene.h"
#include "game/scenes/SceneList.h"

void BuildMainScene(engine::Scene& scene) {
    scene.CreateObject("Main Camera");
}
