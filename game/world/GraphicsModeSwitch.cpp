// Cycling the graphics mode: the new mode's effects, then every chunk recreated with the new
// material (its mesh is rebuilt in the new mode's face rules), a frame's pause about every
// twentieth chunk.
#include "game/world/GraphicsModeSwitch.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffect.h"
#include "game/meshing/Chunk.h"
#include "game/world/World.h"

using namespace engine;

// Must run after the save file has set gMode, because savedGMode_ takes that value before the
// override replaces it.
void GraphicsModeSwitch::TakeOverride() {
    World& w = world_;
    savedGMode_ = w.gMode;
    if (w.graphicsModeOverride >= 0 && w.graphicsModeOverride <= 2) {
        w.gMode = overrideGMode_ = static_cast<GraphicsMode>(w.graphicsModeOverride);
        gModeOverridden_ = true;
    }
}

// The test is by value. With Fancy saved and Insane as the override, saves write Fancy; one Cycle
// moves gMode to Fast, which no longer equals the override, so Fast is written.
GraphicsMode GraphicsModeSwitch::ModeToSave() const {
    const GraphicsMode now = world_.gMode;
    return gModeOverridden_ && now == overrideGMode_ ? savedGMode_ : now;
}

Routine GraphicsModeSwitch::Cycle() {
    World& w = world_;
    switch (w.gMode) {
    case GraphicsMode::Fast:
        w.gMode = GraphicsMode::Fancy;
        break;
    case GraphicsMode::Fancy:
        w.gMode = GraphicsMode::Insane;
        break;
    default:
        w.gMode = GraphicsMode::Fast;
        break;
    }
    // gMode is already the new mode here and in the loop below, as CreateChunk picks its material
    // from the current mode.
    ApplyEffects();
    for (int32_t cx = 0; cx < w.worldWidth; ++cx)
        for (int32_t cy = 0; cy < w.worldHeight; ++cy)
            for (int32_t cz = 0; cz < w.worldWidth; ++cz) {
                // Slots without a chunk are left empty; a chunk made there later takes the mode of
                // that time.
                if (!w.ChunkExistsAt(cx, cy, cz)) continue;
                Chunk* old = w.chunks[w.ChunkIndex(cx, cy, cz)].Get();
                w.sceneObject().scene().Destroy(&old->sceneObject());
                w.CreateChunk(cx, cy, cz);
                // The values 0 to 4 pause. Other code runs meanwhile, so each slot is looked up
                // afresh after the pause instead of from a list gathered beforehand.
                if (Random::Game().Range(0, 100) <= 4) co_await NextFrame{};
            }
    if (w.gMode == GraphicsMode::Fast) {
        w.GenerateChunksAroundPlayer();
        w.StartRoutine(w.GenerateChunks());
    }
}

void GraphicsModeSwitch::ApplyEffects() const {
    const World& w = world_;
    bool insane = w.gMode == GraphicsMode::Insane;
    // A scene may lack some of these effects; empty references are skipped.
    for (auto* fx : {w.bloomEffect.Get(), w.motionBlurEffect.Get(), w.occlusionEffect.Get()})
        if (fx) fx->SetEnabled(insane);
    RenderSettings::fog = insane;
    if (Light* l = w.sun.Get()) l->shadows = insane ? LightShadows::Soft : LightShadows::None;
}
