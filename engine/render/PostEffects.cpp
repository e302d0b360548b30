/*
 * Draws the scene into an offscreen target and turns it into the final picture with screen-sized
 * passes. After Init, each frame calls BeginScene, draws the scene, then ends with either Present,
 * a plain copy, or Finish, which runs the chosen effects. Occlusion and bloom are worked out at a
 * reduced size and merged into one image; motion blur, at half size, takes that image in, and a
 * composite pass joins the result with the sharp scene. Resize owns the targets and replaces them
 * when the size changes. All of it needs the GL context to be current.
 */
#include "engine/render/PostEffects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

// Leaves the new texture bound and its pixels undefined until a pass draws to it.
GLuint ColorTexture(glm::ivec2 size, GLint internalFormat, GLenum format) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
    // There are no mipmaps, so the default minifying filter would leave the texture incomplete.
    // Linear filtering also smooths the small images when they are enlarged.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps blurs near an edge from picking up colour from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Leaves the new framebuffer bound, which the completeness check in Resize relies on.
GLuint Target(GLuint color, GLuint depth = 0) {
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (depth) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    return f;
}

} // namespace

glm::ivec2 PostEffects::OcclusionSize(glm::ivec2 scene) {
    // Occlusion is soft by nature and blurred again when it is applied.
    return glm::max(scene / kOcclusionDivisor, glm::ivec2(1));
}

// Integer division would turn a side of 1 into 0, so the result is held to at least 1; 1921 by
// 1081 gives 960 by 540.
glm::ivec2 PostEffects::MotionBlurSize(glm::ivec2 scene) {
    return glm::max(scene / 2, glm::ivec2(1));
}

bool PostEffects::Init(std::string* error) {
    using namespace shaders;
    if (!occlusion_.Build(kFullscreenVertex, kOcclusionFragment, "", error) ||
        !bright_.Build(kFullscreenVertex, kBrightPassFragment, "", error) ||
        !blur_.Build(kFullscreenVertex, kBlurFragment, "", error) ||
        !composite_[0].Build(kFullscreenVertex, kEffectsCompositeFragment, "", error) ||
        !composite_[1].Build(kFullscreenVertex, kEffectsCompositeFragment, "#define SCALED\n",
                             error) ||
        !motion_[0].Build(kFullscreenVertex, kMotionBlurFragment, "", error) ||
        !motion_[1].Build(kFullscreenVertex, kMotionBlurFragment,
                          "#define USE_GLOW_AND_OCCLUSION\n", error))
        return false;
    // Every combination must build; finding out in the middle of a game would be too late.
    for (int i = 1; i < 4; ++i) {
        // Bit 0 of `i` stands for occlusion and bit 1 for bloom, stored at i - 1: occlusion alone
        // is 0, bloom alone 1, both 2. Finish picks its program by the same sum, so the two must
        // change together.
        std::string defines = "#define FINAL_PASS\n";
        if (i & 1) defines += "#define USE_OCCLUSION\n";
        if (i & 2) defines += "#define USE_BLOOM\n";
        if (!glowAndOcclusion_[i - 1].Build(kFullscreenVertex, kBlurFragment, defines, error))
            return false;
    }
    // A core profile refuses to draw without a vertex array bound, even when no attributes are
    // used.
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

// Zeroing the names makes a second call harmless, and the zero size makes the next Resize allocate
// again.
void PostEffects::FreeTargets() {
    GLuint fbos[] = {sceneFbo_, aoFbo_, bloomFbo_[0], bloomFbo_[1], motionFbo_};
    GLuint texs[] = {sceneColor_, sceneDepth_, aoTex_, bloomTex_[0], bloomTex_[1], motionTex_};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint t : texs)
        if (t) glDeleteTextures(1, &t);
    sceneFbo_ = sceneColor_ = sceneDepth_ = motionFbo_ = motionTex_ = aoFbo_ = aoTex_ = 0;
    bloomFbo_[0] = bloomFbo_[1] = bloomTex_[0] = bloomTex_[1] = 0;
    size_ = {0, 0};
}

