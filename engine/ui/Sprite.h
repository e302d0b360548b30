#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// A picture for the user interface: a rectangle of a texture, in texture coordinates (u, v of
// its lower-left corner, then width and height). Several sprites may share one texture.
struct Sprite {
    std::shared_ptr<Texture> texture;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::string name;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f},
                                          std::string name = {}) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->uv = uv;
        s->name = std::move(name);
        return s;
    }
};

} // namespace engine
