#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes an RGBA image (top row first) as a PNG file. False, with the reason in `error`, when
// the size does not match the pixels or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);

} // namespace engine
