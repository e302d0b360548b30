/*
 * Plays an ad network inside the process. One state object, reached through S(), holds the
 * settings, listeners, counters and a queue of pending events. Init, ReportImpression and the ad
 * units hand their answers to Post as functions, and Pump, run once a frame by a component on its
 * own scene object, calls those that are due. Configure has to come before the requests it is
 * meant to shape, since their latency and outcome are settled when they are made.
 */
#include "engine/ads/AdSdk.h"

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Hands the due results to their listeners once a frame; lives on an object of its own that
// stays across scene loads, made when the first result is waiting.
class AdSdkPump : public Component {
  public:
    void Update() override { AdSdk::Pump(); }
    const char* TypeName() const override { return "AdSdkPump"; }
};

// An event runs once its time has come and the frame count has passed afterFrame, the frame it was
// posted in; seq keeps the order of posting among equal times.
struct PendingEvent {
    double due;
    int64_t afterFrame;
    uint64_t seq;
    std::function<void()> fn;
};

enum class InitState { None, Initializing, Ready, Failed };

struct SdkState {
    AdSimulation simulation;
    std::mt19937 rng{1};
    InitState init = InitState::None;
    std::vector<std::function<void(const AdSdkConfiguration&)>> onInitCompleted;
    std::vector<std::function<void(const AdError&)>> onInitFailed;
    std::vector<std::function<void(const ImpressionData&)>> onImpression;
    std::vector<PendingEvent> pending;
    uint64_t nextSeq = 1;
    AdStats stats;
    int visibleBanners = 0;
    bool fullscreen = false;
    Ref<SceneObject> pump;
};

SdkState& S() {
    static SdkState s;
    return s;
}

void EnsurePump() {
    SdkState& s = S();
    // Without a scene the events simply stay queued; the next Post tries again.
    if (s.pump || !Scene::HasCurrent()) return;
    Scene& scene = Scene::Current();
    SceneObject* o = scene.CreateObject("AdSdk");
    o->AddComponent<AdSdkPump>();
    scene.KeepAcrossSceneLoads(o);
    s.pump = o->ref();
}

} // namespace

void AdSdk::Configure(const AdSimulation& simulation) {
    SdkState& s = S();
    s.simulation = simulation;
    s.simulation.latency = std::max(0.0f, simulation.latency);
    s.simulation.fillRate = std::clamp(simulation.fillRate, 0.0f, 1.0f);
    s.simulation.failureRate = std::clamp(simulation.failureRate, 0.0f, 1.0f);
    // Reseeding restarts the sequence, so the same settings and order of requests give the same
    // outcomes.
    s.rng.seed(simulation.seed);
}

const AdSimulation& AdSdk::simulation() {
    return S().simulation;
}

void AdSdk::ValidateIntegration() {
    const AdSimulation& sim = S().simulation;
    Log::Info("Ad SDK integration: in-process network, no traffic; {}, fill rate {:.2f}, failure "
              "rate {:.2f}, answers after {:.2f} s",
              sim.available ? "available" : "switched off", sim.fillRate, sim.failureRate,
              sim.latency);
}

void AdSdk::AddInitializationCompletedListener(std::function<void(const AdSdkConfiguration&)> f) {
    S().onInitCompleted.push_back(std::move(f));
}
void AdSdk::AddInitializationFailedListener(std::function<void(const AdError&)> f) {
    S().onInitFailed.push_back(std::move(f));
}
void AdSdk::AddImpressionDataReadyListener(std::function<void(const ImpressionData&)> f) {
    S().onImpression.push_back(std::move(f));
}

