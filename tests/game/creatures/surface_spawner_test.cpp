// The surface spawner: when its passes run, where the grid points fall, the cap on tracked
// objects, the ground ray under an overhang, and the empty template list.
#include <cmath>
#include <string>

#include "game/creatures/CreatureHolder.h"
#include "game/creatures/SpawnOnSurface.h"
#include "tests/game/creatures/CreatureFixture.h"

using namespace engine;

namespace {

class SpawnerTest : public CreatureScene {
  protected:
    // A spawner of plain markers over the floor, switched on now.
    SpawnOnSurface* Spawner(glm::vec3 playerAt) {
        PutPlayer(playerAt);
        auto* s = scene->CreateObject("EnemiesSpawner")->AddComponent<SpawnOnSurface>();
        s->objectToSpawn = {[](SceneObject& o) { o.name = "Thing"; }};
        s->surfaceLayer = LayerMask::Bit(LayerMask::kDefault);
        return s;
    }
    int Things() const {
        int n = 0;
        for (auto& o : scene->objects()) n += !o->destroyed() && o->name == "Thing";
        return n;
    }
};

TEST_F(SpawnerTest, AFirstFrameFarFromTheOriginRunsAMovementPassAtOnce) {
    SpawnOnSurface* s = Spawner({100.5f, 1.08f, 100.5f});
    Step();
    EXPECT_EQ(s->placedCount(), 29) << "every grid point in range, none too near the player";
    EXPECT_EQ(Things(), 29);
}

TEST_F(SpawnerTest, NearTheOriginTheFirstPassWaitsForTheSecond) {
    SpawnOnSurface* s = Spawner({5.5f, 1.08f, 5.5f});
    Step(59);
    EXPECT_EQ(s->placedCount(), 0);
    Step(2);
    EXPECT_GT(s->placedCount(), 0) << "the timed pass after one second";
}

TEST_F(SpawnerTest, ObjectsSitOnTheGroundAtGridCornersInRangeAndAwayFromThePlayer) {
    const glm::vec3 p{-37.2f, 1.08f, 20.9f};
    Spawner(p);
    Step();
    int seen = 0;
    for (const auto& o : scene->objects()) {
        if (o->destroyed() || o->name != "Thing") continue;
        ++seen;
        const glm::vec3 at = o->transform().position();
        EXPECT_EQ(std::fmod(at.x, 16.0f), 0.0f) << at.x << " is the lower corner of a cell";
        EXPECT_EQ(std::fmod(at.z, 16.0f), 0.0f) << at.z;
        EXPECT_NEAR(at.y, 0.0f, 1e-4f) << "on the floor's top";
        EXPECT_LT(std::hypot(at.x - p.x, at.z - p.z), 50.0f);
        EXPECT_GT(glm::distance(at, p), 10.0f);
        // The grid around the player's own cell, three cells each way.
        EXPECT_GE(at.x, -48.0f - 48.0f);
        EXPECT_LE(at.x, -48.0f + 48.0f);
    }
    EXPECT_GT(seen, 20);
}

TEST_F(SpawnerTest, MoreThanTenTrackedObjectsStopAPass) {
    for (const size_t tracked : {10u, 11u}) {
        SpawnOnSurface* s = Spawner({5.5f, 1.08f, 5.5f});
        // Far away, so that they block no grid point.
        for (size_t i = 0; i < tracked; ++i) {
            SceneObject* o = scene->CreateObject("Old");
            o->transform().SetPosition({1000.0f + 50.0f * static_cast<float>(i), 0, 0});
            s->spawnedObjects.push_back(o->ref());
        }
        s->SpawnNearbyObjects();
        if (tracked == 11u)
            EXPECT_EQ(s->placedCount(), 0);
        else
            EXPECT_GT(s->placedCount(), 1) << "below the cap one pass may add many";
        TearDown();
        SetUp();
    }
}

TEST_F(SpawnerTest, DestroyedObjectsLeaveTheListAndFreeTheirPlace) {
    SpawnOnSurface* s = Spawner({100.5f, 1.08f, 100.5f});
    Step();
    ASSERT_EQ(s->spawnedObjects.size(), 29u);
    for (auto& r : s->spawnedObjects) Destroy(r.Get());
    Step(2); // gone at the end of the frame, purged in the next
    EXPECT_TRUE(s->spawnedObjects.empty());
    RunFor(1.0);
    EXPECT_EQ(s->placedCount(), 58) << "the timed pass fills the grid again";
}

TEST_F(SpawnerTest, ObjectsAlreadyNearAGridPointKeepItFree) {
    SpawnOnSurface* s = Spawner({100.5f, 1.08f, 100.5f});
    SceneObject* old = scene->CreateObject("Old");
    old->transform().SetPosition({128 + 3, 0, 128});
    s->spawnedObjects.push_back(old->ref());
    Step();
    EXPECT_EQ(s->placedCount(), 28);
    for (const auto& o : scene->objects()) {
        if (o->name != "Thing") continue;
        EXPECT_NE(o->transform().position(), glm::vec3(128, 0, 128));
    }
}

TEST_F(SpawnerTest, UnderAnOverhangTheGroundRayFindsTheTopWithinFiftyAbove) {
    // A roof over the grid point (112, 112) and one too high for the ray to start under.
    Box("roof", {112, 20.5f, 112}, {4, 1, 4});
    Box("sky roof", {96, 60.5f, 128}, {4, 1, 4});
    Spawner({100.5f, 1.08f, 100.5f});
    Step();
    bool onRoof = false, underSky = false;
    for (const auto& o : scene->objects()) {
        if (o->name != "Thing") continue;
        const glm::vec3 at = o->transform().position();
        if (at.x == 112 && at.z == 112) onRoof = std::fabs(at.y - 21.0f) < 1e-3f;
        if (at.x == 96 && at.z == 128) underSky = std::fabs(at.y) < 1e-3f;
    }
    EXPECT_TRUE(onRoof) << "the highest surface, not the floor below it";
    EXPECT_TRUE(underSky) << "the ray starts 50 above the player, below that roof";
}

TEST_F(SpawnerTest, NoGroundOrNoTemplatesPlaceNothing) {
    SpawnOnSurface* s = Spawner({100.5f, 1.08f, 100.5f});
    s->surfaceLayer = 0; // the floor is on no layer it looks for
    Step();
    EXPECT_EQ(s->placedCount(), 0);

    s->surfaceLayer = LayerMask::Bit(LayerMask::kDefault);
    s->objectToSpawn.clear();
    LogCapture log;
    RunFor(3.0);
    EXPECT_EQ(s->placedCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once, not every pass";
    EXPECT_TRUE(log.Contains("objectToSpawn is empty"));
}

TEST_F(SpawnerTest, WithoutAPlayerNothingHappens) {
    SpawnOnSurface* s = Spawner({100.5f, 1.08f, 100.5f});
    PlayerController::instance = nullptr;
    RunFor(2.0);
    EXPECT_EQ(s->placedCount(), 0);
}

} // namespace

namespace {

// A placed creature holder stays where it was put while its creature walks off as its child: a
// spot is taken by where the creature is now, not by where it first stood.
TEST_F(SpawnerTest, ACreatureKeepsTheSpotItWalkedToAndFreesTheOneItLeft) {
    SpawnOnSurface* s = Spawner({100.5f, 1.08f, 100.5f});
    SceneObject* holder = scene->CreateObject("Holder");
    holder->transform().SetPosition({128 + 3, 0, 128}); // would keep (128, 0, 128) free
    SceneObject* body = scene->CreateObject("Creature", &holder->transform());
    holder->AddComponent<CreatureHolder>()->creature = body->ref();
    body->transform().SetPosition({96 + 2, 0, 96}); // it wandered off towards another point
    s->spawnedObjects.push_back(holder->ref());
    EXPECT_TRUE(s->IsPositionOccupied({96, 0, 96}));
    EXPECT_FALSE(s->IsPositionOccupied({128, 0, 128}));
    Step();
    bool leftFree = true, walkedToFree = true;
    for (const auto& o : scene->objects()) {
        if (o->name != "Thing") continue;
        if (o->transform().position() == glm::vec3(128, 0, 128)) leftFree = false;
        if (o->transform().position() == glm::vec3(96, 0, 96)) walkedToFree = false;
    }
    EXPECT_FALSE(leftFree) << "the spot it left is used again";
    EXPECT_TRUE(walkedToFree) << "nothing new beside it";
}

} // namespace
