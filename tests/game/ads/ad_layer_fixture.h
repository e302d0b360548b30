#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Preferences.h"
#include "game/ads/AdNetworkManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdsCall.h"
#include "game/ads/AdsLoadCanvas.h"
#include "game/ads/MyGlobalValues.h"
#include "game/ads/PkgManager.h"
#include "game/ads/RamDetector.h"
#include "game/scenes/AdLayerScene.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

// The ad layer in a start scene of its own ("splash"), with "title" and "main" as empty scenes,
// on a device with `memoryMB` of memory, a network answering after 0.5 s as `mode` says, and
// the preferences in a folder of the test's own. Links are caught, not opened.
class AdLayerFixture : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        engine::Preferences::SetPath(dir_ / "preferences.json");
        engine::AdSdk::Reset();
        QuillonPkg::RamDetector::systemMemoryMB = [this] { return memoryMB; };
        engine::Application::SetURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine::SceneManager::SetBuildList({
            {"splash", [](engine::Scene& s) { BuildAdLayer(s); }},
            {"title", nullptr},
            {"main", nullptr},
            {"Menu", nullptr},
        });
    }
    void TearDown() override {
        SceneFixture::TearDown();
        engine::Log::SetEnabled(true);
        engine::Application::SetURLOpener({});
        engine::AdSdk::Reset();
        engine::Preferences::SetPath("preferences.json");
        std::filesystem::current_path(old_);
    }

    // Builds the start scene; with a 0.5 s network the SDK is ready and the units are loaded
    // after a second.
    void StartGame(const std::string& mode = "fill") {
        QuillonPkg::AdSettings::commandLineMode = mode;
        std::ofstream(dir_ / "ads.json")
            << R"({"latency": 0.5, "closeDelay": 2, "rewardedLength": 3})";
        engine::SceneManager::LoadNow(*scene, 0);
    }
    void Load(const char* name) {
        engine::SceneManager::LoadNow(*scene, engine::SceneManager::IndexOf(name));
    }

    QuillonPkg::AdNetworkManager* wrapper() const {
        return QuillonPkg::AdNetworkManager::Instance.Get();
    }
    QuillonPkg::PkgManager* facade() const { return QuillonPkg::PkgManager::Instance.Get(); }
    bool overlayShown() const {
        auto* o = QuillonPkg::AdsLoadCanvas::Instance.Get();
        return o && o->canvasShown();
    }
    // Closes whatever full-screen ad is up, once it can be closed.
    void CloseAd() {
        for (const char* name : {"AdInterstitial", "AdRewarded"})
            if (engine::SceneObject* o = scene->FindAny(name))
                if (auto* s = o->GetComponent<engine::AdScreen>()) {
                    s->Advance(60.0f);
                    s->Close();
                }
        Step(2);
    }

    int memoryMB = 4096;
    std::vector<std::string> opened;
    TempDir dir_;
    std::filesystem::path old_;
};
