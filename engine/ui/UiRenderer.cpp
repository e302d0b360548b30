/*
 * Expands rectangles into triangles and draws them over the default framebuffer. Init has to
 * succeed first, since Draw does nothing until ok_ is set. Render refills one reused list from the
 * scene and passes it to Draw, which writes all quads into a single vertex buffer, uploads it
 * once, then walks the quads again to split the buffer into texture runs. List order is kept
 * throughout, so later quads blend over earlier ones.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/ui/UserInterface.h"

namespace engine {
namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5. Both
// spaces have y up, so nothing is flipped.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    // Plain rectangles carry u = -1 and take no texel, so they join any run of quads.
    fragColor = (vUv.x < -0.5 ? vec4(1.0) : texture(uTex, vUv)) * vColor;
}
)";

// Two floats of position, two of texture coordinates, four of colour. The attribute offsets in
// Init and the order in put() must agree with this.
constexpr int kFloatsPerVertex = 8;

} // namespace

UiRenderer::~UiRenderer() {
    Shutdown();
}

bool UiRenderer::Init(std::string* error) {
    std::string err;
    // A failed build returns before any buffer exists and leaves ok_ false, so Shutdown then has
    // nothing to delete.
    if (!program_.Build(kVertex, kFragment, "", &err)) {
        if (error) *error = "user interface shader: " + err;
        return false;
    }
    screenLoc_ = program_.Uniform("uScreen");
    texLoc_ = program_.Uniform("uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    white_ = std::make_shared<Texture>(1, 1);
    white_->SetPixel(0, 0, 255, 255, 255, 255);
    white_->mipmaps = false;
    ok_ = true;
    return true;
}

void UiRenderer::Shutdown() {
    // Makes a second call harmless, as when the destructor follows an explicit Shutdown.
    if (!ok_) return;
    textures_.ReleaseAll();
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    vbo_ = vao_ = 0;
    ok_ = false;
}

void UiRenderer::Render(const Scene& scene, glm::ivec2 size) {
    // BuildDrawList only adds quads, so last frame's must go first.
    list_.Clear();
    UserInterface::BuildDrawList(scene, list_);
    Draw(list_, size);
}

void UiRenderer::Draw(const UiDrawList& list, glm::ivec2 size) {
    // Reset before the early return, so a skipped frame reports zero draw calls.
    drawCalls_ = 0;
    if (!ok_ || list.quads.empty()) return;
    vertices_.clear();
    vertices_.reserve(list.quads.size() * 6 * kFloatsPerVertex);
    for (const UiQuad& q : list.quads) {
        const glm::vec2 a = q.rect.min, b = q.rect.max();
        glm::vec2 ua{q.uv.x, q.uv.y}, ub{q.uv.x + q.uv.z, q.uv.y + q.uv.w};
        // Both corners get -1, so the interpolated u stays -1 over the whole quad and the shader's
        // test holds at every pixel.
        if (!q.texture) ua = ub = glm::vec2(-1.0f);
        auto put = [&](float x, float y, float u, float v) {
            vertices_.insert(vertices_.end(),
                             {x, y, u, v, q.color.x, q.color.y, q.color.z, q.color.w});
        };
        // Two triangles without an index buffer: quad i starts at vertex 6 * i, which the draw
        // calls below rely on.
        put(a.x, a.y, ua.x, ua.y);
        put(b.x, a.y, ub.x, ua.y);
        put(b.x, b.y, ub.x, ub.y);
        put(a.x, a.y, ua.x, ua.y);
        put(b.x, b.y, ub.x, ub.y);
        put(a.x, b.y, ua.x, ub.y);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: a source alpha of 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screenLoc_, static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform1i(texLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);

    // One draw call per run of quads that need the same texture (plain ones need none).
    size_t start = 0;
    while (start < list.quads.size()) {
        const std::shared_ptr<Texture>* tex = nullptr;
        size_t end = start;
        // Only a second, different texture ends the run. Quads with textures A, none, A, B give
        // the runs 0 to 2 and 3 alone.
        for (; end < list.quads.size(); ++end) {
            const std::shared_ptr<Texture>& t = list.quads[end].texture;
            if (!t) continue;
            if (!tex)
                tex = &t;
            else if (t != *tex)
                break;
        }
        GLuint id = textures_.Texture(tex ? *tex : white_);
        if (!id) id = textures_.Texture(white_);
        glBindTexture(GL_TEXTURE_2D, id);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6),
                     static_cast<GLsizei>((end - start) * 6));
        ++drawCalls_;
        start = end;
    }
    textures_.ReleaseUnused();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Clearing the depth buffer obeys this mask, so writes must be back on before the next depth
    // clear.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace engine
