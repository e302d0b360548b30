/*
 * Holds a mesh's content and derives its bounds, normals and tangents lazily. The setters swap in
 * new content and raise the version, but they don't mark derived data as stale: the Recalculate
 * calls do that by setting a flag. The first read afterwards runs the matching Compute method,
 * which clears the flag and fills a mutable cache. Tangents build on normals, so asking for them
 * can compute both. Because a const read may write the cache, two threads must not make that first
 * read at once.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
    normals_.clear();
    tangents_.clear();
    normalsPending_ = tangentsPending_ = false;
    bounds_ = {};
    ++version_;
}

// The caller gets the previous positions back in `v` and must clear them before refilling the
// buffer.
void Mesh::SetVertices(std::vector<glm::vec3>& v) {
    vertices.swap(v);
    ++version_;
}
void Mesh::SetTriangles(std::vector<uint32_t>& t) {
    triangles.swap(t);
    ++version_;
}
void Mesh::SetUVs(std::vector<glm::vec2>& t) {
    uv.swap(t);
    ++version_;
}
void Mesh::SetColors(std::vector<glm::vec4>& c) {
    colors.swap(c);
    ++version_;
}

// Unlike the other Recalculate calls, this leaves the version alone, as bounds change nothing that
// is drawn.
void Mesh::RecalculateBounds() {
    boundsPending_ = true;
}

const Bounds& Mesh::bounds() const {
    if (boundsPending_) ComputeBounds();
    return bounds_;
}

// Every vertex counts, including those no triangle uses. An empty mesh gets default bounds, which
// also keeps vertices[0] from being read.
void Mesh::ComputeBounds() const {
    boundsPending_ = false;
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Plain compares rather than glm::min/max: this loop runs over every vertex of every chunk
    // rebuild, and the compiler turns these into branch-free min and max.
    float lx = vertices[0].x, ly = vertices[0].y, lz = vertices[0].z;
    float hx = lx, hy = ly, hz = lz;
    for (const glm::vec3& v : vertices) {
        lx = v.x < lx ? v.x : lx;
        ly = v.y < ly ? v.y : ly;
        lz = v.z < lz ? v.z : lz;
        hx = v.x > hx ? v.x : hx;
        hy = v.y > hy ? v.y : hy;
        hz = v.z > hz ? v.z : hz;
    }
    bounds_ = {{lx, ly, lz}, {hx, hy, hz}};
}

void Mesh::RecalculateNormals() {
    normalsPending_ = true;
    ++version_;
}

void Mesh::RecalculateTangents() {
    tangentsPending_ = true;
    ++version_;
}

const std::vector<glm::vec3>& Mesh::normals() const {
    if (normalsPending_) ComputeNormals();
    return normals_;
}

const std::vector<glm::vec4>& Mesh::tangents() const {
    if (tangentsPending_) ComputeTangents();
    return tangents_;
}

// Sums the unnormalised face normals at each corner, then normalises. A cross product is as long
// as twice the triangle's area, so large faces weigh more. For a = (0,0,0), b = (0,0,1), c =
// (1,0,0) it gives (0,1,0), straight up.
void Mesh::ComputeNormals() const {
    normalsPending_ = false;
    const size_t n = vertices.size();
    std::vector<glm::vec3>& normals = normals_;
    normals.assign(n, glm::vec3(0.0f));
    const glm::vec3* v = vertices.data();
    glm::vec3* out = normals.data();
    const uint32_t* t = triangles.data();
    const size_t tris = triangles.size() / 3;
    for (size_t i = 0; i < tris; ++i, t += 3) {
        const uint32_t a = t[0], b = t[1], c = t[2];
        // A triangle with an index past the vertices is skipped, since using it would read and
        // write outside the arrays.
        if (a >= n || b >= n || c >= n) continue;
        // Clockwise winding faces the viewer in the left-handed convention, hence (b-a) x (c-a).
        const glm::vec3 fn = glm::cross(v[b] - v[a], v[c] - v[a]);
        out[a] += fn;
        out[b] += fn;
        out[c] += fn;
    }
    for (size_t i = 0; i < n; ++i) {
        const float len2 = glm::dot(out[i], out[i]);
        // Vertices without a usable face have a zero sum; they point up instead of dividing by
        // zero.
        out[i] = len2 > 0.0f ? out[i] * (1.0f / std::sqrt(len2)) : glm::vec3(0, 1, 0);
    }
}

void Mesh::ComputeTangents() const {
    tangentsPending_ = false;
    const size_t n = vertices.size();
    // The tangents are made perpendicular to the normals below, so these must be current and match
    // the vertex count.
    if (normalsPending_ || normals_.size() != n) ComputeNormals();
    const std::vector<glm::vec3>& normals = normals_;
    std::vector<glm::vec4>& tangents = tangents_;
    // Scratch kept between calls: chunk rebuilds call this thousands of times.
    thread_local std::vector<glm::vec3> tanScratch, bitScratch;
    tanScratch.assign(n, glm::vec3(0.0f));
    bitScratch.assign(n, glm::vec3(0.0f));
    glm::vec3* tan = tanScratch.data();
    glm::vec3* bit = bitScratch.data();
    const glm::vec3* v = vertices.data();
    // Without one uv per vertex the sums stay zero, and every vertex takes the fallback tangent.
    if (uv.size() == n) {
        const glm::vec2* w = uv.data();
        const uint32_t* t = triangles.data();
        const size_t tris = triangles.size() / 3;
        for (size_t i = 0; i < tris; ++i, t += 3) {
            const uint32_t a = t[0], b = t[1], c = t[2];
            if (a >= n || b >= n || c >= n) continue;
            const glm::vec3 e1 = v[b] - v[a], e2 = v[c] - v[a];
            const glm::vec2 d1 = w[b] - w[a], d2 = w[c] - w[a];
            // Twice the signed area of the triangle in texture space. Zero means the uvs span no
            // area, so no direction can be solved for.
            const float det = d1.x * d2.y - d2.x * d1.y;
            if (det == 0.0f) continue;
            const float r = 1.0f / det;
            const glm::vec3 tv = (e1 * d2.y - e2 * d1.y) * r;
            const glm::vec3 bv = (e2 * d1.x - e1 * d2.x) * r;
            tan[a] += tv;
            tan[b] += tv;
            tan[c] += tv;
            bit[a] += bv;
            bit[b] += bv;
            bit[c] += bv;
        }
    }
    tangents.resize(n);
    const glm::vec3* nrm = normals.data();
    glm::vec4* out = tangents.data();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 nn = nrm[i];
        // Removes the part along the normal, leaving a tangent that lies in the surface.
        glm::vec3 tt = tan[i] - nn * glm::dot(nn, tan[i]);
        const float len2 = glm::dot(tt, tt);
        if (len2 <= 1e-24f) {
            // Any vector across the normal will do where the texture gives no direction.
            const glm::vec3 axis = std::abs(nn.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            // The axis changes to x for nearly vertical normals, because crossing almost parallel
            // vectors leaves too little length to normalise.
            tt = glm::normalize(glm::cross(axis, nn));
        } else {
            tt *= 1.0f / std::sqrt(len2);
        }
        // The sign tells whether the texture is mirrored, so the bitangent can be rebuilt as
        // cross(normal, tangent) times w.
        const float handed = glm::dot(glm::cross(nn, tt), bit[i]) < 0.0f ? -1.0f : 1.0f;
        out[i] = glm::vec4(tt, handed);
    }
}

} // namespace engine
