/*
 * Pins down which hooks a component gets, in what order and how often, as objects are created, run
 * through frames, switched off, destroyed and told to quit. A Recorder component adds
 * "object:hook" to one shared list, the tests drive the scene with Step, RunFor or direct calls,
 * and then compare the list with what they expect. Tests clear the list midway to look at one
 * phase alone. Others check handles, component lookup and instantiation through the objects
 * themselves.
 */
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// One list for all recorders, so it shows the order across objects as well. It outlives a test,
// which is why the fixture's SetUp clears it.
std::vector<std::string> g_events;

// Records every hook with its object's name, so the order across objects can be checked.
class Recorder : public Behaviour {
  public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    void Note(const char* what) { g_events.push_back(sceneObject().name + ":" + what); }
};

// Counts exact matches, for checks where the number of calls matters and their order does not.
int CountOf(const std::string& e) {
    int n = 0;
    for (auto& x : g_events) n += x == e;
    return n;
}

class LifecycleTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        g_events.clear();
    }
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInOrder) {
    SceneObject* a = scene->CreateObject("a");
    a->AddComponent<Recorder>();
    // On an active object both hooks run inside AddComponent; Start waits for the first frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    g_events.clear();
    // 1/60 s leaves the accumulator short of one 0.02 s step in the first frame.
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    g_events.clear();
    // Two frames make 0.033 s, enough for one fixed step of 0.02 s, which runs before Update.
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DeferredAwakeSeesTheWholeBuild) {
    scene->BeginDeferAwake();
    scene->CreateObject("a")->AddComponent<Recorder>();
    scene->CreateObject("b")->AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    scene->EndDeferAwake();
    // Nothing ran while the build was open. Afterwards the objects wake in creation order, each
    // getting Awake and OnEnable before the next one's turn.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentRunsNothingUntilEnabled) {
    SceneObject* a = scene->CreateObject("a");
    // Holds back the hooks so that the component can be disabled first; otherwise OnEnable would
    // already have run inside AddComponent.
    scene->BeginDeferAwake();
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    scene->EndDeferAwake();
    Step(5);
    // A disabled component on an active object still gets Awake, but neither OnEnable nor Start in
    // five frames.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake"}));
    g_events.clear();
    r->SetEnabled(true);
    Step();
    // This is the sixth frame: 6/60 s is 0.1 s, or five fixed steps, the fifth of which falls
    // here. Start still comes before it.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:FixedUpdate",
                                                  "a:Update", "a:LateUpdate"}));
    // Start runs once only, also across another disable and enable.
    r->SetEnabled(false);
    r->SetEnabled(true);
    Step();
    // Counted since the clear above, so the one Start is that of the first enabled frame.
    EXPECT_EQ(CountOf("a:Start"), 1);
    EXPECT_EQ(CountOf("a:OnDisable"), 1);
}

TEST_F(LifecycleTest, InactiveParentHoldsBackChildren) {
    SceneObject* parent = scene->CreateObject("p");
    // Switched off before the child exists, so the recorder is added to an object that was never
    // active in the hierarchy.
    parent->SetActive(false);
    SceneObject* child = scene->CreateObject("c", &parent->transform());
    child->AddComponent<Recorder>();
    // The child's own flag stays on; it is the parent's that makes it inactive in the hierarchy.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Step();
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    // Activating the parent wakes the child at once, with no frame in between.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_events.back(), "c:OnDisable");
}

