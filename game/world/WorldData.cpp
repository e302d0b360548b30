/*
 * Decides whether two world records match, stopping at the first difference and reaching the cells
 * only once presence and extents agree.
 */
#include "game/world/WorldData.h"

#include <cstring>

namespace {

// With == a NaN would differ from itself and 0.0f would equal -0.0f, though their bytes say
// otherwise.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

bool SameContent(const WorldData& a, const WorldData& b) {
    if (!a.map != !b.map) return false;
    if (a.map && (a.map->width != b.map->width || a.map->height != b.map->height ||
                  a.map->depth != b.map->depth || a.map->cells != b.map->cells))
        return false;
    if (!a.hotbar != !b.hotbar || (a.hotbar && *a.hotbar != *b.hotbar)) return false;
    return SameBits(a.xPos, b.xPos) && SameBits(a.yPos, b.yPos) && SameBits(a.zPos, b.zPos) &&
           SameBits(a.playerYRot, b.playerYRot) && SameBits(a.playerXRot, b.playerXRot) &&
           a.curHotbarSlot == b.curHotbarSlot && a.music == b.music && a.gMode == b.gMode &&
           a.invertMouse == b.invertMouse;
}
