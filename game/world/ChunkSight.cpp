#include "game/world/ChunkSight.h"

namespace {

constexpr uint8_t kReached = 1u << 6;
constexpr uint8_t kViewKnown = 1u << 7;
constexpr uint8_t kStart = 1u << 6; // in pending_: a start chunk, open every way

constexpr glm::ivec3 kStep[game::kChunkSides] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                                 {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};

// A chunk's place in the box, 20 bits an axis.
uint64_t Pack(glm::ivec3 r) {
    return static_cast<uint64_t>(r.x) << 40 | static_cast<uint64_t>(r.y) << 20 |
           static_cast<uint64_t>(r.z);
}

} // namespace

bool ChunkSight::Inside(glm::ivec3 c) const {
    return glm::all(glm::greaterThanEqual(c, box_.lo)) && glm::all(glm::lessThanEqual(c, box_.hi));
}

size_t ChunkSight::IndexOf(glm::ivec3 c) const {
    const glm::ivec3 r = c - box_.lo;
    return (static_cast<size_t>(r.x) * dim_.y + r.y) * dim_.z + r.z;
}

engine::Bounds ChunkSight::BoxOf(glm::ivec3 c) const {
    const glm::vec3 lo = glm::vec3(c * edge_);
    return {lo - 1.0f, lo + static_cast<float>(edge_) + 1.0f};
}

bool ChunkSight::Reached(glm::ivec3 chunk) const {
    return Inside(chunk) && (state_[IndexOf(chunk)] & kReached);
}

void ChunkSight::Search(const Box& box, int edge, const glm::vec3& eye, const engine::Frustum& view,
                        const LinksAt& linksAt) {
    box_ = box;
    edge_ = edge > 0 ? edge : 1;
    dim_ = glm::max(box.hi - box.lo + 1, glm::ivec3(0));
    const size_t count = static_cast<size_t>(dim_.x) * dim_.y * dim_.z;
    state_.assign(count, 0);
    pending_.assign(count, 0);
    inView_.assign(count, 0);
    queue_.clear();
    if (count == 0) return;
    // Whether a chunk's box meets the view, found once a chunk.
    auto seen = [&](glm::ivec3 c, size_t i) {
        if (!(inView_[i] & kViewKnown))
            inView_[i] = kViewKnown | (view.Intersects(BoxOf(c)) ? 1 : 0);
        return (inView_[i] & 1) != 0;
    };

    // Every chunk whose box holds the eye starts the search: near a border the eye's cell is
    // not certain to the cell, and each of them may show.
    const glm::ivec3 near = glm::ivec3(glm::floor(eye / static_cast<float>(edge_)));
    for (int x = near.x - 1; x <= near.x + 1; ++x)
        for (int y = near.y - 1; y <= near.y + 1; ++y)
            for (int z = near.z - 1; z <= near.z + 1; ++z) {
                const glm::ivec3 c(x, y, z);
                if (!Inside(c)) continue;
                const engine::Bounds b = BoxOf(c);
                if (glm::any(glm::lessThan(eye, b.min)) || glm::any(glm::greaterThan(eye, b.max)))
                    continue;
                const size_t i = IndexOf(c);
                state_[i] |= kReached;
                pending_[i] = kStart;
                queue_.push_back(Pack(c - box_.lo));
            }

    // A chunk waits in the queue once, with every side it was entered by since it was last
    // followed: a chunk met from three sides is looked at once, not three times.
    for (size_t q = 0; q < queue_.size(); ++q) {
        // The chunk rides in the entry as its place in the box: no division to find it.
        const uint64_t e = queue_[q];
        const glm::ivec3 c = box_.lo + glm::ivec3(static_cast<int>(e >> 40 & 0xFFFFF),
                                                  static_cast<int>(e >> 20 & 0xFFFFF),
                                                  static_cast<int>(e & 0xFFFFF));
        const size_t i = IndexOf(c);
        const unsigned entered = pending_[i];
        pending_[i] = 0;
        unsigned exits = 0x3F;
        if (!(entered & kStart)) {
            const game::SideLinks links = linksAt(c);
            exits = 0;
            for (int s = 0; s < game::kChunkSides; ++s)
                if (entered >> s & 1) exits |= links.from[s] & ~(1u << s);
        }
        const engine::Bounds b = BoxOf(c);
        for (int s = 0; s < game::kChunkSides; ++s) {
            if (!(exits >> s & 1)) continue;
            // Away from the eye only: leaving through a low side needs the box to reach below
            // the eye on that axis, through a high side above it.
            const int axis = s / 2;
            if ((s & 1) ? !(b.max[axis] > eye[axis]) : !(b.min[axis] < eye[axis])) continue;
            const glm::ivec3 n = c + kStep[s];
            if (!Inside(n)) continue;
            const size_t j = IndexOf(n);
            const uint8_t by = static_cast<uint8_t>(1u << game::OppositeSide(s));
            if (state_[j] & by) continue;
            if (!seen(n, j)) continue;
            state_[j] |= by | kReached;
            if (!pending_[j]) queue_.push_back(Pack(n - box_.lo));
            pending_[j] |= by;
        }
    }
}
