/*
 * Paints the block atlas in code and cuts tiles back out of it for the particle textures.
 * `PaintBlockAtlas` walks the blocks, finds which block owns each tile, has `PaintBlockTile` draw
 * it on a small canvas and lets `Blit` copy it into the atlas. The pictures are built from shared
 * motifs that vary only through the canvas's seeded noise. Canvas rows count from the top and
 * texture rows from the bottom, so each copy between the two turns the rows over.
 */
#include "game/assets/AtlasPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/assets/TileCanvas.h"

namespace game {
namespace {

using glm::vec3;
// The motifs use N both as the tile's size and as the period for wrapping, and the plants place
// pixels by fixed coordinates meant for 16.
constexpr int N = kTilePixels;

// Colours stay on the 0 to 255 scale until `Blit` rounds them to bytes; only alpha runs from 0 to
// 1.
vec3 Rgb(int r, int g, int b) {
    return vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

// ---- shared motifs

void Soil(TileCanvas& c) {
    c.Speckle(Rgb(134, 96, 67), 26, 1);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // A different salt gives a noise field of its own. Values below 0.08 become dark
            // crumbs and those above 0.95 light ones; the rest keep the speckle beneath.
            float n = c.Noise(x, y, 2);
            if (n < 0.08f)
                c.Set(x, y, Rgb(96, 67, 46));
            else if (n > 0.95f)
                c.Set(x, y, Rgb(160, 125, 96));
        }
}

void Stone(TileCanvas& c, vec3 base = Rgb(125, 125, 125)) {
    c.Speckle(base, 14, 1);
    // Short dark streaks read as cracks and strata.
    for (int i = 0; i < 6; ++i) {
        int x = static_cast<int>(c.Noise(i, 0, 3) * N), y = static_cast<int>(c.Noise(i, 1, 3) * N);
        // Two to four pixels long. The column wraps at the tile's edge, so a streak starting at x
        // = 14 with length 4 covers 14, 15, 0 and 1.
        int len = 2 + static_cast<int>(c.Noise(i, 2, 3) * 3);
        for (int k = 0; k < len; ++k) c.Set((x + k) % N, y, base * 0.78f);
    }
}

// Rounded stones in mortar: each pixel belongs to the nearest of a few scattered centres and
// pixels near the border of two stones are mortar.
void Pebbles(TileCanvas& c, int cells, vec3 mortar, const std::function<vec3(int)>& stoneColor,
             float edge) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < cells; ++i) pts.push_back({c.Noise(i, 7, 11) * N, c.Noise(i, 9, 11) * N});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Holds the two smallest distances found so far. Their difference is near zero on the
            // border between two stones and grows towards a stone's centre, which is what `edge`
            // is compared with.
            float best = 1e9f, second = 1e9f;
            int bi = 0;
            // Nine copies of each centre are tried, one for the tile itself and one for each
            // neighbour around it. Without them the stones would be cut off at the tile's border.
            for (int i = 0; i < cells; ++i)
                for (int ox = -N; ox <= N; ox += N)
                    for (int oy = -N; oy <= N; oy += N) { // wraps, so tiles meet seamlessly
                        glm::vec2 d = glm::vec2(x + 0.5f + ox, y + 0.5f + oy) - pts[i];
                        float dd = glm::length(d);
                        if (dd < best) {
                            second = best;
                            best = dd;
                            bi = i;
                        } else if (dd < second) {
                            second = dd;
                        }
                    }
            // With `edge` 1.1, distances of 2.0 and 2.9 differ by 0.9 and give mortar, while 2.0
            // and 3.5 give stone. `stoneColor` is asked again for each pixel, so it must return
            // the same colour for the same index or a stone would break into specks.
            vec3 col = second - best < edge ? mortar : stoneColor(bi);
            // Light from the upper left on each stone.
            float shade = 1.0f + (c.Noise(x, y, 12) - 0.5f) * 0.16f;
            c.Set(x, y, col * shade);
        }
}

