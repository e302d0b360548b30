/*
 * Copies meshes and textures to the GPU on first use and again when their version changes. Mesh()
 * and Texture() find the copy by the object's address, check through a weak pointer that it is
 * still the same object, and call Upload when the versions differ. The caches do not keep the CPU
 * objects alive: ReleaseUnused frees copies whose source is gone, and ReleaseAll frees them all.
 * All of this GL work needs the context to be current.
 */
#include "engine/render/GpuResources.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderStats.h"

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 12; // position 3, uv 2, colour 4, normal 3

// Zero names no GL object, so with the handles set back to it a second call deletes nothing.
void DeleteMesh(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    g.vao = g.vbo = g.ebo = 0;
}

// Counts levels until the shorter side would reach 0: 256 x 64 gives 7, the smallest being 4 x 1
// rather than 1 x 1.
int MipLevels(int w, int h) {
    int levels = 1;
    while ((w >> levels) > 0 && (h >> levels) > 0) ++levels;
    return levels;
}

} // namespace

// The GL context may already be gone here; the owner calls ReleaseAll while it still exists.
GpuResources::~GpuResources() = default;

void GpuResources::Upload(GpuMesh& g, const engine::Mesh& m) {
    const auto began = std::chrono::steady_clock::now();
    // The destructor adds the elapsed time when Upload returns. It measures time on the CPU; the
    // driver may finish the copy later.
    struct Timed {
        std::chrono::steady_clock::time_point began;
        ~Timed() {
            RenderStats::meshUploadMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                    .count();
        }
    } timed{began};
    const size_t n = m.vertices.size();
    scratch_.resize(n * kFloatsPerVertex);
    const std::vector<glm::vec3>& normals = m.normals();
    // A list whose length differs from the vertex count is replaced as a whole: uv and normals by
    // zeros, colours by white.
    const bool hasUv = m.uv.size() == n, hasColor = m.colors.size() == n,
               hasNormal = normals.size() == n;
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kFloatsPerVertex];
        v[0] = m.vertices[i].x, v[1] = m.vertices[i].y, v[2] = m.vertices[i].z;
        glm::vec2 uv = hasUv ? m.uv[i] : glm::vec2(0.0f);
        v[3] = uv.x, v[4] = uv.y;
        glm::vec4 c = hasColor ? m.colors[i] : glm::vec4(1.0f);
        v[5] = c.x, v[6] = c.y, v[7] = c.z, v[8] = c.w;
        glm::vec3 nn = hasNormal ? normals[i] : glm::vec3(0.0f);
        v[9] = nn.x, v[10] = nn.y, v[11] = nn.z;
    }
    // Indices that point past the vertices would read garbage on the GPU; such a mesh is drawn
    // without them.
    size_t validIndices = m.triangles.size() - m.triangles.size() % 3;
    // Only whole triangles are checked and uploaded: of 8 indices the first 6 count.
    bool bad = std::any_of(m.triangles.begin(), m.triangles.begin() + validIndices,
                           [n](uint32_t i) { return i >= n; });
    if (bad) {
        Log::Warning(
            "Renderer: a mesh has triangle indices beyond its {} vertices; it is not drawn", n);
        validIndices = 0;
    }

    // The vertex array remembers the attribute layout and the index buffer, so this setup is
    // needed once. It does not remember the GL_ARRAY_BUFFER binding, which is why the other branch
    // binds the vertex buffer again before filling it.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        auto attr = [&](GLuint loc, GLint size, size_t offsetFloats) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
        };
        attr(0, 3, 0);
        attr(1, 2, 3);
        attr(2, 4, 5);
        attr(3, 3, 9);
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STATIC_DRAW);
    // 16-bit indices where they fit halve the index traffic of a chunk.
    if (n <= 65535) {
        // With at most 65535 vertices the largest index is 65534, so 0xFFFF, which WebGL 2 always
        // reads as a primitive restart, cannot occur.
        shortIndices_.resize(validIndices);
        for (size_t i = 0; i < validIndices; ++i)
            shortIndices_[i] = static_cast<uint16_t>(m.triangles[i]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shortIndices_.size() * sizeof(uint16_t)),
                     shortIndices_.data(), GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_SHORT;
        uploadedBytes_ += shortIndices_.size() * sizeof(uint16_t);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(validIndices * 4),
                     m.triangles.data(), GL_STATIC_DRAW);
        g.indexType = GL_UNSIGNED_INT;
        uploadedBytes_ += validIndices * 4;
    }
    // Unbound, so that a later index buffer binding elsewhere does not replace the one in this
    // mesh's vertex array.
    glBindVertexArray(0);
    uploadedBytes_ += scratch_.size() * sizeof(float);
    g.indexCount = static_cast<GLsizei>(validIndices);
    g.version = m.version();
}

