// PlayerController's health: the fill of the on-screen bar, taken down by creature attacks.
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/menus/PauseMenu.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLinks.h"

using namespace engine;

void PlayerController::Health(float values) {
    if (isHit) return;
    // Set before the bar is looked at, so a hit opens its one-second window even without a bar,
    // and further hits return at once until ResetHValues runs.
    isHit = true;
    if (Image* bar = HealthBar.Get()) {
        bar->SetFillAmount(bar->fillAmount() - values);
        // Tests the fill the bar now reports, not the sum: a full bar hit for 0.25 is left at 0.75
        // and play goes on.
        if (bar->fillAmount() <= 0.0f) {
            PlayerLinks::Current().PlayDeathSound();
            const PauseMenu* menu = PauseMenu::pauseMenu;
            if (SceneObject* panel = menu ? menu->GameOver.Get() : nullptr) {
                if (!panel->activeSelf()) Log::Info("Player: health gone, game over");
                panel->SetActive(true);
            } else
                Log::Warning("PlayerController: there is no game-over panel to show");
        }
    } else {
        Log::Warning("PlayerController: there is no health bar to take the hit");
    }
    Invoke("ResetHValues", 1.0f);
}

void PlayerController::ResetHValues() {
    isHit = false;
}
