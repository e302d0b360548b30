#pragma once
#include <cstdint>

#include "engine/core/Routine.h"
#include "game/blocks/GraphicsMode.h"

class World;

// The world's graphics modes: cycling Fast, Fancy and Insane (the chunks are made again in the new
// mode), the screen effects, fog and shadows of each, and a mode the command line sets for one
// run, which a save does not keep until the player changes the mode. World keeps the names
// (gMode, ChangeGraphicsMode, UpdateGraphicsMode, ApplyGraphicsModeEffects) and forwards here.
class GraphicsModeSwitch {
  public:
    explicit GraphicsModeSwitch(World& world) : world_(world) {}

    // After the save file is read: its mode is the one a save keeps, and the world's
    // `graphicsModeOverride` (0 to 2; anything else is none) is this run's.
    void TakeOverride();
    // The mode a save writes: the player's, not this run's override while it stands.
    GraphicsMode ModeToSave() const;
    // Moves to the next mode and makes every chunk again, spread over frames.
    engine::Routine Cycle();
    // Screen effects, fog and shadows for the current mode (only Insane has them).
    void ApplyEffects() const;

  private:
    World& world_;
    // The graphics mode a save keeps while the player has not changed the mode this run's
    // override set (the override is for this run only).
    GraphicsMode savedGMode_ = GraphicsMode::Fast;
    GraphicsMode overrideGMode_ = GraphicsMode::Fast;
    bool gModeOverridden_ = false;
};
