#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// The GPU copy of one mesh: one interleaved vertex buffer (position, uv, colour, normal) and
// one index buffer.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    uint64_t version = 0;
    std::weak_ptr<Mesh> source;
};

// GPU copies of the meshes and textures the scene uses, keyed by the CPU object. A copy is
// uploaded again when its object's version changes and released once the object is gone.
class GpuResources {
  public:
    GpuResources() = default;
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Up to date for this frame; nullptr for a mesh with nothing to draw.
    const GpuMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh);
    // True when the mesh has a GPU copy, of whatever version.
    bool HasCopy(const std::shared_ptr<engine::Mesh>& mesh) const;
    // 0 for no texture (the caller binds its white texture).
    GLuint Texture(const std::shared_ptr<engine::Texture>& texture);

    // Frees copies whose objects no longer exist.
    void ReleaseUnused();
    void ReleaseAll();

    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }
    uint64_t uploadedBytes() const { return uploadedBytes_; }

  private:
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
        std::weak_ptr<engine::Texture> source;
    };
    void Upload(GpuMesh& g, const engine::Mesh& m);
    void Upload(GpuTexture& g, const engine::Texture& t);

    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
    std::unordered_map<const engine::Texture*, GpuTexture> textures_;
    std::vector<float> scratch_;
    std::vector<uint16_t> shortIndices_;
    uint64_t uploadedBytes_ = 0;
};

} // namespace engine
