#pragma once
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/GpuResources.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Scene;

// Draws the user interface into framebuffer 0 at full resolution, over whatever is there (the
// 3D scene after its screen effects): quads in list order with alpha blending, one draw call
// per run of quads that share a texture. Needs a current GL context from Init to Shutdown.
class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string* error);
    void Shutdown();

    // Builds the scene's draw list and draws it over a picture of `size` pixels.
    void Render(const Scene& scene, glm::ivec2 size);
    void Draw(const UiDrawList& list, glm::ivec2 size);

    int lastDrawCalls() const { return drawCalls_; }

  private:
    GlProgram program_;
    GLint screenLoc_ = -1, texLoc_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::shared_ptr<Texture> white_;
    GpuResources textures_;
    UiDrawList list_;
    std::vector<float> vertices_;
    int drawCalls_ = 0;
    bool ok_ = false;
};

} // namespace engine
