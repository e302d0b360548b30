#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class CellGrid;

namespace game {

// CellGrid::BlockIsShadedAt for every cell a chunk's faces can ask about, worked out once per
// rebuild: for each column of the chunk and its one-cell rim, the highest filled cell above the
// chunk's lowest rim layer. A face then costs one comparison instead of a walk up its column,
// and since the table is made from the grid at the moment of the rebuild it cannot go stale.
class ColumnShade {
  public:
    // The columns from min.x to min.x + span - 1 and min.z to min.z + span - 1, for cells from
    // height min.y up.
    void Measure(const CellGrid& cells, glm::ivec3 min, int span);

    // Same answer as cells.BlockIsShadedAt(x, y, z) for x and z inside the measured columns and
    // y from the lowest measured height up.
    bool ShadedAt(int x, int y, int z) const {
        if (fallback_) return AskWorld(x, y, z);
        return y >= 0 && top_[static_cast<size_t>(x - min_.x) * static_cast<size_t>(span_) +
                              static_cast<size_t>(z - min_.z)] > y;
    }

    // The table's answer as plain values, for loops that write through pointers the compiler
    // cannot tell apart from the table's own fields. Only valid when !needsWorld().
    struct Lookup {
        const int32_t* top;
        int minX, minZ, span;
        bool ShadedAt(int x, int y, int z) const {
            return y >= 0 && top[static_cast<size_t>(x - minX) * static_cast<size_t>(span) +
                                 static_cast<size_t>(z - minZ)] > y;
        }
    };
    bool needsWorld() const { return fallback_; }
    Lookup lookup() const { return {top_.data(), min_.x, min_.z, span_}; }

  private:
    bool AskWorld(int x, int y, int z) const;

    const CellGrid* cells_ = nullptr;
    bool fallback_ = false;
    glm::ivec3 min_{0};
    int span_ = 0;
    // Per column (x outer): the highest filled height seen from the top of the world down to
    // min_.y, or kNothing when there is none or the column lies outside the world.
    std::vector<int32_t> top_;
};

} // namespace game
