/*
 * Splits UTF-8 text into lines and turns each glyph that has a texture into a quad, aligned line
 * by line in a rectangle whose y runs up. Measuring and drawing share the same splitting, so they
 * agree on the number of lines. A Text component resolves its font and pixel size, then hands over
 * to these functions.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

std::vector<std::u32string> Lines(const std::string& text) {
    // Starts with one line, so empty text still measures one line high and a closing newline adds
    // an empty line.
    std::vector<std::u32string> lines(1);
    for (char32_t c : Font::DecodeUtf8(text)) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    }
    return lines;
}

} // namespace

glm::vec2 MeasureText(Font& f, const std::string& text, int px) {
    glm::vec2 s(0.0f);
    const auto lines = Lines(text);
    for (auto& l : lines) s.x = std::max(s.x, f.Width(l, px));
    s.y = f.LineHeight(px) * static_cast<float>(lines.size());
    return s;
}

glm::vec2 AddTextQuads(UiDrawList& out, Font& f, const std::string& text, int px, const UiRect& r,
                       TextAnchor alignment, glm::vec4 color) {
    const auto lines = Lines(text);
    const float lineH = f.LineHeight(px);
    const float blockH = lineH * static_cast<float>(lines.size());
    // Relies on the order of TextAnchor, three columns to a row: LowerCenter is 7, so col = 1 and
    // row = 2.
    const int col = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // The block hangs down from its top edge: in a rectangle from 0 to 100, a middle block 40 high
    // starts at 50 + 20 = 70.
    const float top = row == 0   ? r.max().y
                      : row == 1 ? r.center().y + blockH * 0.5f
                                 : r.min.y + blockH;
    const float ascent = f.Ascent(px);
    float widest = 0.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const float w = f.Width(line, px);
        widest = std::max(widest, w);
        float x = col == 0 ? r.min.x : col == 1 ? r.center().x - w * 0.5f : r.max().x - w;
        // Whole pixels for the pen, so glyph texels land on screen pixels.
        x = std::round(x);
        // Each baseline is rounded from the unrounded top, so a fractional line height does not
        // build up an error over many lines.
        const float baseline = std::round(top - ascent - lineH * static_cast<float>(i));
        for (size_t k = 0; k < line.size(); ++k) {
            // The reference holds only until the next GetGlyph call, so the glyph is used up
            // within this turn of the loop.
            const Font::Glyph& g = f.GetGlyph(line[k], px);
            if (g.texture)
                out.Add(UiQuad{
                    g.texture, {{x + g.offset.x, baseline + g.offset.y}, g.size}, g.uv, color});
            x += g.advance;
            if (k + 1 < line.size()) x += f.Kerning(line[k], line[k + 1], px);
        }
    }
    return {widest, blockH};
}

Font* Text::ResolvedFont() const {
    if (font) return font.get();
    // Asked for once; if that gives nullptr, texts without a font of their own draw nothing from
    // then on.
    static std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

int Text::PixelSizeAt(float scale) const {
    // A fontSize of 14 at scale 1.5 gives 21 pixels.
    return Font::ClampSize(static_cast<int>(std::lround(fontSize * scale)));
}

glm::vec2 Text::PreferredSize() const {
    Font* f = ResolvedFont();
    return f ? MeasureText(*f, text, pixelSize()) : glm::vec2(0.0f);
}

void Text::Build(UiDrawList& out, const UiRect& rect, float scale) const {
    Font* f = ResolvedFont();
    if (!f || text.empty() || color.w <= 0.0f) return;
    AddTextQuads(out, *f, text, PixelSizeAt(scale), rect, alignment, color);
}

} // namespace engine
