#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ads/AdTypes.h"

namespace engine {

// How the in-process ad network behaves. It never talks to a network: every request is answered
// on a later frame, `latency` real seconds after it was made, with a fill or a failure drawn
// from its own generator (so a run's world and creatures do not depend on it).
struct AdSimulation {
    bool available = true;       // false: initialisation and every load fail
    float latency = 1.0f;        // seconds of real time before a request is answered
    float fillRate = 1.0f;       // share of successful requests that bring an ad
    float failureRate = 0.0f;    // share of requests that fail outright
    uint32_t seed = 1;           // of the outcome generator
    float closeDelay = 3.0f;     // seconds before an interstitial can be closed
    float rewardedLength = 5.0f; // seconds a rewarded video plays before it grants the reward
};

// Counters of what the SDK did in this run, for the run report.
struct AdStats {
    int loadRequests = 0;
    int loadFailures = 0;
    int interstitialsShown = 0;
    int rewardsGranted = 0;
    bool bannerVisible = false;
};

// The advertising SDK: one per process, driven from the main thread. Results reach the
// listeners on the main thread between frames, never inside the call that asked for them.
// What it shows is drawn on canvases of its own, kept across scene loads.
class AdSdk {
  public:
    static void Configure(const AdSimulation& simulation);
    static const AdSimulation& simulation();

    // Diagnostic output about the integration, nothing else.
    static void ValidateIntegration();
    static void AddInitializationCompletedListener(std::function<void(const AdSdkConfiguration&)>);
    static void AddInitializationFailedListener(std::function<void(const AdError&)>);
    static void AddImpressionDataReadyListener(std::function<void(const ImpressionData&)>);
    // Starts the SDK; the outcome goes to the initialisation listeners.
    static void Init(const std::string& appKey, const std::string& userId = "");
    static bool initialized();

    static AdStats stats();
    // Forgets everything: listeners, pending results, counters, settings (tests).
    static void Reset();

    // For the ad units: an event delivered on a later frame, `delay` real seconds from now.
    static void Post(float delay, std::function<void()> event);
    // Delivers the events that are due; run once a frame by the SDK's own object.
    static void Pump();
    enum class Outcome { Filled, NoFill, Failed };
    // The answer to one load request (counted as a request).
    static Outcome DrawLoadOutcome();
    static void CountLoadFailure();
    static void CountInterstitialShown();
    static void CountReward();
    static void ReportImpression(const AdInfo& ad);
    // Banners add and remove themselves while they are on screen.
    static void BannerShown(int delta);
    // One full-screen ad at a time.
    static bool fullscreenShowing();
    static void SetFullscreenShowing(bool on);
    // The error a failed load reports for this outcome.
    static AdError LoadError(Outcome outcome);
};

} // namespace engine
