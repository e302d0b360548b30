/*
 * Runs the consent panel from one stored flag, "PPAccept". `Accept` stores it and hides the panel,
 * while `PP` opens the policy link and hides the panel without storing anything, so the panel is
 * back at the next start.
 */
#include "game/ads/PrivacyPolicy.h"

#include "engine/core/Application.h"
#include "engine/io/Preferences.h"
#include "game/ads/MyGlobalValues.h"

using namespace engine;

namespace QuillonPkg {

PrivacyPolicy::PrivacyPolicy() {
    RegisterMethod("Accept", [this] { Accept(); });
    RegisterMethod("PP", [this] { PP(); });
}

void PrivacyPolicy::Start() {
    if (Canvas* c = panelCanvas.Get()) c->SetEnabled(Preferences::GetInt("PPAccept", 0) != 1);
}

void PrivacyPolicy::Accept() {
    Preferences::SetInt("PPAccept", 1);
    if (Canvas* c = panelCanvas.Get()) c->SetEnabled(false);
}

void PrivacyPolicy::PP() {
    Application::OpenURL(MyGlobalValues::ppLink);
    if (Canvas* c = panelCanvas.Get()) c->SetEnabled(false);
}

} // namespace QuillonPkg
