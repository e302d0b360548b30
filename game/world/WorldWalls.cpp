#include "game/world/WorldWalls.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/World.h"

using namespace engine;

void WorldWalls::Start() {
    const World* w = World::currentWorld;
    if (!w) {
        Log::Warning("WorldWalls: there is no world to wall in");
        return;
    }
    SceneObject* p = player.Get();
    // The world's columns: cells 0 .. width - 1 on x fill 0 .. width, and on z, where a cell
    // fills z - 1 .. z, they fill -1 .. width - 1.
    const float width = static_cast<float>(w->worldBlockWidth());
    const float minX = 0.0f, maxX = width, minZ = -1.0f, maxZ = width - 1.0f;
    const float midX = (minX + maxX) * 0.5f, midZ = (minZ + maxZ) * 0.5f;
    const float t = thickness, h = 2.0f * reach, across = width + 2.0f * t;
    struct Side {
        const char* name;
        glm::vec3 centre, size;
    };
    const Side sides[] = {
        {"WallWest", {minX - t * 0.5f, 0, midZ}, {t, h, across}},
        {"WallEast", {maxX + t * 0.5f, 0, midZ}, {t, h, across}},
        {"WallSouth", {midX, 0, minZ - t * 0.5f}, {across, h, t}},
        {"WallNorth", {midX, 0, maxZ + t * 0.5f}, {across, h, t}},
    };
    for (const Side& s : sides) {
        SceneObject* o = sceneObject().scene().CreateObject(s.name, &transform());
        o->layer = p ? p->layer : 0;
        o->transform().localPosition = s.centre;
        o->AddComponent<BoxCollider>()->SetSize(s.size);
    }
    FollowPlayer();
}

void WorldWalls::Update() {
    FollowPlayer();
}

void WorldWalls::FollowPlayer() {
    const SceneObject* p = player.Get();
    if (!p) return;
    // Moved only now and then: the walls reach far enough that the player never gets near an end
    // between two moves.
    const float y = p->transform().position().y;
    glm::vec3 at = transform().position();
    if (std::abs(y - at.y) < reach * 0.25f) return;
    at.y = y;
    transform().SetPosition(at);
}
