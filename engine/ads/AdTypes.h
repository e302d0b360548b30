#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What the ad SDK hands to its listeners. Each has a text form for logs.

struct AdInfo {
    std::string adUnitId;
    std::string adFormat; // "banner", "interstitial", "rewarded"
    std::string network = "house";
    double revenue = 0.0;
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

// Error codes the SDK reports.
namespace ad_error {
constexpr int kNoFill = 1;         // the network had no ad to give
constexpr int kNetwork = 2;        // the request itself failed
constexpr int kNotInitialized = 3; // a load before the SDK was ready
constexpr int kNotReady = 4;       // a show with nothing loaded
constexpr int kAnotherShowing = 5; // a show while another full-screen ad covers the screen
constexpr int kUnavailable = 6;    // the SDK is switched off for this run
} // namespace ad_error

struct AdReward {
    std::string name = "Reward";
    int amount = 1;
};

// One shown ad, as the SDK reports it for revenue tracking.
struct ImpressionData {
    AdInfo ad;
    std::string ToString() const;
    // Every field, as JSON text.
    std::string allData() const;
};

struct AdSdkConfiguration {
    std::string userId;
    bool simulated = true;
    std::string ToString() const;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight };
std::string_view ToString(BannerPosition position);

// In canvas units of the SDK's own screens.
struct BannerSize {
    int width = 320;
    int height = 50;
    static BannerSize Standard() { return {}; }
};

struct BannerConfig {
    BannerPosition position = BannerPosition::TopLeft;
    BannerSize size = BannerSize::Standard();
    bool displayOnLoad = true;
    bool respectSafeArea = true;
};

// Listeners of one SDK event, called in the order they were added.
template <class... Args> class AdListeners {
  public:
    void Add(std::function<void(const Args&...)> fn) { fns_.push_back(std::move(fn)); }
    void Fire(const Args&... args) const {
        // Copy: a listener may add listeners or release the unit.
        auto fns = fns_;
        for (auto& f : fns) f(args...);
    }
    size_t size() const { return fns_.size(); }

  private:
    std::vector<std::function<void(const Args&...)>> fns_;
};

} // namespace engine
