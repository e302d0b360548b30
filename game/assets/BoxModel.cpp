#include "game/assets/BoxModel.h"

#include "engine/core/Scene.h"
#include "engine/render/BoxMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using namespace engine;

namespace {

// The lit shaders shade by the sun; the faces only need a hint of their own so that the sides
// away from it do not all read as one flat colour.
const BoxShades kGentleShades{1.0f, 0.8f, 0.94f, 0.9f, 0.97f, 0.86f};

} // namespace

std::shared_ptr<Mesh> MeshOfBoxes(const std::vector<ModelBox>& boxes) {
    BoxMeshBuilder builder;
    for (const ModelBox& box : boxes) builder.Add(box.centre, box.size, box.colour, kGentleShades);
    return builder.Build();
}

std::shared_ptr<Material> VertexColourMaterial(const std::string& name) {
    auto m = std::make_shared<Material>("Lit");
    m->name = name;
    m->EnableKeyword("_FOG");
    m->EnableKeyword("_RECEIVE_SHADOWS");
    return m;
}

BoxModel::BoxModel(std::vector<ModelPart> parts, std::shared_ptr<Material> material)
    : parts_(std::move(parts)), material_(std::move(material)) {
    for (const ModelPart& p : parts_) meshes_.push_back(MeshOfBoxes(p.boxes));
}

SceneObject* BoxModel::Build(Scene& scene, Transform& parent, const std::string& rootName) const {
    SceneObject* root = scene.CreateObject(rootName, &parent);
    for (size_t i = 0; i < parts_.size(); ++i) {
        SceneObject* part = scene.CreateObject(parts_[i].name, &root->transform());
        part->transform().localPosition = parts_[i].pivot;
        part->AddComponent<MeshFilter>()->mesh = meshes_[i];
        part->AddComponent<MeshRenderer>()->material = material_;
    }
    return root;
}

} // namespace game
