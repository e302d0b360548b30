/*
 * Keeps one meter for all callers, created on the first call.
 */
#include "game/meshing/StreamingMeter.h"

engine::WorkMeter& StreamingMeter() {
    static engine::WorkMeter m;
    return m;
}
