/*
 * Turns keys, sticks and mouse into the player's movement and view. Update handles what belongs to
 * a frame (the pointer, the fly toggle and a waiting strike), while FixedUpdate moves the body,
 * brings it back into the world if needed, tests the strike and turns the view, in that order.
 * Each walking step builds on the one before: m_Grounded comes from the previous Move,
 * m_ContactPoint from the last reported contact, and m_MoveDirection carries the fall speed along.
 * Start has to find the controller first, as without it FixedUpdate does nothing.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualControls.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/ModalPanel.h"
#include "game/audio/SoundManager.h"
#include "game/menus/PauseMenu.h"
#include "game/player/PlayerIO.h"
#include "game/player/PointerScript.h"
#include "game/player/StepAhead.h"
#include "game/state/GameState.h"
#include "game/world/World.h"
#include "game/world/WorldLinks.h"

using namespace engine;

PlayerController*& PlayerController::instance = GameState::player.instance;

namespace {

// About 1 / sqrt(2): input (1, 1) has length 1.414, and scaled by this it is 1, no faster than
// walking straight.
constexpr float kDiagonalFactor = 0.7071f;
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Degrees between two directions; 0 when either has no length.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0.0f;
    const float c = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// The unit vector along a surface of normal n pointing straight downhill; zero on level ground.
glm::vec3 Downhill(glm::vec3 n) {
    // Mirrors the normal's y, then removes the part along n. For n = (0.6, 0.8, 0), v = (0.6,
    // -0.8, 0) and dot(v, n) = -0.28, so along = (0.768, -0.576, 0), which normalises to (0.8,
    // -0.6, 0).
    const glm::vec3 v{n.x, -n.y, n.z};
    const float nn = glm::dot(n, n);
    if (nn <= 0.0f) return glm::vec3(0.0f);
    const glm::vec3 along = v - n * (glm::dot(v, n) / nn);
    const float len = glm::length(along);
    return len > 1e-6f ? along / len : glm::vec3(0.0f);
}

bool AutoJumpOn() {
    const PauseMenu* pm = PauseMenu::pauseMenu;
    return pm && pm->AutoJumpOn();
}

} // namespace

PlayerController::PlayerController() {
    // On-screen buttons and scripts reach these by name.
    RegisterMethod("FlyingMode", [this] { FlyingMode(); });
    RegisterMethod("UpInputsreset", [this] { UpInputsreset(); });
    RegisterMeleeMethods();
}

void PlayerController::Start() {
    m_Transform = &transform();
    if (auto* cc = sceneObject().GetComponent<CharacterController>())
        m_Controller = cc->ref<CharacterController>();
    else
        Log::Error("PlayerController on \"{}\" has no CharacterController; the player cannot move",
                   sceneObject().name);
    m_Speed = m_WalkSpeed;
    if (CharacterController* cc = m_Controller.Get()) {
        m_RayDistance = cc->height() * 0.5f + cc->radius();
        m_SlideLimit = cc->slopeLimit - 0.1f;
    }
    m_JumpTimer = m_AntiBunnyHopFactor;
    if (!instance) instance = this;

    if (PlayerIO* io = sceneObject().GetComponent<PlayerIO>())
        io_ = io->ref<PlayerIO>();
    else
        Log::Warning("PlayerController on \"{}\" has no PlayerIO; the inventory never stops it",
                     sceneObject().name);
}

void PlayerController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool PlayerController::InventoryOpen() const {
    const PlayerIO* io = io_.Get();
    const SceneObject* panel = io ? io->inventory.Get() : nullptr;
    return panel && panel->activeSelf();
}

bool PlayerController::Blocked() const {
    const PauseMenu* pm = PauseMenu::pauseMenu;
    return (pm && pm->paused) || InventoryOpen() || ModalPanel::AnyShowing();
}

void PlayerController::Update() {
    // The pointer is free whenever a panel is up, so its buttons can be clicked, and locked to
    // the crosshair again once the last one goes.
    const bool blocked = Blocked();
    VirtualControls::SetCursorVisible(blocked);
    VirtualControls::SetCursorLocked(!blocked);
    if (VirtualControls::GetKeyDown("t")) FlyingMode();
    KeepStrikeForNextStep(blocked || !controlsEnabled);
    if (SceneObject* b = UpBtn.Get()) b->SetActive(isFlying);
    if (SceneObject* b = DownBtn.Get()) b->SetActive(isFlying);
}

void PlayerController::FixedUpdate() {
    // Returning here leaves m_MoveDirection as it is, so a jump or fall interrupted by a panel
    // goes on at the same speed afterwards.
    if (Blocked() || !controlsEnabled) return;
    if (!m_Controller) return; // said at start
    if (isFlying)
        Fly();
    else
        NormalMovement();
    BringBackIntoWorld();
    OnHitCollider();
    Look();
}

void PlayerController::OnControllerHit(const ControllerHit& hit) {
    m_ContactPoint = hit.point;
}

void PlayerController::FlyingMode() {
    isFlying = !isFlying;
    // Drops any fall speed, which would otherwise come back when walking resumes.
    m_MoveDirection = glm::vec3(0.0f);
}

void PlayerController::UpInputs(float values) {
    inputUpDown = values;
}

void PlayerController::UpInputsreset() {
    inputUpDown = 0.0f;
}

void PlayerController::Look() {
    SceneObject* camObj = cam.Get();
    if (!camObj) {
        Log::Warning("No camera assigned to PlayerController!");
        return;
    }
    // The player's own look speed, for the finger and the mouse alike.
    const float sens =
        mouseSens * (PauseMenu::pauseMenu ? PauseMenu::pauseMenu->LookSpeedFactor() : 1.0f);
    mouseX = VirtualControls::GetAxis("Mouse X") * sens;
    mouseY = VirtualControls::GetAxis("Mouse Y") * sens;
    if (PauseMenu::pauseMenu && PauseMenu::pauseMenu->invertMouse) mouseY = -mouseY;

    const glm::vec3 e = m_Transform->eulerAngles();
    m_Transform->SetEulerAngles({e.x, e.y + mouseX, e.z});
    // The pitch is kept in its own field, not read back from the camera, so the clamp works on a
    // continuous value: 85 with mouseY = -10 makes 95 and stops at 90.
    angle = std::clamp(angle - mouseY, -90.0f, 90.0f);
    camObj->transform().SetLocalEulerAngles({angle, 0.0f, 0.0f});
}

void PlayerController::Fly() {
    const float h = VirtualControls::GetAxis("Horizontal");
    const float v = VirtualControls::GetAxis("Vertical");
    inputUpDown = 0.0f;
    const PointerScript* up = UpPress.Get();
    const PointerScript* down = DownPress.Get();
    if (VirtualControls::GetKey("space") || (up && up->isPress)) inputUpDown = 1.0f;
    // Down wins when both are held.
    if (VirtualControls::GetKey("left ctrl") || (down && down->isPress)) inputUpDown = -1.0f;
    // Only the body's rotation is applied; pitch sits on the camera, so forward flight stays level
    // while the body is upright.
    const glm::vec3 d = m_Transform->TransformDirection({h, inputUpDown, v});
    m_Controller->Move(d * flyingSpeed * Time::deltaTime);
}

void PlayerController::NormalMovement() {
    const float dt = Time::deltaTime;
    const float h = VirtualControls::GetAxis("Horizontal");
    const float v = VirtualControls::GetAxis("Vertical");
    const float f = (h != 0.0f && v != 0.0f && m_LimitDiagonalSpeed) ? kDiagonalFactor : 1.0f;

    if (m_Grounded) {
        const glm::vec3 pos = m_Transform->position();
        m_Hit = RaycastHit{};
        if (!Physics::Raycast(pos, kDown, m_Hit, m_RayDistance)) {
            // Standing on an edge: look under the last contact instead, hit or miss.
            m_Hit = RaycastHit{};
            Physics::Raycast(m_ContactPoint + kUp, kDown, m_Hit);
        }
        const float slope = AngleBetween(m_Hit.normal, kUp);

        if (m_Falling) {
            m_Falling = false;
            if (pos.y < m_FallStartLevel - m_FallingThreshold) OnFell(m_FallStartLevel - pos.y);
        }

        if (!m_ToggleRun)
            m_Speed = VirtualControls::GetKey("left shift") || VirtualControls::stickPastRim()
                          ? m_RunSpeed
                          : m_WalkSpeed;

        const bool slide = (slope > m_SlideLimit && m_SlideWhenOverSlopeLimit) ||
                           (m_SlideOnTaggedObjects && m_Hit.collider &&
                            m_Hit.collider->sceneObject().tag == "Slide");
        if (slide) {
            // Sliding ignores the movement keys, and the cleared m_PlayerControl also denies air
            // control after sliding off an edge.
            m_MoveDirection = Downhill(m_Hit.normal) * m_SlideSpeed;
            m_PlayerControl = false;
        } else {
            // The small downward part presses the player onto the ground, so that Move goes on
            // reporting Below over bumps and down slopes: 0.75 * 6 is 4.5 units per second at the
            // default walking speed.
            m_MoveDirection =
                m_Transform->TransformDirection({h * f, -m_AntiBumpFactor, v * f}) * m_Speed;
            m_PlayerControl = true;
        }

        if (!VirtualControls::GetButton("Jump")) {
            // Counts grounded steps with the button up. A held button does not raise it, so with a
            // factor of 1 or more holding Jump gives one jump, not a bounce on each landing.
            ++m_JumpTimer;
            if (m_PlayerControl && AutoJumpOn() && (h != 0.0f || v != 0.0f) &&
                OneBlockStepAhead(*m_Controller, pos, m_MoveDirection)) {
                m_MoveDirection.y = m_JumpSpeed;
                m_JumpTimer = 0;
            }
        } else if (m_JumpTimer >= m_AntiBunnyHopFactor) {
            m_MoveDirection.y = m_JumpSpeed;
            m_JumpTimer = 0;
            ++jumps_;
        }
    } else {
        // Taken once, in the first step off the ground, so the drop is measured from about the
        // take-off height and not from the top of a jump.
        if (!m_Falling) {
            m_Falling = true;
            m_FallStartLevel = m_Transform->position().y;
        }
        if (m_AirControl && m_PlayerControl) {
            // Input is in the body's frame, so x and z are written there and the whole vector is
            // then turned to the world; y keeps its fall speed while the body is upright.
            m_MoveDirection.x = h * m_Speed * f;
            m_MoveDirection.z = v * m_Speed * f;
            m_MoveDirection = m_Transform->TransformDirection(m_MoveDirection);
        }
    }

    // Gravity times dt gives speed, and the dt in Move gives distance. From rest, the default 20
    // reaches the cap of 50 after 2.5 seconds.
    m_MoveDirection.y -= m_Gravity * dt;
    m_MoveDirection.y = std::max(m_MoveDirection.y, -m_TerminalVelocity);
    const CollisionFlags flags = m_Controller->Move(m_MoveDirection * dt);
    m_Grounded = HasFlag(flags, CollisionFlags::Below);
}

// Gets only drops above m_FallingThreshold. At the default of 10 the small sound covers 10 to 12,
// and the test for under 4 matters just for a lower threshold.
void PlayerController::OnFell(float fallDistance) {
    if (fallDistance < 4.0f) return;
    const float pitch = Random::Game().Range(0.9f, 1.1f);
    if (fallDistance < 12.0f) {
        SoundManager::PlayAudio("fallsmall", 0.25f, pitch);
        return;
    }
    SoundManager::PlayAudio("fallbig", 0.25f, pitch);
    if (World* w = World::currentWorld) w->SpawnLandParticles();
}

namespace {

// The world hands the player its controls once it stands on the ground.
[[maybe_unused]] const bool kWorldLinked = [] {
    // Set during static initialisation, so the world can call it without knowing this class. It
    // enables the whole behaviour, which is separate from controlsEnabled.
    WorldLinks::Get().enablePlayerControls = [](SceneObject& player) {
        if (auto* pc = player.GetComponent<PlayerController>()) pc->SetEnabled(true);
    };
    return true;
}();

} // namespace
