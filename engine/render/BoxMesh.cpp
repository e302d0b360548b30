#include "engine/render/BoxMesh.h"

#include "engine/render/Mesh.h"

namespace engine {

void AppendBox(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& triangles,
               std::vector<glm::vec2>& uv, std::vector<glm::vec4>& colours, glm::vec3 centre,
               glm::vec3 size, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour,
               const BoxShades& shades) {
    struct Face {
        glm::vec3 n, a; // outward normal, the face's u direction
        float shade;
    };
    const Face faces[6] = {
        {{0, 1, 0}, {1, 0, 0}, shades.up},    {{0, -1, 0}, {1, 0, 0}, shades.down},
        {{1, 0, 0}, {0, 0, 1}, shades.right}, {{-1, 0, 0}, {0, 0, 1}, shades.left},
        {{0, 0, 1}, {0, 1, 0}, shades.front}, {{0, 0, -1}, {0, 1, 0}, shades.back},
    };
    const glm::vec3 half = size * 0.5f;
    for (const Face& f : faces) {
        // b = a x n makes (v0, v1, v2) turn so that their cross product points along n: the
        // front side, as the physics and the renderer take it.
        const glm::vec3 b = glm::cross(f.a, f.n);
        const glm::vec3 c = centre + f.n * half;
        const glm::vec3 ha = f.a * half, hb = b * half;
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {c - ha - hb, c - ha + hb, c + ha + hb, c + ha - hb});
        uv.insert(uv.end(),
                  {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}});
        const glm::vec4 col{colour.x * f.shade, colour.y * f.shade, colour.z * f.shade, colour.w};
        colours.insert(colours.end(), {col, col, col, col});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + i);
    }
}

std::shared_ptr<Mesh> BoxMeshBuilder::Build() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices_);
    mesh->SetTriangles(triangles_);
    mesh->SetUVs(uv_);
    mesh->SetColors(colours_);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace engine
