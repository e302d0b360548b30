#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

bool ShadowMap::Create(int size) {
    Destroy();
    size_ = size;
    ++generation_;
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        glGenTextures(1, &depth_[i]);
        glBindTexture(GL_TEXTURE_2D, depth_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Linear comparison filtering gives every tap a 2x2 blend for free.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &fbo_[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_[i], 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    current_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) Destroy();
    return ok;
}

void ShadowMap::Destroy() {
    for (int i = 0; i < 2; ++i) {
        if (fbo_[i]) glDeleteFramebuffers(1, &fbo_[i]);
        if (depth_[i]) glDeleteTextures(1, &depth_[i]);
        fbo_[i] = depth_[i] = 0;
    }
    size_ = 0;
}

void ShadowMap::Scroll(glm::ivec2 texels) {
    const int next = 1 - current_;
    const glm::ivec2 from = glm::max(texels, glm::ivec2(0));
    const glm::ivec2 to = glm::max(-texels, glm::ivec2(0));
    const glm::ivec2 kept = glm::ivec2(size_) - glm::abs(texels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_[current_]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_[next]);
    // A blit obeys the scissor test.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (kept.x > 0 && kept.y > 0)
        glBlitFramebuffer(from.x, from.y, from.x + kept.x, from.y + kept.y, to.x, to.y,
                          to.x + kept.x, to.y + kept.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    current_ = next;
}

glm::mat4 ShadowMap::Place(const glm::vec3& focus, const glm::vec3& sunDirection) {
    glm::vec3 dir = glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection)
                                                      : glm::vec3(0.0f, -1.0f, 0.0f);
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // A rotation-only view, so that the focus moves through it and can be snapped to the texel
    // grid, which stays fixed in the world.
    glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    glm::vec3 f = glm::vec3(view * glm::vec4(focus, 1.0f));
    // Steps of whole texels keep edges from crawling; steps of many texels let a player who
    // walks a little keep the same image, so it need not be drawn again every frame.
    float texel = 2.0f * halfExtent / static_cast<float>(size_ > 0 ? size_ : 1);
    float step = texel * static_cast<float>(snapTexels > 0 ? snapTexels : 1);
    const glm::vec2 cell = glm::floor(glm::vec2(f) / step);
    glm::vec2 c = cell * step;
    // The depth range moves in steps too: otherwise every jump or step along the sun's
    // direction would draw the image again. The range is far deeper than a step.
    const float back = depthRange * 0.5f;
    const float depthStep = std::max(depthRange / 32.0f, 1e-3f);
    const float z = std::floor(f.z / depthStep) * depthStep;
    glm::mat4 proj = glm::orthoLH_NO(c.x - halfExtent, c.x + halfExtent, c.y - halfExtent,
                                     c.y + halfExtent, z - back, z + back + depthStep);
    viewProj_ = proj * view;
    view_ = view;
    lowCorner_ = c - glm::vec2(halfExtent);
    depthSpan_ = {z - back, z + back + depthStep};
    const int snap = snapTexels > 0 ? snapTexels : 1;
    placement_.rotation = view;
    placement_.corner = glm::ivec2(cell) * snap - glm::ivec2(size_ / 2);
    placement_.depthStep = static_cast<int64_t>(std::floor(f.z / depthStep));
    return viewProj_;
}

glm::mat4 ShadowMap::RegionViewProjection(const glm::ivec4& texels) const {
    const float texel = 2.0f * halfExtent / static_cast<float>(size_ > 0 ? size_ : 1);
    // Half a texel more on each side: filtering and the depth bias reach that far.
    const glm::vec2 lo = lowCorner_ + (glm::vec2(texels.x, texels.y) - 0.5f) * texel;
    const glm::vec2 hi =
        lowCorner_ + (glm::vec2(texels.x + texels.z, texels.y + texels.w) + 0.5f) * texel;
    return glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, depthSpan_.x, depthSpan_.y) * view_;
}

void ShadowMap::BeginCasters(bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[current_]);
    glViewport(0, 0, size_, size_);
    // A clear obeys the depth mask, which the pass before may have left off.
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace engine
