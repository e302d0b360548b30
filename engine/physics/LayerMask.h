#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by name. Layer 0 is "Default" and layer 2 "Ignore Raycast" (left out of
// ray casts unless a mask asks for it); the game names the others it uses at start-up.
class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed layer or one outside 0 .. 31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are logged and left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a layer. The two built-in names cannot be changed, and a name may belong to one
    // layer only; a refused name is logged and false returned.
    static bool SetLayerName(int layer, std::string_view name);
    // Back to the built-in names only.
    static void ResetNames();

    static constexpr uint32_t Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
    }
};

} // namespace engine
