// The start scene: the game's name on a dark screen while the splash counts its five seconds.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/menus/MenuStyle.h"
#include "game/menus/Splash.h"
#include "game/scenes/AdLayerScene.h"
#include "game/scenes/SceneList.h"

using namespace engine;
namespace ms = menu_style;

void BuildSplashScene(Scene& scene) {
    // First: the ad layer's low-memory check must run before anything else starts.
    BuildAdLayer(scene);
    SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    Camera* cam = camObj->AddComponent<Camera>();
    cam->clearMode = CameraClear::SolidColor;
    cam->backgroundColor = {0.06f, 0.08f, 0.11f, 1.0f};

    SceneObject* canvas = ms::MakeCanvas(scene, "Canvas", 0);
    ms::MakeLabel(scene, canvas, "Title", "BLOCKVALE", {0.5f, 0.5f}, {0, 60}, {1400, 200}, 150);
    ms::MakeRect(scene, canvas, "Underline", {0.5f, 0.5f}, {0, -40}, {520, 8}, ms::kAccent);
    ms::MakeLabel(scene, canvas, "Tagline", "a world of blocks", {0.5f, 0.5f}, {0, -110},
                  {1000, 60}, 40, {0.8f, 0.85f, 0.9f, 1.0f});

    scene.CreateObject("Splash")->AddComponent<Splash>();
}
