#pragma once
#include <string>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/GlProgram.h"

namespace engine {

// What the post pass should do this frame, from the camera's enabled ScreenEffect components.
struct PostSettings {
    bool bloom = false, motionBlur = false, occlusion = false;
    float bloomIntensity = 1.0f, blurIntensity = 1.0f, occlusionIntensity = 1.0f;
    bool any() const { return bloom || motionBlur || occlusion; }
};

// The off-screen image the scene is drawn into when screen effects are on, and the passes that
// turn it into the final picture: ambient occlusion from depth, bloom from the bright parts, and
// motion blur from the camera's movement since the last frame. All three are worked out at a
// fraction of the size and gathered into one image; the full-size work is one pass that reads
// the scene's pixel and that image.
class PostEffects {
  public:
    PostEffects() = default;
    PostEffects(const PostEffects&) = delete;
    PostEffects& operator=(const PostEffects&) = delete;

    bool Init(std::string* error);
    void Destroy();

    // Makes the scene target `size` pixels and binds it for drawing.
    bool BeginScene(glm::ivec2 size);
    // Draws the final picture into framebuffer `target`, `targetSize` pixels (the scene target
    // is stretched to it).
    void Finish(GLuint target, glm::ivec2 targetSize, const PostSettings& s,
                const glm::mat4& viewProj, const glm::mat4& prevViewProj, float nearPlane,
                float farPlane, float fovRadians, float aspect);
    // Without screen effects: stretches the scene target onto framebuffer `target`.
    void Present(GLuint target, glm::ivec2 targetSize);

    int passesLastFrame() const { return passes_; }

    // The occlusion image is this many times smaller than the scene each way.
    static constexpr int kOcclusionDivisor = 4;
    static glm::ivec2 OcclusionSize(glm::ivec2 scene);
    // The motion-blurred picture is half the scene's size each way.
    static glm::ivec2 MotionBlurSize(glm::ivec2 scene);

  private:
    bool Resize(glm::ivec2 size);
    void FreeTargets();
    void Fullscreen();

    GlProgram occlusion_, bright_, blur_;
    GlProgram composite_[2]; // the scene at its own size, stretched
    // The last small pass, by occlusion | bloom << 1, less one.
    GlProgram glowAndOcclusion_[3];
    GlProgram motion_[2]; // without and with the glow and occlusion to fold in
    GLuint emptyVao_ = 0;
    glm::ivec2 size_{0};
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint aoFbo_ = 0, aoTex_ = 0; // as worked out, before smoothing
    // What the full-size blend adds (colour) and how much of the picture it keeps (alpha):
    // the motion-blurred picture with the rest folded in, when the camera moved.
    GLuint motionFbo_ = 0, motionTex_ = 0;
    // The bright parts, blurred; the last pass leaves the glow and smoothed occlusion in [0].
    GLuint bloomFbo_[2] = {0, 0}, bloomTex_[2] = {0, 0};
    int passes_ = 0;
};

} // namespace engine
