/*
 * Works out anew at each update whether something covers the world, and calls SetActive only where
 * an object's state differs from the result.
 */
#include "game/player/TouchActionsShown.h"

#include "engine/core/SceneObject.h"
#include "game/menus/PauseMenu.h"
#include "game/player/PlayerIO.h"

using namespace engine;

void TouchActionsShown::Update() {
    const bool paused = PauseMenu::pauseMenu && PauseMenu::pauseMenu->paused;
    // Equal values mean the wrong state: shown while paused, or hidden while not.
    if (SceneObject* bar = hotbar.Get(); bar && bar->activeSelf() == paused)
        bar->SetActive(!paused);
    SceneObject* g = group.Get();
    if (!g) return;
    bool covered = paused;
    // A missing player or panel counts as not covering.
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
