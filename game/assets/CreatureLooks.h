#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationClip.h"
#include "game/assets/BoxModel.h"

namespace game {

// How one kind of creature looks and moves: its box model (parts below an object "Model"), the
// size of its capsule and of its hurt box, and the four clips its animator plays: "Walk" while
// patrolling, "Charge" once provoked, "Attack" once it has struck, "Death" when it dies.
struct CreatureLook {
    CreatureLook(std::string lookName, BoxModel boxModel)
        : name(std::move(lookName)), model(std::move(boxModel)) {}

    std::string name;
    BoxModel model;
    float height = 2.0f, radius = 0.5f;
    glm::vec3 hurtBoxCentre{0.0f}, hurtBoxSize{1.0f};
    std::shared_ptr<const engine::AnimationClip> walk, charge, attack, death;
};

// A horned grazing beast, a moss-backed crawler and a walking rock; each made once, with a
// material of its own (a creature's flash reddens every creature of its kind).
const CreatureLook& HornbeastLook();
const CreatureLook& MossbackLook();
const CreatureLook& StonejawLook();

} // namespace game
