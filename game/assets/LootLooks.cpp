/*
 * Describes pick-up items as small lists of coloured boxes and derives a mesh and an icon from the
 * same list, so the object in the world and its picture agree. The first call to any of the box,
 * mesh or icon getters builds the looks of all kinds at once, and later calls just index into
 * them. Slot 0 is never filled and answers for kinds out of range. The material is separate and
 * made on its own first use.
 */
#include "game/assets/LootLooks.h"

#include <array>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/assets/BoxIconPainter.h"

namespace game {
namespace {

using Boxes = std::vector<ModelBox>;

const glm::vec4 kBone{0.93f, 0.9f, 0.8f, 1}, kGold{1.0f, 0.78f, 0.15f, 1},
    kGoldDark{0.8f, 0.56f, 0.08f, 1};

// The boxes are placed around the item's own origin, with y up and the lowest box near y 0. There
// is no default case: None and values not listed fall through to the empty list at the end.
Boxes MakeBoxes(SpawnObjectIdentity kind) {
    using K = SpawnObjectIdentity;
    switch (kind) {
    case K::CowLeather: {
        const glm::vec4 hide{0.55f, 0.34f, 0.18f, 1}, spot{0.92f, 0.88f, 0.8f, 1};
        return {{{0, 0.04f, 0}, {0.44f, 0.08f, 0.34f}, hide},
                {{0.02f, 0.04f, 0}, {0.54f, 0.07f, 0.2f}, hide},
                {{-0.1f, 0.085f, 0.06f}, {0.12f, 0.02f, 0.1f}, spot},
                {{0.12f, 0.085f, -0.07f}, {0.1f, 0.02f, 0.08f}, spot},
                {{0.1f, 0.15f, -0.15f}, {0.3f, 0.22f, 0.05f}, hide}}; // one corner curls up
    }
    case K::Bone:
        return {{{0, 0.06f, 0}, {0.36f, 0.07f, 0.07f}, kBone},
                {{0.19f, 0.06f, 0.04f}, {0.08f, 0.12f, 0.08f}, kBone},
                {{0.19f, 0.06f, -0.04f}, {0.08f, 0.12f, 0.08f}, kBone},
                {{-0.19f, 0.06f, 0.04f}, {0.08f, 0.12f, 0.08f}, kBone},
                {{-0.19f, 0.06f, -0.04f}, {0.08f, 0.12f, 0.08f}, kBone}};
    case K::Meat: {
        const glm::vec4 meat{0.68f, 0.2f, 0.16f, 1}, fat{0.93f, 0.72f, 0.66f, 1};
        return {{{-0.04f, 0.11f, 0}, {0.24f, 0.2f, 0.22f}, meat},
                {{-0.04f, 0.22f, 0}, {0.2f, 0.04f, 0.18f}, fat},
                {{0.14f, 0.11f, 0}, {0.14f, 0.06f, 0.06f}, kBone},
                {{0.22f, 0.11f, 0}, {0.05f, 0.11f, 0.1f}, kBone}};
    }
    case K::Egg: {
        const glm::vec4 shell{0.96f, 0.9f, 0.74f, 1}, fleck{0.6f, 0.45f, 0.3f, 1};
        // Three narrowing layers suggest the rounded shape. The flecks barely break the surface:
        // the lowest layer's front is at 0.11 and its fleck spans 0.1085 to 0.1135.
        return {{{0, 0.08f, 0}, {0.22f, 0.14f, 0.22f}, shell},
                {{0, 0.17f, 0}, {0.18f, 0.12f, 0.18f}, shell},
                {{0, 0.25f, 0}, {0.11f, 0.05f, 0.11f}, shell},
                {{0.05f, 0.12f, 0.111f}, {0.03f, 0.03f, 0.005f}, fleck},
                {{-0.04f, 0.19f, 0.091f}, {0.025f, 0.025f, 0.005f}, fleck}};
    }
    case K::LegPiece: {
        const glm::vec4 leather{0.5f, 0.36f, 0.22f, 1}, steel{0.7f, 0.72f, 0.76f, 1};
        return {{{0, 0.24f, 0}, {0.14f, 0.3f, 0.15f}, leather},
                {{0, 0.3f, 0.02f}, {0.16f, 0.08f, 0.16f}, steel},
                {{0, 0.05f, 0.05f}, {0.15f, 0.1f, 0.26f}, leather},
                {{0, 0.11f, 0}, {0.16f, 0.04f, 0.16f}, steel}};
    }
    case K::Magic: {
        const glm::vec4 deep{0.45f, 0.2f, 0.8f, 1}, light{0.75f, 0.55f, 1.0f, 1};
        return {{{0, 0.19f, 0}, {0.12f, 0.34f, 0.12f}, deep},
                {{0, 0.18f, 0}, {0.2f, 0.14f, 0.2f}, light},
                {{0, 0.38f, 0}, {0.06f, 0.06f, 0.06f}, light},
                {{0, 0.01f, 0}, {0.06f, 0.04f, 0.06f}, light}};
    }
    case K::green: {
        const glm::vec4 gel{0.3f, 0.82f, 0.25f, 1}, shine{0.65f, 0.95f, 0.55f, 1},
            core{0.12f, 0.5f, 0.1f, 1};
        return {{{0, 0.1f, 0}, {0.28f, 0.2f, 0.28f}, gel},
                {{0, 0.22f, 0}, {0.2f, 0.05f, 0.2f}, gel},
                {{-0.06f, 0.16f, 0.141f}, {0.06f, 0.06f, 0.005f}, shine},
                {{0.05f, 0.08f, 0.141f}, {0.1f, 0.08f, 0.005f}, core}};
    }
    case K::Stone: {
        const glm::vec4 grey{0.52f, 0.52f, 0.54f, 1}, light{0.68f, 0.68f, 0.68f, 1};
        return {{{0, 0.09f, 0}, {0.3f, 0.18f, 0.26f}, grey},
                {{0.03f, 0.2f, -0.02f}, {0.2f, 0.08f, 0.18f}, light},
                {{-0.13f, 0.07f, 0.05f}, {0.1f, 0.1f, 0.14f}, grey}};
    }
    case K::Star:
        // The crossed bars share their front plane, which does not show because their colour is
        // the same. The darker middle is 0.09 deep against 0.07, so it stands out by 0.01 at front
        // and back.
        return {{{0, 0.2f, 0}, {0.36f, 0.1f, 0.07f}, kGold},
                {{0, 0.2f, 0}, {0.1f, 0.36f, 0.07f}, kGold},
                {{0, 0.2f, 0}, {0.2f, 0.2f, 0.09f}, kGoldDark}};
    case K::Health: {
        const glm::vec4 red{0.9f, 0.14f, 0.18f, 1};
        // The two lobes are 0.13 wide and centred 0.07 off the middle, which leaves a 0.01 gap as
        // the notch. The rows below overlap slightly in height, so no slit opens between them.
        return {{{0.07f, 0.3f, 0}, {0.13f, 0.1f, 0.08f}, red},
                {{-0.07f, 0.3f, 0}, {0.13f, 0.1f, 0.08f}, red},
                {{0, 0.22f, 0}, {0.27f, 0.08f, 0.08f}, red},
                {{0, 0.15f, 0}, {0.18f, 0.07f, 0.08f}, red},
                {{0, 0.09f, 0}, {0.08f, 0.06f, 0.08f}, red}};
    }
    case K::Coins:
        return {{{0, 0.19f, 0}, {0.3f, 0.18f, 0.05f}, kGold},
                {{0, 0.19f, 0}, {0.18f, 0.3f, 0.05f}, kGold},
                {{0, 0.19f, 0}, {0.26f, 0.26f, 0.05f}, kGold},
                {{0, 0.19f, 0}, {0.08f, 0.14f, 0.06f}, kGoldDark}};
    case K::None:
        break;
    }
    return {};
}

// Maps a kind to its array slot, sending zero, negative and too large values to slot 0, so the
// lookups cannot run past the arrays. A kind of -1, for example, gives 0.
size_t Index(SpawnObjectIdentity kind) {
    const auto i = static_cast<int32_t>(kind);
    return i > 0 && i < kSpawnObjectIdentityCount ? static_cast<size_t>(i) : 0;
}

// Parallel arrays: the same index holds one kind's boxes, mesh and icon.
struct Looks {
    std::array<Boxes, kSpawnObjectIdentityCount> boxes;
    std::array<std::shared_ptr<engine::Mesh>, kSpawnObjectIdentityCount> meshes;
    std::array<std::shared_ptr<engine::Texture>, kSpawnObjectIdentityCount> icons;
};

// The static local is initialised once, even if several threads arrive together, and the first
// caller pays for the meshes and icons of all kinds. The loop starts at 1, leaving slot 0 with no
// boxes and null pointers.
const Looks& AllLooks() {
    static const Looks looks = [] {
        Looks l;
        for (int i = 1; i < kSpawnObjectIdentityCount; ++i) {
            const auto kind = static_cast<SpawnObjectIdentity>(i);
            const size_t k = static_cast<size_t>(i);
            l.boxes[k] = MakeBoxes(kind);
            l.meshes[k] = MeshOfBoxes(l.boxes[k]);
            l.icons[k] = PaintBoxIcon(SpawnObjectIdentityName(kind), l.boxes[k]);
        }
        return l;
    }();
    return looks;
}

} // namespace

// The reference points into the static tables and stays valid after the call; for an out-of-range
// kind the list is empty.
const std::vector<ModelBox>& LootBoxes(SpawnObjectIdentity kind) {
    return AllLooks().boxes[Index(kind)];
}

// Null for an out-of-range kind. Callers asking for the same kind share one mesh, so a change to
// it shows in all of them.
std::shared_ptr<engine::Mesh> LootMesh(SpawnObjectIdentity kind) {
    return AllLooks().meshes[Index(kind)];
}

std::shared_ptr<engine::Texture> LootIcon(SpawnObjectIdentity kind) {
    return AllLooks().icons[Index(kind)];
}

// One material serves all loot kinds, as the colours come from the vertices; changing it changes
// every item that uses it.
std::shared_ptr<engine::Material> LootMaterial() {
    static const auto m = VertexColourMaterial("Loot");
    return m;
}

} // namespace game
