#include "game/assets/AxeHand.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/BoxMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

using namespace engine;

// Close to the eye and small, rather than far and large, so the hand stays in front of a wall
// the player stands against.
const glm::vec3 kHandPosition{0.19f, -0.2f, 0.2f};
constexpr float kHandScale = 0.6f;
const glm::vec3 kArmRest{-12.0f, -12.0f, 10.0f};
// The axe leans forward in the fist, so at rest its head stands above the hand.
const glm::vec3 kAxeInFist{40.0f, 0.0f, 0.0f};
constexpr float kFist = 0.13f; // from the elbow

const glm::vec4 kSkin{0.86f, 0.66f, 0.5f, 1.0f};
const glm::vec4 kSleeve{0.25f, 0.36f, 0.55f, 1.0f};
const glm::vec4 kWood{0.47f, 0.31f, 0.16f, 1.0f};
const glm::vec4 kSteel{0.68f, 0.7f, 0.74f, 1.0f};
const glm::vec4 kEdge{0.86f, 0.88f, 0.9f, 1.0f};

struct Box {
    glm::vec3 centre, size;
    glm::vec4 colour;
};

std::shared_ptr<Mesh> BoxesMesh(const std::vector<Box>& boxes) {
    BoxMeshBuilder builder;
    for (const Box& b : boxes) builder.Add(b.centre, b.size, b.colour);
    return builder.Build();
}

void Show(SceneObject& o, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& mat) {
    o.AddComponent<MeshFilter>()->mesh = std::move(mesh);
    auto* r = o.AddComponent<MeshRenderer>();
    r->material = mat;
    r->castShadows = false;
    r->receiveShadows = false;
}

} // namespace

std::shared_ptr<AnimationClip> HandRestClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Idle";
    clip->length = 1.0f;
    clip->loop = true;
    clip->tracks.push_back({"Arm", false, true, false, {{0.0f, {}, kArmRest}}});
    return clip;
}

std::shared_ptr<AnimationClip> AxeSwingClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "AxeAnimation";
    clip->length = kAxeSwingSeconds;
    // A short lift, a fast chop forward and down, and back to rest by the end.
    clip->tracks.push_back({"Arm",
                            false,
                            true,
                            false,
                            {{0.0f, {}, kArmRest},
                             {0.07f, {}, kArmRest + glm::vec3(-18, 4, 0)},
                             {0.16f, {}, kArmRest + glm::vec3(30, -14, 0)},
                             {0.3f, {}, kArmRest}}});
    return clip;
}

void HandFraming::LateUpdate() {
    const glm::vec2 screen = Input::screenSize();
    if (screen.y <= 0.0f || referenceAspect <= 0.0f) return;
    const float k = std::min(1.0f, screen.x / screen.y / referenceAspect);
    transform().localPosition = {landscapePosition.x * k, landscapePosition.y, landscapePosition.z};
    transform().localScale = glm::vec3(landscapeScale * std::max(0.55f, k));
}

SceneObject* BuildAxeHand(Scene& scene, Transform& camera) {
    auto mat = std::make_shared<Material>("Unlit");
    mat->name = "hand";

    SceneObject* hand = scene.CreateObject("Hand", &camera);
    hand->transform().localPosition = kHandPosition;
    hand->transform().localScale = glm::vec3(kHandScale);
    SceneObject* arm = scene.CreateObject("Arm", &hand->transform());
    arm->transform().SetLocalEulerAngles(kArmRest);
    // The arm turns about the elbow, low in the corner of the view, so a chop swings the fist
    // forward and down while the forearm stays below it.
    Show(*arm,
         BoxesMesh({{{0, 0, 0.03f}, {0.072f, 0.072f, 0.14f}, kSleeve},
                    {{0, 0, kFist - 0.02f}, {0.07f, 0.07f, 0.04f}, kSkin},
                    {{0, 0, kFist + 0.015f}, {0.082f, 0.085f, 0.06f}, kSkin}}),
         mat);
    SceneObject* axe = scene.CreateObject("Axe", &arm->transform());
    axe->transform().localPosition = {0, 0, kFist + 0.015f};
    axe->transform().SetLocalEulerAngles(kAxeInFist);
    Show(*axe,
         BoxesMesh({{{0, 0.07f, 0}, {0.022f, 0.3f, 0.022f}, kWood},
                    {{-0.035f, 0.19f, 0}, {0.07f, 0.075f, 0.018f}, kSteel},
                    {{-0.078f, 0.19f, 0}, {0.018f, 0.095f, 0.02f}, kEdge}}),
         mat);

    auto* framing = hand->AddComponent<HandFraming>();
    framing->landscapePosition = kHandPosition;
    framing->landscapeScale = kHandScale;

    auto* anim = hand->AddComponent<Animator>();
    anim->AddState("Idle", HandRestClip());
    anim->AddState("AxeAnimation", AxeSwingClip());
    anim->AddTransition({"AxeAnimation", "Idle", ""});
    anim->SetEnabled(false);
    return hand;
}

} // namespace game
