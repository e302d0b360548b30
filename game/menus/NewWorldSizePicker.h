#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The size choice of the new-world page: one button per size of kWorldSizes, each with the
// memory a game of that size holds, the chosen one marked, and a warning when the device has
// too little memory for it. Starting the new world keeps the choice in the preferences, where
// the next game scene reads it, and asks the world for a fresh one.
class NewWorldSizePicker : public engine::Behaviour {
  public:
    NewWorldSizePicker();

    // The buttons' faces and captions, in the order of kWorldSizes.
    std::vector<engine::Ref<engine::Image>> sizeFaces;
    std::vector<engine::Ref<engine::Text>> sizeTexts;
    engine::Ref<engine::Text> warningText;
    // The device's memory in megabytes; 0 for unknown. Read from the system when the page wakes
    // unless the scene set it.
    int deviceMB = -1;

    void Awake() override;
    void OnEnable() override;

    void Select(int index);
    void StartNewWorld();
    int selected() const { return selected_; }

    const char* TypeName() const override { return "NewWorldSizePicker"; }

  private:
    void Refresh();
    int selected_ = 0;
};
