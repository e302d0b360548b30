/*
 * Encodes an RGBA image to PNG in memory, then hands the finished bytes to the atomic file writer,
 * so an encoder failure never touches the disk.
 */
#include "engine/render/ImageFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

// The encoder may call this several times with consecutive pieces, so each one is added at the end
// of the vector passed as `context`.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    // Widening to size_t first keeps the product from overflowing int; a 2 by 2 image needs
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        if (error) *error = "the image has no pixels or the wrong number of them";
        return false;
    }
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "the PNG encoder failed";
        return false;
    }
    // Through a temporary file, so a crash never leaves half a picture under the real name.
    return WriteFileAtomically(path, {png.data(), png.size()}, error);
}

} // namespace engine