void Cobble(TileCanvas& c) {
    Pebbles(
        c, 7, Rgb(70, 70, 70),
        [&](int i) { return Rgb(120, 120, 120) * (0.85f + 0.3f * c.Noise(i, 3, 13)); }, 1.1f);
}

void Ore(TileCanvas& c, vec3 fleck, vec3 glint) {
    Stone(c);
    // Five clusters of three to five pixels, each with one bright pixel.
    for (int i = 0; i < 5; ++i) {
        // The centre lies between 1 and 13, so flecks one pixel away stay inside the tile.
        int cx = 1 + static_cast<int>(c.Noise(i, 0, 21) * (N - 3));
        int cy = 1 + static_cast<int>(c.Noise(i, 1, 21) * (N - 3));
        int count = 3 + static_cast<int>(c.Noise(i, 2, 21) * 3);
        for (int k = 0; k < count; ++k) {
            int dx = static_cast<int>(c.Noise(i, k, 22) * 3) - 1;
            int dy = static_cast<int>(c.Noise(k, i, 23) * 3) - 1;
            c.Set(cx + dx, cy + dy, fleck * (0.85f + 0.2f * c.Noise(k, i, 24)));
        }
        // Set last, since a fleck with offset 0, 0 lands on the same pixel and would cover the
        // glint.
        c.Set(cx, cy, glint);
    }
}

// `bw` should divide 16, or the pattern breaks where tiles meet. With 8 by 4 bricks, pixel (3, 6)
// is in row 1, which is shifted by 4, so `bx` is 7 and the pixel is mortar; (5, 6) gives `bx` 9
// and is brick.
void Bricks(TileCanvas& c, int bw, int bh, vec3 brick, vec3 mortar, float variation) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            int row = y / bh;
            int shift = (row % 2) * (bw / 2);
            int bx = (x + shift) % N;
            bool m = (y % bh == bh - 1) || (bx % bw == bw - 1);
            // One number per brick, so that all its pixels draw the same shade. A `variation` of
            // 0.1 spreads the shades from 0.9 to 1.1 of the brick colour.
            int id = row * 8 + (x + shift) / bw;
            vec3 col =
                m ? mortar : brick * (1.0f - variation + 2.0f * variation * c.Noise(id, 0, 31));
            c.Set(x, y, col * (1.0f + (c.Noise(x, y, 32) - 0.5f) * 0.12f));
        }
}

// The fibres darken what the speckle left, so the speckle has to come first. Row 0 is darkened at
// x = 0, 5, 10 and 15 and row 1 at 2, 7 and 12, which makes the lines slant.
void Wool(TileCanvas& c, vec3 color) {
    c.Speckle(color, 12, 1);
    // A knit of diagonal fibres.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if ((x + y * 3) % 5 == 0) c.Set(x, y, glm::vec3(c.Get(x, y)) * 0.9f);
}

void Planks(TileCanvas& c) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Four boards of four rows each, the last row of each being the dark gap.
            int board = y / 4;
            vec3 base = Rgb(180, 144, 90) * (0.92f + 0.12f * c.Noise(board, 0, 41));
            // Grain runs along the board.
            float grain = c.Noise(x / 3, y, 42);
            // The grain noise is read at `x / 3`, so it changes every three pixels along the board
            // but on each row across it.
            vec3 col = base * (0.9f + 0.15f * grain);
            if (y % 4 == 3) col = Rgb(112, 86, 52);
            // Each board gets its end joint in a different column: 3, 10, 1 and 8 from top to
            // bottom.
            int seam = (board * 7 + 3) % N;
            if (x == seam && y % 4 != 3) col = Rgb(126, 97, 58);
            c.Set(x, y, col);
        }
}

// ---- plants: drawn on a transparent tile, standing on its bottom edge

void Stem(TileCanvas& c, int x, int top, vec3 color) {
    // Row 0 is the top of the canvas, so a stem runs from `top` down to the tile's bottom edge.
    for (int y = top; y < N; ++y) c.Set(x, y, color * (0.9f + 0.2f * c.Noise(x, y, 51)));
}

