#pragma once
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Animator;
class CharacterController;
class Image;
class Transform;
} // namespace engine
class PlayerIO;
class PointerScript;

// The player's movement and view: walking, running, jumping and falling on the character
// controller, sliding where the switches allow it, flying without gravity along the view, and
// turning the body (yaw) and the camera (pitch). Movement and view run in the physics step and
// stop while the pause menu, the block inventory or any other panel is up (and the pointer is free
// meanwhile) or controlsEnabled is off. The scene starts it switched off; the world switches it on
// once the player has been dropped onto the ground.
class PlayerController : public engine::Behaviour {
  public:
    PlayerController();

    static PlayerController*& instance;
    // The held axe's animator; its state "AxeAnimation" is the swing.
    engine::Ref<engine::Animator> HitAnimator;

    // --- configuration (scene values)
    float m_WalkSpeed = 6.0f;
    float m_RunSpeed = 11.0f;
    bool m_LimitDiagonalSpeed = true;
    bool m_ToggleRun = false;
    float m_JumpSpeed = 8.0f;
    float m_Gravity = 20.0f;
    float m_FallingThreshold = 10.0f;
    bool m_SlideWhenOverSlopeLimit = false;
    bool m_SlideOnTaggedObjects = false;
    float m_SlideSpeed = 12.0f;
    bool m_AirControl = false;
    float m_AntiBumpFactor = 0.75f;
    int32_t m_AntiBunnyHopFactor = 1;
    float mouseSens = 7.0f;
    engine::Ref<engine::SceneObject> cam;
    // The fastest fall, units per second: the air holds a falling body back, and a capped speed
    // keeps each physics step's move short enough not to pass through a block.
    float m_TerminalVelocity = 50.0f;

  private:
    float angle = 0.0f;
    glm::vec3 m_MoveDirection{0.0f};
    bool m_Grounded = false;
    engine::Ref<engine::CharacterController> m_Controller;
    engine::Transform* m_Transform = nullptr;
    float m_Speed = 0.0f;
    engine::RaycastHit m_Hit;
    float m_FallStartLevel = 0.0f;
    bool m_Falling = false;
    float m_SlideLimit = 0.0f;
    float m_RayDistance = 0.0f;
    glm::vec3 m_ContactPoint{0.0f};
    bool m_PlayerControl = false;
    int32_t m_JumpTimer = 0;

  public:
    bool controlsEnabled = true;

  private:
    bool isFlying = false;

  public:
    float flyingSpeed = 10.0f;
    int32_t HealthValues = 1;
    // The health bar; its fill amount is the player's health (1 full, 0 dead).
    engine::Ref<engine::Image> HealthBar;
    engine::Ref<engine::SceneObject> FlyBtn;
    engine::Ref<engine::SceneObject> UpBtn, DownBtn;
    engine::Ref<PointerScript> UpPress, DownPress;
    float mouseX = 0.0f, mouseY = 0.0f;
    float inputUpDown = 0.0f;

    // --- life
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerHit(const engine::ControllerHit& hit) override;
    void OnDestroy() override;

    // Toggles flying; either way the player starts from rest.
    void FlyingMode();
    // Entry points for on-screen fly controls; the flying step reads the keys and the up/down
    // buttons afresh every physics step, so these only last until the next one.
    void UpInputs(float values);
    void UpInputsreset();
    // The melee strike: a touch that began this frame, else a press of mouse button 0, casts
    // a 3-unit ray from the camera through that point; a creature tagged "Enemy" is struck and
    // the axe swings. Tested inside the physics step, and each press strikes once however many
    // steps its frame has: a frame without one hands the press to the next step.
    void OnHitCollider();
    // Starts the axe swing unless one is already under way.
    void OnHitAnim();
    // Takes `values` (a fraction of the full bar) off the health, unless a hit was taken less
    // than a second ago; an empty bar plays the death sound and shows the game-over panel.
    void Health(float values);

    // --- run-time state, for the run report and tests
    bool flying() const { return isFlying; }
    bool grounded() const { return m_Grounded; }
    bool falling() const { return m_Falling; }
    float fallStartLevel() const { return m_FallStartLevel; }
    const glm::vec3& moveDirection() const { return m_MoveDirection; }
    float pitch() const { return angle; }
    float speed() const { return m_Speed; }
    int32_t jumpTimer() const { return m_JumpTimer; }
    bool playerControl() const { return m_PlayerControl; }
    // Jumps taken with the jump button (auto-jump hops not counted).
    int jumps() const { return jumps_; }

    // Strikes cast since the player woke, hit or miss (the browser's test counts them).
    int strikes() const { return strikes_; }

    const char* TypeName() const override { return "PlayerController"; }

  private:
    int jumps_ = 0;
    void Look();
    void Fly();
    void NormalMovement();
    void OnFell(float fallDistance);
    // A player whose feet are more than kBelowWorldMargin below the world's floor goes back on
    // top of the ground nearest to it, at rest (PlayerRescue.cpp).
    void BringBackIntoWorld();
    static constexpr float kBelowWorldMargin = 2.0f;
    static constexpr float kRescueLift = 0.1f;
    // The pause menu is open, or the block inventory panel, or any other panel
    // (engine::ModalPanel).
    bool Blocked() const;
    bool InventoryOpen() const;
    void CastRay(glm::vec3 screenPosition);
    // Where this frame's strike press is: a touch that began, else mouse button 0 going down.
    std::optional<glm::vec2> StrikePress() const;
    // Update's half of the strike: a press in a frame that ran no unblocked physics step waits
    // for the next one; a blocked frame drops it.
    void KeepStrikeForNextStep(bool blocked);
    void ResetAnim();
    void ResetHValues();
    // The delayed calls of the swing and the hit window, by their names.
    void RegisterMeleeMethods();

    engine::Ref<PlayerIO> io_;
    // Within the one-second window after an accepted hit.
    bool isHit = false;
    // A press that came in a frame without a physics step, and the frame whose press struck.
    std::optional<glm::vec2> pendingStrike_;
    int64_t struckFrame_ = -1;
    int strikes_ = 0;
};
