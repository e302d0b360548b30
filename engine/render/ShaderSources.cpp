/*
 * GLSL bodies for drawing meshes, the sun's depth image, the sky and the screen effects, kept as
 * strings without a #version line or #define of their own, so both must be put in front when a
 * program is built. The macros cut variants out of one body, and a vertex and fragment pair needs
 * the same set because its in and out variables depend on them. The effect shaders share a
 * convention: the last blur pass and the motion blur write light to add in rgb and the share of
 * the scene to keep in alpha, which the composite applies as scene * alpha + rgb.
 */
#include "engine/render/ShaderSources.h"

namespace engine::shaders {

// With VERTEX_LIGHTING the sun's part travels apart from vBase, because the shadow is looked up
// per pixel and must dim the sun without touching the ambient light. vAlpha leaves out uColor.a,
// which the fragment shader multiplies in; adding it here would apply it twice. A zero normal
// skips normalize, which would divide by zero, and so gets ambient light alone and no shadow
// offset. Fog keeps exp(-d * d) of the colour: at density 0.01 and 100 units d is 1, leaving about
// 0.37.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
#ifdef RECEIVE_SHADOWS
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec4 vShadowPos;
#endif
out vec2 vUv;
#ifdef VERTEX_LIGHTING
// Flat faces with a normal each (block meshes) light the same at every point, so the light is
// worked out for the corners and the pixels only fetch the texture and apply it.
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uFogDensity;
out vec3 vBase;     // the tint under the ambient light (all of it when unlit)
out float vAlpha;
#ifdef LIT
out vec3 vSunLight; // what the sun adds where it is not shadowed
#endif
#ifdef FOG
out float vFog;     // share of the surface's own colour left after the fog
#endif
#else
out vec4 vColor;
out vec3 vWorldPos;
out vec3 vNormal;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv;
    vec3 normal = mat3(uModel) * aNormal;
#ifdef VERTEX_LIGHTING
    vec3 tint = aColor.rgb * uColor.rgb;
    vAlpha = aColor.a;
#ifdef LIT
    vec3 n = normal;
    if (dot(n, n) > 0.0) n = normalize(n);
    // Seen from behind (crossed plant quads), a face is lit on the side that is seen; on a flat
    // face every corner agrees which side that is.
    if (dot(n, uCameraPos - world.xyz) < 0.0) n = -n;
    vBase = tint * uAmbient;
    vSunLight = tint * uSunColor * max(dot(n, -uSunDir), 0.0);
#else
    vBase = tint;
#endif
#ifdef FOG
    float d = length(uCameraPos - world.xyz) * uFogDensity;
    vFog = exp(-d * d);
#endif
#else
    vWorldPos = world.xyz;
    vColor = aColor;
    vNormal = normal;
#endif
#ifdef RECEIVE_SHADOWS
    // Pushing the lookup out along the normal keeps lit faces from shadowing themselves.
    vShadowPos = uLightViewProj * vec4(world.xyz + normal * uNormalOffset, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec2 vUv;
#ifdef VERTEX_LIGHTING
in vec3 vBase;
in float vAlpha;
#ifdef LIT
in vec3 vSunLight;
#endif
#ifdef FOG
in float vFog;
#endif
#else
in vec4 vColor;
in vec3 vWorldPos;
in vec3 vNormal;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uFogDensity;
#endif
#ifdef RECEIVE_SHADOWS
in vec4 vShadowPos;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowStrength;
#endif
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform vec3 uFogColor;
out vec4 oColor;

#ifdef RECEIVE_SHADOWS
float SunVisibility() {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    // Four filtered taps: each is already a 2x2 comparison, so the edge fades over ~4 texels.
    vec2 o = uShadowTexel * 1.2;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z));
    lit *= 0.25;
#else
    float lit = texture(uShadowMap, p);
#endif
    return mix(1.0, lit, uShadowStrength);
}
#endif

