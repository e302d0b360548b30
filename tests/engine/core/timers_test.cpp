/*
 * Drives delayed calls, coroutine routines and fixed physics steps through simulated frames, and
 * checks on which frame each one runs. Behaviours record what happened to them in plain counters
 * and lists, and the tests advance time with Step or RunFor before reading those. Game time
 * follows Time::timeScale and a cap on long frames, while realtime waits ignore the scale. Several
 * tests end by asking the scene for its number of routines, to show that finished or stopped ones
 * are not kept.
 */
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Delayed calls find their target by name, so each method is registered in the constructor, before
// a test can schedule it.
class Clock : public Behaviour {
  public:
    Clock() {
        RegisterMethod("Tick", [this] { ticks.push_back(Time::time); });
        RegisterMethod("Other", [this] { ++others; });
        // Chain books itself again with no delay, so it would never return control if such a call
        // ran in the same frame.
        RegisterMethod("Chain", [this] {
            ++chains;
            Invoke("Chain", 0.0f);
        });
    }
    std::vector<double> ticks;
    int others = 0;
    int chains = 0;
};

class TimersTest : public SceneFixture {
  protected:
    Clock* MakeClock(const char* name = "clock") {
        return scene->CreateObject(name)->AddComponent<Clock>();
    }
};

TEST_F(TimersTest, DelayedCallFiresOnceAfterItsDelay) {
    Clock* c = MakeClock();
    c->Invoke("Tick", 0.5f);
    EXPECT_TRUE(c->IsInvoking("Tick"));
    EXPECT_FALSE(c->IsInvoking("Other"));
    RunFor(0.45);
    EXPECT_TRUE(c->ticks.empty());
    // The two runs add up to 0.52 s, just past the delay, so a call that came late would show up
    // here.
    RunFor(0.07);
    ASSERT_EQ(c->ticks.size(), 1u);
    EXPECT_GE(c->ticks[0], 0.5 - 1e-6);
    EXPECT_FALSE(c->IsInvoking());
    RunFor(1.0);
    EXPECT_EQ(c->ticks.size(), 1u);
}

TEST_F(TimersTest, RepeatingCallKeepsItsRateAndCancels) {
    Clock* c = MakeClock();
    // The first number is the delay to the first call and the second the gap between calls; a
    // fifth call would be due at 1.10 s, after this run ends.
    c->InvokeRepeating("Tick", 0.1f, 0.25f);
    RunFor(1.05);
    // 0.1, 0.35, 0.6, 0.85
    ASSERT_EQ(c->ticks.size(), 4u);
    // Calls run only on frames, so a gap may be off by up to one frame of 1/60 s.
    EXPECT_NEAR(c->ticks[1] - c->ticks[0], 0.25, 1.0 / 60 + 1e-6);
    c->CancelInvoke("Tick");
    EXPECT_FALSE(c->IsInvoking());
    RunFor(1.0);
    EXPECT_EQ(c->ticks.size(), 4u);
}

TEST_F(TimersTest, CancelAllOnlyTouchesItsOwnBehaviour) {
    Clock* a = MakeClock("a");
    Clock* b = MakeClock("b");
    a->Invoke("Tick", 0.1f);
    a->Invoke("Other", 0.1f);
    // The same method name is pending on the other behaviour, so a cancel that went by name alone
    // would be caught.
    b->Invoke("Tick", 0.1f);
    a->CancelInvoke();
    RunFor(0.2);
    EXPECT_TRUE(a->ticks.empty());
    EXPECT_EQ(a->others, 0);
    EXPECT_EQ(b->ticks.size(), 1u);
}

TEST_F(TimersTest, UnknownNameLogsAnErrorAndSchedulesNothing) {
    LogCapture log;
    Clock* c = MakeClock();
    c->Invoke("NoSuchMethod", 0.1f);
    c->InvokeRepeating("Tick", 0.1f, 0.0f); // no rate
    // One error is for the unregistered name and one for the zero rate, which would repeat without
    // end.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(TimersTest, ZeroDelayFromInsideACallWaitsAFrame) {
    Clock* c = MakeClock();
    c->Invoke("Chain", 0.0f);
    // The first call runs in the first frame and each new booking waits for the next one, so five
    // frames give five calls.
    Step(5);
    EXPECT_EQ(c->chains, 5);
}

TEST_F(TimersTest, DestroyedBehaviourNeverFires) {
    Clock* c = MakeClock();
    c->Invoke("Tick", 0.1f);
    // The reference is taken while the object lives; after the destroy the raw pointer must not be
    // used, so the last check goes through the reference.
    Ref<Clock> ref = c->ref<Clock>();
    scene->Destroy(&c->sceneObject());
    RunFor(0.5);
    EXPECT_FALSE(ref);
}

TEST_F(TimersTest, DelayedCallsStopWithTimeScaleZero) {
    Clock* c = MakeClock();
    c->Invoke("Tick", 0.1f);
    Time::timeScale = 0.0f;
    Step(60);
    EXPECT_TRUE(c->ticks.empty());
    // The pending call was held, not dropped: once time flows again it fires after its remaining
    // delay.
    Time::timeScale = 1.0f;
    RunFor(0.2);
    EXPECT_EQ(c->ticks.size(), 1u);
}

// --- routines

class Walker : public Behaviour {
  public:
    std::vector<std::string> log;
    // Each co_await hands control back to the scheduler, and the frame number in the log shows
    // when the routine was resumed.
    Routine Frames() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("frame1:" + std::to_string(Time::frameCount));
        co_await NextFrame{};
        log.push_back("frame2:" + std::to_string(Time::frameCount));
    }
    Routine Scaled(float s) {
        co_await WaitForSeconds{s};
        log.push_back("scaled");
    }
    Routine Unscaled(float s) {
        co_await WaitForSecondsRealtime{s};
        log.push_back("unscaled");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
};

