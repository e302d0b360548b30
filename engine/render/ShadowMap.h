#pragma once
#include <cstdint>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine {

// The sun's depth image over a square region around the viewer, for shadows. The region moves
// with the camera in whole texels, so shadow edges do not crawl as the player walks.
class ShadowMap {
  public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Create(int size);
    void Destroy();

    // Sets up the light's view for a region centred on `focus`; returns its view-projection.
    glm::mat4 Place(const glm::vec3& focus, const glm::vec3& sunDirection);
    // Binds the depth target, cleared when `clear`; the caller draws the casters.
    void BeginCasters(bool clear);

    // Where the square last placed lies: the light's turn, its corner in texels of the fixed
    // grid, and its step along the light. Two placements with the same turn and step show the
    // same depths, one moved against the other by whole texels.
    struct Placement {
        glm::mat4 rotation{0.0f};
        glm::ivec2 corner{0};
        int64_t depthStep = 0;
    };
    const Placement& placement() const { return placement_; }
    // Moves the image's content by `texels` (what texel t showed, texel t - texels shows now);
    // what it uncovers holds nothing useful until drawn.
    void Scroll(glm::ivec2 texels);

    GLuint depthTexture() const { return depth_[current_]; }
    int size() const { return size_; }
    const glm::mat4& lightViewProjection() const { return viewProj_; }
    // The view-projection of the box over a rectangle of the image's texels (x, y, width,
    // height), for picking the casters a strip needs.
    glm::mat4 RegionViewProjection(const glm::ivec4& texels) const;

    float halfExtent = 56.0f;  // half the side of the covered square, world units
    float depthRange = 400.0f; // from the light's eye to the far end of the box
    int snapTexels = 32;       // the square moves in steps of this many texels

    // Grows each time the image is made anew (and so holds nothing yet).
    uint64_t generation() const { return generation_; }

  private:
    // Two images, so that scrolling copies from one into the other.
    GLuint fbo_[2] = {0, 0}, depth_[2] = {0, 0};
    int current_ = 0;
    int size_ = 0;
    Placement placement_;
    uint64_t generation_ = 0;
    glm::mat4 viewProj_{1.0f};
    glm::mat4 view_{1.0f};
    glm::vec2 lowCorner_{0.0f}; // light-space x, y of the image's first texel's corner
    glm::vec2 depthSpan_{0.0f}; // near, far
};

} // namespace engine
