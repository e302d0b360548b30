// The world keeps up with the player: from Play on the title, the view is built when the loading
// screen lifts, and it stays built while the player walks, runs or flies straight across a wide
// world, or hovers high above the ground. All by game time at a fixed 1/60 s a frame.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Preferences.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Text.h"
#include "game/menus/TitleScreenManager.h"
#include "game/player/PlayerController.h"
#include "game/streaming/ViewFill.h"
#include "game/world/StartMode.h"
#include "game/world/World.h"
#include "tests/support/GameSceneFixture.h"

using namespace engine;

namespace {

class ViewFillTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LaunchSettings::Get().seed = 7;
        LaunchSettings::Get().worldWidth = 32; // room for long straight runs; height 8, view 6
    }
    // From the start scene (the splash, consent given before) through the title's Play to the
    // loading screen lifting; the world of the game scene.
    World* PlayFromTheTitle() {
        Preferences::SetInt("PPAccept", 1);
        SceneManager::LoadNow(*scene, 0);
        for (int i = 0; i < 60 * 10 && SceneManager::ActiveSceneName() != "title"; ++i) Step();
        Step();
        TitleScreenManager* title = TitleScreenManager::Instance;
        EXPECT_NE(title, nullptr);
        if (!title) return nullptr;
        title->LoadGame(false);
        for (int i = 0; i < 60 * 20; ++i) {
            Step();
            World* w = World::currentWorld;
            if (w && w->worldInitialized && !w->loadingScreen->activeSelf()) return w;
        }
        ADD_FAILURE() << "the loading screen never lifted";
        return World::currentWorld;
    }
    // Carries the player straight along `dir` at `speed` units a second for `seconds`: on the
    // ground, or flying (never lower than `clearance` above the ground, climbing over hills, never
    // sinking). Returns the view fill of every second.
    std::vector<double> CarryStraight(World& w, glm::vec3 dir, float speed, double seconds,
                                      float clearance = -1.0f) {
        SceneObject* p = w.player.Get();
        p->GetComponent<PlayerController>()->SetEnabled(false);
        glm::vec3 at = p->transform().position();
        std::vector<double> shares;
        const double end = Time::time + seconds;
        double nextSample = Time::time + 1.0;
        while (Time::time + 1e-9 < end) {
            at += dir * (speed / 60.0f);
            const int top =
                std::max(w.ColumnTop(static_cast<int>(at.x), static_cast<int>(at.z) + 1), 0);
            const float ground = top + 1.0f + 1.08f;
            at.y = clearance < 0.0f ? ground : std::max(at.y, ground + clearance);
            p->transform().SetPosition(at);
            Step();
            if (Time::time + 1e-9 >= nextSample) {
                nextSample += 1.0;
                shares.push_back(MeasureViewFill(w).share());
            }
        }
        return shares;
    }
};

std::string Figures(const std::vector<double>& shares) {
    std::string s;
    for (double v : shares) {
        char b[16];
        std::snprintf(b, sizeof b, " %.3f", v);
        s += b;
    }
    return s;
}

// Walking, running and flying (6, 10 and 14 units a second), each across a dozen chunk borders:
// from 3 s on at least nine tenths of the view is built at every second.
TEST_F(ViewFillTest, TheViewKeepsUpWhileWalkingRunningAndFlying) {
    World* w = PlayFromTheTitle();
    ASSERT_TRUE(w);
    const ViewFill atLift = MeasureViewFill(*w);
    std::printf("view fill when the loading screen lifts: %zu of %zu (%.2f)\n", atLift.present,
                atLift.visible, atLift.share());
    EXPECT_GE(atLift.share(), 0.9);
    // One straight leg each, turning between them: +z, +x, then back along -z over new ground.
    struct Leg {
        const char* name;
        glm::vec3 dir;
        float speed;
        double seconds;
        float clearance; // flying this high above the ground, at least
    };
    std::vector<double> all;
    for (const Leg& leg : {Leg{"walking", {0, 0, 1}, 6.0f, 12.0, -1.0f},
                           Leg{"running", {1, 0, 0}, 10.0f, 14.0, -1.0f},
                           Leg{"flying", {0, 0, -1}, 14.0f, 15.0, 12.0f}}) {
        const std::vector<double> shares =
            CarryStraight(*w, leg.dir, leg.speed, leg.seconds, leg.clearance);
        std::printf("%s at %.0f units/s, view fill each second:%s\n", leg.name, leg.speed,
                    Figures(shares).c_str());
        all.insert(all.end(), shares.begin(), shares.end());
    }
    for (size_t i = 2; i < all.size(); ++i) EXPECT_GE(all[i], 0.9) << "at " << i + 1 << " s";
}

