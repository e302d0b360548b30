#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationClip.h"

namespace game {

// Helpers for the creatures' procedural animations.

// A part turning back and forth about its joint: `rest + swing * sin(2 pi (t / length + phase))`
// in Euler degrees, over one loop of `length` seconds.
engine::AnimationTrack SwingTrack(const std::string& path, glm::vec3 swing, float phase,
                                  float length, glm::vec3 rest = glm::vec3(0.0f));
// A part moving to and fro along `offset` from `rest` the same way.
engine::AnimationTrack BobTrack(const std::string& path, glm::vec3 offset, float phase,
                                float length, glm::vec3 rest = glm::vec3(0.0f));
// A part going from rest to `pose` (position and Euler degrees) over `seconds`, then holding it.
engine::AnimationTrack FallTrack(const std::string& path, glm::vec3 position, glm::vec3 euler,
                                 float seconds, glm::vec3 restPosition = glm::vec3(0.0f));

engine::AnimationClip LoopClip(std::string name, float length,
                               std::vector<engine::AnimationTrack> tracks);

} // namespace game
