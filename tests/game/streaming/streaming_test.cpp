#include <cmath>
#include <filesystem>
#include <set>
#include <tuple>

#include "engine/physics/CharacterController.h"
#include "engine/ui/Text.h"
#include "game/meshing/Chunk.h"
#include "game/player/PlayerController.h"
#include "game/scenes/SceneList.h"
#include "game/state/LaunchSettings.h"
#include "game/world/World.h"
#include "tests/support/GameFolderFixture.h"

using namespace engine;

namespace {

using Coord = std::tuple<int, int, int>;

// The plain reading of "shows nothing": every non-air cell has six non-air neighbours.
bool ReferenceInvisible(const World& w, int cx, int cy, int cz) {
    const int n = w.chunkSize;
    for (int x = cx * n; x < cx * n + n; ++x)
        for (int y = cy * n; y < cy * n + n; ++y)
            for (int z = cz * n; z < cz * n + n; ++z)
                if (w.GetBlock(x, y, z) != 0 &&
                    (w.GetBlock(x, y + 1, z) == 0 || w.GetBlock(x, y - 1, z) == 0 ||
                     w.GetBlock(x + 1, y, z) == 0 || w.GetBlock(x - 1, y, z) == 0 ||
                     w.GetBlock(x, y, z + 1) == 0 || w.GetBlock(x, y, z - 1) == 0))
                    return false;
    return true;
}

std::set<Coord> LiveChunks(const World& w) {
    std::set<Coord> out;
    for (int x = 0; x < w.worldWidth; ++x)
        for (int y = 0; y < w.worldHeight; ++y)
            for (int z = 0; z < w.worldWidth; ++z)
                if (w.ChunkExistsAt(x, y, z)) out.insert({x, y, z});
    return out;
}

class StreamingTest : public GameFolderFixture {
  protected:
    void SetUp() override {
        GameFolderFixture::SetUp();
        LaunchSettings::Get().worldWidth = 4;
        LaunchSettings::Get().worldHeight = 4;
        LaunchSettings::Get().seed = 7;
        UseClassicStart(); // these tests follow the start's fixed timings
        RegisterGameScenes();
    }
    World* LoadGame() {
        SceneManager::LoadNow(*scene, 2);
        return World::currentWorld;
    }
    // Runs up to the end of planting, before the first build.
    World* Generated() {
        World* w = LoadGame();
        RunFor(2.6);
        EXPECT_EQ(w->loadingWorldInfo->text, "Planting");
        return w;
    }
};

TEST_F(StreamingTest, InvisibleChunkAgreesWithThePlainScan) {
    World* w = Generated();
    int visible = 0;
    for (int x = 0; x < w->worldWidth; ++x)
        for (int y = 0; y < w->worldHeight; ++y)
            for (int z = 0; z < w->worldWidth; ++z) {
                bool fast = w->InvisibleChunk(x, y, z);
                ASSERT_EQ(fast, ReferenceInvisible(*w, x, y, z)) << x << "," << y << "," << z;
                visible += !fast;
            }
    EXPECT_GT(visible, 0);
    // Hand-made cases: all air, a buried cell, one opening at a chunk edge.
    std::fill(w->world->cells.begin(), w->world->cells.end(), 0);
    EXPECT_TRUE(w->InvisibleChunk(1, 1, 1));
    for (int x = 15; x <= 33; ++x)
        for (int y = 15; y <= 33; ++y)
            for (int z = 15; z <= 33; ++z) w->TrySetBlock(x, y, z, 3);
    EXPECT_TRUE(w->InvisibleChunk(1, 1, 1));
    w->TrySetBlock(32, 20, 20, 0); // the neighbour just beyond the chunk's +x side
    EXPECT_FALSE(w->InvisibleChunk(1, 1, 1));
    EXPECT_EQ(w->InvisibleChunk(1, 1, 1), ReferenceInvisible(*w, 1, 1, 1));
    // The world's sides and floor count as solid, its top as air.
    std::fill(w->world->cells.begin(), w->world->cells.end(), 3);
    EXPECT_TRUE(w->InvisibleChunk(0, 0, 0));
    EXPECT_TRUE(w->InvisibleChunk(3, 2, 3));
    EXPECT_FALSE(w->InvisibleChunk(3, 3, 3));
}

TEST_F(StreamingTest, FirstFramePassOnAnEmptyGridQueuesNothing) {
    World* w = LoadGame();
    Step(30); // long enough for the whole first pass
    EXPECT_TRUE(w->chunkSpawnCues.empty());
    EXPECT_TRUE(LiveChunks(*w).empty());
}

TEST_F(StreamingTest, FirstBuildIsTheSpherePlusThePlayersColumn) {
    LaunchSettings::Get().viewDistance = 3.0f;
    World* w = Generated();
    RunFor(1.05); // GenerateStartChunks
    ASSERT_EQ(w->loadingWorldInfo->text, "Building Terrain");
    // The sphere lies around where the player will land, not around the chunk row above the
    // world where the scene holds it.
    const glm::ivec3 p = w->playerChunkPos;
    ASSERT_GE(p.y, w->worldHeight);
    const glm::vec3 pos = w->player->transform().position();
    const int cellX = static_cast<int>(std::floor(pos.x)),
              cellZ = static_cast<int>(std::floor(pos.z)) + 1;
    int ground = w->worldBlockHeight() - 1;
    while (ground >= 0 &&
           (w->GetBlock(cellX, ground, cellZ) == 0 || w->GetBlock(cellX, ground, cellZ) >= 29))
        --ground;
    ASSERT_GE(ground, 0);
    auto* cc = w->player->GetComponent<CharacterController>();
    const float standY = ground + 1.0f + cc->height() * 0.5f - cc->center().y;
    const glm::ivec3 landing{p.x, static_cast<int>(std::nearbyint(standY / 16.0f)), p.z};
    std::set<Coord> expected;
    for (int x = 0; x < w->worldWidth; ++x)
        for (int y = 0; y < w->worldHeight; ++y)
            for (int z = 0; z < w->worldWidth; ++z) {
                int dx = landing.x - x, dy = landing.y - y, dz = landing.z - z;
                bool inSphere = std::sqrt(float(dx * dx + dy * dy + dz * dz)) <= 1.5f;
                bool inColumn = x == p.x && z == p.z && y >= 1;
                if ((inSphere || inColumn) && !ReferenceInvisible(*w, x, y, z))
                    expected.insert({x, y, z});
            }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(LiveChunks(*w), expected);
    // Every chunk stands at 16 times its coordinates, under the world.
    for (auto [x, y, z] : expected) {
        Chunk* c = w->chunks[w->ChunkIndex(x, y, z)].Get();
        EXPECT_EQ(c->transform().position(), glm::vec3(16 * x, 16 * y, 16 * z));
        EXPECT_EQ(c->transform().parent(), &w->transform());
    }
}

TEST_F(StreamingTest, ColumnBeyondTheWorldsSideIsPassedOver) {
    World* w = Generated();
    w->player->transform().SetPosition({-40, 70, -40});
    Step();
    ASSERT_EQ(w->playerChunkPos.x, -2);
    w->GenerateChunksAroundPlayer(); // must not touch chunks outside the grid
    for (auto [x, y, z] : LiveChunks(*w)) {
        EXPECT_GE(x, 0);
        EXPECT_GE(z, 0);
    }
}

TEST_F(StreamingTest, ForceLoadCreatesOnlyOpenedChunks) {
    World* w = Generated();
    std::fill(w->world->cells.begin(), w->world->cells.end(), 3);
    w->ForceLoadChunkAt(1, 1, 1); // buried
    w->ForceLoadChunkAt(9, 0, 0); // outside
    EXPECT_TRUE(LiveChunks(*w).empty());
    w->TrySetBlock(20, 20, 20, 0); // an edit opens it
    w->ForceLoadChunkAt(1, 1, 1);
    EXPECT_EQ(LiveChunks(*w), (std::set<Coord>{{1, 1, 1}}));
    Chunk* first = w->chunks[w->ChunkIndex(1, 1, 1)].Get();
    w->ForceLoadChunkAt(1, 1, 1); // already there: no second object
    EXPECT_EQ(w->chunks[w->ChunkIndex(1, 1, 1)].Get(), first);
    EXPECT_EQ(w->LiveChunkCount(), 1u);
}

TEST_F(StreamingTest, PassesQueueByDistanceAndChunksStay) {
    LaunchSettings::Get().viewDistance = 2.0f;
    LaunchSettings::Get().worldWidth = 8;
    World* w = Generated();
    RunFor(1.05);
    RunFor(3.0); // the player is dropped; the first passes trickle in
    std::set<Coord> before = LiveChunks(*w);
    ASSERT_FALSE(before.empty());
    // Carry the player across chunk borders to a far corner: each crossing starts a pass. A pass
    // of one position a frame spans many frames, so its course can be watched.
    w->passPositionsPerFrame = 1;
    w->player->GetComponent<PlayerController>()->SetEnabled(false);
    const float y = w->player->transform().position().y;
    w->player->transform().SetPosition({16, y, 16});
    Step();
    EXPECT_FALSE(w->finishedGeneratingChunks);
    EXPECT_EQ(w->lastPlayerChunkPos.x, 1);
    EXPECT_EQ(w->lastPlayerChunkPos.z, 1);
    // Wait for the pass to end and its queue to be sorted.
    for (int i = 0; i < 600 && w->chunkSpawnCues.empty(); ++i) Step();
    auto cellDistance = [&](const glm::ivec3& c) {
        glm::vec3 d = glm::vec3(w->playerPos) - glm::vec3(c * w->chunkSize);
        return glm::length(d);
    };
    for (size_t i = 1; i < w->chunkSpawnCues.size(); ++i)
        EXPECT_LE(cellDistance(w->chunkSpawnCues[i - 1]),
                  cellDistance(w->chunkSpawnCues[i]) + 1e-3f);
    RunFor(10.0);
    std::set<Coord> after = LiveChunks(*w);
    for (const Coord& c : before) EXPECT_TRUE(after.count(c)) << "chunks are never removed";
    EXPECT_GT(after.size(), before.size());
    for (auto [x, y, z] : after) EXPECT_FALSE(ReferenceInvisible(*w, x, y, z));
}

TEST_F(StreamingTest, SavedWorldTricklesInFromTheFirstFrames) {
    World* w = Generated();
    Application::Quit();
    Step();
    Application::ResetQuit();
    loop.reset();
    scene.reset();
    Time::Reset();
    scene = std::make_unique<Scene>();
    loop = std::make_unique<GameLoop>(*scene);
    w = LoadGame();
    ASSERT_TRUE(w->worldIsFromSaveFile);
    RunFor(1.5); // long before the first build at 3 s
    EXPECT_FALSE(LiveChunks(*w).empty());
}

TEST_F(StreamingTest, FloorPlayerStandsThePlayerOnTheGround) {
    World* w = Generated();
    RunFor(1.05 + 1.8);
    ASSERT_TRUE(w->worldInitialized);
    SceneObject* p = w->player.Get();
    auto* cc = p->GetComponent<CharacterController>();
    ASSERT_NE(cc, nullptr);
    EXPECT_TRUE(p->GetComponent<PlayerController>()->enabled());
    RunFor(0.5);
    // Feet on the top face of the highest solid cell of the player's column.
    glm::vec3 pos = p->transform().position();
    int cx = static_cast<int>(std::floor(pos.x)), cz = static_cast<int>(std::floor(pos.z)) + 1;
    int top = -1;
    for (int y = static_cast<int>(pos.y); y >= 0; --y)
        if (w->GetBlock(cx, y, cz) != 0 && w->GetBlock(cx, y, cz) < 29) {
            top = y;
            break;
        }
    ASSERT_GE(top, 0);
    float feet = pos.y + cc->center().y - cc->height() * 0.5f;
    EXPECT_NEAR(feet, top + 1.0f, 0.15f);
    EXPECT_TRUE(w->loadingScreen->activeSelf());
    RunFor(5.0);
    EXPECT_FALSE(w->loadingScreen->activeSelf());
}

TEST_F(StreamingTest, FloorPlayerWithoutGroundStillHandsOver) {
    World* w = Generated();
    std::fill(w->world->cells.begin(), w->world->cells.end(), 0);
    glm::vec3 start = w->player->transform().position();
    w->player->GetComponent<CharacterController>()->SetEnabled(true);
    w->FloorPlayer();
    EXPECT_EQ(w->player->transform().position(), start);
    EXPECT_TRUE(w->worldInitialized);
    EXPECT_TRUE(w->player->GetComponent<PlayerController>()->enabled());
    RunFor(5.1);
    EXPECT_FALSE(w->loadingScreen->activeSelf());
}

} // namespace