void main() {
    vec4 tex = texture(uMainTex, vUv);
#ifdef ALPHA_TEST
    if (tex.a * uColor.a < uCutoff) discard;
#endif
#ifdef VERTEX_LIGHTING
    vec3 light = vBase;
#ifdef LIT
#ifdef RECEIVE_SHADOWS
    // Faces turned from the sun skip the shadow lookups.
    if (dot(vSunLight, vSunLight) > 0.0) light += vSunLight * SunVisibility();
#else
    light += vSunLight;
#endif
#endif
    vec3 rgb = tex.rgb * light;
    float alpha = tex.a * vAlpha * uColor.a;
#else
    vec3 rgb = tex.rgb * vColor.rgb * uColor.rgb;
    float alpha = tex.a * vColor.a * uColor.a;
#ifdef LIT
    vec3 n = vNormal;
    // Meshes without normals get the face's own.
    if (dot(n, n) < 0.25) n = cross(dFdx(vWorldPos), dFdy(vWorldPos));
    n = normalize(n);
    if (dot(n, uCameraPos - vWorldPos) < 0.0) n = -n;
    float sun = max(dot(n, -uSunDir), 0.0);
#ifdef RECEIVE_SHADOWS
    if (sun > 0.0) sun *= SunVisibility();
#endif
    rgb *= uAmbient + uSunColor * sun;
#endif
#endif
#ifdef EMISSION
    rgb += uEmission;
#endif
#ifdef FOG
#ifdef VERTEX_LIGHTING
    rgb = mix(uFogColor, rgb, vFog);
#else
    float d = length(uCameraPos - vWorldPos) * uFogDensity;
    rgb = mix(uFogColor, rgb, exp(-d * d));
#endif
#endif
    oColor = vec4(rgb, alpha);
}
)";

// Position and uv sit at the same attribute locations as in the surface shader, so one mesh layout
// serves both. uLightViewProj has to be the matrix the surfaces later look up with, or shadows
// land beside their casters. The offset along the normal belongs to that lookup and is not applied
// here.
const char* const kShadowCasterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uLightViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// There is no colour output: depth is written by the rasteriser, and the discard leaves holes
// where light passes through leaves and the like. Without ALPHA_TEST the body is empty, so
// uMainTex and uCutoff are inactive and their locations come back as -1, which GL ignores when
// set.
const char* const kShadowCasterFragment = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform float uCutoff;
void main() {
#ifdef ALPHA_TEST
    if (texture(uMainTex, vUv).a < uCutoff) discard;
#endif
}
)";

// Needs no vertex buffer, just a draw of three vertices with a vertex array bound. Ids 0, 1 and 2
// give uv (0,0), (2,0) and (0,2), hence corners (-1,-1), (3,-1) and (-1,3); the part on screen has
// uv 0 to 1. Depth lands on the far plane, so a GL_LESS test against a cleared depth of 1 would
// reject it.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky's colour changes slowly across the screen, so it is worked out at the corners of a
// grid of kSkyColumns x kSkyRows cells and only interpolated per pixel: a software rasteriser
// pays for every instruction of a shader run on most of the screen. The grid is fine enough
// that the smooth steps of the gradient stay within a level of an 8-bit channel.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform ivec2 uGrid; // columns, rows
out vec3 vColor;
void main() {
    // Six corners per cell, two triangles, cells row by row from the bottom left.
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    const ivec2 kCorner[6] =
        ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    ivec2 g = ivec2(cell % uGrid.x, cell / uGrid.x) + kCorner[corner];
    vec2 p = vec2(g) / vec2(uGrid) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float t = smoothstep(-0.02, 0.35, dir.y);
    vec3 rgb = mix(uHorizon, uZenith, t);
    vColor = rgb * mix(0.88, 1.0, smoothstep(-0.2, 0.0, dir.y));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The grid's corners all have w = 1, so vColor is interpolated evenly in screen space and needs no
// perspective correction.
const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 oColor;
void main() {
    oColor = vec4(vColor, 1.0);
}
)";

// The sun's disc and glow, added over the sky on a square around the sun that holds all of
// the glow a channel can show (it falls under half a level 25 degrees out).
const char* const kSunVertex = R"(
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform float uHalfSize; // tangent of the square's half angle
out vec3 vDir;
void main() {
    vec3 s = -uSunDir;
    vec3 side = normalize(cross(s, abs(s.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 up = cross(side, s);
    const vec2 kCorner[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0),
                                    vec2(1.0, 1.0));
    vec2 c = kCorner[gl_VertexID] * uHalfSize;
    vDir = s + side * c.x + up * c.y;
    vec4 clip = uViewProj * vec4(uCameraPos + vDir, 1.0);
    gl_Position = clip.xyww; // on the far plane, where the sky is
}
)";

// c is the cosine of the angle from the sun: the disc is full within about 2.3 degrees and gone by
// 2.8. vDir is normalised per pixel because it runs over a flat square and grows longer towards
// its edges. Clamping c at 0 matters since an even power would turn a negative cosine into glow
// opposite the sun. A lower power or a larger factor than 0.35 widens the visible glow, and the
// square's half size must grow with it or its edges show.
const char* const kSunFragment = R"(
in vec3 vDir;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 oColor;
void main() {
    vec3 dir = normalize(vDir);
    float c = dot(dir, -uSunDir);
    float disc = smoothstep(0.9988, 0.9992, c);
    // The glow is c to the 64th, by squaring.
    float g = max(c, 0.0);
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    g *= g;
    oColor = vec4(uSunColor * disc + uSunColor * (g * 0.35), 1.0);
}
)";

