// The world keeps up with the player: from Play on the title, the view is built when the loading
// screen lifts, and it stays built while the player walks, runs or flies straight across a wide
// world, or hovers high above the ground. All by game time at a fixed 1/60 s a frame.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/Preferences.h"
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
        TitleScreenManager::isSurvivalMode = false;
        start_mode::StartClock::Reset();
        LaunchSettings::Get().seed = 7;
        LaunchSettings::Get().worldWidth = 32; // room for long straight runs; height 8, view 6
    }
    // From the title's Play to the loading screen lifting; the world of the game scene.
    World* PlayFromTheTitle() {
        SceneManager::LoadNow(*scene, 1);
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

} // namespace
