#pragma once
#include <cstdint>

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
// stop while the pause menu or the block inventory is open or controlsEnabled is off. The scene
// starts it switched off; the world switches it on once the player has been dropped onto the
// ground.
class PlayerController : public engine::Behaviour {
  public:
    PlayerController();

    static PlayerController* instance;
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
    // The melee strike, tested inside the physics step; its own issue fills it in.
    void OnHitCollider();
    // Takes `values` (a fraction of the full bar) off the health; the creatures' attack.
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

    const char* TypeName() const override { return "PlayerController"; }

  private:
    void Look();
    void Fly();
    void NormalMovement();
    void OnFell(float fallDistance);
    // The pause menu is open or the block inventory panel is.
    bool Blocked() const;
    bool InventoryOpen() const;

    engine::Ref<PlayerIO> io_;
};
