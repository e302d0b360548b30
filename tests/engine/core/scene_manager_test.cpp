/*
 * Checks when a requested scene change takes effect, which objects outlive it and how requests for
 * unlisted scenes are turned down. LoadNow builds a scene at once, while LoadScene and
 * LoadSceneAsync only queue one, so the tests step the fixture before they look at the result.
 * Counters at file scope record destroyed components and stray delayed calls, and SetUp clears
 * them before each test.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

int g_quits = 0;
int g_destroys = 0;

struct Counted : Behaviour {
    void OnDestroy() override { ++g_destroys; }
};

class SceneManagerTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        g_quits = g_destroys = 0;
        // The position in this list is the scene's index: start is 0, title 1 and main 2.
        SceneManager::SetBuildList({
            {"start", [](Scene& s) { s.CreateObject("splash")->AddComponent<Counted>(); }},
            {"title", [](Scene& s) { s.CreateObject("menu")->AddComponent<Counted>(); }},
            {"main",
             [](Scene& s) {
                 s.CreateObject("world")->AddComponent<Counted>();
                 s.CreateObject("player");
             }},
        });
    }
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneButKeepsMarkedObjects) {
    ASSERT_TRUE(SceneManager::LoadNow(*scene, 0));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "start");
    SceneObject* keeper = scene->CreateObject("ads");
    scene->KeepAcrossSceneLoads(keeper);
    Ref<SceneObject> keep = keeper->ref();
    // A Ref turns false once its object is destroyed, so it can be tested after the step, when a
    // raw pointer would dangle.
    Ref<SceneObject> splash = scene->Find("splash")->ref();

    ASSERT_TRUE(SceneManager::LoadScene("main"));
    EXPECT_TRUE(splash); // not before the frame ends
    Step();
    EXPECT_FALSE(splash);
    EXPECT_TRUE(keep);
    // Only the splash object carried a Counted; the kept object has none and was not destroyed.
    EXPECT_EQ(g_destroys, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "main");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
    EXPECT_NE(scene->Find("world"), nullptr);

    // Reloading the same scene builds it afresh.
    Ref<SceneObject> world = scene->Find("world")->ref();
    SceneManager::LoadScene(2);
    Step();
    EXPECT_FALSE(world);
    EXPECT_NE(scene->Find("world"), nullptr);
    // The three are the kept "ads" object and the freshly built "world" and "player".
    EXPECT_EQ(scene->liveObjectCount(), 3u);
}

TEST_F(SceneManagerTest, BackgroundLoadLandsOnALaterFrame) {
    SceneManager::LoadNow(*scene, 0);
    SceneManager::LoadSceneAsync("title");
    // The old scene stays active through this step; a plain LoadScene would have landed at its
    // end.
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "start");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "title");
}

TEST_F(SceneManagerTest, UnknownScenesAreRefused) {
    LogCapture log;
    SceneManager::LoadNow(*scene, 0);
    EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_FALSE(SceneManager::LoadSceneAsync(-1));
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "start");
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(SceneManagerTest, DelayedCallsOfTheOldSceneDoNotFollow) {
    struct Caller : Behaviour {
        Caller() {
            RegisterMethod("Go", [] { ++g_quits; });
        }
    };
    SceneManager::LoadNow(*scene, 0);
    // The call is due at 0.5 s, so it is still pending when the scene goes, and the one-second run
    // passes its due time.
    scene->CreateObject("c")->AddComponent<Caller>()->Invoke("Go", 0.5f);
    SceneManager::LoadScene("title");
    RunFor(1.0);
    EXPECT_EQ(g_quits, 0);
}

} // namespace