void Blob(TileCanvas& c, float cx, float cy, float r, vec3 color, uint32_t salt) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Measured from the pixel's centre, so a blob may be placed between pixels. Pixels
            // outside the radius are left alone, which lets blobs overlap earlier drawing.
            float d = glm::length(glm::vec2(x + 0.5f - cx, y + 0.5f - cy));
            if (d <= r) c.Set(x, y, color * (0.85f + 0.3f * c.Noise(x, y, salt)));
        }
}

void Flower(TileCanvas& c, vec3 petal, vec3 middle) {
    vec3 green = Rgb(60, 130, 40);
    // The stem ends at row 6, just under the ring of petals around (7, 4). The petal tips go left,
    // right and up only, leaving the lower side to the stem.
    Stem(c, 7, 6, green);
    c.Set(6, 11, green);
    c.Set(5, 10, green);
    c.Set(8, 12, green);
    c.Set(9, 11, green);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                c.Set(7 + dx, 4 + dy, petal * (0.9f + 0.2f * c.Noise(dx, dy, 52)));
    c.Set(7, 2, petal);
    c.Set(5, 4, petal);
    c.Set(9, 4, petal);
    c.Set(7, 4, middle);
}

void Mushroom(TileCanvas& c, vec3 cap, bool spotted, int capRows) {
    vec3 stem = Rgb(225, 215, 195);
    for (int y = 10; y < N; ++y) {
        c.Set(7, y, stem);
        c.Set(8, y, stem * 0.9f);
    }
    int top = 10 - capRows;
    for (int y = top; y < 10; ++y) {
        // The cap widens by two pixels on each side per row until it reaches 5. With four rows the
        // half widths are 2, 4, 5 and 5, so it never passes columns 3 to 12.
        int half = std::min(5, 2 + (y - top) * 2);
        for (int x = 8 - half; x < 8 + half; ++x)
            c.Set(x, y, cap * (0.9f + 0.2f * c.Noise(x, y, 53)));
    }
    if (spotted) {
        // The spots sit at fixed places that fit a cap of four rows; another height needs them
        // checked against the cap's outline.
        c.Set(6, top + 1, Rgb(240, 240, 235));
        c.Set(9, top + 2, Rgb(240, 240, 235));
        c.Set(4, 9, Rgb(240, 240, 235));
        c.Set(11, 8, Rgb(240, 240, 235));
    }
}

// ---- the blocks

