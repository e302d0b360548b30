/*
 * Draws a scene with OpenGL, a frame per Render call: items are collected, culled for the camera
 * and the sun, admitted within an upload budget, drawn into the shadow image and then the picture,
 * followed by the sky and the effects or the stretch. The lists passed between these steps hold
 * indices into drawList_.items() and are good only until the next Collect. Surface and Caster
 * build shader programs when first asked; Shutdown notes which were used, and the next Init queues
 * them for building one per frame. Render does nothing until Init has succeeded.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionCuller.h"
#include "engine/render/ProgramBinaryCache.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Each bit switches on one define in the surface shader. The combined number is also the key of
// surfaces_ and what the programs note stores, so giving a bit a new meaning changes what an
// existing note builds. Lit with shadows and fog, for example, is 1 + 8 + 32 = 41.
enum Feature : uint32_t {
    kLit = 1,
    kAlphaTest = 2,
    kEmission = 4,
    kShadows = 8,
    kSoftShadows = 16,
    kFog = 32,
    kVertexLighting = 64,
};

// The order is fixed, so the same bits give the same text.
std::string Defines(uint32_t f) {
    std::string d;
    if (f & kLit) d += "#define LIT\n";
    if (f & kAlphaTest) d += "#define ALPHA_TEST\n";
    if (f & kEmission) d += "#define EMISSION\n";
    if (f & kShadows) d += "#define RECEIVE_SHADOWS\n";
    if (f & kSoftShadows) d += "#define SOFT_SHADOWS\n";
    if (f & kFog) d += "#define FOG\n";
    if (f & kVertexLighting) d += "#define VERTEX_LIGHTING\n";
    return d;
}

std::string g_deviceName;

// The programs the last runs used, kept with their binaries, so the next start builds them
// while the splash is up instead of in the first frame that draws with each.
constexpr const char* kProgramsNote = "programs.txt";
// The sum of the Feature bits, 1 + 2 + 4 + 8 + 16 + 32 + 64. It has to grow with a new bit, or
// lines of the note that use the bit are refused.
constexpr uint32_t kAllFeatures = 127;

// The first enabled light on an active object wins, in scene order. With null, Render leaves the
// light values at their defaults and draws neither shadows nor a sun disc.
Light* FindSun(const Scene& scene) {
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (Light* l = o->GetComponent<Light>())
            if (l->enabled()) return l;
    }
    return nullptr;
}

// Of several enabled effects of one kind, the last one sets the intensity. A negative intensity
// becomes 0, but the effect still counts as on.
PostSettings EffectsOf(const Camera& cam) {
    PostSettings s;
    for (ScreenEffect* fx : cam.sceneObject().GetComponents<ScreenEffect>()) {
        if (!fx->enabled()) continue;
        float k = std::max(fx->intensity, 0.0f);
        switch (fx->kind) {
        case ScreenEffectKind::Bloom:
            s.bloom = true;
            s.bloomIntensity = k;
            break;
        case ScreenEffectKind::MotionBlur:
            s.motionBlur = true;
            s.blurIntensity = k;
            break;
        case ScreenEffectKind::AmbientOcclusion:
            s.occlusion = true;
            s.occlusionIntensity = k;
            break;
        }
    }
    return s;
}

} // namespace

Renderer::Renderer() : fallbackMaterial_("Unlit") {
    fallbackMaterial_.name = "fallback";
}

Renderer::~Renderer() = default;

// Needs a current GL context. A second call after success returns at once; after a failure
// initialized_ stays false, so Render and Shutdown do nothing.
bool Renderer::Init(std::string* error) {
    if (initialized_) return true;
    // The version is major times ten plus minor: 33 is 3.3, and a context reporting 21 is named
    // 2.1 in the message.
    if (epoxy_gl_version() < 33) {
        if (error)
            *error = "OpenGL 3.3 is needed; the context offers " +
                     std::to_string(epoxy_gl_version() / 10) + "." +
                     std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    g_deviceName =
        std::string("OpenGL ") + (version ? version : "?") + " on " + (device ? device : "?");

    std::string err;
    if (!sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, "", &err) ||
        !sun_.Build(shaders::kSunVertex, shaders::kSunFragment, "", &err) || !post_.Init(&err)) {
        if (error) *error = "built-in shader: " + err;
        return false;
    }
    // Feature set 0 is what DrawVisible falls back to when another variant does not build, so Init
    // fails without it. The flag keeps this build out of the count of programs built while
    // drawing.
    warming_ = true;
    const bool plainBuilds = Surface(0) != nullptr;
    warming_ = false;
    if (!plainBuilds) {
        if (error) *error = "the plain surface shader does not build";
        return false;
    }
    QueueRememberedPrograms();
    // A core profile draws only with a vertex array bound, even when no vertex data is read. The
    // sky and the sun use this empty one.
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    initialized_ = true;
    return true;
}

// Only fills the queue; the building is left to WarmOneProgram. A line "surface 41" queues 41, and
// "caster 1" queues kWarmCaster | 1.
void Renderer::QueueRememberedPrograms() {
    std::string text;
    if (!ProgramBinaryCache::ReadNote(kProgramsNote, text)) return;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string kind;
        long value = -1;
        std::string rest;
        // Reading a further word has to fail, so a line with anything after its number is refused,
        // as is a number out of range.
        if (in >> kind >> value && !(in >> rest) &&
            ((kind == "surface" && value >= 0 && value <= kAllFeatures) ||
             (kind == "caster" && (value == 0 || value == 1)))) {
            warmQueue_.push_back(kind == "surface" ? static_cast<uint32_t>(value)
                                                   : kWarmCaster | static_cast<uint32_t>(value));
            continue;
        }
        if (line.empty()) continue;
        // Makes Shutdown write the note again even if the set of programs is unchanged, which
        // drops the bad line.
        noteClean_ = false;
        Log::Warning("Renderer: line {} of the shader list {} is not understood (\"{}\"); "
                     "skipped",
                     number, kProgramsNote, line);
    }
    // used_ starts out from the remembered set, so programs this run does not need stay in the
    // note, and an unchanged set needs no rewrite.
    remembered_.insert(warmQueue_.begin(), warmQueue_.end());
    used_.insert(remembered_.begin(), remembered_.end());
}

// Builds at most one program per call. Entries that were already built on demand cost nothing, so
// the loop passes over them to the next one.
void Renderer::WarmOneProgram() {
    warming_ = true;
    // Clears warming_ on every way out, the early return and an exception included; left set,
    // later builds during drawing would go uncounted.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{warming_};
    while (!warmQueue_.empty()) {
        const uint32_t entry = warmQueue_.front();
        warmQueue_.erase(warmQueue_.begin());
        if (entry & kWarmCaster) {
            if (casterPrograms_[entry & 1]) continue;
            Caster((entry & 1) != 0);
        } else {
            if (surfaces_.count(entry)) continue;
            Surface(entry);
        }
        return;
    }
}

void Renderer::Shutdown() {
    if (!initialized_) return;
    // Has to come before used_ is cleared below. The note is written only if the set has grown or
    // the old note held bad lines.
    if (used_ != remembered_ || !noteClean_) {
        std::string text;
        // The caster flag is stripped from the number and written as a word, in the form
        // QueueRememberedPrograms reads.
        for (uint32_t e : used_)
            text += (e & kWarmCaster ? "caster " : "surface ") + std::to_string(e & ~kWarmCaster) +
                    "\n";
        ProgramBinaryCache::WriteNote(kProgramsNote, text);
    }
    used_.clear();
    remembered_.clear();
    warmQueue_.clear();
    noteClean_ = true;
    builtWhileDrawing_ = 0;
    // The releases from here on delete GL objects, so the context must still be current.
    resources_.ReleaseAll();
    surfaces_.clear();
    for (auto& c : casterPrograms_) c.reset();
    shadowMap_.Destroy();
    post_.Destroy();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    emptyVao_ = whiteTexture_ = 0;
    initialized_ = false;
}

std::string Renderer::deviceName() const {
    return g_deviceName;
}

// Warns once per key, whatever the message says: a second, different message under the same key is
// not logged.
void Renderer::WarnOnce(const void* key, const std::string& message) {
    if (warned_.insert(key).second) Log::Warning("{}", message);
}

// Returns the program for a feature set, building it on the first request, or null if it does not
// build. A failure is kept in the map too, so it is tried and logged once rather than at each
// draw.
Renderer::SurfaceProgram* Renderer::Surface(uint32_t features) {
    auto it = surfaces_.find(features);
    if (it != surfaces_.end()) return it->second->ok ? it->second.get() : nullptr;
    auto sp = std::make_unique<SurfaceProgram>();
    std::string err;
    sp->ok = sp->program.Build(shaders::kSurfaceVertex, shaders::kSurfaceFragment,
                               Defines(features), &err);
    if (!sp->ok) {
        Log::Error("Renderer: surface shader variant {} does not build: {}", features, err);
    } else {
        GlProgram& p = sp->program;
        sp->model = p.Uniform("uModel");
        sp->viewProj = p.Uniform("uViewProj");
        sp->color = p.Uniform("uColor");
        sp->emission = p.Uniform("uEmission");
        sp->cutoff = p.Uniform("uCutoff");
        sp->cameraPos = p.Uniform("uCameraPos");
        sp->sunDir = p.Uniform("uSunDir");
        sp->sunColor = p.Uniform("uSunColor");
        sp->ambient = p.Uniform("uAmbient");
        sp->fogColor = p.Uniform("uFogColor");
        sp->fogDensity = p.Uniform("uFogDensity");
        sp->lightViewProj = p.Uniform("uLightViewProj");
        sp->normalOffset = p.Uniform("uNormalOffset");
        sp->shadowMap = p.Uniform("uShadowMap");
        sp->shadowTexel = p.Uniform("uShadowTexel");
        sp->shadowStrength = p.Uniform("uShadowStrength");
        sp->mainTex = p.Uniform("uMainTex");
    }
    if (sp->ok) used_.insert(features);
    if (sp->ok && !warming_) {
        // A frame waited for this one; the next start builds it while the splash is up.
        ++builtWhileDrawing_;
        Log::Info("Renderer: surface shader variant {} built on first use", features);
    }
    // The map owns the program through a pointer, so the address stays good when later variants
    // are added. DrawVisible relies on this, as it holds one program while asking for others.
    SurfaceProgram* raw = sp.get();
    surfaces_[features] = std::move(sp);
    return raw->ok ? raw : nullptr;
}

// There are two variants, and index 1 is the one with the alpha test. Each is built on first
// request and then reused until Shutdown.
Renderer::CasterProgram* Renderer::Caster(bool alphaTest) {
    auto& slot = casterPrograms_[alphaTest ? 1 : 0];
    if (!slot) slot = std::make_unique<CasterProgram>();
    CasterProgram& c = *slot;
    if (!c.ok && !c.program.valid()) {
        std::string err;
        c.ok = c.program.Build(shaders::kShadowCasterVertex, shaders::kShadowCasterFragment,
                               alphaTest ? "#define ALPHA_TEST\n" : "", &err);
        if (!c.ok) {
            Log::Error("Renderer: shadow caster shader does not build: {}", err);
            return nullptr;
        }
        c.model = c.program.Uniform("uModel");
        c.lightViewProj = c.program.Uniform("uLightViewProj");
        c.mainTex = c.program.Uniform("uMainTex");
        c.cutoff = c.program.Uniform("uCutoff");
        used_.insert(kWarmCaster | (alphaTest ? 1u : 0u));
        if (!warming_) ++builtWhileDrawing_;
    }
    return c.ok ? &c : nullptr;
}

// A shader name other than "Lit" counts as unlit. Shadows need a lit material, its keyword and the
// caller's consent; fog needs both the keyword and the scene setting. A lit material with emission
// and fog, in a scene with fog on, gives 1 + 4 + 32 = 37. The soft shadow bit is added by
// DrawVisible, which knows the sun.
uint32_t Renderer::FeaturesFor(const Material& m, bool receiveShadows) const {
    uint32_t f = 0;
    if (m.shader == "Lit") f |= kLit;
    if (m.IsKeywordEnabled("_ALPHATEST_ON")) f |= kAlphaTest;
    if (m.IsKeywordEnabled("_EMISSION")) f |= kEmission;
    if ((f & kLit) && receiveShadows && m.IsKeywordEnabled("_RECEIVE_SHADOWS")) f |= kShadows;
    if (m.IsKeywordEnabled("_FOG") && RenderSettings::fog) f |= kFog;
    if (m.IsKeywordEnabled("_VERTEX_LIGHTING")) f |= kVertexLighting;
    return f;
}

// A material without a usable texture gets the single white texel, so the shader has something to
// sample in any case.
GLuint Renderer::TextureFor(const Material& m) {
    GLuint t = resources_.Texture(m.mainTexture);
    return t ? t : whiteTexture_;
}

void Renderer::DrawSky(const Camera& cam, const glm::mat4& viewProj, const Light* sun) {
    // Every pass sets all the state it relies on: the chunk pass leaves culling on, which would
    // drop these triangles whichever way they are wound. They lie on the far plane, so the
    // depth test keeps them to where nothing was drawn.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared depth, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(sky_.id());
    glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glm::vec3 eye = cam.transform().position();
    glUniform3fv(sky_.Uniform("uCameraPos"), 1, glm::value_ptr(eye));
    glm::vec3 zenith = RenderSettings::skyColor;
    glm::vec3 horizon =
        RenderSettings::fog ? RenderSettings::fogColor : RenderSettings::horizonColor;
    glUniform3fv(sky_.Uniform("uZenith"), 1, glm::value_ptr(zenith));
    glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glUniform2i(sky_.Uniform("uGrid"), kSkyColumns, kSkyRows);
    glBindVertexArray(emptyVao_);
    // There is no vertex buffer: the shader places the corners from the vertex number and uGrid.
    // Each cell is two triangles, so a grid of 4 by 3 would take 72 vertices.
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    if (sun && RenderSettings::sunDisc) {
        // Added over the sky just drawn; the depth test keeps it off the world, as the sky.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glUseProgram(sun_.id());
        glUniformMatrix4fv(sun_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(sun_.Uniform("uCameraPos"), 1, glm::value_ptr(eye));
        const glm::vec3 dir = sun->transform().forward();
        glUniform3fv(sun_.Uniform("uSunDir"), 1, glm::value_ptr(dir));
        glUniform3fv(sun_.Uniform("uSunColor"), 1, glm::value_ptr(sun->color));
        glUniform1f(sun_.Uniform("uHalfSize"), kSunGlowHalfSize);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisable(GL_BLEND);
    }
    // Puts back the depth state changed above, so it does not carry over into later drawing.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Compares owners, not addresses: a new mesh placed where a freed one lay has another owner and
// does not pass for the old one. A stamp whose mesh is gone matches nothing.
bool Renderer::CasterStamp::SameAs(const CasterStamp& o) const {
    return !mesh.owner_before(o.mesh) && !o.mesh.owner_before(mesh) && !mesh.expired() &&
           version == o.version && texVersion == o.texVersion && model == o.model && tex == o.tex &&
           cutout == o.cutout;
}

// Records the mesh, texture and placement as they are now, so UpdateShadowMap can tell later
// whether the drawn shadow still fits. The versions catch a mesh or texture changed in place,
// where the pointer alone would look the same.
Renderer::CasterStamp Renderer::StampOf(const DrawItem& it) const {
    CasterStamp st;
    st.mesh = it.mesh;
    st.version = it.mesh->version();
    st.model = it.model;
    st.tex = it.material->mainTexture.get();
    st.texVersion = st.tex ? st.tex->version : 0;
    st.cutout = it.material->IsKeywordEnabled("_ALPHATEST_ON");
    return st;
}

// Settles for each listed item whether it may be drawn this frame: 0 is undecided, 1 admitted, 2
// held back. Since visible_ and casters_ share the marks, an item in both is uploaded once, or is
// missing from both, so no shadow appears without its object. A budget of 0 or less means no
// limit.
void Renderer::AdmitNewMeshes() {
    const auto& items = drawList_.items();
    admission_.assign(items.size(), 0);
    heldBackCount_ = 0;
    const auto began = std::chrono::steady_clock::now();
    bool uploadedOne = false;
    // Captures by reference because remove_if may copy the predicate, and the copies have to share
    // the marks and the clock.
    auto admit = [&](uint32_t idx) {
        uint8_t& a = admission_[idx];
        if (a == 0) {
            const DrawItem& it = items[idx];
            if (newMeshBudgetMs <= 0.0f || resources_.HasCopy(it.mesh)) {
                // Changed meshes too are uploaded before anything is drawn: a software driver
                // makes an upload between draws wait for the drawing queued before it.
                resources_.Mesh(it.mesh);
                a = 1;
            } else {
                const double spent = std::chrono::duration<double, std::milli>(
                                         std::chrono::steady_clock::now() - began)
                                         .count();
                // The first new mesh goes up however long it takes, so a tiny budget still makes
                // progress. With a budget of 4 ms and uploads of 3 ms each, the second starts at 3
                // ms and is admitted, while the third would start at 6 ms and waits.
                if (uploadedOne && spent >= newMeshBudgetMs) {
                    a = 2;
                    ++heldBackCount_;
                } else {
                    resources_.Mesh(it.mesh);
                    uploadedOne = true;
                    a = 1;
                }
            }
        }
        return a == 2;
    };
    // The visible ones first, nearest first: what is in view fills in from the player out.
    visible_.erase(std::remove_if(visible_.begin(), visible_.end(), admit), visible_.end());
    // Casters out of view come after the visible items and get what is left of the budget.
    casters_.erase(std::remove_if(casters_.begin(), casters_.end(), admit), casters_.end());
}

// Brings the shadow image up to date with the least drawing: nothing at all, the new casters only,
// a scroll with its strips, or a full redraw. It needs the placement made by Place this frame and
// casters_ already thinned by AdmitNewMeshes.
void Renderer::UpdateShadowMap() {
    const auto& items = drawList_.items();
    // The image holds the nearest depth of everything drawn into it, whatever the order. So
    // casters that only joined (chunks streamed in) are drawn over it, and when the square moves
    // by whole texels the image is scrolled and only the strips it uncovers are drawn. A caster
    // changed, moved or gone, a turned sun or a step along it draws it anew.
    const ShadowMap::Placement& now = shadowMap_.placement();
    const glm::ivec2 shift = now.corner - drawnPlacement_.corner;
    const int size = shadowMap_.size();
    // A move of half the image or more is redrawn whole. At a size of 2048, a shift of 1023 texels
    // can still be scrolled and one of 1024 cannot.
    bool keep = shadowImageValid_ && now.rotation == drawnPlacement_.rotation &&
                now.depthStep == drawnPlacement_.depthStep && std::abs(shift.x) < size / 2 &&
                std::abs(shift.y) < size / 2;
    newCasters_.clear();
    if (keep) {
        inSquare_.assign(items.size(), false);
        for (uint32_t idx : casters_) inSquare_[idx] = true;
        drawnUsed_.assign(drawnCasters_.size(), false);
        size_t used = 0;
        // Goes over all items, not just casters_: a caster that was drawn and has since left the
        // square is unchanged and must still be found, or its leaving would force a redraw.
        for (uint32_t idx = 0; idx < items.size(); ++idx) {
            const DrawItem& it = items[idx];
            if (!it.castShadows) continue;
            const CasterStamp st = StampOf(it);
            bool found = false;
            auto range = drawnIndex_.equal_range(it.mesh.get());
            for (auto k = range.first; k != range.second && !found; ++k)
                if (!drawnUsed_[k->second] && drawnCasters_[k->second].SameAs(st)) {
                    drawnUsed_[k->second] = true;
                    found = true;
                    ++used;
                }
            if (!found && inSquare_[idx]) newCasters_.push_back(idx);
        }
        // A drawn caster no longer found as it was has changed, moved or gone.
        keep = used == drawnCasters_.size();
        // The image is right as it stands, so the frame's shadow flags stay unset.
        if (keep && shift == glm::ivec2(0) && newCasters_.empty()) return;
    }
    const bool scroll = keep && shift != glm::ivec2(0);
    if (scroll) shadowMap_.Scroll(shift);
    shadowMap_.BeginCasters(!keep);
    if (scroll) {
        // The uncovered column and row, each drawn with every caster in the square.
        glm::ivec4 strips[2] = {{shift.x > 0 ? size - shift.x : 0, 0, std::abs(shift.x), size},
                                {0, shift.y > 0 ? size - shift.y : 0, size, std::abs(shift.y)}};
        // The clear below obeys the scissor rectangle, so what was scrolled into place survives.
        glEnable(GL_SCISSOR_TEST);
        // Each rectangle is x, y, width and height in texels. At a size of 2048, a shift of (3,
        // -2) uncovers a column 3 wide starting at x 2045 and a row 2 high starting at y 0.
        for (const glm::ivec4& r : strips) {
            // A shift along one axis only leaves the other strip empty.
            if (r.z <= 0 || r.w <= 0) continue;
            glScissor(r.x, r.y, r.z, r.w);
            glClear(GL_DEPTH_BUFFER_BIT);
            // Only the casters over the strip: a software driver sets up every triangle it is
            // given, scissored away or not.
            stripCasters_.clear();
            const Frustum strip(shadowMap_.RegionViewProjection(r));
            for (uint32_t idx : casters_) {
                const DrawItem& it = items[idx];
                if (!it.boundsKnown || strip.Intersects(it.worldBounds))
                    stripCasters_.push_back(idx);
            }
            DrawShadowCasters(stripCasters_);
        }
        // Must come before the next draw, where new casters may lie anywhere in the image.
        glDisable(GL_SCISSOR_TEST);
    }
    // After a scroll, new casters over a strip are drawn a second time, which changes nothing
    // because the depth test keeps the nearest.
    DrawShadowCasters(keep ? newCasters_ : casters_);
    // What the image now holds: all casters in the square after a redraw or a scroll (those
    // that left it have left the image too), else those it held and those that joined.
    if (keep && !scroll) {
        for (uint32_t idx : newCasters_) {
            // The size is read before the push, so it is the index the new stamp is about to get.
            drawnIndex_.emplace(items[idx].mesh.get(), drawnCasters_.size());
            drawnCasters_.push_back(StampOf(items[idx]));
        }
    } else {
        drawnCasters_.clear();
        drawnIndex_.clear();
        for (uint32_t idx : casters_) {
            drawnIndex_.emplace(items[idx].mesh.get(), drawnCasters_.size());
            drawnCasters_.push_back(StampOf(items[idx]));
        }
    }
    // Saved only now, since the shift at the top is measured from the placement the image was last
    // drawn with.
    drawnPlacement_ = now;
    shadowImageValid_ = true;
    frame_.shadowMapDrawn = true;
    frame_.shadowMapCleared = !keep;
}

// Draws the given items into the bound depth target with the sun's matrix. The caller chooses the
// target, the scissor and any clearing; this sets the rest of the state it needs.
void Renderer::DrawShadowCasters(const std::vector<uint32_t>& which) {
    const auto& items = drawList_.items();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both sides: chunk meshes leave out buried faces, so the side facing the sun may be all
    // there is.
    glDisable(GL_CULL_FACE);
    // Pushes the stored depth a little away from the sun, more on steep slopes, so that lit
    // surfaces do not shade themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    CasterProgram* cur = nullptr;
    const Material* curMat = nullptr;
    const glm::mat4& lvp = shadowMap_.lightViewProjection();
    for (uint32_t idx : which) {
        const DrawItem& it = items[idx];
        const GpuMesh* gm = resources_.Mesh(it.mesh);
        if (!gm) continue;
        bool alpha = it.material->IsKeywordEnabled("_ALPHATEST_ON");
        CasterProgram* cp = Caster(alpha);
        if (!cp) continue;
        if (cp != cur) {
            cur = cp;
            // Uniforms belong to a program, so after a switch the cutoff has to be sent again even
            // for the same material.
            curMat = nullptr;
            glUseProgram(cp->program.id());
            glUniformMatrix4fv(cp->lightViewProj, 1, GL_FALSE, glm::value_ptr(lvp));
            glUniform1i(cp->mainTex, 0);
        }
        // Casters without the alpha test need neither texture nor cutoff, so a change of material
        // among them costs nothing.
        if (alpha && it.material != curMat) {
            curMat = it.material;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(*it.material));
            glUniform1f(cp->cutoff, it.material->alphaCutoff);
        }
        glUniformMatrix4fv(cp->model, 1, GL_FALSE, glm::value_ptr(it.model));
        glBindVertexArray(gm->vao);
        glDrawElements(GL_TRIANGLES, gm->indexCount, gm->indexType, nullptr);
        ++frame_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws the items of visible_ in their order, changing program, material and texture only when
// they differ from the draw before. Expects the target to be bound and cleared, and the shadow
// texture on unit 1 when shadows are on.
void Renderer::DrawVisible(const FrameUniforms& fu) {
    const auto& items = drawList_.items();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A face is seen from the side its (p1 - p0) x (p2 - p0) normal points to; in the engine's
    // left-handed space that side sees the corners clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    SurfaceProgram* cur = nullptr;
    const Material* curMat = nullptr;
    const Material* featMat = nullptr;
    bool featReceive = false;
    uint32_t features = 0;
    const glm::vec3 ambient = RenderSettings::ambientLight;
    const glm::vec3 fogColor = RenderSettings::fogColor;
    // The width one shadow texel covers: a half extent of 64 at a size of 2048 gives 128 / 2048 =
    // 0.0625. The lower bound of 1 avoids dividing by zero when there is no map.
    const float texel = 2.0f * shadowMap_.halfExtent / std::max(shadowMap_.size(), 1);
    for (uint32_t idx : visible_) {
        const DrawItem& it = items[idx];
        // Outside the sun's square every lookup would read "lit": such a draw (most of the far
        // ground) takes the program without them, the same picture for fewer reads per pixel.
        const bool receive = it.receiveShadows && fu.shadows &&
                             (!it.boundsKnown || fu.shadowVolume.Intersects(it.worldBounds));
        // Working out the features means comparing names and keywords, so it is repeated only when
        // the material or the shadow answer changes.
        if (it.material != featMat || receive != featReceive || !featMat) {
            featMat = it.material;
            featReceive = receive;
            features = FeaturesFor(*it.material, receive);
            if ((features & kShadows) && fu.softShadows) features |= kSoftShadows;
            if (it.material->shader != "Lit" && it.material->shader != "Unlit")
                WarnOnce(it.material, "Renderer: material \"" + it.material->name +
                                          "\" asks for shader \"" + it.material->shader +
                                          "\", which does not exist; drawing it unlit");
        }
        SurfaceProgram* sp = Surface(features);
        // Feature set 0 was built by Init, so an item whose variant fails still shows, though
        // plainly.
        if (!sp) sp = Surface(0);
        if (!sp) continue;
        const GpuMesh* gm = resources_.Mesh(it.mesh);
        if (!gm) continue;
        if (sp != cur) {
            cur = sp;
            // Forces the material's values to be sent, as the new program may hold those of
            // another material.
            curMat = nullptr;
            glUseProgram(sp->program.id());
            // A program keeps its uniforms between uses, so values that hold for the whole frame
            // are sent at its first use in the frame and not again when drawing returns to it.
            if (sp->frameStamp != frameNumber_) {
                sp->frameStamp = frameNumber_;
                glUniformMatrix4fv(sp->viewProj, 1, GL_FALSE, glm::value_ptr(fu.viewProj));
                glUniform3fv(sp->cameraPos, 1, glm::value_ptr(fu.cameraPos));
                glUniform3fv(sp->sunDir, 1, glm::value_ptr(fu.sunDir));
                glUniform3fv(sp->sunColor, 1, glm::value_ptr(fu.sunColor));
                glUniform3fv(sp->ambient, 1, glm::value_ptr(ambient));
                glUniform3fv(sp->fogColor, 1, glm::value_ptr(fogColor));
                glUniform1f(sp->fogDensity, RenderSettings::fogDensity);
                glUniform1i(sp->mainTex, 0);
                // A negative location means this variant has no shadow lookups, so the shadow
                // values are not needed.
                if (sp->lightViewProj >= 0) {
                    glUniformMatrix4fv(sp->lightViewProj, 1, GL_FALSE,
                                       glm::value_ptr(fu.lightViewProj));
                    // Render binds the shadow image to unit 1; unit 0 is for the material's
                    // texture.
                    glUniform1i(sp->shadowMap, 1);
                    float t = 1.0f / std::max(shadowMap_.size(), 1);
                    glUniform2f(sp->shadowTexel, t, t);
                    glUniform1f(sp->shadowStrength, fu.shadowStrength);
                    // One and a half texels; with the 0.0625 above that is 0.09375.
                    glUniform1f(sp->normalOffset, texel * 1.5f);
                }
            }
        }
        if (it.material != curMat) {
            curMat = it.material;
            glUniform4fv(sp->color, 1, glm::value_ptr(it.material->color));
            glm::vec3 e = glm::vec3(it.material->GetColor("_EmissionColor"));
            glUniform3fv(sp->emission, 1, glm::value_ptr(e));
            glUniform1f(sp->cutoff, it.material->alphaCutoff);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(*it.material));
        }
        glUniformMatrix4fv(sp->model, 1, GL_FALSE, glm::value_ptr(it.model));
        glBindVertexArray(gm->vao);
        glDrawElements(GL_TRIANGLES, gm->indexCount, gm->indexType, nullptr);
        ++frame_.drawCalls;
        if (features & kShadows) ++frame_.shadowedDraws;
        frame_.triangles += gm->indexCount / 3;
    }
}

// The order of steps matters: culling yields the lists, admission thins them, the shadow image is
// drawn from the thinned casters, and only then is the picture's target bound, since the shadow
// pass binds its own.
void Renderer::Render(Scene& scene, glm::ivec2 size) {
    if (!initialized_) return;
    // One a frame: the splash, which draws next to nothing, has them all built before the title.
    WarmOneProgram();
    ++frameNumber_;
    frame_ = {};
    // A minimised window may report 0 by 0; one pixel each way keeps the divisions by the size
    // valid.
    size = glm::max(size, glm::ivec2(1));
    lastSize_ = size;

    Camera* cam = Camera::main();
    if (!cam) {
        WarnOnce(this, "Renderer: the scene has no enabled camera; showing only the sky colour");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glm::vec3 c = RenderSettings::skyColor;
        glClearColor(c.x, c.y, c.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        RenderStats::drawCalls = RenderStats::shadowDrawCalls = 0;
        return;
    }
    // Set before the matrix is asked for, so the camera already knows this frame's size.
    cam->pixelWidth = size.x;
    cam->pixelHeight = size.y;
    const glm::mat4 viewProj = cam->viewProjectionMatrix();
    const glm::vec3 eye = cam->transform().position();

    drawList_.Collect(scene, &fallbackMaterial_);
    for (const DrawItem& it : drawList_.items())
        if (it.material == &fallbackMaterial_)
            WarnOnce(it.mesh.get(), "Renderer: a mesh renderer has no material; drawing it plain "
                                    "white");
    const Frustum view(viewProj);
    // After every update, so the cullers see the camera where this frame draws from.
    for (OcclusionCuller* oc : drawList_.cullers()) oc->MarkHidden(eye, view);
    // Fills visible_ and returns how many items the cullers hid; those are part of the culled
    // count below as well.
    frame_.hidden = drawList_.Cull(view, eye, visible_);
    frame_.visible = static_cast<int>(visible_.size());
    frame_.culled = static_cast<int>(drawList_.items().size() - visible_.size());

    Light* sun = FindSun(scene);
    FrameUniforms fu;
    fu.viewProj = viewProj;
    fu.cameraPos = eye;
    if (sun) {
        fu.sunDir = sun->transform().forward();
        fu.sunColor = sun->color * std::max(sun->intensity, 0.0f);
        fu.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
        fu.shadows = sun->shadows != LightShadows::None;
        fu.softShadows = sun->shadows == LightShadows::Soft;
    }

    if (fu.shadows) {
        // Also true on the first use and after shadowMapSize was changed. A failed Create turns
        // shadows off for this frame and is tried again in the next.
        if (shadowMap_.size() != shadowMapSize && !shadowMap_.Create(shadowMapSize)) {
            WarnOnce(&shadowMap_, "Renderer: no shadow map could be made; the sun casts none");
            fu.shadows = false;
        }
    }
    if (fu.shadows) {
        // Centred on the eye, not ahead of it, so turning the view keeps the same image.
        fu.lightViewProj = shadowMap_.Place(eye, fu.sunDir);
        fu.shadowVolume = Frustum(fu.lightViewProj);
        drawList_.CullCasters(fu.shadowVolume, casters_);
    } else {
        // The old list holds indices into last frame's items, which AdmitNewMeshes would otherwise
        // apply to this frame's.
        casters_.clear();
    }
    AdmitNewMeshes();
    if (fu.shadows) {
        // A new generation means the remembered casters no longer describe the image, so it has to
        // be drawn whole.
        if (shadowMap_.generation() != drawnGeneration_) {
            shadowImageValid_ = false;
            drawnGeneration_ = shadowMap_.generation();
        }
        UpdateShadowMap();
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.depthTexture());
        // Later texture binds expect unit 0 to be the active one.
        glActiveTexture(GL_TEXTURE0);
        frame_.shadows = true;
    }

    PostSettings post = EffectsOf(*cam);
    // A camera that has not moved since the last frame blurs nothing: the pass is skipped, not
    // drawn to no effect.
    if (post.motionBlur && hasPrevViewProj_ && viewProj == prevViewProj_) post.motionBlur = false;
    const float scale = RenderScaleFor(size);
    // Adding a half rounds to the nearest pixel: 1366 by 768 at 0.75 is 1024.5 by 576 and becomes
    // 1025 by 576.
    const glm::ivec2 sceneSize =
        scale < 1.0f ? glm::max(glm::ivec2(glm::vec2(size) * scale + 0.5f), glm::ivec2(1)) : size;
    // The scene has a target of its own when effects read it back or when it is drawn smaller
    // than the screen; framebuffer 0 then gets it stretched.
    const bool ownTarget = (post.any() || sceneSize != size) && post_.BeginScene(sceneSize);
    // If the target cannot be made, ownTarget is false and the scene goes straight to framebuffer
    // 0 at full size, without effects.
    const bool usePost = ownTarget && post.any();
    if (!ownTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
    }
    frame_.postEffects = usePost;
    frame_.sceneSize = ownTarget ? sceneSize : size;

    // A depth clear has no effect while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    const bool sky = cam->clearMode != CameraClear::SolidColor;
    // A whole clear costs a software driver next to nothing; what the sky then covers it
    // paints over.
    const glm::vec3 c = sky ? RenderSettings::skyColor : glm::vec3(cam->backgroundColor);
    glClearColor(c.x, c.y, c.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawVisible(fu);
    // The sky last, behind everything: only the pixels nothing else covers pay for it.
    if (sky) DrawSky(*cam, viewProj, sun);

    if (usePost) {
        float fov = glm::radians(std::clamp(cam->fieldOfView, 1.0f, 179.0f));
        // On the first frame the current matrix stands for the previous one as well, which amounts
        // to no movement.
        post_.Finish(0, size, post, viewProj, hasPrevViewProj_ ? prevViewProj_ : viewProj,
                     std::max(cam->nearClipPlane, 1e-4f), cam->farClipPlane, fov, cam->aspect());
    } else if (ownTarget) {
        post_.Present(0, size);
    }
    glViewport(0, 0, size.x, size.y);
    // Unbound so that later index buffer binds cannot alter a mesh's vertex array.
    glBindVertexArray(0);
    // Kept only after Finish has read the old value, and used by the next frame to measure the
    // camera's movement.
    prevViewProj_ = viewProj;
    hasPrevViewProj_ = true;

    if (frameNumber_ % 30 == 0) resources_.ReleaseUnused();
    RenderStats::drawCalls = frame_.drawCalls + frame_.shadowDrawCalls;
    RenderStats::shadowDrawCalls = frame_.shadowDrawCalls;
    RenderStats::visibleObjects = frame_.visible;
    RenderStats::culledObjects = frame_.culled;
    RenderStats::hiddenObjects = frame_.hidden;
    RenderStats::renderScale = static_cast<float>(frame_.sceneSize.x) / static_cast<float>(size.x);
    // Where the canvas applies the scale, the ratio here is not the real one, so inUse is left
    // alone.
    if (!RenderScale::byCanvas) RenderScale::inUse = RenderStats::renderScale;
}

// Picks a scale that brings the picture to about 1600 by 900 pixels, and never below half. The
// root is taken because the scale applies to both sides: 1920 by 1080 gives about 0.833, thus 1600
// by 900, while 3840 by 2160 would give 0.417 and is held at 0.5.
float Renderer::DefaultRenderScale(glm::ivec2 size) {
    constexpr double kEnoughPixels = 1600.0 * 900.0;
    const double pixels = std::max(double(size.x) * double(size.y), 1.0);
    if (pixels <= kEnoughPixels) return 1.0f;
    return static_cast<float>(std::clamp(std::sqrt(kEnoughPixels / pixels), 0.5, 1.0));
}

// The first valid setting wins: this renderer's own renderScale, then full size where the canvas
// does the scaling, then the player's choice, then the default for the size. Zero, negative,
// infinite and NaN values count as not set.
float Renderer::RenderScaleFor(glm::ivec2 size) const {
    if (renderScale > 0.0f && std::isfinite(renderScale))
        return std::clamp(renderScale, 0.5f, 1.0f);
    if (RenderScale::byCanvas) return 1.0f;
    const float c = RenderScale::choice;
    if (c > 0.0f && std::isfinite(c)) return std::clamp(c, RenderScale::kMin, RenderScale::kMax);
    return DefaultRenderScale(size);
}

// Reads framebuffer 0 at the size of the last Render call, and fails before the first one without
// touching the arguments.
bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!initialized_ || frameNumber_ == 0) return false;
    width = lastSize_.x;
    height = lastSize_.y;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows have to be packed tightly for the copy below: an alignment of 8 would pad the 12 bytes
    // of a row 3 pixels wide to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL hands the bottom row first; image files start at the top.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // Of three rows, the first one out is raw row 2 and the last is raw row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &rgba[y * row]);
    // The alpha left behind by drawing has no meaning in an image file, so each pixel is made
    // opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

} // namespace engine
