#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Material.h"
#include "engine/render/PostEffects.h"
#include "engine/render/ShadowMap.h"

namespace engine {

class Scene;
class Camera;
class Light;

// Draws the scene as the main camera sees it with OpenGL 3.3: the sky, every visible mesh
// renderer by material (frustum-culled by its mesh bounds), the sun's shadow map when the sun
// casts shadows, and the camera's enabled screen effects. Needs a current GL context from
// Init to Shutdown; the frame loop calls Render once per frame.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Init(std::string* error);
    void Shutdown();
    bool initialized() const { return initialized_; }

    // Draws one frame of `size` pixels into framebuffer 0 (the window's back buffer).
    void Render(Scene& scene, glm::ivec2 size);

    // The picture last drawn, RGBA, top row first; false before the first frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // "OpenGL <version> on <device>".
    std::string deviceName() const;

    struct FrameInfo {
        int drawCalls = 0, shadowDrawCalls = 0, visible = 0, culled = 0;
        int shadowedDraws = 0; // draws that looked up the sun's image
        int64_t triangles = 0;
        int hidden = 0;
        bool shadows = false, postEffects = false;
        bool shadowMapDrawn = false;   // casters were drawn into the sun's image, not all reused
        bool shadowMapCleared = false; // ... and it was started anew for all of them
        glm::ivec2 sceneSize{0};       // the pixels the scene was drawn at
    };
    const FrameInfo& lastFrame() const { return frame_; }
    size_t gpuMeshCount() const { return resources_.meshCount(); }
    // Shader programs a frame had to wait for: built on first use, not ahead of time.
    int programsBuiltWhileDrawing() const { return builtWhileDrawing_; }
    // Full-screen passes of the last frame's screen effects.
    int postPassesLastFrame() const { return frame_.postEffects ? post_.passesLastFrame() : 0; }

    // Meshes never drawn before (chunks streamed in) are uploaded nearest first until a frame
    // has spent this many milliseconds on them; the rest wait for the next frames, so that a
    // burst of streamed chunks is spread instead of stalling one frame. At least one is
    // uploaded a frame; 0 or less uploads all at once. A changed mesh is always uploaded at
    // once: an edit must show on the frame it is made.
    float newMeshBudgetMs = 4.0f;
    // Meshes the last frame left for later frames.
    int newMeshesHeldBack() const { return heldBackCount_; }

    // 1024 texels over the 112-unit square: about nine per block, as sharp as soft shadows show,
    // at a quarter of the drawing that 2048 cost.
    int shadowMapSize = 1024;
    // The share of the screen's width and height the scene is drawn at, 0.5 to 1, stretched to
    // the screen afterwards; anything drawn over the scene later keeps every pixel. 0 (or
    // nonsense) leaves it to the player's RenderScale::choice, and that at 0 to
    // DefaultRenderScale for the screen.
    float renderScale = 0.0f;
    // The scale in use for a screen of `size` pixels.
    float RenderScaleFor(glm::ivec2 size) const;
    // High-density screens do not need every pixel: up to about 1600 x 900 the scene gets all
    // of them, beyond it the same number spread over the screen, and never under half each way.
    static float DefaultRenderScale(glm::ivec2 size);

  private:
    struct SurfaceProgram {
        GlProgram program;
        GLint model = -1, viewProj = -1, color = -1, emission = -1, cutoff = -1, cameraPos = -1,
              sunDir = -1, sunColor = -1, ambient = -1, fogColor = -1, fogDensity = -1,
              lightViewProj = -1, normalOffset = -1, shadowMap = -1, shadowTexel = -1,
              shadowStrength = -1, mainTex = -1;
        uint64_t frameStamp = 0;
        bool ok = false;
    };
    struct CasterProgram {
        GlProgram program;
        GLint model = -1, lightViewProj = -1, mainTex = -1, cutoff = -1;
        bool ok = false;
    };
    struct FrameUniforms {
        glm::mat4 viewProj{1.0f}, lightViewProj{1.0f};
        Frustum shadowVolume; // the sun's image covers what meets it
        glm::vec3 cameraPos{0.0f}, sunDir{0, -1, 0}, sunColor{0.0f};
        float shadowStrength = 0.0f;
        bool shadows = false, softShadows = false;
    };