// The pictures in block id order, one case per id of the catalogue (game/blocks/Blocks.h).
void PaintBlockTile(int block, bool isTop, TileCanvas& c) {
    // `isTop` changes the picture only for blocks 2, 13 and 27; the others draw the same tile
    // either way. Pixels that a plant does not set stay as the fresh canvas has them.
    switch (block) {
    case 1:
        Soil(c);
        break;
    case 2:
        if (isTop) {
            c.Speckle(Rgb(95, 159, 53), 30, 1);
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x)
                    if (c.Noise(x, y, 2) < 0.12f) c.Set(x, y, Rgb(70, 125, 38));
        } else {
            Soil(c);
            // A ragged fringe of grass hanging over the soil.
            for (int x = 0; x < N; ++x) {
                // The fringe is three to five pixels deep, chosen per column, and covers soil that
                // is already painted.
                int depth = 3 + static_cast<int>(c.Noise(x, 0, 5) * 3);
                for (int y = 0; y < depth; ++y)
                    c.Set(x, y, Rgb(95, 159, 53) * (0.85f + 0.3f * c.Noise(x, y, 6)));
            }
        }
        break;
    case 3:
        Stone(c);
        break;
    case 4:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // Noise in 2 by 2 patches carries 60 % of the weight and single-pixel noise 40 %,
                // which gives blotches with some grain. The greys run from 40 up to 130.
                float n = c.Noise(x / 2, y / 2, 1) * 0.6f + c.Noise(x, y, 2) * 0.4f;
                c.Set(x, y, vec3(40.0f + 90.0f * n));
            }
        break;
    case 5:
        Cobble(c);
        break;
    case 6:
        c.Speckle(Rgb(219, 207, 163), 14, 1);
        break;
    case 7:
        // More centres and a narrower edge than `Cobble` give smaller stones with thinner mortar.
        // The stone's index picks one of three colours.
        Pebbles(
            c, 12, Rgb(95, 88, 85),
            [&](int i) {
                float n = c.Noise(i, 4, 14);
                return n < 0.3f   ? Rgb(150, 140, 135)
                       : n < 0.7f ? Rgb(125, 118, 115)
                                  : Rgb(138, 124, 116);
            },
            0.7f);
        break;
    case 8:
        Ore(c, Rgb(30, 30, 30), Rgb(70, 70, 70));
        break;
    case 9:
        Ore(c, Rgb(216, 175, 147), Rgb(240, 215, 195));
        break;
    case 10:
        Ore(c, Rgb(93, 220, 235), Rgb(220, 255, 255));
        break;
    case 11:
        Ore(c, Rgb(250, 215, 50), Rgb(255, 250, 180));
        break;
    case 12:
        Ore(c, Rgb(190, 25, 30), Rgb(255, 110, 100));
        break;
    case 13:
        if (isTop) {
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    // Blending square and round distance gives rings with softened corners. The
                    // corner pixel has 7.5 * 0.6 + 10.6 * 0.4, about 8.7, and is bark; (1, 7) has
                    // about 6.5 and is still wood, so the bark is one pixel wide at the middle of
                    // a side.
                    float d = std::max(std::abs(x - 7.5f), std::abs(y - 7.5f)) * 0.6f +
                              glm::length(glm::vec2(x - 7.5f, y - 7.5f)) * 0.4f;
                    bool ring = static_cast<int>(d) % 2 == 0;
                    vec3 col = ring ? Rgb(181, 146, 94) : Rgb(150, 117, 72);
                    if (d > 6.6f) col = Rgb(102, 81, 50); // the bark around the cut
                    c.Set(x, y, col * (0.94f + 0.1f * c.Noise(x, y, 1)));
                }
        } else {
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    // Dividing y by 4 holds the noise for four rows, which draws the bark as
                    // upright strips.
                    float stripe = c.Noise(x, y / 4, 1);
                    vec3 col = Rgb(102, 81, 50) * (0.75f + 0.35f * stripe);
                    if (c.Noise(x, y, 2) < 0.1f) col = Rgb(70, 54, 33);
                    c.Set(x, y, col);
                }
        }
        break;
    case 14:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // Holes are decided by their own noise, and `continue` keeps the leaf colour from
                // filling them again.
                if (c.Noise(x, y, 1) < 0.22f) {
                    c.Clear(x, y); // a hole through the crown
                    continue;
                }
                float n = c.Noise(x, y, 2);
                vec3 leaf = n < 0.3f   ? Rgb(40, 95, 25)
                            : n < 0.8f ? Rgb(58, 125, 35)
                                       : Rgb(85, 155, 50);
                c.Set(x, y, leaf * (0.9f + 0.2f * c.Noise(x, y, 3)));
            }
        break;
    case 15:
        Planks(c);
        break;
    case 16:
        Wool(c, Rgb(234, 234, 234));
        break;
    case 17:
        Wool(c, Rgb(175, 45, 40));
        break;
    case 18:
        Wool(c, Rgb(230, 200, 50));
        break;
    case 19:
        Wool(c, Rgb(85, 140, 35));
        break;
    case 20:
        Wool(c, Rgb(50, 70, 170));
        break;
    case 21: {
        // The planks stay visible as the case around the two rows of books, which cover rows 2 to
        // 6 and 9 to 13.
        Planks(c);
        const vec3 spines[] = {Rgb(140, 40, 35),  Rgb(40, 70, 130),  Rgb(50, 110, 55),
                               Rgb(150, 120, 50), Rgb(100, 50, 100), Rgb(60, 50, 40)};
        for (int shelf = 0; shelf < 2; ++shelf) {
            int y0 = 2 + shelf * 7, y1 = y0 + 5;
            for (int x = 1; x < N - 1; ++x) {
                // A book is two columns wide, with the odd column darker. The loop leaves out
                // columns 0 and 15, so the first and last books show one column only.
                int book = x / 2;
                // The index fits the six colours only while the noise is at least 0 and below 1.
                int pick = static_cast<int>(c.Noise(book, shelf, 61) * 6);
                // A book is either full height or one pixel shorter, and the gap above a short one
                // is painted dark.
                int top = y0 + static_cast<int>(c.Noise(book, shelf, 62) * 2);
                for (int y = y0; y < y1; ++y)
                    c.Set(x, y, y < top ? Rgb(45, 32, 20) : spines[pick] * (x % 2 ? 0.85f : 1.0f));
            }
        }
        break;
    }
    case 22:
        Bricks(c, 8, 4, Rgb(122, 122, 122), Rgb(80, 80, 80), 0.06f);
        break;
    case 23:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // The frame is tested before the glint; pixels that are neither are cleared, so
                // the pane can be seen through.
                bool frame = x == 0 || y == 0 || x == N - 1 || y == N - 1;
                // Two streaks of reflected light across the upper left.
                bool glint = ((x + y == 8 || x + y == 9) && x >= 3 && x <= 6) ||
                             (x + y == 12 && x >= 5 && x <= 7);
                // The frame catches the light on its upper and left edges.
                if (frame)
                    c.Set(x, y, x == 0 || y == 0 ? Rgb(225, 240, 245) : Rgb(170, 195, 205));
                else if (glint)
                    c.Set(x, y, Rgb(235, 245, 250));
                else
                    c.Clear(x, y);
            }
        break;
    case 24:
        Bricks(c, 8, 4, Rgb(150, 70, 55), Rgb(175, 165, 155), 0.1f);
        break;
    case 25:
        c.Speckle(Rgb(240, 248, 255), 6, 1);
        break;
    case 26:
        // The moss goes over the finished stones in 2 by 2 patches, and its shade still varies per
        // pixel.
        Cobble(c);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                if (c.Noise(x / 2, y / 2, 71) < 0.35f)
                    c.Set(x, y, Rgb(80, 120, 55) * (0.8f + 0.3f * c.Noise(x, y, 72)));
        break;
    case 27:
        if (isTop) {
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    float n = c.Noise(x, y, 1);
                    vec3 straw = n < 0.5f ? Rgb(200, 170, 60) : Rgb(170, 140, 45);
                    c.Set(x, y, straw * (0.9f + 0.2f * c.Noise(x, y, 2)));
                }
        } else {
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    // Dividing y by 5 stretches the noise into upright straws, which change shade
                    // every five rows.
                    vec3 col = Rgb(205, 175, 65) * (0.8f + 0.3f * c.Noise(x, y / 5, 1));
                    if (y == 3 || y == 12) col = Rgb(120, 80, 35); // the binding
                    c.Set(x, y, col);
                }
        }
        break;
    case 28:
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float n = c.Noise(x, y, 1);
                // The same noise value picks the rare purple flecks and sets the brightness of the
                // dark rest.
                c.Set(x, y, n > 0.9f ? Rgb(80, 50, 110) : Rgb(20, 15, 30) * (0.8f + 0.5f * n));
            }
        break;
    case 29:
        for (int i = 0; i < 9; ++i) {
            // Blades start in columns 1 to 14 so that the lean of one pixel stays inside the tile.
            // At 5 to 13 pixels high they also end below the top edge.
            int x = 1 + static_cast<int>(c.Noise(i, 0, 81) * (N - 2));
            int h = 5 + static_cast<int>(c.Noise(i, 1, 81) * 9);
            int lean = c.Noise(i, 2, 81) < 0.5f ? -1 : 1;
            for (int k = 0; k < h; ++k)
                c.Set(x + (k > h * 2 / 3 ? lean : 0), N - 1 - k,
                      Rgb(90, 150, 50) * (0.8f + 0.35f * c.Noise(i, k, 82)));
        }
        break;
    case 30:
        Flower(c, Rgb(200, 30, 35), Rgb(40, 30, 20));
        break;
    case 31:
        Flower(c, Rgb(245, 215, 40), Rgb(200, 130, 20));
        break;
    case 32:
        Mushroom(c, Rgb(200, 35, 35), true, 4);
        break;
    case 33:
        Mushroom(c, Rgb(150, 105, 70), false, 3);
        break;
    case 34:
        // The trunk is drawn first, so the crown covers its upper end.
        Stem(c, 7, 8, Rgb(110, 80, 45));
        Blob(c, 8.0f, 6.0f, 4.2f, Rgb(60, 130, 40), 91);
        Blob(c, 5.5f, 8.5f, 2.2f, Rgb(70, 140, 45), 92);
        break;
    case 35: {
        vec3 twig = Rgb(120, 85, 45);
        Stem(c, 8, 10, twig);
        // Branches leaning out from the stem.
        for (int k = 0; k < 6; ++k) {
            // The two branches start one row apart, at rows 10 and 11, so the bush is not a mirror
            // image of itself.
            c.Set(8 - k, 10 - k, twig);
            c.Set(8 + k, 11 - k, twig);
        }
        for (int k = 0; k < 4; ++k) c.Set(4 - k / 2, 6 - k, twig * 0.9f);
        for (int k = 0; k < 4; ++k) c.Set(12 + k / 2, 7 - k, twig * 0.9f);
        for (int k = 0; k < 3; ++k) c.Set(5 + k, 12 - k, twig * 0.8f); // a low side twig
        for (int k = 0; k < 3; ++k) c.Set(11 - k, 13 - k, twig * 0.8f);
        break;
    }
    // An id without a picture of its own falls back to soil.
    default:
        Soil(c);
        break;
    }
}

