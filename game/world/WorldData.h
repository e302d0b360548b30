#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/blocks/BlockGrid.h"
#include "game/blocks/GraphicsMode.h"

// The record the save file holds, members in file order.
struct WorldData {
    std::shared_ptr<BlockGrid> map; // null: no grid, which asks for a new world at the next start
    // Kept as they were created or last read; nothing in the game writes them.
    float xPos = 0, yPos = 0, zPos = 0, playerYRot = 0, playerXRot = 0;
    // The player's own hotbar array (shared, not copied), so a save takes its current slots.
    std::shared_ptr<std::vector<uint8_t>> hotbar;
    int32_t curHotbarSlot = 0;
    bool music = false;
    GraphicsMode gMode = GraphicsMode::Fast;
    bool invertMouse = false;
};

// True when both records would be saved as the same bytes: grids and hotbars by content (absent
// only equals absent), floats by bit pattern.
bool SameContent(const WorldData& a, const WorldData& b);