// ViewPos undoes the perspective depth: ndc -1 gives near and 1 gives far, with z growing away
// from the camera, so uClip and uTanHalf must match the projection that wrote uDepth. Pixels near
// the far plane return unoccluded. Taps reach out to uRadius: radius 1 at depth 10 with a half
// tangent of 0.5 spans 0.1 of the screen. The 0.1 taken off ignores rises under about 6 degrees,
// which depth precision alone can cause, and the fall-off stops distant foreground from darkening
// what lies behind. One tap of eight at 0.6 gives 1 - 0.5 / 8 * 1.6 = 0.9 at strength 1.
const char* const kOcclusionFragment = R"(
in vec2 vUv;
uniform sampler2D uDepth;
uniform vec2 uClip;      // near, far
uniform vec2 uTanHalf;   // tan(fov/2) * aspect, tan(fov/2)
uniform float uRadius;   // world units
uniform float uStrength;
out vec4 oAo;

vec3 ViewPos(vec2 uv) {
    // The position of the texel actually read, not of the asked-for point: the two differ by up
    // to half a texel, which on surfaces seen at a slant reads as false creases.
    ivec2 size = textureSize(uDepth, 0);
    ivec2 t = clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1);
    vec2 centre = (vec2(t) + 0.5) / vec2(size);
    float ndc = texelFetch(uDepth, t, 0).r * 2.0 - 1.0;
    float n = uClip.x, f = uClip.y;
    float z = 2.0 * n * f / ((f + n) - ndc * (f - n));
    return vec3((centre * 2.0 - 1.0) * uTanHalf * z, z);
}

void main() {
    vec3 p = ViewPos(vUv);
    if (p.z > uClip.y * 0.99) { oAo = vec4(1.0); return; }
    vec3 n = normalize(cross(dFdx(p), dFdy(p)));
    if (dot(n, p) > 0.0) n = -n;
    // A screen-space disc whose size follows the world radius at this depth; the spiral of taps
    // is turned per pixel so the few taps do not band. One sine and cosine per pixel: each tap
    // turns the last one's direction by the golden angle.
    float spin = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2832;
    vec2 disc = uRadius / (p.z * uTanHalf * 2.0);
    vec2 dir = vec2(cos(spin), sin(spin));
    const mat2 kTurn = mat2(-0.7374, 0.6755, -0.6755, -0.7374); // 2.39996 rad
    float occ = 0.0;
    const int kTaps = 8;
    for (int i = 0; i < kTaps; ++i) {
        float r = (float(i) + 0.5) / float(kTaps);
        vec2 uv = vUv + dir * disc * r;
        dir = kTurn * dir;
        vec3 v = ViewPos(uv) - p;
        float len = length(v);
        float fall = 1.0 - smoothstep(uRadius * 0.5, uRadius * 1.5, len);
        occ += max(dot(n, v) / max(len, 1e-4) - 0.1, 0.0) * fall;
    }
    float ao = clamp(1.0 - occ / float(kTaps) * 1.6 * uStrength, 0.0, 1.0);
    oAo = vec4(ao, ao, ao, 1.0);
}
)";

// Brightness is the largest channel, so a strong pure blue passes as easily as white. Scaling the
// whole colour keeps its hue and starts from zero at the threshold, so nothing pops in: (1, 0.5,
// 0) at threshold 0.8 becomes (0.2, 0.1, 0). The 1e-4 floor keeps black from dividing by zero.
const char* const kBrightPassFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 oColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    float lum = max(c.r, max(c.g, c.b));
    float k = max(lum - uThreshold, 0.0) / max(lum, 1e-4);
    oColor = vec4(c * k, 1.0);
}
)";