void Blit(const TileCanvas& c, TileCoord t, engine::Texture& atlas) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            glm::vec4 p = c.Get(x, y);
            int ax = t.column * N + x;
            // Canvas row 0 of tile row 0 lands in texture row 127, and canvas row 15 of tile row 7
            // in texture row 0.
            int ay = kAtlasPixels - 1 - (t.row * N + y); // the texture's rows run bottom up
            uint8_t* d = &atlas.pixels[(static_cast<size_t>(ay) * kAtlasPixels + ax) * 4];
            // The casts do not clamp: a colour outside 0 to 255 or an alpha outside 0 to 1 would
            // wrap to a wrong byte.
            d[0] = static_cast<uint8_t>(std::lround(p.x));
            d[1] = static_cast<uint8_t>(std::lround(p.y));
            d[2] = static_cast<uint8_t>(std::lround(p.z));
            d[3] = static_cast<uint8_t>(std::lround(p.w * 255.0f));
        }
}

} // namespace

std::shared_ptr<engine::Texture> PaintBlockAtlas() {
    auto atlas = std::make_shared<engine::Texture>(kAtlasPixels, kAtlasPixels);
    atlas->name = "block atlas";
    atlas->filter = engine::TextureFilter::Nearest;
    atlas->wrap = engine::TextureWrap::Clamp;
    // Mip levels down to one pixel per tile stay inside their tiles.
    atlas->maxMipLevel = 4;
    // Indexed by row and then column. Several faces and blocks may name the same tile, and this
    // has it painted once.
    bool painted[kAtlasTilesPerSide][kAtlasTilesPerSide] = {};
    for (int block = 1; block <= kLastTiledBlock; ++block) {
        FaceTiles t = FaceTilesOf(static_cast<uint8_t>(block));
        for (TileCoord tile : {t.side, t.top, t.bottom}) {
            if (painted[tile.row][tile.column]) continue;
            painted[tile.row][tile.column] = true;
            // A tile shared with another block (the planks ends of the bookshelf) is painted
            // by its owner.
            int owner = block;
            // The owner is the lowest id that uses the tile as its side. If no block does, the
            // current block keeps it and the tile is painted as a top, even when it was reached as
            // a bottom.
            for (int b = 1; b <= kLastTiledBlock; ++b)
                if (FaceTilesOf(static_cast<uint8_t>(b)).side == tile) {
                    owner = b;
                    break;
                }
            bool isTop = !(FaceTilesOf(static_cast<uint8_t>(owner)).side == tile);
            // The seed depends only on the owner and the face, so a tile looks the same in every
            // run. Block 2 takes 4 for its side and 5 for its top, and no two blocks share a seed.
            TileCanvas canvas(static_cast<uint32_t>(owner * 2 + (isTop ? 1 : 0)));
            PaintBlockTile(owner, isTop, canvas);
            Blit(canvas, tile, *atlas);
        }
    }
    ++atlas->version;
    return atlas;
}

