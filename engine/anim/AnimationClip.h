#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A pose of one part of a model at one moment of a clip: local position, local rotation as
// Euler angles in degrees (the Transform's order) and local scale.
struct Keyframe {
    float time = 0.0f;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};

// The keys of one part, found by its path below the animated object ("Arm/Hand"; empty for the
// object itself). Only the channels switched on are written, so a track may move a part without
// fighting other code over its rotation.
struct AnimationTrack {
    std::string path;
    bool position = true;
    bool rotation = true;
    bool scale = false;
    std::vector<Keyframe> keys; // in time order

    // Linear between keys (rotations along the shorter arc), held before the first key and after
    // the last. A track without keys samples as a default keyframe.
    Keyframe Sample(float time) const;
};

// A short procedural animation: key frames for some parts of a model.
struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds; at least a little above zero when played
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

} // namespace engine
