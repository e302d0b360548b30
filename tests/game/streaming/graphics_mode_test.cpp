/*
 * Loads the game scene with a small world and checks what a change of graphics mode does to
 * chunks, materials, screen effects, fog and sun shadows. The fixture runs the scene until the
 * world is initialised and keeps a pointer to it; the tests then step the mode and compare the
 * chunk grid before and after. Modes go Fast, Fancy, Insane and back to Fast, so each test counts
 * its changes from Fast.
 */
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffect.h"
#include "game/meshing/Chunk.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "game/world/World.h"
#include "tests/support/GameFolderFixture.h"

using namespace engine;

namespace {

using Coord = std::tuple<int, int, int>;

class GraphicsModeTest : public GameFolderFixture {
  protected:
    void SetUp() override {
        GameFolderFixture::SetUp();
        LaunchSettings::Get().worldWidth = 4;
        LaunchSettings::Get().worldHeight = 4;
        LaunchSettings::Get().seed = 7;
        LaunchSettings::Get().viewDistance = 4.0f;
        RegisterGameScenes();
        SceneManager::LoadNow(*scene, 2);
        w = World::currentWorld;
        RunFor(6.0); // generated, built, player dropped
        ASSERT_TRUE(w->worldInitialized);
    }
    // Snapshot of the existing chunks by grid position; worldWidth bounds both x and z. It keeps
    // Refs, not raw pointers, so an old snapshot can still be asked whether its chunks are gone.
    std::map<Coord, Ref<Chunk>> Live() const {
        std::map<Coord, Ref<Chunk>> out;
        for (int x = 0; x < w->worldWidth; ++x)
            for (int y = 0; y < w->worldHeight; ++y)
                for (int z = 0; z < w->worldWidth; ++z)
                    if (w->ChunkExistsAt(x, y, z))
                        out[{x, y, z}] = w->chunks[w->ChunkIndex(x, y, z)];
        return out;
    }
    // One change, run until its rebuild has walked the whole grid.
    void Change() {
        w->ChangeGraphicsMode();
        RunFor(1.0);
    }
    std::shared_ptr<Material> MaterialFor(GraphicsMode m) const {
        return m == GraphicsMode::Fast    ? w->fastChunkMat
               : m == GraphicsMode::Fancy ? w->standardChunkMat
                                          : w->epicImageEffectsChunkMat;
    }

    World* w = nullptr;
};

TEST_F(GraphicsModeTest, ThreeChangesComeBackAndEachRecreatesEveryChunk) {
    ASSERT_EQ(w->gMode, GraphicsMode::Fast);
    const GraphicsMode order[] = {GraphicsMode::Fancy, GraphicsMode::Insane, GraphicsMode::Fast};
    for (GraphicsMode expected : order) {
        // Taken before the change so that its Refs can show afterwards that each chunk was
        // replaced, not just given another material.
        auto before = Live();
        ASSERT_FALSE(before.empty());
        Change();
        EXPECT_EQ(w->gMode, expected);
        auto after = Live();
        for (auto& [pos, ref] : before) {
            EXPECT_FALSE(ref) << "the old chunk object is gone";
            ASSERT_TRUE(after.count(pos)) << "and a new one stands in its place";
            Chunk* c = after[pos].Get();
            EXPECT_EQ(c->sceneObject().GetComponent<MeshRenderer>()->material,
                      MaterialFor(expected));
            // A chunk spans 16 units a side, so the one at (1, 2, 3) stands at (16, 32, 48).
            EXPECT_EQ(
                c->transform().position(),
                glm::vec3(16 * std::get<0>(pos), 16 * std::get<1>(pos), 16 * std::get<2>(pos)));
        }
        const bool insane = expected == GraphicsMode::Insane;
        EXPECT_EQ(w->bloomEffect->enabled(), insane);
        EXPECT_EQ(w->motionBlurEffect->enabled(), insane);
        EXPECT_EQ(w->occlusionEffect->enabled(), insane);
        EXPECT_EQ(RenderSettings::fog, insane);
        EXPECT_EQ(w->sun->shadows, insane ? LightShadows::Soft : LightShadows::None);
    }
}

TEST_F(GraphicsModeTest, LeavesHideWhatIsBehindThemOnlyInFast) {
    // A small block of leaves in a live chunk: with see-through leaves their inner faces show.
    auto live = Live();
    ASSERT_FALSE(live.empty());
    const Coord leafy = live.begin()->first;
    const auto [cx, cy, cz] = leafy;
    // Eight blocks at 4 and 5 on each axis, well away from the chunk's borders, so only this
    // chunk's mesh matters.
    for (int x = 4; x < 6; ++x)
        for (int y = 4; y < 6; ++y)
            for (int z = 4; z < 6; ++z) w->TrySetBlock(cx * 16 + x, cy * 16 + y, cz * 16 + z, 14);
    live.begin()->second->Regenerate();
    // Looks the chunk up by position on each call, because Change destroys the object that `live`
    // refers to.
    auto vertices = [&] {
        return w->chunks[w->ChunkIndex(std::get<0>(leafy), std::get<1>(leafy), std::get<2>(leafy))]
            ->renderMesh()
            ->vertexCount();
    };
    // Counted after Regenerate, so the Fast figure already includes the leaves and only the mode
    // differs in the comparison.
    const size_t fast = vertices();
    Change();
    ASSERT_EQ(w->gMode, GraphicsMode::Fancy);
    EXPECT_GT(vertices(), fast);
}

TEST_F(GraphicsModeTest, ChangeToFastFillsMissingChunksNearThePlayer) {
    Change(); // Fancy
    Change(); // Insane
    // Take away a chunk of the first build's sphere.
    auto live = Live();
    const glm::ivec3 p = w->playerChunkPos;
    // Stays at -1 if no chunk is close enough, which the ASSERT below catches. With a viewDistance
    // of 4 a chunk qualifies up to 2 chunks from the player, and the last match in map order wins.
    Coord near{-1, -1, -1};
    for (auto& [pos, ref] : live) {
        auto [x, y, z] = pos;
        glm::vec3 d(p.x - x, p.y - y, p.z - z);
        if (glm::length(d) <= w->viewDistance * 0.5f) near = pos;
    }
    ASSERT_NE(std::get<0>(near), -1);
    scene->Destroy(&live[near]->sceneObject());
    // Gives the destroy a frame to take effect before the gap is checked.
    Step();
    ASSERT_FALSE(w->ChunkExistsAt(std::get<0>(near), std::get<1>(near), std::get<2>(near)));
    Change(); // Fast: the rebuild, then the build around the player
    EXPECT_EQ(w->gMode, GraphicsMode::Fast);
    EXPECT_TRUE(w->ChunkExistsAt(std::get<0>(near), std::get<1>(near), std::get<2>(near)));
}

TEST_F(GraphicsModeTest, ChangeCanBeCalledByName) {
    EXPECT_TRUE(w->CallMethod("ChangeGraphicsMode"));
    RunFor(1.0);
    EXPECT_EQ(w->gMode, GraphicsMode::Fancy);
}

} // namespace