// Painted on the first call and kept for the rest of the run. All callers share this one texture,
// so a change to its pixels shows everywhere.
std::shared_ptr<engine::Texture> BlockAtlasTexture() {
    static std::shared_ptr<engine::Texture> atlas = PaintBlockAtlas();
    return atlas;
}

// Returns the tile as RGBA bytes with the top row first. The tile size follows the atlas given, so
// an atlas 256 pixels wide yields tiles 32 pixels wide.
std::vector<uint8_t> TilePixels(const engine::Texture& atlas, TileCoord tile) {
    std::vector<uint8_t> out;
    const int tw = atlas.width / kAtlasTilesPerSide, th = atlas.height / kAtlasTilesPerSide;
    // A tile outside the grid, or a pixel buffer that does not match the stated size, gives an
    // empty result; the pointer arithmetic below relies on this check.
    if (tw <= 0 || th <= 0 || tile.column < 0 || tile.row < 0 ||
        tile.column >= kAtlasTilesPerSide || tile.row >= kAtlasTilesPerSide ||
        atlas.pixels.size() != static_cast<size_t>(atlas.width) * atlas.height * 4)
        return out;
    out.reserve(static_cast<size_t>(tw) * th * 4);
    for (int y = 0; y < th; ++y) {
        int ay = atlas.height - 1 - (tile.row * th + y);
        const uint8_t* row = &atlas.pixels[(static_cast<size_t>(ay) * atlas.width +
                                            static_cast<size_t>(tile.column * tw)) *
                                           4];
        out.insert(out.end(), row, row + tw * 4);
    }
    return out;
}

