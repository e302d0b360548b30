#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// The player's block interaction and hotbar. The hotbar array is shared with the save record,
// which holds the same array rather than a copy.
class PlayerIO : public engine::Behaviour {
  public:
    static std::vector<uint8_t> DefaultHotbar() { return {5, 13, 14, 15, 5, 23, 24, 1, 2}; }

    std::shared_ptr<std::vector<uint8_t>> hotbarBlocks =
        std::make_shared<std::vector<uint8_t>>(DefaultHotbar());
    int32_t currentSlot = 0;
    // The block inventory panel; open while active.
    engine::Ref<engine::SceneObject> inventory;
    engine::Ref<engine::SceneObject> inventory_Btn;
    // Sound-clip stem per block, at index id - 1 (the scene sets BlockSoundStems()).
    std::vector<std::string> blockSounds;

    const char* TypeName() const override { return "PlayerIO"; }
};
