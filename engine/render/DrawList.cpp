/*
 * Gathers a scene's drawable objects once, then picks from them for the camera and for shadow
 * casting, as lists of indices. Collect must run first, and the indices hold only until it runs
 * again. Items keep their mesh alive but do not own their material or renderer, which must live as
 * long as the list is used.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionCuller.h"

namespace engine {

void DrawList::Collect(const Scene& scene, Material* fallback) {
    items_.clear();
    cullers_.clear();
    for (const auto& obj : scene.objects()) {
        if (obj->destroyed() || !obj->activeInHierarchy()) continue;
        MeshRenderer* r = nullptr;
        MeshFilter* f = nullptr;
        // The first renderer and the first filter count, while each enabled culler is listed, even
        // on an object with no mesh to draw.
        for (const auto& c : obj->components()) {
            if (!r) r = dynamic_cast<MeshRenderer*>(c.get());
            if (!f) f = dynamic_cast<MeshFilter*>(c.get());
            if (auto* oc = dynamic_cast<OcclusionCuller*>(c.get()); oc && oc->enabled())
                cullers_.push_back(oc);
        }
        if (!r || !f || !r->enabled() || r->destroyed() || f->destroyed()) continue;
        const std::shared_ptr<Mesh>& mesh = f->mesh;
        if (!mesh || mesh->triangles.size() < 3 || mesh->vertices.empty()) continue;
        DrawItem& it = items_.emplace_back();
        it.mesh = mesh;
        it.material = r->material ? r->material.get() : fallback;
        it.model = obj->transform().localToWorldMatrix();
        const Bounds& b = mesh->bounds();
        // Bounds are computed on request; a mesh that never asked cannot be culled safely.
        it.boundsKnown = !(b.min == b.max && b.min == glm::vec3(0.0f));
        it.worldBounds = TransformBounds(b, it.model);
        it.castShadows = r->castShadows;
        it.receiveShadows = r->receiveShadows;
        it.renderer = r;
    }
}

int DrawList::Cull(const Frustum& frustum, const glm::vec3& eye,
                   std::vector<uint32_t>& visible) const {
    visible.clear();
    int hidden = 0;
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& it = items_[i];
        if (it.boundsKnown && !frustum.Intersects(it.worldBounds)) continue;
        if (it.renderer && it.renderer->hiddenFromCamera) {
            ++hidden;
            continue;
        }
        visible.push_back(i);
    }
    // Distance to the box, not its centre: the chunk the camera stands in comes first.
    std::vector<float>& dist = distance_;
    // Indexed by item, not by place in visible, as the sort compares item indices. The buffer is
    // shared between calls, so two Cull calls on one list must not overlap.
    dist.assign(items_.size(), 0.0f);
    for (uint32_t i : visible) {
        const Bounds& b = items_[i].worldBounds;
        // On each axis at most one difference is positive: a box from 0 to 16 with the eye at 20
        // gives 4, and an eye inside gives 0. The square is enough for ordering.
        glm::vec3 d = glm::max(glm::max(b.min - eye, eye - b.max), glm::vec3(0.0f));
        dist[i] = glm::dot(d, d);
    }
    std::sort(visible.begin(), visible.end(), [&](uint32_t a, uint32_t b) {
        const DrawItem& x = items_[a];
        const DrawItem& y = items_[b];
        // Address order serves only to bring equal materials together. The index at the end
        // settles ties, so equal distances keep a fixed order.
        if (x.material != y.material) return x.material < y.material;
        if (x.receiveShadows != y.receiveShadows) return x.receiveShadows < y.receiveShadows;
        if (dist[a] != dist[b]) return dist[a] < dist[b];
        return a < b;
    });
    return hidden;
}

void DrawList::CullCasters(const Frustum& volume, std::vector<uint32_t>& casters) const {
    casters.clear();
    // hiddenFromCamera is not asked here: an object the camera cannot see may still throw a shadow
    // into view.
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& it = items_[i];
        if (!it.castShadows) continue;
        if (it.boundsKnown && !volume.Intersects(it.worldBounds)) continue;
        casters.push_back(i);
    }
    std::sort(casters.begin(), casters.end(), [&](uint32_t a, uint32_t b) {
        if (items_[a].material != items_[b].material)
            return items_[a].material < items_[b].material;
        return a < b;
    });
}

} // namespace engine
