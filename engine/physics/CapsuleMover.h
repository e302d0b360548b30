#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/CollisionFlags.h"
#include "engine/physics/ControllerHit.h"

class btCollisionObject;
class btConvexShape;

namespace engine {

class Collider;
class PhysicsWorld;

// The collide-and-slide solver behind CharacterController::Move, on Bullet's convex sweeps of
// the controller's capsule. A move runs in three passes: up (the upward part of the motion, plus
// the step offset when walking on the ground), sideways (the horizontal part, sliding along what
// it hits), and down (the downward part, plus whatever the step lifted). A step that lands on
// ground too steep to stand on is taken back and the move is run again without it.
class CapsuleMover {
  public:
    struct Settings {
        float skin = 0.08f;
        float cosSlopeLimit = 0.7071f; // surfaces whose normal has at least this much up are floors
        float stepOffset = 0.3f;
        float footOffset = 1.0f; // from the capsule's centre down to its lowest point
    };

    CapsuleMover(PhysicsWorld& world, const btConvexShape& capsule, btCollisionObject* self,
                 const Collider* selfCollider, const Settings& settings,
                 std::vector<ControllerHit>& contacts);

    // Moves the capsule's centre from `start` by `motion`; returns where it ends. `grounded` is
    // whether the previous move ended on the ground (steps are only taken from there).
    glm::vec3 Move(const glm::vec3& start, const glm::vec3& motion, bool grounded,
                   CollisionFlags& flags);
    // Pushes the capsule out of whatever it overlaps, a few times at most.
    glm::vec3 Depenetrate(glm::vec3 position);
    // Some sweep started in contact (or overlap): the next move should depenetrate first.
    bool startedInContact() const { return startedInContact_; }

  private:
    struct Hit {
        bool hit = false;
        float distance = 0.0f;
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec3 point{0.0f};
        Collider* collider = nullptr;
    };
    struct Attempt {
        glm::vec3 end{0.0f};
        CollisionFlags flags = CollisionFlags::None;
        bool stepRejected = false;
    };

    Hit Sweep(const glm::vec3& from, const glm::vec3& dir, float length);
    float Backoff(const glm::vec3& dir, const glm::vec3& normal) const;
    Attempt Run(const glm::vec3& start, const glm::vec3& horizontal, float up, float down,
                float lift);
    void SlideSideways(glm::vec3& p, const glm::vec3& motion, CollisionFlags& flags);
    struct Landing {
        bool landed = false;
        bool standable = false; // what it landed on can be stood on
        glm::vec3 point{0.0f};
    };
    Landing SlideDown(glm::vec3& p, float distance, CollisionFlags& flags);
    bool Supported(const glm::vec3& contact, const glm::vec3& center);
    void Contact(const Hit& h, const glm::vec3& dir, float travelled);

    PhysicsWorld& world_;
    const btConvexShape& capsule_;
    btCollisionObject* self_;
    const Collider* selfCollider_;
    Settings s_;
    std::vector<ControllerHit>& contacts_;
    size_t attemptStart_ = 0;
    bool startedInContact_ = false;
};

} // namespace engine
