#include "game/scenes/PlayerReticles.h"

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/BoxMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/AddReticule.h"
#include "game/player/PlayerIO.h"

using namespace engine;

namespace {

// Just outside the cell, so the frame is not hidden inside the block's own faces.
constexpr float kFrameSize = 1.01f;
constexpr float kBarWidth = 0.025f;
// Small enough that a player beside the cell, touching only its face, does not count as inside.
constexpr float kProbeSize = 0.98f;

// The twelve edges of a cube around the origin, as thin bars.
std::shared_ptr<Mesh> FrameMesh() {
    BoxMeshBuilder builder;
    const float h = kFrameSize * 0.5f;
    const glm::vec4 colour{0.05f, 0.05f, 0.05f, 1.0f};
    for (int axis = 0; axis < 3; ++axis)
        for (float a : {-h, h})
            for (float b : {-h, h}) {
                glm::vec3 centre{0.0f}, size{kBarWidth};
                centre[(axis + 1) % 3] = a;
                centre[(axis + 2) % 3] = b;
                size[axis] = kFrameSize + kBarWidth;
                builder.Add(centre, size, colour);
            }
    return builder.Build();
}

} // namespace

void AddPlayerReticles(Scene& scene, PlayerIO& io) {
    SceneObject* frame = scene.CreateObject("BreakReticle");
    frame->AddComponent<MeshFilter>()->mesh = FrameMesh();
    auto* r = frame->AddComponent<MeshRenderer>();
    r->material = std::make_shared<Material>("Unlit");
    r->material->name = "Break reticle";
    r->castShadows = false;
    r->receiveShadows = false;
    frame->SetActive(false);
    io.retDel = frame->ref();

    SceneObject* probe = scene.CreateObject("PlaceProbe");
    probe->layer = LayerMask::kIgnoreRaycast;
    auto* box = probe->AddComponent<BoxCollider>();
    box->SetSize(glm::vec3(kProbeSize));
    box->SetTrigger(true);
    probe->AddComponent<AddReticule>();
    io.retAdd = probe->ref();
}
