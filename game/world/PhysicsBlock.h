#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/World.h"

// A falling block: every frame in which something lies just under it (a ray of 0.51 straight
// down from its position), it writes its block into the grid cell of its position, each
// coordinate rounded down. It neither moves nor removes itself; its object's body makes it fall.
class PhysicsBlock : public engine::Behaviour {
  public:
    BlockId blockID = 0;

    void Awake() override;
    void Update() override;
    const char* TypeName() const override { return "PhysicsBlock"; }

    static constexpr float kRayLength = 0.51f;

  private:
    engine::Ref<World> world;
};