// Also true when the copy is of an older version of the mesh; Mesh() is what brings it up to date.
bool GpuResources::HasCopy(const std::shared_ptr<engine::Mesh>& mesh) const {
    if (!mesh) return false;
    auto it = meshes_.find(mesh.get());
    return it != meshes_.end() && it->second.version != 0 && it->second.source.lock() == mesh;
}

const GpuMesh* GpuResources::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh) return nullptr;
    GpuMesh& g = meshes_[mesh.get()];
    // A new mesh at the address of a freed one must not inherit its copy.
    if (g.source.lock() != mesh) {
        g.source = mesh;
        g.version = 0;
    }
    if (g.version != mesh->version()) Upload(g, *mesh);
    // An empty or rejected mesh has its version recorded too, so it is not uploaded or warned
    // about again until it changes.
    return g.indexCount > 0 ? &g : nullptr;
}

void GpuResources::Upload(GpuTexture& g, const engine::Texture& t) {
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // glTexImage2D reads width x height x 4 bytes without knowing the vector's size, so a shorter
    // one would be read past its end.
    const bool valid = t.width > 0 && t.height > 0 &&
                       t.pixels.size() == static_cast<size_t>(t.width) * t.height * 4;
    if (!valid) {
        Log::Warning("Renderer: texture \"{}\" ({} x {}, {} bytes) is not a whole RGBA image; "
                     "drawing it white",
                     t.name, t.width, t.height, t.pixels.size());
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    } else {
        // The rows are packed without padding. Under an alignment of 8, a row of 3 pixels (12
        // bytes) would be read as 16 and the image would slant.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels.data());
        const bool nearest = t.filter == TextureFilter::Nearest;
        // maxMipLevel is the index of the last level, hence the + 1: a 64 x 64 texture with
        // maxMipLevel 4 gets min(7, 5) = 5 levels.
        int levels = t.mipmaps ? std::min(MipLevels(t.width, t.height), t.maxMipLevel + 1) : 1;
        // Set before glGenerateMipmap, which stops at this level; without it the texture would
        // count as incomplete when the chain ends early.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        if (levels > 1) glGenerateMipmap(GL_TEXTURE_2D);
        GLint minFilter = levels > 1
                              ? (nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR)
                              : (nearest ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        uploadedBytes_ += t.pixels.size();
    }
    GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = t.version;
}

GLuint GpuResources::Texture(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return 0;
    GpuTexture& g = textures_[texture.get()];
    if (g.source.lock() != texture) {
        g.source = texture;
        g.version = 0;
    }
    if (g.version != texture->version) Upload(g, *texture);
    return g.id;
}

void GpuResources::ReleaseUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // erase returns the entry after the removed one, so only the other branch steps forward.
        if (it->second.source.expired()) {
            DeleteMesh(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuResources::ReleaseAll() {
    // With both maps emptied afterwards, a later Mesh() or Texture() call starts from a fresh
    // upload.
    for (auto& [k, g] : meshes_) DeleteMesh(g);
    meshes_.clear();
    for (auto& [k, g] : textures_)
        if (g.id) glDeleteTextures(1, &g.id);
    textures_.clear();
}

} // namespace engine
