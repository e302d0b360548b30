#include "game/player/PlayerIO.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualControls.h"
#include "engine/io/Preferences.h"
#include "game/blocks/Blocks.h"
#include "game/menus/PauseMenu.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLinks.h"
#include "game/world/World.h"
#include "game/world/WorldLinks.h"

using namespace engine;

namespace {

// Reads a counter that nothing in the game changes, writes it back so the key exists from now
// on, and shows it.
int32_t ShowConnectionCount(const char* key, const Ref<Text>& label) {
    const int32_t n = Preferences::GetInt(key, 0);
    Preferences::SetInt(key, n);
    if (Text* t = label.Get()) t->text = std::to_string(n);
    return n;
}

} // namespace

PlayerIO::PlayerIO() {
    // Panel buttons and delayed calls reach these by name.
    RegisterMethod("OnNewInventory", [this] { OnNewInventory(); });
    RegisterMethod("CloseInventory", [this] { CloseInventory(); });
    RegisterMethod("WorkAroundForMouseHidingSystem", [this] { WorkAroundForMouseHidingSystem(); });
}

void PlayerIO::Start() {
    if (World* w = World::currentWorld) world = w->ref<World>();
    health_connection_count = ShowConnectionCount("health_connection_count", txt_HealthConnection);
    star_connection_count = ShowConnectionCount("star_connection_count", txt_StarConnection);
}

void PlayerIO::Update() {
    World* w = world.Get();
    if (!w) return;
    if (VirtualControls::GetKeyUp("escape")) Invoke("WorkAroundForMouseHidingSystem", 0.1f);

    // A thumb held on Break or Place goes on, one block after another; a click is one block.
    const bool breakAgain = breakRepeat_.Due(VirtualControls::ScreenMouseButtonHeld(0));
    const bool placeAgain = placeRepeat_.Due(VirtualControls::ScreenMouseButtonHeld(1));
    if (std::optional<Target> t = Aim(*w)) {
        bool broke = false;
        if (VirtualControls::GetMouseButtonDown(0) || breakAgain) {
            Break(*w, *t);
            broke = true;
        }
        if (VirtualControls::GetMouseButtonDown(1) || placeAgain) Place(*w, *t, broke);
        if (VirtualControls::GetMouseButtonDown(2)) Pick(*w, *t);
    } else if (SceneObject* r = retDel.Get()) {
        r->SetActive(false);
    }

    // Behind a full-screen panel the hotbar rests too (a wheel step there would ask for an ad).
    if (!PauseMenu::WorldHeld()) {
        ScrollHotbar();
        SelectSlotByKey();
    }
    ShowSlotIcons();
    MoveIndicator();
    if (VirtualControls::GetKeyDown("e")) ToggleInventory();
}

bool PlayerIO::HoldRepeat::Due(bool held) {
    if (!held) {
        next_ = -1.0;
        return false;
    }
    // The press itself is the first edit; the repeats follow it.
    if (next_ < 0.0) {
        next_ = Time::time + kFirstDelay;
        return false;
    }
    if (Time::time < next_) return false;
    next_ += kInterval;
    // A long stall (the page hidden) does not pile up edits.
    if (next_ < Time::time) next_ = Time::time + kInterval;
    return true;
}

bool PlayerIO::HotbarContainsBlock(uint8_t block) const {
    return GetHotbarSlotWith(block) >= 0;
}

int PlayerIO::GetHotbarSlotWith(int block) const {
    const std::vector<uint8_t>& bar = *hotbarBlocks;
    for (size_t i = 0; i < bar.size(); ++i)
        if (bar[i] == block) return static_cast<int>(i);
    return -1;
}

void PlayerIO::SetHotbarBlock(int block) {
    if (block == game::blocks::kAir) block = game::blocks::kGround;
    if (int slot = GetHotbarSlotWith(block); slot >= 0) {
        currentSlot = slot;
        return;
    }
    std::vector<uint8_t>& bar = *hotbarBlocks;
    if (currentSlot >= 0 && static_cast<size_t>(currentSlot) < bar.size())
        bar[static_cast<size_t>(currentSlot)] = static_cast<uint8_t>(block);
}

// --- hotbar

