#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/assets/BoxModel.h"

namespace engine {
class Texture;
}

namespace game {

// A picture of a box model seen from the front, a little from the right and above, as if
// lit from the top: each pixel looks straight into the boxes along the view and takes the
// colour of the nearest face, shaded by which way it faces. The model fills most of the square,
// and a dark outline keeps it readable on any background.
std::shared_ptr<engine::Texture> PaintBoxIcon(const std::string& name,
                                              const std::vector<ModelBox>& boxes, int size = 64);

} // namespace game
