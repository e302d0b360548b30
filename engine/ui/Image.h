#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType {
    Simple, // the whole sprite over the whole rectangle
    Filled, // only the left `fillAmount` of it, as a bar fills
};

// A sprite, or a plain rectangle of `color` without one, tinted by `color`.
class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    // Keeps the sprite's shape inside the rectangle, centred.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0 .. 1 (a value below 0 is stored as 0; not-a-number as 0).
    void SetFillAmount(float amount);

    void Build(UiDrawList& out, const UiRect& rect, float scale) const override;
    const char* TypeName() const override { return "Image"; }

  private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
