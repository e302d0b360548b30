/*
 * Measures the device's memory once and sets `isLowRam` before it switches the ad objects on,
 * since their `Awake` methods read that flag.
 */
#include "game/ads/RamDetector.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ads/MyGlobalValues.h"

namespace QuillonPkg {

std::function<int()> RamDetector::systemMemoryMB = [] {
    return engine::Application::SystemMemorySizeMB();
};

void RamDetector::Awake() {
    // An empty function counts as 0 MB and so as low memory.
    const int mb = systemMemoryMB ? systemMemoryMB() : 0;
    // The limit itself is low: 2048 MB runs without ads, 2049 MB with them.
    MyGlobalValues::isLowRam = mb <= kLowRamLimitMB;
    if (MyGlobalValues::isLowRam)
        engine::Log::Info("{} MB of memory: the game runs without ads", mb);
    if (engine::SceneObject* o = pkgManager.Get()) o->SetActive(mb > kLowRamLimitMB);
    if (engine::SceneObject* o = adsLoadCanvas.Get()) o->SetActive(!MyGlobalValues::isLowRam);
}

} // namespace QuillonPkg
