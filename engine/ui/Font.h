#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// A TrueType font whose glyphs are rasterised for each pixel size they are drawn at, so text is
// as sharp on a phone's dense screen as at its design size. The glyphs of one size share an
// atlas texture that grows page by page as new characters appear.
class Font {
  public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct Glyph {
        std::shared_ptr<Texture> texture; // empty for a blank glyph (a space)
        glm::vec4 uv{0.0f};
        glm::vec2 offset{0.0f}; // of the bitmap's lower-left corner from the pen, pixels, y up
        glm::vec2 size{0.0f};   // of the bitmap, pixels
        float advance = 0.0f;
    };

    // The font in the file, or nullptr with an error in the log when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans, loaded once; nullptr (logged once) when the font package is missing.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // How many pixel sizes keep their glyphs; the one used longest ago goes first, so resizing a
    // window through many sizes does not pile up atlas pages.
    static constexpr size_t kSizesKept = 12;

    // Sizes are whole pixels from 1 to 512. The reference lasts until the next call.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    size_t cachedSizes() const { return sizes_.size(); }
    float Kerning(char32_t a, char32_t b, int pixelSize) const;
    float Ascent(int pixelSize) const;
    float LineHeight(int pixelSize) const;
    float Width(std::u32string_view line, int pixelSize);

    static std::u32string DecodeUtf8(std::string_view text);
    static int ClampSize(int pixelSize);

  private:
    Font() = default;
    struct Page {
        std::shared_ptr<Texture> texture;
        int penX = 1, penY = 1, rowHeight = 0;
    };
    struct SizeCache {
        std::vector<Page> pages;
        std::unordered_map<char32_t, Glyph> glyphs;
        uint64_t lastUse = 0;
    };
    SizeCache& CacheFor(int pixelSize);
    Glyph Rasterise(char32_t codepoint, int pixelSize, SizeCache& cache);

    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::unordered_map<int, SizeCache> sizes_;
    uint64_t uses_ = 0;
};

} // namespace engine
