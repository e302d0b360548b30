// Stand-in until the player's melee and health land: only the bar's fill goes down.
#include "engine/ui/Image.h"
#include "game/player/PlayerController.h"

void PlayerController::Health(float values) {
    if (engine::Image* bar = HealthBar.Get()) bar->SetFillAmount(bar->fillAmount() - values);
}
