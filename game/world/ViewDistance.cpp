/*
 * Reads the kept view distance and makes sure that callers get one within the offered range.
 */
#include "game/world/ViewDistance.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

int ChosenViewDistance() {
    if (!engine::Preferences::HasKey(kViewDistanceKey)) return kDefaultViewDistance;
    const int d = engine::Preferences::GetInt(kViewDistanceKey, kDefaultViewDistance);
    // Both ends count: 3 and 12 pass, while 13 is logged and gives 6. The stored value is not
    // rewritten, so each later call warns again.
    if (d >= kMinViewDistance && d <= kMaxViewDistance) return d;
    engine::Log::Warning("World: the preference {} is {}, outside {} to {}; using {}",
                         kViewDistanceKey, d, kMinViewDistance, kMaxViewDistance,
                         kDefaultViewDistance);
    return kDefaultViewDistance;
}
