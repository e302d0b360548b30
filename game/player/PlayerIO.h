#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// The player's block interaction and hotbar. The hotbar array is shared with the save record,
// which holds the same array rather than a copy.
class PlayerIO : public engine::Behaviour {
  public:
    static constexpr int kSlots = 9;
    static std::vector<uint8_t> DefaultHotbar() { return {5, 13, 14, 15, 5, 23, 24, 1, 2}; }

    std::shared_ptr<std::vector<uint8_t>> hotbarBlocks =
        std::make_shared<std::vector<uint8_t>>(DefaultHotbar());
    // Local x of the selection frame over each slot.
    std::vector<float> indicatorXPositions = std::vector<float>(kSlots, 0.0f);
    // The selection frame over the current slot.
    engine::Ref<engine::SceneObject> indicator;
    int32_t currentSlot = 0;
    // The hotbar icon of each block id, at index id - 1.
    std::vector<std::shared_ptr<engine::Sprite>> spritesByBlockID;
    // The nine slot images, in slot order.
    std::vector<engine::Ref<engine::Image>> hotbarBlockSprites =
        std::vector<engine::Ref<engine::Image>>(kSlots);
    // The block inventory panel; open while active.
    engine::Ref<engine::SceneObject> inventory;
    // The collected-items panel.
    engine::Ref<engine::SceneObject> inventory_new;
    engine::Ref<engine::SceneObject> inventory_Btn;
    engine::Ref<engine::Text> txt_HealthConnection;
    int32_t health_connection_count = 0;
    engine::Ref<engine::Text> txt_StarConnection;
    int32_t star_connection_count = 0;

    // Puts `block` (0 taken as 1) into the hotbar: selects its lowest slot if it is already
    // there, else writes it into the current slot.
    void SetHotbarBlock(int block);
    // Sound-clip stem per block, at index id - 1 (the scene sets BlockSoundStems()).
    std::vector<std::string> blockSounds;

    const char* TypeName() const override { return "PlayerIO"; }
};
