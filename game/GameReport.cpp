/*
 * Gathers the state of the running game into one JSON report for a run. It reads the current world
 * first, then the player controller, the pause menu and the input devices, and ends by handing the
 * same report to the render and ads parts. Sections that depend on a live object are written only
 * when that object exists, so a reader must expect them to be absent. Nothing is cached here: the
 * figures are those of the moment of the call.
 */
#include "game/GameReport.h"

#include "engine/core/Timings.h"
#include "engine/input/Gamepad.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/UiFocus.h"
#include "game/RenderReport.h"
#include "game/ads/AdsReport.h"
#include "game/creatures/CreatureReport.h"
#include "game/menus/PauseMenu.h"
#include "game/meshing/StreamingMeter.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerIO.h"
#include "game/state/LaunchSettings.h"
#include "game/streaming/StreamingFrame.h"
#include "game/streaming/ViewFill.h"
#include "game/world/StartMode.h"
#include "game/world/World.h"

// The report must be a JSON object or null, since string keys on another kind of value make
// nlohmann::json throw. Entries already stored under the same keys are replaced, apart from
// "player", which is added to.
void FillGameReport(nlohmann::json& report) {
    const LaunchSettings& ls = LaunchSettings::Get();
    // The seed asked for at launch, or null when none was given. A live world replaces it below
    // with the seed it really uses.
    report["seed"] = ls.seed ? nlohmann::json(*ls.seed) : nlohmann::json();
    if (const World* w = World::currentWorld) {
        report["seed"] = w->s;
        report["world"] = {
            {"width", w->worldWidth},          {"height", w->worldHeight},
            {"chunkSize", w->chunkSize},       {"fromSaveFile", w->worldIsFromSaveFile},
            {"viewDistance", w->viewDistance}, {"seed", w->s}};
        report["chunks"] = w->LiveChunkCount();
        // Measured once, so that the visible and present counts and both shares describe the same
        // moment.
        const ViewFill fill = MeasureViewFill(*w);
        report["viewFill"] = {{"visible", fill.visible},
                              {"present", fill.present},
                              {"share", fill.share()},
                              {"below",
                               {{"visible", fill.belowVisible},
                                {"present", fill.belowPresent},
                                {"share", fill.belowShare()}}}};
        using start_mode::StartClock;
        // A negative time means the moment has not been reached and is written as null: -1 gives
        // null, 3.5 gives 3.5. This keeps a start that never finished apart from one that finished
        // at 0.
        auto after = [](double s) { return s < 0.0 ? nlohmann::json() : nlohmann::json(s); };
        // Unlike the fill above, which is a single measurement, these figures sum up the samples
        // collected during play.
        const ViewFillSamples& played = PlayingViewFill();
        report["viewFill"]["whilePlaying"] = {
            {"samples", played.count}, {"lowest", played.lowest}, {"mean", played.mean()}};
        const engine::FrameTimeHistogram& cost = StreamingMeter().frames();
        const engine::FrameTimeHistogram& uploads = MeshUploadMeter().frames();
        // Gives both histograms the same three keys, so streaming cost and mesh upload can be
        // compared directly.
        auto figures = [](const engine::FrameTimeHistogram& h) {
            return nlohmann::json{
                {"median", h.Median()}, {"p99", h.Percentile(0.99)}, {"worst", h.worst()}};
        };
        // The count comes from the streaming histogram; the upload histogram's own count is not
        // reported.
        report["streaming"] = {{"measuredFrames", cost.count()},
                               {"msPerFrame", figures(cost)},
                               {"meshUploadMsPerFrame", figures(uploads)}};
        report["start"] = {{"mode", w->quickStart ? "Quick" : "Classic"},
                           {"playableAfter", after(StartClock::playableAfter)},
                           {"viewBuiltAfter", after(StartClock::viewBuiltAfter)}};
        report["worldInitialized"] = w->worldInitialized;
        report["creatures"] = CreatureReport(w->EnemiesSpawner.Get());
        if (const engine::SceneObject* p = w->player.Get()) {
            nlohmann::json& player = report["player"];
            const glm::vec3 pos = p->transform().position();
            player["position"] = {pos.x, pos.y, pos.z};
            // The feet are found from the capsule, not from the object's position alone. With the
            // position at y = 65, a centre offset of 1 and a height of 2, feetY is 65 + 1 - 1 =
            // 65. Without a controller both entries are left out.
            if (const auto* cc = p->GetComponent<engine::CharacterController>()) {
                player["grounded"] = cc->isGrounded();
                // The bottom of the capsule: where the player's feet touch the ground.
                player["feetY"] = pos.y + cc->center().y - cc->height() * 0.5f;
            }
            player["yaw"] = p->transform().eulerAngles().y;
        }
        // The hotbar entry needs the PlayerIO, but not its inventory panel: a missing panel is
        // reported as a closed inventory.
        if (const PlayerIO* io = w->playerIO.Get()) {
            const engine::SceneObject* panel = io->inventory.Get();
            report["hotbar"] = {{"blocks", *io->hotbarBlocks},
                                {"currentSlot", io->currentSlot},
                                {"inventoryOpen", panel && panel->activeSelf()},
                                {"blocksBroken", io->blocksBroken()}};
        }
    }
    // The registered instance comes first; the world's player object is searched only when there
    // is none. The controller may still be null afterwards.
    const PlayerController* pc = PlayerController::instance;
    // Before the world switches the player on, it has not registered itself yet.
    if (!pc && World::currentWorld)
        if (const engine::SceneObject* p = World::currentWorld->player.Get())
            pc = p->GetComponent<PlayerController>();
    if (pc) {
        // Merged into whatever else the report says about the player.
        nlohmann::json& player = report["player"];
        // The reported velocity is the controller's own move direction, not a speed worked out
        // from positions.
        const glm::vec3 v = pc->moveDirection();
        player["isFlying"] = pc->flying();
        player["velocity"] = {v.x, v.y, v.z};
        player["pitch"] = pc->pitch();
        player["jumps"] = pc->jumps();
    }
    // The "options" entry is true only in the menu's mode 1; any other mode reports false.
    if (const PauseMenu* pm = PauseMenu::pauseMenu)
        report["pauseMenu"] = {{"paused", pm->paused},         {"options", pm->currentMode() == 1},
                               {"music", pm->music},           {"invertMouse", pm->invertMouse},
                               {"autoJump", pm->AutoJumpOn()}, {"timesOpened", pm->timesOpened()}};
    // Gamepad and focus figures come from static state and need no world, so they are reported in
    // every scene.
    report["gamepad"] = {{"connected", engine::Gamepad::connected()},
                         {"name", engine::Gamepad::name()},
                         {"presses", engine::Gamepad::pressCount()}};
    report["uiFocus"] = {{"focused", engine::UiFocus::focusedName()},
                         {"frameShown", engine::UiFocus::frameShown()},
                         {"moves", engine::UiFocus::moves()},
                         {"presses", engine::UiFocus::presses()}};
    // Starting from an object makes a run without timings report {} and not null.
    nlohmann::json timings = nlohmann::json::object();
    for (auto& [name, ms] : engine::Timings::All()) timings[name] = ms;
    report["timings"] = timings;
    // These two add to the same object after the game's entries, so a key they share with the code
    // above would end with their value.
    FillRenderReport(report);
    FillAdsReport(report);
}
