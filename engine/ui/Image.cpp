/*
 * Turns an image into one tinted quad, fitted to the sprite's shape first and then cut to the fill
 * amount.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // std::clamp would hand not-a-number straight through, so it is caught first.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Build(UiDrawList& out, const UiRect& rect, float) const {
    UiQuad q;
    q.rect = rect;
    q.color = color;
    if (sprite) {
        q.texture = sprite->texture;
        q.uv = sprite->uv;
    }
    if (preserveAspect && sprite && sprite->texture && q.rect.size.y > 0.0f) {
        const float sw = sprite->uv.z * static_cast<float>(sprite->texture->width);
        const float sh = sprite->uv.w * static_cast<float>(sprite->texture->height);
        if (sw > 0.0f && sh > 0.0f) {
            // A 200 x 100 sprite in a 100 x 100 rectangle gets k = 0.5, so it becomes 100 x 50 and
            // starts 25 higher.
            const float k = std::min(q.rect.size.x / sw, q.rect.size.y / sh);
            const glm::vec2 fit(sw * k, sh * k);
            q.rect.min += (q.rect.size - fit) * 0.5f;
            q.rect.size = fit;
        }
    }
    if (type == ImageType::Filled) {
        // Width and u span shrink together, so the sprite is cut off rather than squeezed.
        q.rect.size.x *= fillAmount_;
        q.uv.z *= fillAmount_;
    }
    out.Add(q);
}

} // namespace engine
