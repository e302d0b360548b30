#include "engine/render/PostEffects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

GLuint ColorTexture(glm::ivec2 size, GLint internalFormat, GLenum format) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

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

glm::ivec2 PostEffects::MotionBlurSize(glm::ivec2 scene) {
    return glm::max(scene / 2, glm::ivec2(1));
}

bool PostEffects::Init(std::string* error) {
    using namespace shaders;
    if (!occlusion_.Build(kFullscreenVertex, kOcclusionFragment, "", error) ||
        !occlusionBlur_.Build(kFullscreenVertex, kOcclusionBlurFragment, "", error) ||
        !motion_.Build(kFullscreenVertex, kMotionBlurFragment, "", error) ||
        !bright_.Build(kFullscreenVertex, kBrightPassFragment, "", error) ||
        !blur_.Build(kFullscreenVertex, kBlurFragment, "", error))
        return false;
    // Every combination must build; finding out in the middle of a game would be too late.
    for (int i = 1; i < 8; ++i) {
        PostSettings s;
        s.occlusion = i & 1;
        s.bloom = i & 2;
        s.motionBlur = i & 4;
        if (!Composite(s)) {
            if (error) *error = "the screen-effect composite does not build";
            return false;
        }
    }
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

GlProgram* PostEffects::Composite(const PostSettings& s) {
    int i = (s.occlusion ? 1 : 0) | (s.bloom ? 2 : 0) | (s.motionBlur ? 4 : 0);
    if (!composites_[i]) {
        auto p = std::make_unique<GlProgram>();
        std::string defines, err;
        if (s.occlusion) defines += "#define USE_OCCLUSION\n";
        if (s.bloom) defines += "#define USE_BLOOM\n";
        if (s.motionBlur) defines += "#define USE_MOTION_BLUR\n";
        if (!p->Build(shaders::kFullscreenVertex, shaders::kCompositeFragment, defines, &err))
            return nullptr;
        composites_[i] = std::move(p);
    }
    return composites_[i].get();
}

void PostEffects::FreeTargets() {
    GLuint fbos[] = {sceneFbo_, aoFbo_[0], aoFbo_[1], bloomFbo_[0], bloomFbo_[1], motionFbo_};
    GLuint texs[] = {sceneColor_,  sceneDepth_,  aoTex_[0], aoTex_[1],
                     bloomTex_[0], bloomTex_[1], motionTex_};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint t : texs)
        if (t) glDeleteTextures(1, &t);
    sceneFbo_ = sceneColor_ = sceneDepth_ = motionFbo_ = motionTex_ = 0;
    aoFbo_[0] = aoFbo_[1] = aoTex_[0] = aoTex_[1] = 0;
    bloomFbo_[0] = bloomFbo_[1] = bloomTex_[0] = bloomTex_[1] = 0;
    size_ = {0, 0};
}

void PostEffects::Destroy() {
    FreeTargets();
    for (auto& c : composites_) c.reset();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
}

