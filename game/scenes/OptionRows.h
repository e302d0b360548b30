#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Button;
class Scene;
class SceneObject;
} // namespace engine

// The options page's buttons, one row each, filling two columns of kRowsPerColumn top down, left
// column first: ten rows fit a phone's short side at a thumb's size. A new option is one more
// Add; the card is sized for the full page.
class OptionRows {
  public:
    static constexpr int kColumns = 2;
    static constexpr int kRowsPerColumn = 5;
    // 44 x 8 CSS pixels at the least on a phone whose short side is 375, so that the page fits
    // under the banner's strip along the top edge.
    static constexpr glm::vec2 kRowSize{560.0f, 118.0f};
    static constexpr float kGap = 22.0f;
    // Above the rows: the title and the Back button beside it.
    static constexpr float kTitleLine = 150.0f;
    // Where the page's middle sits below the screen's: clear of the banner along the top.
    static constexpr float kBelowMiddle = 70.0f;
    // The card that holds the page.
    static glm::vec2 CardSize();

    OptionRows(engine::Scene& scene, engine::SceneObject& card);
    // The next row; nullptr (logged) once the page is full.
    engine::Button* Add(const std::string& name, const std::string& caption,
                        std::function<void()> onClick);
    // The offset from the card's top centre of row `index`.
    static glm::vec2 RowOffset(int index);
    int count() const { return count_; }

  private:
    engine::Scene& scene_;
    engine::SceneObject& card_;
    int count_ = 0;
};
