#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// A burst of small textured cubes simulated on the CPU: thrown up and out from the object's
// position when it starts, falling under their own gravity, shrinking away at the end of their
// life; the object removes itself once the last one is gone. The cubes are one mesh on the
// object's MeshFilter (added if missing), drawn by its MeshRenderer; each cube shows a random
// quarter-by-quarter piece of the material's texture. Draws come from a generator of its own,
// seeded from `seed` or, when that is 0, from the start position, so a burst looks the same
// every run and takes nothing from the game's generator.
class ParticleBurst : public Component {
  public:
    int count = 14;
    float size = 0.12f;     // edge of a cube
    float lifetime = 1.0f;  // seconds; each cube lives 0.75 to 1.25 times this
    float upSpeed = 3.5f;   // the fastest cube's upward start speed
    float spread = 1.6f;    // the fastest sideways start speed
    float emitSize = 0.7f;  // cubes start within a box of this edge around the position
    float gravity = 14.0f;  // units per second squared
    float fadeShare = 0.3f; // the last part of a life over which a cube shrinks to nothing
    uint32_t seed = 0;

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "ParticleBurst"; }

    size_t liveCount() const;
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

  private:
    struct Particle {
        glm::vec3 offset; // from the object's start position, world axes
        glm::vec3 velocity;
        glm::vec2 uvMin;
        float age = 0.0f;
        float life = 1.0f;
    };
    void Rebuild();

    std::vector<Particle> particles_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<glm::vec3> verts_;
    std::vector<uint32_t> tris_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colours_;
};

} // namespace engine
