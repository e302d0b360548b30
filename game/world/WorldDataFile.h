#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "game/world/WorldData.h"

// The save file: one WorldData record as a binary remoting stream, the layout the .NET binary
// formatter writes for a [Serializable] class of these members, so such a formatter can read it.

// The library the file names for WorldData and GraphicsMode. On reading only its simple name
// (up to the first comma) has to match, so a later version still reads older saves.
inline constexpr std::string_view kWorldDataLibrary =
    "Blockvale, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Empty when the record cannot be written (a grid whose cells do not fill its extents, a hotbar
// of more than 2^31 - 1 slots), with the reason in `why`.
std::vector<uint8_t> SerializeWorldData(const WorldData& data, std::string* why = nullptr);
// The same bytes handed to `sink` in pieces: the grid goes out from the record's own storage, so
// saving a world adds only a small buffer to what the game holds. False with a reason in `why`
// when the record cannot be written or the sink failed (having had part of the stream).
bool SerializeWorldData(const WorldData& data, const engine::ByteSink& sink,
                        std::string* why = nullptr);

// What a loaded grid may be: square across (x = z), each extent a positive multiple of the chunk
// size, at most this many chunks across and up.
struct WorldDataLimits {
    int32_t chunkSize = 16;
    int32_t maxWidthChunks = 64;
    int32_t maxHeightChunks = 16;
};

// nullopt with a reason in `why` for anything but a WorldData record of the expected members and
// types, or a grid outside `limits` (refused before room for it is made). The hotbar is taken at
// whatever length the file has. A graphics mode the game does not know loads as Fast, with a
// warning.
std::optional<WorldData> DeserializeWorldData(std::span<const uint8_t> bytes,
                                              const WorldDataLimits& limits,
                                              std::string* why = nullptr);

enum class SaveLoadStatus {
    NoFile,
    Loaded,
    Rejected,   // the reader refused it; moved aside, so a save may take its name
    Unreadable, // left where it is (the system refused it, or it could not be moved aside)
};

struct WorldDataLoadResult {
    SaveLoadStatus status = SaveLoadStatus::NoFile;
    WorldData data;     // the loaded record; an empty one unless Loaded
    std::string reason; // why the file was rejected
};

// No file: NoFile, quietly. A file the reader rejects is moved aside as `<name>.bad` (or `.bad.1`,
// ..., never over an older one) so the next save cannot overwrite what the player made, and a
// warning names it, the reason and where it went: Rejected. A file that is no regular file or
// that the system will not let us read (nothing is known to be wrong with it) is never opened
// for long or moved, and one error line says so: Unreadable; so is a rejected file that could
// not be moved aside. An Unreadable file must not be saved over.
WorldDataLoadResult LoadWorldDataFile(const std::filesystem::path& path,
                                      const WorldDataLimits& limits);

// Replaces the file as a whole: a reader, or the next start after a crash, finds either the old
// save or the new one. False, with an error logged, when it cannot be written; the old file then
// stays as it was.
bool SaveWorldDataFile(const std::filesystem::path& path, const WorldData& data);
