/*
 * Builds an outline from four bars that do not overlap, so a translucent colour is no stronger at
 * the corners.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine {

void UiDrawList::AddFrame(const UiRect& r, float t, glm::vec4 color) {
    // At most half of either side, so opposite bars cannot cross.
    t = std::min({t, r.size.x * 0.5f, r.size.y * 0.5f});
    if (t <= 0.0f) return;
    AddRect({r.min, {r.size.x, t}}, color);
    AddRect({{r.min.x, r.max().y - t}, {r.size.x, t}}, color);
    AddRect({{r.min.x, r.min.y + t}, {t, r.size.y - 2 * t}}, color);
    AddRect({{r.max().x - t, r.min.y + t}, {t, r.size.y - 2 * t}}, color);
}

} // namespace engine
