#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/blocks/GraphicsMode.h"

class World;
struct WorldData;

// The world's save file: reading it at start-up, writing it, and telling whether the world holds
// what the file does not. World keeps the names (LoadWorld, SaveWorld, UnsavedChanges) and
// forwards here; this holds what a save needs to remember between calls.
class WorldSave {
  public:
    explicit WorldSave(World& world) : world_(world) {}

    void Load();
    bool Save();
    bool UnsavedChanges() const;
    // New world: the file is rewritten without a grid. False when that must not, or could not,
    // be done; the request ends there.
    bool ClearForNewWorld();
    // At quit: a failed save has been reported already unless the file was kept on purpose.
    bool KeepsUnusableFile() const { return keepSaveFile_; }

    bool GridComplete() const { return gridComplete_; }
    void MarkGridComplete() { gridComplete_ = true; }
    void CountEdit() { ++edits_; }

  private:
    // What a save holds besides the cells, with a count of the cell writes in their place.
    struct SaveMark {
        uint64_t edits = 0;
        std::vector<uint8_t> hotbar;
        int32_t slot = 0;
        GraphicsMode gMode = GraphicsMode::Fast;
        bool music = true;
        bool invertMouse = false;
        bool operator==(const SaveMark&) const = default;
    };
    SaveMark CurrentMark() const;
    void ApplyHotbar(WorldData& d);
    // Whatever stood at the save file's name (a folder, a link, a file) has not been taken away.
    bool SaveFileStillThere() const;
    // Says why the save file is not written; false, for the caller to return.
    bool RefuseToReplaceSaveFile() const;

    World& world_;
    bool gridComplete_ = false;
    uint64_t edits_ = 0;
    std::optional<SaveMark> savedMark_;
    // The save file could not be used and stays as it is: this game's world is not saved over it
    // while it is there.
    bool keepSaveFile_ = false;
};