// Hovering high above the ground, the pass's box holds little or nothing but sky; the rows below
// it that hold the ground are built too, and the view counts them. At y = 190 the box lies wholly
// above the world's top.
TEST_F(ViewFillTest, AFlyerHoveringHighLooksDownOnBuiltGround) {
    World* w = PlayFromTheTitle();
    ASSERT_TRUE(w);
    SceneObject* p = w->player.Get();
    p->GetComponent<PlayerController>()->SetEnabled(false);
    // Each hover 160 units from anything built before, beyond the view and the pass's reach.
    for (auto [height, move] :
         {std::pair{120.0f, glm::vec3(160, 0, 0)}, std::pair{190.0f, glm::vec3(0, 0, 160)}}) {
        SCOPED_TRACE(height);
        glm::vec3 at = p->transform().position() + move;
        at.y = height;
        p->transform().SetPosition(at);
        RunFor(30.0);
        const ViewFill fill = MeasureViewFill(*w);
        std::printf("hovering at y = %.0f: %zu of %zu ground chunks below the box (%.2f), view "
                    "%zu of %zu (%.2f)\n",
                    height, fill.belowPresent, fill.belowVisible, fill.belowShare(), fill.present,
                    fill.visible, fill.share());
        EXPECT_GE(fill.belowShare(), 0.9);
        EXPECT_GE(fill.share(), 0.9);
        if (height > 128.0f) {
            EXPECT_GT(fill.belowVisible, 100u);
        }
    }
}

// A pass is spread over a few frames by its work budget, so one started at a border crossing
// has queued the new chunks long before the next crossing.
TEST_F(ViewFillTest, APassEndsWithinAFewFrames) {
    World* w = PlayFromTheTitle();
    ASSERT_TRUE(w);
    SceneObject* p = w->player.Get();
    p->GetComponent<PlayerController>()->SetEnabled(false);
    ASSERT_FALSE(w->PassUnderWay());
    p->transform().SetPosition(p->transform().position() + glm::vec3(0, 0, 16));
    Step();
    int frames = 1;
    while (w->PassUnderWay() && frames < 600) {
        Step();
        ++frames;
    }
    // 15 x 7 x 15 positions at 500 a frame.
    EXPECT_LE(frames, 5);
}

class StartTest : public ViewFillTest {
  protected:
    void SetUp() override {
        ViewFillTest::SetUp();
        LaunchSettings::Get().worldWidth = 16; // the default world: 16 x 8 chunks
    }
    // From Play on the title: the loading texts in the order they were shown, and the game times
    // from Play to the drop (controls on) and to the loading screen lifting.
    struct Start {
        std::vector<std::string> texts;
        double playable = -1, lifted = -1;
        bool groundedAtLift = false;
        double fillAtLift = 0;
    };
    Start PlayAndWatch(bool fromTitle = true) {
        Start st;
        const double begin = Time::time;
        if (fromTitle) {
            SceneManager::LoadNow(*scene, 1);
            Step();
            TitleScreenManager::Instance->LoadGame(false);
        } else {
            SceneManager::LoadNow(*scene, 2);
        }
        for (int i = 0; i < 60 * 20 && st.lifted < 0; ++i) {
            Step();
            World* w = World::currentWorld;
            if (!w) continue;
            const std::string& t = w->loadingWorldInfo->text;
            if (!t.empty() && (st.texts.empty() || st.texts.back() != t)) st.texts.push_back(t);
            if (st.playable < 0 && w->worldInitialized) st.playable = Time::time - begin;
            if (w->worldInitialized && !w->loadingScreen->activeSelf()) {
                st.lifted = Time::time - begin;
                st.fillAtLift = MeasureViewFill(*w).share();
                st.groundedAtLift = w->player->GetComponent<CharacterController>()->isGrounded();
            }
        }
        return st;
    }
    void SaveAndLeave() {
        Application::Quit();
        Step();
        Application::ResetQuit();
        loop.reset();
        scene.reset(); // without callbacks: the world pointer goes with it
        World::currentWorld = nullptr;
        scene = std::make_unique<Scene>();
        loop = std::make_unique<GameLoop>(*scene);
    }
};