void PostEffects::Destroy() {
    FreeTargets();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
}

bool PostEffects::Resize(glm::ivec2 size) {
    // The size alone is not enough: after FreeTargets it is 0 by 0, which a request of that size
    // would match with nothing allocated.
    if (size == size_ && sceneFbo_) return true;
    FreeTargets();
    size_ = size;
    sceneColor_ = ColorTexture(size, GL_RGBA8, GL_RGBA);
    glGenTextures(1, &sceneDepth_);
    glBindTexture(GL_TEXTURE_2D, sceneDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Depth is read back as a texture by later passes; blending neighbouring depths would invent
    // surfaces between near and far objects.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    sceneFbo_ = Target(sceneColor_, sceneDepth_);
    // This tests the framebuffer Target has just bound, so it must come before the next Target
    // call.
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    aoTex_ = ColorTexture(OcclusionSize(size), GL_R8, GL_RED);
    aoFbo_ = Target(aoTex_);
    motionTex_ = ColorTexture(MotionBlurSize(size), GL_RGBA8, GL_RGBA);
    motionFbo_ = Target(motionTex_);
    // Bloom is blurred anyway; a quarter of the size each way is plenty. The occlusion, of the
    // same size, is smoothed into the same image.
    glm::ivec2 quarter = OcclusionSize(size);
    for (int i = 0; i < 2; ++i) {
        bloomTex_[i] = ColorTexture(quarter, GL_RGBA8, GL_RGBA);
        bloomFbo_[i] = Target(bloomTex_[i]);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Freeing everything on failure means a later call with the same size tries again instead of
    // returning early.
    if (!ok) FreeTargets();
    return ok;
}

// On failure the default framebuffer is left bound. On success the caller draws into the scene
// target, whose old content is not cleared here.
bool PostEffects::BeginScene(glm::ivec2 size) {
    if (!Resize(size)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, size.x, size.y);
    passes_ = 0;
    return true;
}

// The caller must already have bound the empty vertex array, the program, its textures and the
// target, and set the viewport.
void PostEffects::Fullscreen() {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++passes_;
}

// Copies the scene without effects, stretching it when the sizes differ. Both framebuffer bindings
// end on `target`, so later drawing lands there.
void PostEffects::Present(GLuint target, glm::ivec2 targetSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, targetSize.x, targetSize.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    ++passes_;
}

// Call this with at least one effect on: the composite is otherwise handed bloomTex_[0] with
// nothing drawn into it this frame. Depth testing, culling and blending stay off afterwards, so
// the caller must enable what it needs next.
void PostEffects::Finish(GLuint target, glm::ivec2 targetSize, const PostSettings& s,
                         const glm::mat4& viewProj, const glm::mat4& prevViewProj, float nearPlane,
                         float farPlane, float fovRadians, float aspect) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    // Occlusion and bloom share one size.
    const glm::ivec2 small = OcclusionSize(size_);
    auto bindTex = [](int unit, GLuint tex) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, tex);
    };

    // This viewport serves every pass up to the motion blur, as their targets all have the same
    // size.
    glViewport(0, 0, small.x, small.y);
    if (s.occlusion) {
        glBindFramebuffer(GL_FRAMEBUFFER, aoFbo_);
        glUseProgram(occlusion_.id());
        bindTex(0, sceneDepth_);
        glUniform1i(occlusion_.Uniform("uDepth"), 0);
        glUniform2f(occlusion_.Uniform("uClip"), nearPlane, farPlane);
        // Half the view's height and width at distance 1: a 90 degree field of view gives 1 for
        // the height, and an aspect of 2 gives 2 for the width.
        float t = std::tan(fovRadians * 0.5f);
        glUniform2f(occlusion_.Uniform("uTanHalf"), t * aspect, t);
        glUniform1f(occlusion_.Uniform("uRadius"), 0.9f);
        glUniform1f(occlusion_.Uniform("uStrength"), s.occlusionIntensity);
        Fullscreen();
    }
    // The two bloom images take turns, since a pass must not read the texture it draws into:
    // bright parts go to 0, the sideways blur to 1, and the next pass writes 0 again.
    if (s.bloom) {
        glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[0]);
        glUseProgram(bright_.id());
        bindTex(0, sceneColor_);
        glUniform1i(bright_.Uniform("uSource"), 0);
        // Only what is brighter than a sunlit white wall glows.
        glUniform1f(bright_.Uniform("uThreshold"), 0.92f);
        Fullscreen();
        glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[1]);
        glUseProgram(blur_.id());
        bindTex(0, bloomTex_[0]);
        glUniform1i(blur_.Uniform("uSource"), 0);
        // One texel sideways; the vertical step follows in the merged pass, as two one-way blurs
        // cost less than a square one.
        glUniform2f(blur_.Uniform("uStep"), 1.0f / small.x, 0.0f);
        Fullscreen();
    }
    // The bloom's second blur, the occlusion's smoothing and the glow's strength in one pass.
    const bool glowOrShade = s.bloom || s.occlusion;
    if (glowOrShade) {
        // The test above guarantees at least one term, so the index stays within 0 to 2.
        GlProgram& g = glowAndOcclusion_[(s.occlusion ? 1 : 0) + (s.bloom ? 2 : 0) - 1];
        glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[0]);
        glUseProgram(g.id());
        bindTex(0, bloomTex_[1]);
        bindTex(1, aoTex_);
        glUniform1i(g.Uniform("uSource"), 0);
        glUniform1i(g.Uniform("uOcclusion"), 1);
        glUniform2f(g.Uniform("uStep"), 0.0f, 1.0f / small.y);
        glUniform2f(g.Uniform("uOcclusionTexel"), 1.0f / small.x, 1.0f / small.y);
        // With bloom off, bloomTex_[1] may hold an old picture, so its strength is sent as 0.
        glUniform1f(g.Uniform("uBloomIntensity"), s.bloom ? s.bloomIntensity * 0.5f : 0.0f);
        Fullscreen();
    }

    GLuint effects = bloomTex_[0];
    if (s.motionBlur) {
        const glm::ivec2 blurSize = MotionBlurSize(size_);
        // Variant 1 also takes in the glow and shade image. The composite receives a single
        // effects texture, so the blur's output has to carry them along.
        GlProgram& m = motion_[glowOrShade ? 1 : 0];
        glBindFramebuffer(GL_FRAMEBUFFER, motionFbo_);
        glViewport(0, 0, blurSize.x, blurSize.y);
        glUseProgram(m.id());
        bindTex(0, sceneColor_);
        bindTex(1, sceneDepth_);
        bindTex(2, bloomTex_[0]);
        glUniform1i(m.Uniform("uScene"), 0);
        glUniform1i(m.Uniform("uDepth"), 1);
        glUniform1i(m.Uniform("uGlowAndOcclusion"), 2);
        glUniform1f(m.Uniform("uBlurIntensity"), s.blurIntensity);
        // The inverse leads from a pixel and its depth back to a world position, and the previous
        // matrix from there to its place on the last frame's screen.
        glm::mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(m.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
        glUniformMatrix4fv(m.Uniform("uPrevViewProj"), 1, GL_FALSE, glm::value_ptr(prevViewProj));
        glUniform2f(m.Uniform("uSceneSize"), static_cast<float>(size_.x),
                    static_cast<float>(size_.y));
        Fullscreen();
        effects = motionTex_;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetSize.x, targetSize.y);
    // The SCALED variant is used only when the scene and the target differ in size.
    GlProgram& c = composite_[targetSize == size_ ? 0 : 1];
    glUseProgram(c.id());
    bindTex(0, sceneColor_);
    bindTex(1, effects);
    glUniform1i(c.Uniform("uScene"), 0);
    glUniform1i(c.Uniform("uEffects"), 1);
    Fullscreen();
    // Texture binds elsewhere that don't choose a unit would otherwise land on unit 1.
    glActiveTexture(GL_TEXTURE0);
    // The mask also governs glClear, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

} // namespace engine
