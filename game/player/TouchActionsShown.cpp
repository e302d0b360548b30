#include "game/player/TouchActionsShown.h"

#include "engine/core/SceneObject.h"
#include "game/menus/PauseMenu.h"
#include "game/player/PlayerIO.h"

using namespace engine;

void TouchActionsShown::Update() {
    SceneObject* g = group.Get();
    if (!g) return;
    bool covered = PauseMenu::pauseMenu && PauseMenu::pauseMenu->paused;
    if (const PlayerIO* io = player.Get()) {
        const SceneObject* blocks = io->inventory.Get();
        const SceneObject* bag = io->inventory_new.Get();
        covered = covered || (blocks && blocks->activeSelf()) || (bag && bag->activeSelf());
    }
    if (const PauseMenu* pm = PauseMenu::pauseMenu) {
        const SceneObject* over = pm->GameOver.Get();
        covered = covered || (over && over->activeSelf());
    }
    if (g->activeSelf() == covered) g->SetActive(!covered);
}