const std::vector<std::string> kNewWorldTexts = {"Loading", "Generating World", "Spawning Ores",
                                                 "Digging", "Planting",         "Building Terrain"};

// The quick start: the same texts in the same order, each on screen for a frame; the player
// stands on the ground with the whole view built at once.
TEST_F(StartTest, TheQuickStartWaitsOnlyForTheWork) {
    Start st = PlayAndWatch();
    EXPECT_EQ(st.texts, kNewWorldTexts);
    EXPECT_GT(st.playable, 0.0);
    EXPECT_LT(st.playable, 0.25);
    EXPECT_GE(st.lifted, st.playable);
    EXPECT_LT(st.lifted, 1.0);
    EXPECT_TRUE(st.groundedAtLift);
    EXPECT_GE(st.fillAtLift, 0.99);
    // A saved world: loaded, then built.
    SaveAndLeave();
    Start again = PlayAndWatch();
    EXPECT_EQ(again.texts,
              (std::vector<std::string>{"Loading", "Loading World", "Building Terrain"}));
    EXPECT_LT(again.lifted, 1.0);
    EXPECT_TRUE(again.groundedAtLift);
    EXPECT_GE(again.fillAtLift, 0.99);
}

// The waits go, the world stays: a seed makes the same cells with either start (nothing may draw
// from the game's generator between the stages).
TEST_F(StartTest, BothStartsMakeTheSameWorldFromASeed) {
    std::vector<size_t> hashes;
    for (bool classic : {false, true}) {
        if (classic) {
            SaveAndLeave();
            std::filesystem::remove(World::kSaveFileName);
            UseClassicStart();
        }
        PlayAndWatch();
        const World* w = World::currentWorld;
        ASSERT_TRUE(w && w->GridComplete());
        hashes.push_back(std::hash<std::string_view>{}(std::string_view(
            reinterpret_cast<const char*>(w->world->cells.data()), w->world->cells.size())));
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

// The classic start keeps its delays: 2 s after Play and 2 s after the scene starts, the stages
// (0.05 + 0.25 + 0.25 s), 1 s to the first build, 1.75 s to the drop and 5 s to the lift; and
// the view is built when the screen lifts.
TEST_F(StartTest, TheClassicStartKeepsItsTimings) {
    UseClassicStart();
    Start st = PlayAndWatch();
    EXPECT_EQ(st.texts, kNewWorldTexts);
    EXPECT_NEAR(st.playable, 2.0 + 2.0 + 0.55 + 1.0 + 1.75, 0.1);
    EXPECT_NEAR(st.lifted, st.playable + 5.0, 0.05);
    EXPECT_TRUE(st.groundedAtLift);
    EXPECT_GE(st.fillAtLift, 0.99);
    SaveAndLeave();
    Start again = PlayAndWatch();
    EXPECT_EQ(again.texts,
              (std::vector<std::string>{"Loading", "Loading World", "Building Terrain"}));
    EXPECT_NEAR(again.playable, 2.0 + 2.0 + 1.0 + 1.75, 0.1);
    EXPECT_NEAR(again.lifted, again.playable + 5.0, 0.05);
}

} // namespace
