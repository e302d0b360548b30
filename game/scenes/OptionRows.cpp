/*
 * Lays out the options page as a fixed grid: CardSize and RowOffset work from the same constants,
 * and Add turns a running count into the next button's place.
 */
#include "game/scenes/OptionRows.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuStyle.h"

using namespace engine;

namespace {
constexpr float kEdge = 24.0f;
}

// With two columns of five this comes to 1190 by 852; the subtracted kGap is the one below the
// last row.
glm::vec2 OptionRows::CardSize() {
    return {kColumns * kRowSize.x + (kColumns - 1) * kGap + 2 * kEdge,
            kTitleLine + kRowsPerColumn * (kRowSize.y + kGap) - kGap + kEdge};
}

// Gives the row's centre, y downwards: index 6 is column 1, row 1, at 291, -349.
glm::vec2 OptionRows::RowOffset(int index) {
    const int column = index / kRowsPerColumn, row = index % kRowsPerColumn;
    const float x = (static_cast<float>(column) - (kColumns - 1) * 0.5f) * (kRowSize.x + kGap);
    const float y =
        -(kTitleLine + kRowSize.y * 0.5f) - static_cast<float>(row) * (kRowSize.y + kGap);
    return {x, y};
}

OptionRows::OptionRows(Scene& scene, SceneObject& card) : scene_(scene), card_(card) {}

Button* OptionRows::Add(const std::string& name, const std::string& caption,
                        std::function<void()> onClick) {
    // A refused row leaves count_ as it was.
    if (count_ >= kColumns * kRowsPerColumn) {
        Log::Error("Options: no room for the row \"{}\"; the page holds {}", name,
                   kColumns * kRowsPerColumn);
        return nullptr;
    }
    // Placed at the card's top centre, as MakeButton pins the button's own top centre there.
    const glm::vec2 at = RowOffset(count_++) + glm::vec2(0.0f, kRowSize.y * 0.5f);
    return menu_style::MakeButton(scene_, &card_, name, caption, {0.5f, 1.0f}, at,
                                  std::move(onClick), kRowSize);
}
