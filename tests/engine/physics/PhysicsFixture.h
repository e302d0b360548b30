#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "tests/support/SceneFixture.h"

// A scene with the physics globals back at their defaults, and builders for the shapes the
// tests stand things on.
class PhysicsFixture : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
        engine::LayerMask::ResetNames();
    }

    engine::PhysicsWorld& world() { return engine::PhysicsWorld::Of(*scene); }

    engine::BoxCollider* Box(const std::string& name, glm::vec3 center, glm::vec3 size) {
        engine::SceneObject* o = scene->CreateObject(name);
        o->transform().SetPosition(center);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // A floor of n x n unit quads facing up, its near corner at `corner`.
    static std::shared_ptr<engine::Mesh> FloorMesh(glm::vec3 corner, int n) {
        std::vector<glm::vec3> v;
        std::vector<uint32_t> t;
        for (int x = 0; x < n; ++x)
            for (int z = 0; z < n; ++z) AddQuadUp(v, t, corner + glm::vec3(x, 0, z), 1.0f);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(v);
        mesh->SetTriangles(t);
        return mesh;
    }

    // A quad facing +y with its low corner at `p`, wound clockwise as seen from above.
    static void AddQuadUp(std::vector<glm::vec3>& v, std::vector<uint32_t>& t, glm::vec3 p,
                          float size) {
        const auto b = static_cast<uint32_t>(v.size());
        v.push_back(p);
        v.push_back(p + glm::vec3(0, 0, size));
        v.push_back(p + glm::vec3(size, 0, size));
        v.push_back(p + glm::vec3(size, 0, 0));
        for (uint32_t i : {0u, 1u, 3u, 3u, 1u, 2u}) t.push_back(b + i);
    }

    engine::MeshCollider* MeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                     glm::vec3 position = glm::vec3(0.0f)) {
        engine::SceneObject* o = scene->CreateObject(name);
        o->transform().SetPosition(position);
        auto* mc = o->AddComponent<engine::MeshCollider>();
        mc->SetMesh(std::move(mesh));
        return mc;
    }

    // A controller of the default size standing with its bottom `gap` above height `floorY`.
    engine::CharacterController* Controller(const std::string& name, glm::vec3 xz, float floorY,
                                            float gap = 0.09f) {
        engine::SceneObject* o = scene->CreateObject(name);
        o->transform().SetPosition({xz.x, floorY + 1.0f + gap, xz.z});
        return o->AddComponent<engine::CharacterController>();
    }

    static float Bottom(engine::CharacterController* cc) {
        return cc->transform().position().y + cc->center().y - cc->height() * 0.5f;
    }
};
