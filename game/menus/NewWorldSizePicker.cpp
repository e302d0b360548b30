/*
 * Lets the player choose one of the fixed world sizes and start a new world with it. The choice is
 * held as an index into kWorldSizes, set when the page opens and changed by the buttons'
 * registered methods; each change redraws the faces, captions and warning from it. Starting writes
 * the size's name to the preferences and then hands over to the current world.
 */
#include "game/menus/NewWorldSizePicker.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuStyle.h"
#include "game/world/World.h"
#include "game/world/WorldSizes.h"

using namespace engine;

namespace {

constexpr glm::vec4 kChosenFace{0.62f, 0.86f, 0.56f, 1.0f};
constexpr glm::vec4 kWarning{1.0f, 0.72f, 0.35f, 1.0f};

} // namespace

NewWorldSizePicker::NewWorldSizePicker() {
    // One method per size, named after it, so renaming a size also renames the method its button
    // has to call. The index is captured by value, which gives each method its own.
    for (size_t i = 0; i < kWorldSizes.size(); ++i)
        RegisterMethod(std::string("Select") + kWorldSizes[i].name,
                       [this, i] { Select(static_cast<int>(i)); });
    RegisterMethod("StartNewWorld", [this] { StartNewWorld(); });
}

void NewWorldSizePicker::Awake() {
    // Only a negative value means not set; a 0 from the scene stays as unknown memory.
    if (deviceMB < 0) deviceMB = DeviceMemoryMB();
}

void NewWorldSizePicker::OnEnable() {
    // The page opens on the size new worlds have now, or on this world's when it is one of them.
    const WorldSize& chosen = ChosenWorldSize();
    selected_ = WorldSizeIndex(chosen.width, chosen.height);
    // A stored choice takes precedence over the current world's size, which is looked at only
    // while the player has never chosen one.
    if (const World* w = World::currentWorld; w && !Preferences::HasKey(kWorldSizeKey)) {
        const int own = WorldSizeIndex(w->worldWidth, w->worldHeight);
        if (own >= 0) selected_ = own;
    }
    // A size outside the table has a negative index; falling back to the first entry keeps
    // selected_ usable as an index.
    if (selected_ < 0) selected_ = 0;
    Refresh();
}

void NewWorldSizePicker::Select(int index) {
    // Out-of-range requests are ignored, because StartNewWorld and Refresh index the table with
    // selected_ unchecked.
    if (index < 0 || index >= static_cast<int>(kWorldSizes.size())) return;
    selected_ = index;
    Refresh();
}

void NewWorldSizePicker::StartNewWorld() {
    const WorldSize& size = kWorldSizes[static_cast<size_t>(selected_)];
    World* w = World::currentWorld;
    // Leaves before the preference is written, so a failed start does not change the stored size.
    if (!w) {
        Log::Warning("NewWorldSizePicker: there is no world to replace");
        return;
    }
    // Kept before the scene is loaded again: the new scene's world reads it when it is built.
    Preferences::SetString(kWorldSizeKey, size.name);
    Log::Info("World: a new {} world ({} x {} chunks) replaces this one", size.name, size.width,
              size.height);
    w->NewWorldGen();
}

void NewWorldSizePicker::Refresh() {
    for (size_t i = 0; i < kWorldSizes.size(); ++i) {
        const WorldSize& s = kWorldSizes[i];
        const bool tooBig = TooLittleMemory(s, deviceMB);
        // The scene may connect fewer faces or captions than there are sizes, or leave some empty;
        // those are skipped.
        if (i < sizeFaces.size())
            if (Image* face = sizeFaces[i].Get())
                face->color = static_cast<int>(i) == selected_ ? kChosenFace : menu_style::kButton;
        if (i < sizeTexts.size())
            if (Text* t = sizeTexts[i].Get())
                t->text = std::string(s.name) + "\n" + std::to_string(s.width) + " x " +
                          std::to_string(s.height) + "\n" + std::to_string(WorldMemoryMB(s)) +
                          " MB" + (tooBig ? " !" : "");
    }
    if (Text* warn = warningText.Get()) {
        const WorldSize& s = kWorldSizes[static_cast<size_t>(selected_)];
        warn->color = kWarning;
        // The text is emptied when the size fits, which clears a warning left by an earlier
        // selection.
        warn->text = TooLittleMemory(s, deviceMB)
                         ? std::string("Too big for this device: ") + s.name + " needs about " +
                               std::to_string(WorldMemoryMB(s)) + " MB of its " +
                               std::to_string(deviceMB) + " MB"
                         : std::string();
    }
}