TEST_F(TimersTest, RoutineRunsToItsFirstWaitAtOnceThenOneFrameEach) {
    auto* w = scene->CreateObject("w")->AddComponent<Walker>();
    // One frame passes first, so the routine starts in frame 1 and its two waits end in frames 2
    // and 3.
    Step();
    w->StartRoutine(w->Frames());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    Step();
    Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "frame1:2", "frame2:3"}));
}

TEST_F(TimersTest, ScaledWaitHoldsAtTimeScaleZeroButUnscaledDoesNot) {
    auto* w = scene->CreateObject("w")->AddComponent<Walker>();
    Time::timeScale = 0.0f;
    w->StartRoutine(w->Scaled(0.5f));
    w->StartRoutine(w->Unscaled(0.5f));
    RunFor(0.0); // nothing
    // Forty frames take the realtime wait past its half second while game time stands still.
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"unscaled"}));
    Time::timeScale = 1.0f;
    RunFor(0.6);
    EXPECT_EQ(w->log, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(TimersTest, RoutinesStopOnDeactivationAndOnStop) {
    SceneObject* o = scene->CreateObject("w");
    auto* w = o->AddComponent<Walker>();
    w->StartRoutine(w->Forever());
    RoutineId second = w->StartRoutine(w->Forever());
    Step(2);
    // Two routines log once in each of two frames, which makes four; with one stopped, the next
    // two frames add only two more.
    EXPECT_EQ(w->log.size(), 4u);
    w->StopRoutine(second);
    Step(2);
    EXPECT_EQ(w->log.size(), 6u);
    // Deactivation ends the routines for good, so switching the object on again resumes nothing.
    o->SetActive(false);
    o->SetActive(true);
    Step(3);
    EXPECT_EQ(w->log.size(), 6u);
    EXPECT_EQ(scene->routines().size(), 0u);
}

TEST_F(TimersTest, RoutinesStartedFromInsideARoutineAllRun) {
    struct Spawner : Behaviour {
        int finished = 0;
        Routine Child() {
            co_await NextFrame{};
            ++finished;
        }
        Routine Parent() {
            co_await NextFrame{};
            // Enough new routines to move the scheduler's storage while this one is running.
            for (int i = 0; i < 100; ++i) StartRoutine(Child());
            co_await NextFrame{};
            ++finished;
        }
    };
    auto* s = scene->CreateObject("s")->AddComponent<Spawner>();
    for (int i = 0; i < 3; ++i) s->StartRoutine(s->Parent());
    Step(4);
    // Three parents start 100 children each and then finish themselves: 3 * 100 + 3 = 303.
    EXPECT_EQ(s->finished, 303);
    EXPECT_EQ(scene->routines().size(), 0u);
}

TEST_F(TimersTest, RoutineOnInactiveObjectDoesNotStart) {
    LogCapture log;
    SceneObject* o = scene->CreateObject("w");
    auto* w = o->AddComponent<Walker>();
    o->SetActive(false);
    EXPECT_FALSE(w->StartRoutine(w->Frames()));
    // Calling Frames only creates the coroutine; a refused start must not run even the part before
    // its first wait.
    EXPECT_TRUE(w->log.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TimersTest, RoutinesDieWithTheirObject) {
    auto* w = scene->CreateObject("w")->AddComponent<Walker>();
    w->StartRoutine(w->Forever());
    scene->Destroy(&w->sceneObject());
    Step(3);
    EXPECT_EQ(scene->routines().size(), 0u);
}

// --- fixed steps

struct FixedCounter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override {
        ++fixed;
        // During a fixed step deltaTime reads as the fixed step, not as the length of the frame.
        EXPECT_FLOAT_EQ(Time::deltaTime, Time::fixedDeltaTime);
    }
};

TEST_F(TimersTest, FixedStepsFollowGameTimeNotFrames) {
    auto* f = scene->CreateObject("f")->AddComponent<FixedCounter>();
    struct Case {
        float dt;
        int frames;
        int expected;
    };
    // 60 frames of 1/60 s are 1 s: 50 steps. A long frame runs several; a short one may run none.
    for (Case c : {Case{1.0f / 60.0f, 60, 50}, Case{0.1f, 3, 15}, Case{0.005f, 3, 0}}) {
        // SetUp is run again by hand so that time left over from one case does not feed the next.
        // The scene is new as well, so the component has to be made again. With steps of 0.02 s,
        // three frames of 0.1 s hold 15 steps, and three of 0.005 s add up to 0.015 s, too little
        // for one.
        SetUp();
        f = scene->CreateObject("f")->AddComponent<FixedCounter>();
        Step(c.frames, c.dt);
        EXPECT_EQ(f->fixed, c.expected) << "dt " << c.dt;
    }
}

TEST_F(TimersTest, LongFrameIsCappedSoTimersDoNotRace) {
    Clock* c = MakeClock();
    c->Invoke("Tick", 1.0f);
    Step(1, 5.0f); // a blocking stage took five seconds
    // The clock moved by the cap and not by five seconds, which leaves the one-second call still
    // waiting.
    EXPECT_NEAR(Time::time, Time::maximumDeltaTime, 1e-6);
    EXPECT_TRUE(c->ticks.empty());
    EXPECT_EQ(Time::frameCount, 1);
}

} // namespace