TEST_F(LifecycleTest, DestructionIsDeferredAndHandlesGoEmpty) {
    SceneObject* parent = scene->CreateObject("p");
    parent->AddComponent<Recorder>();
    SceneObject* child = scene->CreateObject("c", &parent->transform());
    auto* rc = child->AddComponent<Recorder>();
    // The handles can be asked after the objects are gone; the raw pointers must not be used once
    // RunEndOfFrame has run.
    Ref<SceneObject> parentRef = parent->ref();
    Ref<SceneObject> childRef = child->ref();
    Ref<Recorder> compRef = rc->ref<Recorder>();
    Step();
    g_events.clear();

    // Marks the child too, although just the parent is named.
    scene->Destroy(parent);
    // Still there for the rest of the frame, but out of the running.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parentRef->destroyed());
    EXPECT_TRUE(childRef->destroyed());
    scene->RunEndOfFrame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
    // Each hook ran once per object: the child is not torn down a second time for being under a
    // destroyed parent.
    EXPECT_EQ(CountOf("p:OnDisable"), 1);
    EXPECT_EQ(CountOf("c:OnDisable"), 1);
    EXPECT_EQ(CountOf("p:OnDestroy"), 1);
    EXPECT_EQ(CountOf("c:OnDestroy"), 1);
    EXPECT_EQ(scene->liveObjectCount(), 0u);
    g_events.clear();
    Step();
    EXPECT_TRUE(g_events.empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* a = scene->CreateObject("a");
    auto* r = a->AddComponent<Recorder>();
    Ref<Recorder> ref = r->ref<Recorder>();
    Step();
    scene->Destroy(r);
    // A full frame includes the end-of-frame work that removes the component.
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene->liveObjectCount(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    SceneObject* a = scene->CreateObject("a");
    Ref<SceneObject> ref = a->ref();
    scene->Destroy(a, 0.5f);
    // Short of the 0.5 s delay by 0.05 s; the next 0.1 s brings the total to 0.55 s and passes it.
    RunFor(0.45);
    EXPECT_TRUE(ref);
    RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentsAreFoundInChildrenDepthFirst) {
    SceneObject* root = scene->CreateObject("root");
    SceneObject* a = scene->CreateObject("a", &root->transform());
    SceneObject* a1 = scene->CreateObject("a1", &a->transform());
    SceneObject* b = scene->CreateObject("b", &root->transform());
    auto* inA1 = a1->AddComponent<Recorder>();
    auto* inB = b->AddComponent<Recorder>();
    // Depth first reaches a1 through a before it comes to b, although b is closer to the root.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), inA1);
    a->SetActive(false);
    // With a inactive, a1 below it is passed over as well, unless inactive objects are asked for
    // as in the next line.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), inB);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), inA1);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins at the object itself, so a1 finds its own component.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), inA1);
}

TEST_F(LifecycleTest, InstantiateWakesAfterTheTemplateIsBuilt) {
    // Tells three outcomes apart in seenInAwake: -1 if Awake never ran, 0 if it ran before the
    // template set the value, 7 if it ran after.
    struct Config : Behaviour {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    ObjectTemplate templ = [](SceneObject& o) {
        o.name = "made";
        o.AddComponent<Config>()->value = 7;
    };
    SceneObject* parent = scene->CreateObject("parent");
    parent->transform().localPosition = {10, 0, 0};
    SceneObject* o =
        scene->Instantiate(templ, {1, 2, 3}, glm::quat(1, 0, 0, 0), &parent->transform());
    EXPECT_EQ(o->GetComponent<Config>()->seenInAwake, 7);
    EXPECT_EQ(o->transform().parent(), &parent->transform());
    // The position passed in is in world space. The parent stands at x = 10, so the local x is 1 -
    // 10 = -9.
    EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(o->transform().localPosition.x, -9.0f, 1e-5f);
}

TEST_F(LifecycleTest, QuitRunsEveryLiveHandlerOnce) {
    scene->CreateObject("a")->AddComponent<Recorder>();
    SceneObject* off = scene->CreateObject("off");
    off->AddComponent<Recorder>();
    // Its recorder was awake before the object was switched off, and it still gets the quit hook.
    off->SetActive(false);
    Step();
    Application::Quit();
    // Quit is a request: the handlers run in this frame, and Step returns false to end the loop.
    EXPECT_FALSE(Step());
    EXPECT_EQ(CountOf("a:Quit"), 1);
    EXPECT_EQ(CountOf("off:Quit"), 1);
    EXPECT_TRUE(loop->quit());
    // A further frame after quitting must not call the handlers again.
    EXPECT_FALSE(Step());
    EXPECT_EQ(CountOf("a:Quit"), 1);
}

} // namespace
