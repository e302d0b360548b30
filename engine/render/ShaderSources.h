#pragma once

namespace engine::shaders {

// GLSL 3.30 sources of the built-in shaders. Feature switches arrive as #defines in front of the
// source: LIT, ALPHA_TEST, EMISSION, RECEIVE_SHADOWS, SOFT_SHADOWS, FOG, VERTEX_LIGHTING.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowCasterVertex;
extern const char* const kShadowCasterFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSunVertex;
extern const char* const kSunFragment;
extern const char* const kOcclusionFragment;
extern const char* const kBrightPassFragment;
extern const char* const kBlurFragment;
extern const char* const kMotionBlurFragment;
extern const char* const kEffectsCompositeFragment;

} // namespace engine::shaders