// The key is only checked for being empty. Availability is read when the answer is due, and an
// unavailable network is reported ahead of a missing key. After a failure Init may be called
// again.
void AdSdk::Init(const std::string& appKey, const std::string& userId) {
    SdkState& s = S();
    if (s.init == InitState::Initializing || s.init == InitState::Ready) {
        Log::Warning("Ad SDK: initialisation asked for again; the first one stands");
        return;
    }
    s.init = InitState::Initializing;
    const bool keyMissing = appKey.empty();
    Post(s.simulation.latency, [userId, keyMissing] {
        SdkState& st = S();
        AdError error;
        if (!st.simulation.available)
            error = {ad_error::kUnavailable, "the ad network is switched off for this run"};
        else if (keyMissing)
            error = {ad_error::kNotInitialized, "no application key"};
        if (error.code != 0) {
            st.init = InitState::Failed;
            // Iterates a copy, because a listener may add another one and the growing vector would
            // invalidate the loop.
            auto listeners = st.onInitFailed;
            for (auto& f : listeners) f(error);
            return;
        }
        st.init = InitState::Ready;
        AdSdkConfiguration config{userId, true};
        auto listeners = st.onInitCompleted;
        for (auto& f : listeners) f(config);
    });
}

bool AdSdk::initialized() {
    return S().init == InitState::Ready;
}

AdStats AdSdk::stats() {
    AdStats st = S().stats;
    st.bannerVisible = S().visibleBanners > 0;
    return st;
}

void AdSdk::Reset() {
    S() = SdkState{};
}

void AdSdk::Post(float delay, std::function<void()> event) {
    SdkState& s = S();
    EnsurePump();
    // The 1e-9 taken off keeps a rounding difference in the clock from pushing an event one frame
    // further. afterFrame still holds back a zero delay: posted in frame 10, it runs in frame 11
    // at the earliest.
    s.pending.push_back({Time::unscaledTime + std::max(0.0f, delay) - 1e-9, Time::frameCount,
                         s.nextSeq++, std::move(event)});
}

void AdSdk::Pump() {
    SdkState& s = S();
    // Due events leave the queue before the first one runs, since they may call Post, which
    // changes s.pending. What they post waits for a later frame, as its afterFrame is the current
    // one.
    std::vector<PendingEvent> due;
    std::erase_if(s.pending, [&](PendingEvent& e) {
        if (e.afterFrame >= Time::frameCount || e.due > Time::unscaledTime) return false;
        due.push_back(std::move(e));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const PendingEvent& a, const PendingEvent& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& e : due) e.fn();
}

AdSdk::Outcome AdSdk::DrawLoadOutcome() {
    SdkState& s = S();
    ++s.stats.loadRequests;
    if (!s.simulation.available) return Outcome::Failed;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // Both numbers are drawn before either is used, so changing a rate does not shift the draws of
    // later requests. With a failure rate of 0.2 and a fill rate of 0.5, draws of 0.1 and 0.3
    // fail, 0.6 and 0.3 fill, 0.6 and 0.7 bring no ad.
    const float failure = u(s.rng);
    const float fill = u(s.rng);
    if (failure < s.simulation.failureRate) return Outcome::Failed;
    return fill < s.simulation.fillRate ? Outcome::Filled : Outcome::NoFill;
}

AdError AdSdk::LoadError(Outcome outcome) {
    if (!S().simulation.available)
        return {ad_error::kUnavailable, "the ad network is switched off for this run"};
    if (outcome == Outcome::NoFill) return {ad_error::kNoFill, "no ad to show"};
    return {ad_error::kNetwork, "the request failed"};
}

void AdSdk::CountLoadFailure() {
    ++S().stats.loadFailures;
}
void AdSdk::CountInterstitialShown() {
    ++S().stats.interstitialsShown;
}
void AdSdk::CountReward() {
    ++S().stats.rewardsGranted;
}

void AdSdk::ReportImpression(const AdInfo& ad) {
    // The event carries its own copy of the ad data, so it does not need the unit to be alive when
    // it runs.
    ImpressionData data{ad};
    Post(0.0f, [data] {
        auto listeners = S().onImpression;
        for (auto& f : listeners) f(data);
    });
}

void AdSdk::BannerShown(int delta) {
    S().visibleBanners = std::max(0, S().visibleBanners + delta);
}

bool AdSdk::fullscreenShowing() {
    return S().fullscreen;
}
// A plain flag, not a count: whoever sets it must clear it when the screen goes, or later ShowAd
// calls are refused.
void AdSdk::SetFullscreenShowing(bool on) {
    S().fullscreen = on;
}

} // namespace engine
