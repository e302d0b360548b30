#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Shades of a box's faces, so an unlit box still reads as solid: the top brightest, the bottom
// darkest, the four sides in between.
struct BoxShades {
    float up = 1.0f, down = 0.5f, right = 0.8f, left = 0.7f, front = 0.9f, back = 0.6f;
};

// Appends an axis-aligned box as six quads (four vertices of their own each, front faces
// outward) to the lists of a mesh. Every face shows the texture rectangle uvMin..uvMax; the
// vertex colour is `colour` times the face's shade (alpha kept).
void AppendBox(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& triangles,
               std::vector<glm::vec2>& uv, std::vector<glm::vec4>& colours, glm::vec3 centre,
               glm::vec3 size, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour = glm::vec4(1.0f),
               const BoxShades& shades = BoxShades{});

class Mesh;

// Gathers boxes into the lists of one mesh, for models and markers made of boxes.
class BoxMeshBuilder {
  public:
    void Add(glm::vec3 centre, glm::vec3 size, glm::vec4 colour = glm::vec4(1.0f),
             const BoxShades& shades = BoxShades{}, glm::vec2 uvMin = glm::vec2(0.0f),
             glm::vec2 uvMax = glm::vec2(1.0f)) {
        AppendBox(vertices_, triangles_, uv_, colours_, centre, size, uvMin, uvMax, colour, shades);
    }
    // A new mesh of the boxes so far, its bounds and normals worked out. The lists go into the
    // mesh, so the builder is empty afterwards.
    std::shared_ptr<Mesh> Build();

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> triangles_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colours_;
};

} // namespace engine
