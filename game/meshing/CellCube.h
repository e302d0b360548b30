#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A cube of block ids indexed [x, y, z], z varying fastest, as the world grid keeps them: a
// chunk's own copy of its cells.
class CellCube {
  public:
    CellCube() = default;
    explicit CellCube(int edge) { Resize(edge); }

    // All cells air afterwards.
    void Resize(int edge) {
        edge_ = edge > 0 ? edge : 0;
        cells_.assign(static_cast<size_t>(edge_) * edge_ * edge_, 0);
    }

    int edge() const { return edge_; }
    bool Contains(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < edge_ && y < edge_ && z < edge_;
    }
    size_t Index(int x, int y, int z) const {
        return (static_cast<size_t>(x) * edge_ + static_cast<size_t>(y)) * edge_ +
               static_cast<size_t>(z);
    }
    uint8_t operator()(int x, int y, int z) const { return cells_[Index(x, y, z)]; }
    uint8_t& operator()(int x, int y, int z) { return cells_[Index(x, y, z)]; }

    uint8_t* data() { return cells_.data(); }
    const uint8_t* data() const { return cells_.data(); }
    size_t cellCount() const { return cells_.size(); }

  private:
    int edge_ = 0;
    std::vector<uint8_t> cells_;
};
