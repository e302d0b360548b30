/*
 * Turns code points into textured glyphs: a TrueType file is read whole, and each glyph is
 * rasterised through stb_truetype the first time it is asked for at a given pixel size. GetGlyph
 * clamps the size, takes that size's cache from CacheFor and calls Rasterise only on a miss.
 * Bitmaps are packed into square atlas pages that belong to one size, and the least recently used
 * size is dropped when too many are held. Width goes through the same path, so measuring a line
 * also fills the cache.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo font{};
};

namespace {
constexpr int kPageSize = 512;
}

// Defined here, where Info is complete, because the owning pointer has to be able to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("UI: the font {} cannot be read; texts are not drawn (the fonts-dejavu-core "
                   "package provides it)",
                   path);
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ must stay
    // unchanged for as long as info_ is used.
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (f->data_.empty() || offset < 0 ||
        !stbtt_InitFont(&f->info_->font, f->data_.data(), offset)) {
        Log::Error("UI: the font {} is not a TrueType font; texts are not drawn", path);
        return nullptr;
    }
    return f;
}

std::shared_ptr<Font> Font::Default() {
    static bool tried = false;
    static std::shared_ptr<Font> font;
    if (!tried) {
        // Set before loading, so a failed load is remembered as null and its error is logged once.
        tried = true;
        font = Load(kDefaultPath);
    }
    return font;
}

int Font::ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, 512);
}

// A bad or cut-off sequence gives one '?' and skips a single byte, so decoding picks up again at
// the next valid lead byte. Example: C3 A9 has length 2; C3 & 1F is 3, and (3 << 6) | 29 gives E9.
std::u32string Font::DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'?');
        i += ok ? len : 1;
    }
    return out;
}

float Font::Ascent(int px) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info_->font, ClampSize(px));
}

float Font::LineHeight(int px) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    // Descent is negative below the baseline, so subtracting it adds its depth.
    return static_cast<float>(ascent - descent + gap) *
           stbtt_ScaleForPixelHeight(&info_->font, ClampSize(px));
}

float Font::Kerning(char32_t a, char32_t b, int px) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a),
                                                            static_cast<int>(b))) *
           stbtt_ScaleForPixelHeight(&info_->font, ClampSize(px));
}

float Font::Width(std::u32string_view line, int px) {
    float w = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        w += GetGlyph(line[i], px).advance;
        if (i + 1 < line.size()) w += Kerning(line[i], line[i + 1], px);
    }
    return w;
}

// Expects a clamped size, or two requests that draw alike would hold separate caches. The
// reference lasts until a later call for a new size evicts this entry.
Font::SizeCache& Font::CacheFor(int px) {
    auto it = sizes_.find(px);
    if (it == sizes_.end()) {
        if (sizes_.size() >= kSizesKept) {
            auto oldest = sizes_.begin();
            for (auto k = sizes_.begin(); k != sizes_.end(); ++k)
                if (k->second.lastUse < oldest->second.lastUse) oldest = k;
            // Quads drawn this frame keep their pages alive through their own references.
            sizes_.erase(oldest);
        }
        it = sizes_.emplace(px, SizeCache{}).first;
    }
    it->second.lastUse = ++uses_;
    return it->second;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int px) {
    px = ClampSize(px);
    SizeCache& cache = CacheFor(px);
    auto it = cache.glyphs.find(cp);
    if (it != cache.glyphs.end()) return it->second;
    return cache.glyphs.emplace(cp, Rasterise(cp, px, cache)).first->second;
}

Font::Glyph Font::Rasterise(char32_t cp, int px, SizeCache& cache) {
    const stbtt_fontinfo& f = info_->font;
    const float scale = stbtt_ScaleForPixelHeight(&f, px);
    int index = stbtt_FindGlyphIndex(&f, static_cast<int>(cp));
    // A code point the font lacks is drawn as '?', yet cached under its own value.
    if (index == 0 && cp != U'?') index = stbtt_FindGlyphIndex(&f, '?');
    Glyph g;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f, index, &advance, &lsb);
    g.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // Blank glyphs such as the space keep their advance but have no texture.
    if (w <= 0 || h <= 0) return g;
    if (w + 2 > kPageSize || h + 2 > kPageSize) return g; // larger than a page: left blank

    Page* page = cache.pages.empty() ? nullptr : &cache.pages.back();
    // Glyphs fill rows from the left. With penX 500 and w 20, 521 exceeds 512, so a new row starts
    // above the tallest glyph of this one.
    if (page && page->penX + w + 1 > kPageSize) {
        page->penX = 1;
        page->penY += page->rowHeight + 1;
        page->rowHeight = 0;
    }
    if (!page || page->penY + h + 1 > kPageSize) {
        Page fresh;
        fresh.texture = std::make_shared<Texture>(kPageSize, kPageSize);
        fresh.texture->filter = TextureFilter::Linear;
        fresh.texture->wrap = TextureWrap::Clamp;
        fresh.texture->mipmaps = false;
        fresh.texture->name = "glyphs " + std::to_string(px) + "px";
        // Colour is white everywhere and coverage goes into alpha alone, so linear filtering
        // cannot darken glyph edges.
        for (size_t i = 0; i < fresh.texture->pixels.size(); i += 4)
            fresh.texture->pixels[i] = fresh.texture->pixels[i + 1] = fresh.texture->pixels[i + 2] =
                255;
        cache.pages.push_back(std::move(fresh));
        page = &cache.pages.back();
    }

    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&f, bitmap.data(), w, h, w, scale, scale, index);
    Texture& tex = *page->texture;
    // The bitmap's first row is its top; the texture's first row is its bottom.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t to =
                (static_cast<size_t>(page->penY + (h - 1 - y)) * kPageSize + page->penX + x) * 4;
            tex.pixels[to + 3] = bitmap[static_cast<size_t>(y) * w + x];
        }
    // The pixels were written without SetPixel, so the version must be raised here for the GPU
    // copy to be refreshed.
    ++tex.version;

    const float inv = 1.0f / static_cast<float>(kPageSize);
    g.texture = page->texture;
    g.uv = {page->penX * inv, page->penY * inv, w * inv, h * inv};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    // stb measures y downwards from the baseline: a y1 of 4 puts the quad's bottom at -4.
    g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    // The spare texel keeps filtering from picking up the neighbouring glyph.
    page->penX += w + 1;
    page->rowHeight = std::max(page->rowHeight, h);
    return g;
}

} // namespace engine
