/*
 * Hands every caller the same meter, built on the first call.
 */
#include "game/world/StreamingMeter.h"

engine::WorkMeter& StreamingMeter() {
    static engine::WorkMeter m;
    return m;
}
