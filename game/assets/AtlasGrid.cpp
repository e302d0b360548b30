#include "game/assets/AtlasGrid.h"

#include "game/blocks/Blocks.h"

namespace game {

// The catalogue's tiles: the atlas is painted where the chunk meshes look.
FaceTiles FaceTilesOf(uint8_t block) {
    const blocks::FaceTiles& t = blocks::Of(block).tiles;
    auto coord = [](blocks::Tile tile) { return TileCoord{tile.column, tile.row}; };
    return {coord(t.side), coord(t.top), coord(t.bottom)};
}

} // namespace game