void PlayerIO::ScrollHotbar() {
    const float s = VirtualControls::GetAxis("Mouse ScrollWheel");
    if (s > 0.0f) {
        if (++currentSlot > 8) currentSlot = 0;
        Log::Info("current slot");
        AdStep();
    }
    if (s < 0.0f) {
        if (--currentSlot < 0) currentSlot = 8;
        Log::Info("current slot1");
        AdStep();
    }
}

void PlayerIO::SelectSlotByKey() {
    static const char* const kSlotKeys[kSlots] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < kSlots; ++i)
        if (VirtualControls::GetKeyDown(kSlotKeys[i])) currentSlot = i;
}

void PlayerIO::AdStep() {
    PlayerLinks& links = PlayerLinks::Current();
    if (!links.AdFacadePresent()) return;
    if (++adcounter % 3 == 0) links.ShowInterstitial();
}

void PlayerIO::ShowSlotIcons() {
    const std::vector<uint8_t>& bar = *hotbarBlocks;
    for (size_t i = 0; i < hotbarBlockSprites.size(); ++i) {
        Image* img = hotbarBlockSprites[i].Get();
        if (!img) continue;
        // A slot beyond a short saved hotbar, or an id without an icon, shows an empty slot.
        const int id = i < bar.size() ? bar[i] : 0;
        const bool known =
            id != game::blocks::kAir && static_cast<size_t>(id) <= spritesByBlockID.size();
        img->sprite = known ? spritesByBlockID[static_cast<size_t>(id) - 1] : nullptr;
    }
}

void PlayerIO::MoveIndicator() {
    SceneObject* frame = indicator.Get();
    if (!frame || currentSlot < 0 || static_cast<size_t>(currentSlot) >= indicatorXPositions.size())
        return;
    frame->transform().localPosition.x = indicatorXPositions[static_cast<size_t>(currentSlot)];
}

// --- panels

PlayerController* PlayerIO::Controller() const {
    return sceneObject().GetComponent<PlayerController>();
}

void PlayerIO::SetControlsEnabled(bool on) const {
    if (PlayerController* pc = Controller()) pc->controlsEnabled = on;
}

bool PlayerIO::InventoryOpen() const {
    const SceneObject* panel = inventory.Get();
    return panel && panel->activeSelf();
}

void PlayerIO::ToggleInventory() {
    // E shuts whichever panel is open, the Items panel too: the two never show at once.
    const SceneObject* items = inventory_new.Get();
    if (InventoryOpen() || (items && items->activeSelf())) {
        CloseInventory();
        return;
    }
    if (SceneObject* panel = inventory.Get())
        panel->SetActive(true);
    else
        Log::Warning("PlayerIO: there is no block inventory panel to open");
}

void PlayerIO::OnNewInventory() {
    if (SceneObject* blocks = inventory.Get()) blocks->SetActive(false);
    SetControlsEnabled(false);
    if (SceneObject* panel = inventory_new.Get())
        panel->SetActive(true);
    else
        Log::Warning("PlayerIO: there is no collected-items panel to open");
}

void PlayerIO::CloseInventory() {
    if (SceneObject* panel = inventory.Get()) panel->SetActive(false);
    if (SceneObject* panel = inventory_new.Get()) panel->SetActive(false);
    SetControlsEnabled(true);
}

void PlayerIO::WorkAroundForMouseHidingSystem() {
    VirtualControls::SetCursorLocked(true);
    VirtualControls::SetCursorVisible(false);
}

namespace {

// The world keeps the hotbar in its save file and shows the inventory button in a survival game.
[[maybe_unused]] const bool kWorldLinked = [] {
    WorldLinks& links = WorldLinks::Get();
    links.readHotbar = [](const PlayerIO& io) {
        return WorldLinks::Hotbar{io.hotbarBlocks, io.currentSlot};
    };
    links.writeHotbar = [](PlayerIO& io, WorldLinks::Hotbar h) {
        io.hotbarBlocks = std::move(h.blocks);
        io.currentSlot = h.slot;
    };
    links.defaultHotbar = &PlayerIO::DefaultHotbar;
    links.showInventoryButton = [](PlayerIO& io, bool shown) {
        if (SceneObject* btn = io.inventory_Btn.Get()) btn->SetActive(shown);
    };
    return true;
}();

} // namespace
