#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace game {

// Small pictures of the heads-up display, painted once: a red heart (health) and a gold star.
std::shared_ptr<engine::Texture> HeartIcon();
std::shared_ptr<engine::Texture> StarIcon();

} // namespace game
