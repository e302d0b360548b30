#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Material;
class Mesh;
class Scene;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

// A coloured box of a model, placed around its part's pivot.
struct ModelBox {
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};
    glm::vec4 colour{1.0f};
};

// One movable part of a box model: an object named `name` directly below the model's root, its
// origin (the joint it turns about) at `pivot`, showing `boxes`. Animations reach it as
// "<root name>/<name>".
struct ModelPart {
    std::string name;
    glm::vec3 pivot{0.0f};
    std::vector<ModelBox> boxes;
};

// A model made of boxes, its part meshes built once and shared by every copy put in a scene.
class BoxModel {
  public:
    BoxModel(std::vector<ModelPart> parts, std::shared_ptr<engine::Material> material);

    // Puts the parts below a new object `rootName` under `parent`; returns that object.
    engine::SceneObject* Build(engine::Scene& scene, engine::Transform& parent,
                               const std::string& rootName) const;

    const std::vector<ModelPart>& parts() const { return parts_; }
    const std::shared_ptr<engine::Material>& material() const { return material_; }

  private:
    std::vector<ModelPart> parts_;
    std::vector<std::shared_ptr<engine::Mesh>> meshes_;
    std::shared_ptr<engine::Material> material_;
};

// The boxes as one mesh, shaded per face so that they read as solid even unlit.
std::shared_ptr<engine::Mesh> MeshOfBoxes(const std::vector<ModelBox>& boxes);

// A lit, fogged material of that name for vertex-coloured models.
std::shared_ptr<engine::Material> VertexColourMaterial(const std::string& name);

} // namespace game
