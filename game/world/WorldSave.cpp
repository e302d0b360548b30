/*
 * Moves the game's state between the world's record, currentWorldData, and the save file. Load
 * reads the record and pushes it out to the hotbar, the graphics mode, the menu options and the
 * grid. Save gathers the same values back into the record before writing it. Two flags steer
 * writing: gridComplete_ holds it back until there is a whole grid, and keepSaveFile_ protects a
 * file that could not be read. A mark taken after a load or a successful write is what
 * UnsavedChanges compares the present state with.
 */
#include "game/world/WorldSave.h"

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/world/World.h"
#include "game/world/WorldDataFile.h"
#include "game/world/WorldLinks.h"

using namespace engine;

void WorldSave::Load() {
    World& w = world_;
    WorldDataLimits limits;
    limits.chunkSize = w.chunkSize;
    WorldDataLoadResult r = LoadWorldDataFile(World::kSaveFileName, limits);
    // Only Unreadable protects the file; after any other status that is not Loaded, the next save
    // may write.
    if (r.status == SaveLoadStatus::Unreadable) keepSaveFile_ = true;
    if (r.status != SaveLoadStatus::Loaded) return;

    w.currentWorldData = std::move(r.data);
    WorldData& d = w.currentWorldData;
    ApplyHotbar(d);
    w.gMode = d.gMode;
    if (const WorldLinks& links = WorldLinks::Get(); links.writeMenuOptions)
        links.writeMenuOptions({d.music, d.invertMouse});
    w.worldIsFromSaveFile = true;
    if (d.map && (d.map->width != w.worldBlockWidth() || d.map->height != w.worldBlockHeight())) {
        // The reader only lets through grids that form a whole world, so the world takes its size
        // from the file rather than cutting or padding what the player built.
        Log::Info("World: the save file holds a world of {} x {} x {} cells; using its size",
                  d.map->width, d.map->height, d.map->depth);
        // Taken before worldWidth and worldHeight change, because the player is placed below from
        // the old size.
        const glm::ivec2 sceneSize{w.worldBlockWidth(), w.worldBlockHeight()};
        w.worldWidth = d.map->width / w.chunkSize;
        w.worldHeight = d.map->height / w.chunkSize;
        // Width counts twice because the world is as deep as it is wide: 16 across and 8 up gives
        // 16 * 8 * 16 = 2048 chunks.
        w.chunks.assign(static_cast<size_t>(w.worldWidth) * static_cast<size_t>(w.worldHeight) *
                            static_cast<size_t>(w.worldWidth),
                        {});
        w.PlacePlayerForWorldSize(sceneSize.x, sceneSize.y);
    }
    w.AttachGrid(d.map);
    gridComplete_ = static_cast<bool>(d.map);
    // Marked last, once the hotbar and options are applied, so an untouched world compares equal.
    if (gridComplete_) savedMark_ = CurrentMark();
}

void WorldSave::ApplyHotbar(WorldData& d) {
    PlayerIO* io = world_.playerIO.Get();
    const WorldLinks& links = WorldLinks::Get();
    if (!io || !links.writeHotbar) return;
    // A record written elsewhere may lack the hotbar, hold another number of slots or point past
    // them; the player gets a usable hotbar of nine rather than one the slot reads past.
    const size_t slots = links.defaultHotbar().size();
    // The null test comes first, since size() is read through the pointer.
    if (!d.hotbar || d.hotbar->size() != slots) {
        Log::Warning("World: the save file holds {}; using the default hotbar",
                     d.hotbar ? "a hotbar of " + std::to_string(d.hotbar->size()) + " slots"
                              : std::string("no hotbar"));
        d.hotbar = std::make_shared<std::vector<uint8_t>>(links.defaultHotbar());
        d.curHotbarSlot = 0;
    } else if (d.curHotbarSlot < 0 || d.curHotbarSlot >= static_cast<int32_t>(slots)) {
        Log::Warning("World: the saved hotbar slot {} does not exist; selecting slot 0",
                     d.curHotbarSlot);
        d.curHotbarSlot = 0;
    }
    links.writeHotbar(*io, {d.hotbar, d.curHotbarSlot});
}

bool WorldSave::Save() {
    World& w = world_;
    WorldData& d = w.currentWorldData;
    const WorldLinks& links = WorldLinks::Get();
    const std::optional<WorldLinks::MenuOptions> options = links.MenuOptionsNow();
    if (options) d.music = options->music;
    if (const PlayerIO* io = w.playerIO.Get(); io && links.readHotbar) {
        const WorldLinks::Hotbar h = links.readHotbar(*io);
        d.hotbar = h.blocks;
        d.curHotbarSlot = h.slot;
    }
    // A mode the command line chose for this run is not the player's choice until they change it.
    d.gMode = w.graphicsModes().ModeToSave();
    if (options) d.invertMouse = options->invertMouse;
    d.map = w.world;
    // The record is already refreshed here, and true means nothing failed, so ClearForNewWorld
    // goes on and writes those values.
    if (!gridComplete_) {
        Log::Info("World: not saved: the world is still being made; {} is left as it was",
                  World::kSaveFileName);
        return true;
    }
    // The disk is asked at each save, so moving the file away lets saving resume.
    if (keepSaveFile_ && SaveFileStillThere()) return RefuseToReplaceSaveFile();
    keepSaveFile_ = false;
    if (!SaveWorldDataFile(World::kSaveFileName, d)) return false;
    // Reached only after a successful write; a failed one leaves the older mark standing.
    savedMark_ = CurrentMark();
    return true;
}

// The edit count stands in for comparing cells: a mark at 5 edits differs from a count of 7 even
// if the blocks ended up as they were.
WorldSave::SaveMark WorldSave::CurrentMark() const {
    SaveMark m;
    m.edits = edits_;
    const WorldLinks& links = WorldLinks::Get();
    if (const PlayerIO* io = world_.playerIO.Get(); io && links.readHotbar) {
        const WorldLinks::Hotbar h = links.readHotbar(*io);
        if (h.blocks) m.hotbar = *h.blocks;
        m.slot = h.slot;
    }
    m.gMode = world_.graphicsModes().ModeToSave();
    if (const std::optional<WorldLinks::MenuOptions> o = links.MenuOptionsNow()) {
        m.music = o->music;
        m.invertMouse = o->invertMouse;
    }
    return m;
}

bool WorldSave::UnsavedChanges() const {
    if (!gridComplete_) return false;
    return !savedMark_ || *savedMark_ != CurrentMark();
}

bool WorldSave::ClearForNewWorld() {
    // Even a record without a grid would replace the file that could not be used.
    if (keepSaveFile_ && SaveFileStillThere()) {
        RefuseToReplaceSaveFile();
        return false;
    }
    if (!Save()) return false;
    world_.currentWorldData.map.reset();
    return SaveWorldDataFile(World::kSaveFileName, world_.currentWorldData);
}

bool WorldSave::SaveFileStillThere() const {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as there, and so does
    // a path whose state cannot be read.
    return std::filesystem::symlink_status(World::kSaveFileName, ec).type() !=
           std::filesystem::file_type::not_found;
}

bool WorldSave::RefuseToReplaceSaveFile() const {
    Log::Error("World: not saved: the save file {} could not be used at start-up and is left as "
               "it is; move it away, and the next save is written",
               std::filesystem::absolute(World::kSaveFileName).string());
    return false;
}
