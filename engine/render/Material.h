#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// How a surface is drawn: a shader by name, a main texture, named colours (such as
// "_EmissionColor") and switchable keywords (such as "_EMISSION"). Shared between renderers.
//
// The built-in shaders are "Unlit" (texel x vertex colour x colour) and "Lit" (the same, lit by
// the sun and the ambient light). Keywords they understand:
//   "_ALPHATEST_ON"    texels with alpha below alphaCutoff are not drawn (leaves, plants, glass)
//   "_EMISSION"        adds the "_EmissionColor" colour
//   "_RECEIVE_SHADOWS" ("Lit") darkens what the sun cannot see, while the sun casts shadows
//   "_FOG"             fades into the fog colour with distance, while RenderSettings::fog is on
//   "_VERTEX_LIGHTING" works the light and the fog out per corner instead of per pixel: the
//                      same picture for meshes of flat faces with a normal each, for less work
class Material {
  public:
    explicit Material(std::string shaderName = "Unlit") : shader(std::move(shaderName)) {}

    std::string name;
    std::string shader;
    std::shared_ptr<Texture> mainTexture;
    glm::vec4 color{1.0f};
    float alphaCutoff = 0.5f;

    void SetColor(const std::string& key, const glm::vec4& c) { colors_[key] = c; }
    glm::vec4 GetColor(const std::string& key) const {
        auto it = colors_.find(key);
        return it == colors_.end() ? glm::vec4(0.0f) : it->second;
    }
    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.contains(k); }

  private:
    std::map<std::string, glm::vec4> colors_;
    std::set<std::string> keywords_;
};

} // namespace engine
