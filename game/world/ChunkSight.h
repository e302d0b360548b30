#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Frustum.h"
#include "game/meshing/SideLinks.h"

// Which chunks of a box of chunk positions a line of sight from the eye can reach: a search from
// the chunks around the eye, stepping into a neighbour through a side only when the chunk's own
// see-through cells link that side to the side it was entered by, only away from the eye (a
// straight line never turns back along an axis) and only into chunks that meet the view.
// Whatever it does not reach is walled off from the eye by solid cells, so nothing of it shows.
//
// Chunk c spans cells edge * c to edge * c + edge - 1 on each axis; its box is taken one cell
// larger all round, so a mesh drawn a cell off its cells' grid is still within it.
class ChunkSight {
  public:
    struct Box {
        glm::ivec3 lo{0}, hi{-1}; // inclusive
    };
    // A chunk's side links; a position with no built chunk should answer SideLinks::Open().
    using LinksAt = std::function<game::SideLinks(glm::ivec3)>;

    void Search(const Box& box, int edge, const glm::vec3& eye, const engine::Frustum& view,
                const LinksAt& linksAt);
    // False outside the last search's box.
    bool Reached(glm::ivec3 chunk) const;
    const Box& box() const { return box_; }
    // A chunk's box as the last search took it, a cell larger all round than its cells.
    engine::Bounds BoxOf(glm::ivec3 c) const;

  private:
    bool Inside(glm::ivec3 c) const;
    size_t IndexOf(glm::ivec3 c) const;

    Box box_;
    glm::ivec3 dim_{0};
    int edge_ = 16;
    // Per chunk of the box: the sides it was entered by (bits 0-5) and kReached; the sides
    // entered by since it was last followed, or kStart; whether it meets the view.
    std::vector<uint8_t> state_, pending_, inView_;
    std::vector<uint64_t> queue_; // the chunks waiting to be followed, by place in the box
};
