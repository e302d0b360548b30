#include "game/player/Vibration.h"

#include "engine/input/Haptics.h"
#include "game/menus/PauseMenu.h"

void Vibrate(Feel feel) {
    const PauseMenu* pm = PauseMenu::pauseMenu;
    if (pm && !pm->vibrationOn()) return;
    // Short enough not to blur the next tap; a hurt is meant to be noticed.
    const int ms = feel == Feel::Break ? 15 : feel == Feel::Hit ? 25 : 60;
    engine::Haptics::Pulse(ms);
}
