#pragma once
#include <optional>

#include <glm/glm.hpp>

class World;

// The column nearest to `column` (x, z) whose highest filled cell is a solid block to stand on,
// as that cell (x, top, z); nothing when the world has no such column. Columns outside the
// world are taken from its nearest edge.
std::optional<glm::ivec3> NearestGround(const World& world, glm::ivec2 column);