    SurfaceProgram* Surface(uint32_t features);
    CasterProgram* Caster(bool alphaTest);
    uint32_t FeaturesFor(const Material& m, bool receiveShadows) const;
    void DrawSky(const Camera& cam, const glm::mat4& viewProj, const Light* sun);
    // What one caster was drawn into the sun's image from.
    struct CasterStamp {
        std::weak_ptr<const Mesh> mesh;
        uint64_t version = 0, texVersion = 0;
        glm::mat4 model{1.0f};
        const Texture* tex = nullptr;
        bool cutout = false;
        bool SameAs(const CasterStamp& o) const;
    };
    CasterStamp StampOf(const DrawItem& it) const;
    // Uploads the changed meshes, and new ones within the budget, ahead of the frame's drawing;
    // leaves those it holds back out of visible_ and casters_ for this frame.
    void AdmitNewMeshes();
    // Draws the casters at these indices of the draw list into the bound sun's image.
    void DrawShadowCasters(const std::vector<uint32_t>& which);
    // Brings the sun's image up to date for its last placement: kept when nothing changed,
    // drawn on for casters that joined, scrolled when the square moved, drawn anew otherwise.
    void UpdateShadowMap();
    void DrawVisible(const FrameUniforms& fu);
    GLuint TextureFor(const Material& m);
    void WarnOnce(const void* key, const std::string& message);
    // The remembered programs are built one a frame from the first frames on.
    void QueueRememberedPrograms();
    void WarmOneProgram();

    bool initialized_ = false;
    GpuResources resources_;
    DrawList drawList_;
    std::vector<uint32_t> visible_, casters_, newCasters_, stripCasters_;
    // The casters in the sun's image and the view it was drawn from; empty when it holds none.
    std::vector<CasterStamp> drawnCasters_;
    std::unordered_multimap<const Mesh*, size_t> drawnIndex_;
    std::vector<bool> drawnUsed_;
    ShadowMap::Placement drawnPlacement_;
    std::vector<bool> inSquare_;
    std::vector<uint8_t> admission_; // per item this frame: 0 undecided, 1 drawn, 2 held back
    int heldBackCount_ = 0;
    bool shadowImageValid_ = false;
    uint64_t drawnGeneration_ = 0;
    std::unordered_map<uint32_t, std::unique_ptr<SurfaceProgram>> surfaces_;
    std::unique_ptr<CasterProgram> casterPrograms_[2];
    // Surface feature sets, or kWarmCaster | alpha test for a shadow caster program.
    static constexpr uint32_t kWarmCaster = 1u << 16;
    std::vector<uint32_t> warmQueue_;
    std::set<uint32_t> used_, remembered_;
    bool noteClean_ = true; // false when the list read at start had lines to drop
    bool warming_ = false;  // building ahead of time, not for a frame that waits
    int builtWhileDrawing_ = 0;
    GlProgram sky_, sun_;
    // The sky's grid of corners (see the sky's shader), and the half size of the sun's square
    // as the tangent of its half angle (25 degrees, where the glow falls under half a level).
    static constexpr int kSkyColumns = 16, kSkyRows = 32;
    static constexpr float kSunGlowHalfSize = 0.4663f;
    GLuint emptyVao_ = 0, whiteTexture_ = 0;
    ShadowMap shadowMap_;
    PostEffects post_;
    Material fallbackMaterial_;
    FrameInfo frame_;
    uint64_t frameNumber_ = 0;
    glm::mat4 prevViewProj_{1.0f};
    bool hasPrevViewProj_ = false;
    glm::ivec2 lastSize_{0};
    std::unordered_set<const void*> warned_;
};

} // namespace engine