// One texture per block in id order, so block b is at index b - 1.
std::vector<std::shared_ptr<engine::Texture>> BuildParticleTextures(const engine::Texture& atlas) {
    std::vector<std::shared_ptr<engine::Texture>> out;
    for (int block = 1; block <= kLastTiledBlock; ++block) {
        // Particles take the block's side tile, whatever the local name says.
        std::vector<uint8_t> top = TilePixels(atlas, FaceTilesOf(static_cast<uint8_t>(block)).side);
        const int tw = atlas.width / kAtlasTilesPerSide, th = atlas.height / kAtlasTilesPerSide;
        // At least one pixel each way, even for an atlas too small to hold tiles.
        auto tex = std::make_shared<engine::Texture>(std::max(tw, 1), std::max(th, 1));
        tex->name = "particles of block " + std::to_string(block);
        tex->filter = engine::TextureFilter::Nearest;
        tex->mipmaps = false;
        // If the tile could not be read the sizes differ and the copy is skipped. The texture is
        // still added, because leaving it out would shift the index of each later block.
        if (top.size() == tex->pixels.size())
            for (int y = 0; y < th; ++y) // back to bottom-up rows
                std::copy_n(&top[static_cast<size_t>(th - 1 - y) * tw * 4], tw * 4,
                            &tex->pixels[static_cast<size_t>(y) * tw * 4]);
        out.push_back(std::move(tex));
    }
    return out;
}

} // namespace game
