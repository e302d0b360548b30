#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Collider;
}
class Chunk;
class PlayerController;
class World;

// The player's hand: every frame it aims from the centre of the screen at the block face within
// reach, shows the break reticle and moves the placement probe, and breaks (mouse button 0),
// places (1) or picks (2) a block, then has the chunks that show the edited cell rebuilt. It keeps
// the hotbar (scroll wheel, keys 1 to 9, slot icons, selection frame), opens and closes the
// inventory panels, and collects the pickups the player walks into. The hotbar array is shared with
// the save record, which holds the same array rather than a copy.
class PlayerIO : public engine::Behaviour {
  public:
    static constexpr int kSlots = 9;
    // The hotbar of a save record without one, by block id in slot order (game/blocks/Blocks.h).
    static std::vector<uint8_t> DefaultHotbar() { return {5, 13, 14, 15, 5, 23, 24, 1, 2}; }

    PlayerIO();

    // Length of the aiming ray.
    float maxReachDist = 5.0f;
    // The break reticle, shown on the cell a break would remove while something is targeted.
    engine::Ref<engine::SceneObject> retDel;
    // The placement probe (AddReticule and a trigger collider), moved to the cell where a new
    // block would go; never hidden.
    engine::Ref<engine::SceneObject> retAdd;

  private:
    engine::Ref<World> world;

  public:
    // Sound-clip stem per block, at index id - 1; the clips are named stem + "1" to stem + "4".
    std::vector<std::string> blockSounds;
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

  private:
    // Hotbar scroll steps counted towards an interstitial while the ad layer is there.
    int32_t adcounter = 0;
    int blocksBroken_ = 0;

  public:
    void Start() override;
    void Update() override;
    // The pickup step.
    void OnTriggerEnter(engine::Collider& other) override;

    // Blocks removed by the player's breaks since the scene started, for the run report.
    int blocksBroken() const { return blocksBroken_; }

    bool HotbarContainsBlock(uint8_t block) const;
    // The lowest slot holding `block`, or -1.
    int GetHotbarSlotWith(int block) const;
    // Puts `block` (0 taken as 1) into the hotbar: selects its lowest slot if it is already
    // there, else writes it into the current slot.
    void SetHotbarBlock(int block);
    // The collected-items panel opens and the player stops moving.
    void OnNewInventory();
    // Both panels close and the player moves again.
    void CloseInventory();
    // Locks and hides the cursor again after Escape let it go.
    void WorkAroundForMouseHidingSystem();

    int32_t adCounter() const { return adcounter; }

    const char* TypeName() const override { return "PlayerIO"; }

  private:
    // What the centre ray found this frame.
    struct Target {
        glm::ivec3 hitBlock;   // D: the block whose face was hit
        glm::ivec3 frontCell;  // A: the cell in front of that face, where a block would go
        glm::ivec3 breakCell;  // T: A when a plant stands there, else D
        Chunk* hitChunk;       // the chunk on the hit object, or null
        std::string hitObject; // its name, for the log
    };
    std::optional<Target> Aim(World& w) const;
    void Break(World& w, const Target& t);
    void Place(World& w, const Target& t, bool brokeThisFrame);
    // A block in `cell` would overlap the player's capsule now or after its next step.
    bool WouldShutInPlayer(glm::ivec3 cell) const;
    void Pick(World& w, const Target& t);
    void PlayBlockSound(uint8_t block);
    // Rebuilds the chunks that show `cell` (the rules of ChunksToRefresh), then the hit chunk.
    void RefreshChunks(World& w, glm::ivec3 cell, const Target& t);
    void ScrollHotbar();
    // Keys 1 to 9 select their slot straight away; unlike scrolling they ask for no ad.
    void SelectSlotByKey();
    void AdStep();
    void ShowSlotIcons();
    void MoveIndicator();
    void ToggleInventory();
    void OnPickup(engine::Collider& other);
    PlayerController* Controller() const;
    void SetControlsEnabled(bool on) const;
    bool InventoryOpen() const;

    std::set<int> silentBlocks_; // blocks already logged as having no sound

    // An on-screen button held down edits again after kFirstDelay, then every kInterval.
    class HoldRepeat {
      public:
        static constexpr double kFirstDelay = 0.4;
        static constexpr double kInterval = 0.25;
        // Called once a frame with whether the button is held: true when a repeat is due.
        bool Due(bool held);

      private:
        double next_ = -1.0; // game time of the next repeat; -1 while not held
    };
    HoldRepeat breakRepeat_;
    HoldRepeat placeRepeat_;
};
