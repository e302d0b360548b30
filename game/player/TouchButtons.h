#pragma once
#include "engine/input/OnScreenLayout.h"

namespace game {

// Jump, break, place, pick, fly, fly up, fly down, inventory and pause for a landscape phone.
// Fly, fly up and fly down come without targets; the scene binds them. Arranged for a
// 1280 x 720 screen until Arrange is called for another.
engine::OnScreenLayout TouchButtons();

// The width the buttons along the right edge take, from it, in units: what the hotbar and the
// panels keep clear of.
constexpr float kRightClusterUnits = 350.0f;

} // namespace game