bool PostEffects::Resize(glm::ivec2 size) {
    if (size == size_ && sceneFbo_) return true;
    FreeTargets();
    size_ = size;
    sceneColor_ = ColorTexture(size, GL_RGBA8, GL_RGBA);
    glGenTextures(1, &sceneDepth_);
    glBindTexture(GL_TEXTURE_2D, sceneDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    sceneFbo_ = Target(sceneColor_, sceneDepth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    for (int i = 0; i < 2; ++i) {
        aoTex_[i] = ColorTexture(OcclusionSize(size), GL_R8, GL_RED);
        aoFbo_[i] = Target(aoTex_[i]);
    }
    motionTex_ = ColorTexture(MotionBlurSize(size), GL_RGBA8, GL_RGBA);
    motionFbo_ = Target(motionTex_);
    // Bloom is blurred anyway; a quarter of the size each way is plenty.
    glm::ivec2 quarter = glm::max(size / 4, glm::ivec2(1));
    for (int i = 0; i < 2; ++i) {
        bloomTex_[i] = ColorTexture(quarter, GL_RGBA8, GL_RGBA);
        bloomFbo_[i] = Target(bloomTex_[i]);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) FreeTargets();
    return ok;
}

bool PostEffects::BeginScene(glm::ivec2 size) {
    if (!Resize(size)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, size.x, size.y);
    passes_ = 0;
    return true;
}

void PostEffects::Fullscreen() {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++passes_;
}

void PostEffects::Present(GLuint target, glm::ivec2 targetSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, targetSize.x, targetSize.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    ++passes_;
}

void PostEffects::Finish(GLuint target, glm::ivec2 targetSize, const PostSettings& s,
                         const glm::mat4& viewProj, const glm::mat4& prevViewProj, float nearPlane,
                         float farPlane, float fovRadians, float aspect) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    const glm::ivec2 aoSize = OcclusionSize(size_);
    auto bindTex = [](int unit, GLuint tex) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, tex);
    };

    if (s.occlusion) {
        glBindFramebuffer(GL_FRAMEBUFFER, aoFbo_[0]);
        glViewport(0, 0, aoSize.x, aoSize.y);
        glUseProgram(occlusion_.id());
        bindTex(0, sceneDepth_);
        glUniform1i(occlusion_.Uniform("uDepth"), 0);
        glUniform2f(occlusion_.Uniform("uClip"), nearPlane, farPlane);
        float t = std::tan(fovRadians * 0.5f);
        glUniform2f(occlusion_.Uniform("uTanHalf"), t * aspect, t);
        glUniform1f(occlusion_.Uniform("uRadius"), 0.9f);
        glUniform1f(occlusion_.Uniform("uStrength"), s.occlusionIntensity);
        Fullscreen();
        // Smoothed once at its own size, so the full-size pass reads it once per pixel.
        glBindFramebuffer(GL_FRAMEBUFFER, aoFbo_[1]);
        glUseProgram(occlusionBlur_.id());
        bindTex(0, aoTex_[0]);
        glUniform1i(occlusionBlur_.Uniform("uSource"), 0);
        glUniform2f(occlusionBlur_.Uniform("uTexel"), 1.0f / aoSize.x, 1.0f / aoSize.y);
        Fullscreen();
    }
    if (s.bloom) {
        glm::ivec2 quarter = glm::max(size_ / 4, glm::ivec2(1));
        glViewport(0, 0, quarter.x, quarter.y);
        glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[0]);
        glUseProgram(bright_.id());
        bindTex(0, sceneColor_);
        glUniform1i(bright_.Uniform("uSource"), 0);
        // Only what is brighter than a sunlit white wall glows.
        glUniform1f(bright_.Uniform("uThreshold"), 0.92f);
        Fullscreen();
        glUseProgram(blur_.id());
        glUniform1i(blur_.Uniform("uSource"), 0);
        for (int pass = 0; pass < 2; ++pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, bloomFbo_[1 - pass]);
            bindTex(0, bloomTex_[pass]);
            glm::vec2 step =
                pass == 0 ? glm::vec2(1.0f / quarter.x, 0.0f) : glm::vec2(0.0f, 1.0f / quarter.y);
            glUniform2f(blur_.Uniform("uStep"), step.x, step.y);
            Fullscreen();
        }
    }

    if (s.motionBlur) {
        const glm::ivec2 blurSize = MotionBlurSize(size_);
        glBindFramebuffer(GL_FRAMEBUFFER, motionFbo_);
        glViewport(0, 0, blurSize.x, blurSize.y);
        glUseProgram(motion_.id());
        bindTex(0, sceneColor_);
        bindTex(1, sceneDepth_);
        glUniform1i(motion_.Uniform("uScene"), 0);
        glUniform1i(motion_.Uniform("uDepth"), 1);
        glUniform1f(motion_.Uniform("uBlurIntensity"), s.blurIntensity);
        glm::mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(motion_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
        glUniformMatrix4fv(motion_.Uniform("uPrevViewProj"), 1, GL_FALSE,
                           glm::value_ptr(prevViewProj));
        glUniform2f(motion_.Uniform("uSceneSize"), static_cast<float>(size_.x),
                    static_cast<float>(size_.y));
        Fullscreen();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetSize.x, targetSize.y);
    GlProgram& c = *Composite(s);
    glUseProgram(c.id());
    bindTex(0, sceneColor_);
    bindTex(1, motionTex_);
    bindTex(2, aoTex_[1]);
    bindTex(3, bloomTex_[0]);
    glUniform1i(c.Uniform("uScene"), 0);
    glUniform1i(c.Uniform("uMotion"), 1);
    glUniform1i(c.Uniform("uOcclusion"), 2);
    glUniform1i(c.Uniform("uBloom"), 3);
    glUniform1f(c.Uniform("uBloomIntensity"), s.bloomIntensity * 0.5f);
    Fullscreen();
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
}

} // namespace engine
