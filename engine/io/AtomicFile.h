#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Takes the next piece of a file being written; false when it could not be written.
using ByteSink = std::function<bool(std::span<const uint8_t>)>;

// Replaces `path` with what `produce` hands to its sink, so that a reader (or the next start after
// a crash or a full disk) sees either the old file whole or the new one whole: the bytes go to a
// temporary file "<name>.tmpNNNNNN" in the same folder as they are produced, are flushed to disk,
// and only then renamed over the old name. Nothing has to be held in memory as a whole.
// Returns false (with a reason in `error`) when the file could not be written or `produce` gave
// up; the old file is then untouched and the temporary is removed.
bool WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<bool(const ByteSink&)>& produce,
                         std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

// Why a file could not be read.
enum class ReadFailure {
    None,
    NotFound,
    // A folder, pipe, device or socket: refused before it is opened, so a pipe cannot block.
    NotRegular,
    // The system refused it (permissions, an I/O error, a symlink loop, ...): nothing is wrong
    // with its content as far as anyone knows.
    Unreadable,
    TooLarge, // larger than the caller allows, refused without being read
};

// Reads a whole regular file. std::nullopt when it cannot be opened or read (the reason in
// `error`, the kind in `failure`). Opening never blocks.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                  std::string* error = nullptr,
                                                  uint64_t maxBytes = uint64_t(1) << 32,
                                                  ReadFailure* failure = nullptr);

// Moves a rejected file aside as `<path>.bad`, or `<path>.bad.1`, `.bad.2`, ... when that name is
// taken, so that neither the next save nor a later rejection overwrites what the player made.
// Returns the new path, or empty when it could not be moved (the file then stays where it is).
std::filesystem::path KeepAside(const std::filesystem::path& path);

// Removes the temporaries that interrupted writes of `path` left in its folder: regular files
// named "<name>.tmp" and digits, nothing else. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& path);

} // namespace engine
