/*
 * Simulates a short burst of cubes and rewrites them into one mesh each frame. Start draws all
 * random values up front and attaches a new mesh to the object's MeshFilter; Update then only
 * integrates, drops expired cubes and calls Rebuild. Offsets stay in world axes, and Rebuild
 * converts them to the object's space. When no cube is left, Update destroys the object.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/BoxMesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {

// Hashes the exact bits of the floats, so the same position always gives the same seed, while the
// slightest difference gives another.
uint32_t HashPosition(glm::vec3 p) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < 3; ++i) {
        uint32_t bits = 0;
        std::memcpy(&bits, &p[i], sizeof bits);
        h = (h ^ bits) * 16777619u;
    }
    return h;
}

} // namespace

void ParticleBurst::Start() {
    const glm::vec3 at = transform().position();
    Random rng(static_cast<int32_t>(seed != 0 ? seed : HashPosition(at)));
    // A count of 0 or less gives an empty mesh, and the first Update then removes the object.
    const int n = std::clamp(count, 0, 4096);
    const float e = emitSize * 0.5f;
    particles_.clear();
    for (int i = 0; i < n; ++i) {
        Particle p;
        // The order of the draws is part of the look: adding or moving one changes the cubes that
        // follow for a given seed.
        p.offset = {rng.Range(-e, e), rng.Range(0.0f, e), rng.Range(-e, e)};
        // Outward from the centre, so the burst opens up rather than crossing itself.
        glm::vec2 out{p.offset.x, p.offset.z};
        const float len = glm::length(out);
        // A cube almost at the centre has no clear direction, so it goes along x rather than
        // dividing by nearly zero.
        out = len > 1e-4f ? out / len : glm::vec2(1.0f, 0.0f);
        const float side = spread * rng.Range(0.2f, 1.0f);
        p.velocity = {out.x * side, upSpeed * rng.Range(0.5f, 1.0f), out.y * side};
        p.uvMin = {static_cast<float>(rng.Range(0, 4)) * 0.25f,
                   static_cast<float>(rng.Range(0, 4)) * 0.25f};
        p.life = lifetime * rng.Range(0.75f, 1.25f);
        particles_.push_back(p);
    }
    MeshFilter* filter = sceneObject().GetComponent<MeshFilter>();
    if (!filter) filter = sceneObject().AddComponent<MeshFilter>();
    mesh_ = std::make_shared<Mesh>();
    filter->mesh = mesh_;
    Rebuild();
}

void ParticleBurst::Update() {
    const float dt = Time::deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: with dt 0.1, an upward speed of 3.5 becomes 2.1 and
        // the cube rises 0.21.
        p.velocity.y -= gravity * dt;
        p.offset += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (particles_.empty()) {
        Destroy(&sceneObject());
        return;
    }
    Rebuild();
}

size_t ParticleBurst::liveCount() const {
    return particles_.size();
}

void ParticleBurst::Rebuild() {
    if (!mesh_) return;
    verts_.clear();
    tris_.clear();
    uv_.clear();
    colours_.clear();
    // The offsets are along the world's axes; the mesh is drawn in the object's own space.
    const glm::quat toLocal = glm::inverse(transform().rotation());
    const glm::vec3 scale = transform().lossyScale();
    // An axis scaled to zero gets 0 rather than infinity, so the cubes go flat there.
    const glm::vec3 inv{scale.x != 0.0f ? 1.0f / scale.x : 0.0f,
                        scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                        scale.z != 0.0f ? 1.0f / scale.z : 0.0f};
    for (const Particle& p : particles_) {
        const float fadeStart = p.life * (1.0f - fadeShare);
        float s = size;
        // With life 1 and fadeShare 0.3 the shrinking starts at 0.7, and at age 0.85 the cube has
        // half its size. The second test avoids dividing by zero when fadeShare is 0.
        if (p.age > fadeStart && p.life > fadeStart)
            s *= std::max(0.0f, 1.0f - (p.age - fadeStart) / (p.life - fadeStart));
        AppendBox(verts_, tris_, uv_, colours_, (toLocal * p.offset) * inv, glm::vec3(s) * inv,
                  p.uvMin, p.uvMin + glm::vec2(0.25f));
    }
    // The swap returns the previous frame's buffers, which the clears above empty for reuse.
    mesh_->SetVertices(verts_);
    mesh_->SetTriangles(tris_);
    mesh_->SetUVs(uv_);
    mesh_->SetColors(colours_);
    mesh_->RecalculateBounds();
    mesh_->RecalculateNormals();
}

} // namespace engine
