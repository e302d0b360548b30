/*
 * Holds one table of layer names shared by the whole program and translates between names, layer
 * numbers and bit masks. All the functions reach the table through one accessor, which fills in
 * the two built-in names on first use. An empty string marks a layer without a name.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[LayerMask::kDefault] = "Default";
        n[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
        return n;
    }();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer is named \"{}\"; it is left out of the mask", n);
            continue;
        }
        // Repeated names set the same bit again, and a list with no known name gives 0.
        mask |= Bit(layer);
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("LayerMask: layer {} does not exist (0 to 31)", layer);
        return false;
    }
    if (layer == kDefault || layer == kIgnoreRaycast) {
        Log::Warning("LayerMask: layer {} is built in as \"{}\" and keeps that name", layer,
                     Names()[layer]);
        return false;
    }
    // Giving a layer the name it already has passes this check. An empty name finds no owner, so
    // it clears the layer's name.
    int owner = NameToLayer(name);
    if (owner >= 0 && owner != layer) {
        Log::Warning("LayerMask: \"{}\" already names layer {}", name, owner);
        return false;
    }
    Names()[layer] = std::string(name);
    return true;
}

void LayerMask::ResetNames() {
    auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (i != kDefault && i != kIgnoreRaycast) names[i].clear();
}

} // namespace engine
