#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Replaces `path` with `bytes` so that a reader (or the next start after a crash or a full disk)
// sees either the old file whole or the new one whole: the bytes go to a temporary file in the
// same folder, are flushed to disk, and only then renamed over the old name.
// Returns false (with a reason in `error`) when the file could not be written; the old file is then
// untouched and the temporary is removed.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

// Reads a whole file. std::nullopt when it cannot be opened or read (the reason in `error`).
// Files larger than `maxBytes` are refused without being read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                  std::string* error = nullptr,
                                                  uint64_t maxBytes = uint64_t(1) << 32);

// Moves a rejected file aside as `<path>.bad`, replacing an older one, so that the next save
// cannot overwrite what the player made. Returns the new path, or empty on failure.
std::filesystem::path KeepAside(const std::filesystem::path& path);

} // namespace engine
