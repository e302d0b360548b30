#include "game/behaviours/CameraSpin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CameraSpin::Update() {
    // The yaw is applied last of the three angles, so adding to it is a turn about the parent's
    // vertical axis; the pitch and roll stay exactly as they were.
    const float d = glm::radians(spinSpeed * engine::Time::deltaTime);
    engine::Transform& t = transform();
    t.localRotation = glm::normalize(glm::angleAxis(d, glm::vec3(0, 1, 0)) * t.localRotation);
}