// Blurs along uStep, so a round blur takes two runs, one per axis. The offsets fall between texels
// to weigh two at once, which requires linear filtering on uSource; the weights add up to 1, so
// brightness is kept. In the final pass a missing effect gets its neutral value, black glow or
// occlusion 1, and the composite then leaves the scene unchanged by it.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
#ifdef FINAL_PASS
// The last pass at this size also smooths the occlusion and scales the glow, so that one image
// carries both to the full-size pass: the glow to add in its colour, the occlusion in alpha.
uniform sampler2D uOcclusion;
uniform vec2 uOcclusionTexel;
uniform float uBloomIntensity;
#endif
out vec4 oColor;
void main() {
#if !defined(FINAL_PASS) || defined(USE_BLOOM)
    // Nine-tap Gaussian read with five bilinear fetches.
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    c += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
#else
    vec3 c = vec3(0.0);
#endif
#ifdef FINAL_PASS
    c *= uBloomIntensity;
#ifdef USE_OCCLUSION
    // Four bilinear taps a texel and a half out on the diagonals: a 4 x 4 average that hides
    // the per-pixel turn of the occlusion taps.
    vec2 o = uOcclusionTexel * 1.5;
    float ao = texture(uOcclusion, vUv + vec2(o.x, o.y)).r +
               texture(uOcclusion, vUv + vec2(-o.x, o.y)).r +
               texture(uOcclusion, vUv + vec2(o.x, -o.y)).r + texture(uOcclusion, vUv - o).r;
    ao *= 0.25;
#else
    float ao = 1.0;
#endif
    oColor = vec4(c, ao);
#else
    oColor = vec4(c, 1.0);
#endif
}
)";

// A still camera gives v = 0 and share 0, so the output is just the glow and occlusion. Streaks
// are capped at 0.04 of the screen and centred on the pixel. At least two taps are taken, which
// keeps the division by last valid. A 2-pixel streak takes 2 taps and replaces half the sharp
// picture; a 10-pixel one takes 4 and replaces all of it. Occlusion scales both the blurred and
// the kept share, so the two still add up to one evenly darkened picture, while the glow is added
// undimmed.
const char* const kMotionBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform float uBlurIntensity;
uniform mat4 uInvViewProj;
uniform mat4 uPrevViewProj;
uniform vec2 uSceneSize; // pixels of the scene, not of this image
#ifdef USE_GLOW_AND_OCCLUSION
uniform sampler2D uGlowAndOcclusion;
#endif
out vec4 oColor;
void main() {
    // Camera motion only: where this pixel's surface was on screen last frame.
    float d = texture(uDepth, vUv).r;
    vec4 world = uInvViewProj * vec4(vUv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    world /= world.w;
    vec4 prev = uPrevViewProj * world;
    vec2 prevUv = prev.xy / max(prev.w, 1e-4) * 0.5 + 0.5;
    vec2 v = (vUv - prevUv) * 0.5 * uBlurIntensity;
    float len = length(v);
    if (len > 0.04) v *= 0.04 / len;
    // About one tap per three pixels of the streak, up to six: a short streak looks the same
    // with fewer.
    float streak = length(v * uSceneSize);
    int taps = int(clamp(ceil(streak / 3.0), 2.0, 6.0));
    vec3 rgb = vec3(0.0);
    float last = float(taps - 1);
    for (int i = 0; i < taps; ++i)
        rgb += texture(uScene, vUv + v * (float(i) / last - 0.5)).rgb;
    // How much of the blurred picture replaces the sharp one. A streak under a pixel leaves it
    // sharp; from three pixels on, the blur has taken out what the smaller image lacks.
    float share = clamp((streak - 1.0) * 0.5, 0.0, 1.0);
#ifdef USE_GLOW_AND_OCCLUSION
    vec4 g = texture(uGlowAndOcclusion, vUv);
#else
    vec4 g = vec4(0.0, 0.0, 0.0, 1.0);
#endif
    // Ready for the full-size blend: what to add to the sharp picture, and how much of it stays.
    oColor = vec4(rgb / float(taps) * share * g.a + g.rgb, (1.0 - share) * g.a);
}
)";

// The full-size pass: the sharp picture x kept share + added colour. A software rasteriser pays
// for every texture read and every pass at this size, so there is one pass with two reads, the
// scene's a plain fetch of its own pixel. Built with SCALED for a scene drawn smaller, which
// is stretched instead.
const char* const kEffectsCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uEffects;
out vec4 oColor;
void main() {
    vec4 e = texture(uEffects, vUv);
#ifdef SCALED
    vec3 scene = texture(uScene, vUv).rgb;
#else
    vec3 scene = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
    oColor = vec4(scene * e.a + e.rgb, 1.0);
}
)";

} // namespace engine::shaders
