#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Invisible walls just outside the world's four sides, so that a player walking or flying past
// the last column is held there instead of falling beside the world for ever. They stand on the
// player's layer, have no renderer, and are never reached by a ray that starts and ends inside
// the world. There is no lid: the walls follow the player's height, however high it flies.
class WorldWalls : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> player;
    float thickness = 16.0f;
    // How far above and below the player the walls reach.
    float reach = 256.0f;

    void Start() override;
    void Update() override;

    const char* TypeName() const override { return "WorldWalls"; }

  private:
    void FollowPlayer();
};
