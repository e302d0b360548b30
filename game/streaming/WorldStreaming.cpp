// Which chunk objects exist and when they are made: the first build around the player, the
// streaming pass at every chunk border the player crosses, and the trickle that creates the
// queued chunks one every 0.05 s, nearest first.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Timings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/menus/PauseMenu.h"
#include "game/meshing/Chunk.h"
#include "game/player/PlayerController.h"
#include "game/world/World.h"

using namespace engine;

// Measured in chunks, not blocks: chunk (3, 0, 4) is 5 away from a player in chunk (0, 0, 0).
float World::ChunkDistance(int32_t cx, int32_t cy, int32_t cz) const {
    int64_t dx = playerChunkPos.x - cx, dy = playerChunkPos.y - cy, dz = playerChunkPos.z - cz;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz));
}

// Only the six face neighbours matter, not the diagonal ones, and any non-zero id counts as cover.
bool World::BlockIsObscured(int32_t x, int32_t y, int32_t z) const {
    return GetBlock(x, y + 1, z) != 0 && GetBlock(x, y - 1, z) != 0 && GetBlock(x + 1, y, z) != 0 &&
           GetBlock(x - 1, y, z) != 0 && GetBlock(x, y, z + 1) != 0 && GetBlock(x, y, z - 1) != 0;
}

namespace {

constexpr uint32_t kAllSolid = 0x3FFFFu; // 18 cells: z0 - 1 .. z0 + 16

// Bit i set when cell (x, y, z0 - 1 + i) is not air, with the world's outside rules.
uint32_t SolidRow(const World& w, const uint8_t* cells, int32_t W, int32_t H, int32_t x, int32_t y,
                  int32_t z0) {
    // Rows beyond the x sides or under the world count as solid and rows above it as air, so outer
    // side faces do not make a chunk visible but its open top does.
    if (x < 0 || x >= W || y < 0) return kAllSolid;
    if (y >= H) return 0;
    // Cells are laid out by x, then y, then z, so the 16 cells along z are neighbours in memory
    // and one load takes them all.
    const uint8_t* row = cells + (static_cast<size_t>(x) * H + y) * W + z0;
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    uint32_t air = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
    // The compare marks air, so it is inverted and moved up one bit to leave bit 0 for the cell
    // before the chunk. With only z0 and z0 + 2 solid, air is 0xFFFA and the result is 0xA, bits 1
    // and 3.
    uint32_t solid = (~air & 0xFFFFu) << 1;
    // The two end cells go through GetBlock because they may lie outside the grid, where the next
    // byte in memory belongs to another row.
    if (w.GetBlock(x, y, z0 - 1) != 0) solid |= 1u;
    if (w.GetBlock(x, y, z0 + 16) != 0) solid |= 1u << 17;
    return solid;
}

} // namespace

// True when the chunk has nothing to show: it is all air, or each solid cell is enclosed on six
// sides. The chunk builders here use it to avoid making objects for such chunks.
bool World::InvisibleChunk(int32_t cx, int32_t cy, int32_t cz) const {
    const int32_t x0 = cx * chunkSize, y0 = cy * chunkSize, z0 = cz * chunkSize;
    const int32_t W = blockWidth_, H = blockHeight_;
    // The fast path reads the cell array directly in 16-byte rows, so it needs a whole 16-cell
    // chunk that lies inside the grid on every axis.
    bool fast = cells_ && chunkSize == 16 && ChunkIsWithinBounds(cx, cy, cz) && x0 + 16 <= W &&
                y0 + 16 <= H && z0 + 16 <= W;
    if (!fast) {
        // The plain scan, for odd chunk sizes or chunks that poke out of the grid.
        for (int32_t x = x0; x < x0 + chunkSize; ++x)
            for (int32_t y = y0; y < y0 + chunkSize; ++y)
                for (int32_t z = z0; z < z0 + chunkSize; ++z)
                    if (GetBlock(x, y, z) != 0 && !BlockIsObscured(x, y, z)) return false;
        return true;
    }
    // A 16-cell row is 16 bytes: an all-air row is skipped with one compare, and a cell is exposed
    // when it is solid and any of its six neighbours' bits is clear.
    uint32_t rows[18][18];
    bool anySolid = false;
    for (int32_t i = 0; i < 16 && !anySolid; ++i)
        for (int32_t j = 0; j < 16; ++j) {
            const uint8_t* row = cells_ + (static_cast<size_t>(x0 + i) * H + (y0 + j)) * W + z0;
            uint64_t a, b;
            // Eight cells are read as one integer, and copying the bytes needs no alignment. The
            // combined value is zero only when all 16 cells are air.
            std::memcpy(&a, row, 8);
            std::memcpy(&b, row + 8, 8);
            if (a | b) {
                anySolid = true;
                break;
            }
        }
    if (!anySolid) return true;
    // One extra row on each side brings in the neighbouring chunks' cells: index 0 is the row just
    // before the chunk, 1 to 16 are its own and 17 is the one just after.
    for (int32_t i = 0; i < 18; ++i)
        for (int32_t j = 0; j < 18; ++j)
            rows[i][j] = SolidRow(*this, cells_, W, H, x0 - 1 + i, y0 - 1 + j, z0);
    constexpr uint32_t kInner = 0x1FFFEu; // bits 1..16: the chunk's own cells
    for (int32_t i = 1; i <= 16; ++i)
        for (int32_t j = 1; j <= 16; ++j) {
            uint32_t s = rows[i][j] & kInner;
            if (!s) continue;
            // Neighbours in x and y sit at the same bit of adjacent rows, while those in z are the
            // same row shifted by one. A row with bits 1 to 3 set (0xE) gives 0x7 and 0x1C, which
            // share only bit 2: the middle cell alone is covered along z.
            uint32_t covered = rows[i - 1][j] & rows[i + 1][j] & rows[i][j - 1] & rows[i][j + 1] &
                               (rows[i][j] >> 1) & (rows[i][j] << 1);
            if (s & ~covered) return false;
        }
    return true;
}

// Asks about chunk objects, not blocks: the chunk and its six neighbours must all have been
// created.
bool World::ChunkIsObscured(int32_t cx, int32_t cy, int32_t cz) const {
    return ChunkIsWithinBounds(cx, cy, cz) && ChunkExistsAt(cx + 1, cy, cz) &&
           ChunkExistsAt(cx - 1, cy, cz) && ChunkExistsAt(cx, cy + 1, cz) &&
           ChunkExistsAt(cx, cy - 1, cz) && ChunkExistsAt(cx, cy, cz + 1) &&
           ChunkExistsAt(cx, cy, cz - 1) && ChunkExistsAt(cx, cy, cz);
}

size_t World::LiveChunkCount() const {
    return static_cast<size_t>(
        std::count_if(chunks.begin(), chunks.end(), [](const Ref<Chunk>& c) { return bool(c); }));
}

// Puts the new object under the world at 16 blocks per chunk, so chunk (2, 0, 1) stands at (32, 0,
// 16), and records it in the chunk table. It does not look for a chunk already there: callers must
// test ChunkExistsAt or destroy the old one first, or the table would lose track of an object
// still in the scene.
Chunk* World::CreateChunk(int32_t cx, int32_t cy, int32_t cz) {
    if (!ChunkIsWithinBounds(cx, cy, cz)) return nullptr;
    SceneObject* o = sceneObject().scene().Instantiate(
        chunk, glm::vec3(16.0f * cx, 16.0f * cy, 16.0f * cz), glm::quat(1, 0, 0, 0), &transform());
    if (MeshRenderer* r = o->GetComponent<MeshRenderer>()) {
        switch (gMode) {
        case GraphicsMode::Fast:
            r->material = fastChunkMat;
            break;
        case GraphicsMode::Fancy:
            r->material = standardChunkMat;
            break;
        case GraphicsMode::Insane:
            r->material = epicImageEffectsChunkMat;
            break;
        }
    }
    Chunk* c = o->GetComponent<Chunk>();
    if (!c) {
        Log::Error("World: the chunk template has no Chunk component");
        return nullptr;
    }
    chunks[ChunkIndex(cx, cy, cz)] = c->ref<Chunk>();
    return c;
}

// Orders the queue by the distance in blocks from the player to each chunk's low corner, not its
// centre. With 16-block chunks and the player at x = 20, chunk 2 (12 away) comes before chunk 0
// (20 away). Distances are worked out once per entry, and equal ones keep their scan order.
void World::SortQueueByDistance() {
    auto cellDistance = [this](const glm::ivec3& c) {
        int64_t dx = playerPos.x - int64_t(chunkSize) * c.x;
        int64_t dy = playerPos.y - int64_t(chunkSize) * c.y;
        int64_t dz = playerPos.z - int64_t(chunkSize) * c.z;
        return std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz));
    };
    std::vector<std::pair<float, glm::ivec3>> keyed;
    keyed.reserve(chunkSpawnCues.size());
    for (auto& c : chunkSpawnCues) keyed.emplace_back(cellDistance(c), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) chunkSpawnCues[i] = keyed[i].second;
}

Routine World::GenerateChunks() {
    // Drops what an earlier pass had not created yet; chunks still in view are found again by this
    // scan.
    chunkSpawnCues.clear();
    // Each loop reads the player's chunk and the view distance afresh, so a pass spread over
    // several frames follows the player.
    for (int32_t cx = playerChunkPos.x - static_cast<int32_t>(std::floor(viewDistance));
         static_cast<float>(cx) <= static_cast<float>(playerChunkPos.x) + viewDistance; ++cx) {
        // The vertical reach is half the horizontal one. A view distance of 5.5 covers 5 chunks
        // each way in x and z, but only 2 up and down.
        for (int32_t cy = playerChunkPos.y - static_cast<int32_t>(std::floor(viewDistance * 0.5f));
             static_cast<float>(cy) <= static_cast<float>(playerChunkPos.y) + viewDistance * 0.5f;
             ++cy) {
            for (int32_t cz = playerChunkPos.z - static_cast<int32_t>(std::floor(viewDistance));
                 static_cast<float>(cz) <= static_cast<float>(playerChunkPos.z) + viewDistance;
                 ++cz) {
                if (!ChunkIsWithinBounds(cx, cy, cz)) continue;
                bool invisible = InvisibleChunk(cx, cy, cz);
                if (ChunkDistance(cx, cy, cz) <= viewDistance && !invisible &&
                    !ChunkExistsAt(cx, cy, cz))
                    chunkSpawnCues.emplace_back(cx, cy, cz);
                // Spreads the scan over frames by pausing at about every second chunk that would
                // show something. Invisible chunks cost neither a random draw nor a frame.
                if (!invisible && Random::Game().Range(0, 10) <= 4) co_await NextFrame{};
            }
        }
    }
    SortQueueByDistance();
    counter = 0;
    SpawnNextChunk();
}

// Handles one queue entry per call and calls itself again 0.05 s later, with counter as its place
// in the queue. Three valid entries are handled at 0, 0.05 and 0.10 s, and the third ends the
// chain. An entry whose chunk already exists still uses its turn, while one out of bounds is
// passed over without a wait.
void World::SpawnNextChunk() {
    for (;;) {
        const int32_t n = static_cast<int32_t>(chunkSpawnCues.size());
        // A new pass may have cleared or refilled the queue since the last call, so an index past
        // the end starts over.
        if (counter >= n) counter = 0;
        if (n == 0) return;
        const glm::ivec3 e = chunkSpawnCues[static_cast<size_t>(counter)];
        if (!ChunkIsWithinBounds(e.x, e.y, e.z)) {
            if (counter >= n - 1) break;
            ++counter;
            continue;
        }
        if (!ChunkExistsAt(e.x, e.y, e.z)) CreateChunk(e.x, e.y, e.z);
        if (counter >= n - 1) break;
        Invoke("SpawnNextChunk", 0.05f);
        ++counter;
        return;
    }
    finishedGeneratingChunks = true;
    counter = 0;
}

// Queues what the first build needs: visible chunks within half the view distance, plus the
// player's column. InvisibleChunk is tested last in the scan because it may have to read the
// chunk's cells.
void World::QueueStartChunks() {
    chunkSpawnCues.clear();
    const float radius = viewDistance * 0.5f;
    for (int32_t cx = 0; cx < worldWidth; ++cx)
        for (int32_t cy = 0; cy < worldHeight; ++cy)
            for (int32_t cz = 0; cz < worldWidth; ++cz)
                if (ChunkDistance(cx, cy, cz) <= radius && !ChunkExistsAt(cx, cy, cz) &&
                    !InvisibleChunk(cx, cy, cz))
                    chunkSpawnCues.emplace_back(cx, cy, cz);
    // The player's whole column above the floor chunk, so the ground below is there to land on.
    for (int32_t cy = worldHeight - 1; cy >= 1; --cy) {
        const int32_t px = playerChunkPos.x, pz = playerChunkPos.z;
        if (!ChunkIsWithinBounds(px, cy, pz)) continue;
        if (!InvisibleChunk(px, cy, pz) && !ChunkExistsAt(px, cy, pz))
            chunkSpawnCues.emplace_back(px, cy, pz);
    }
    SortQueueByDistance();
}

// Creates the whole queue in one call, with no pauses, unlike the trickle in SpawnNextChunk.
void World::GenerateChunksAroundPlayer() {
    QueueStartChunks();
    // Existence is tested again because a chunk near the player can be queued twice, by radius and
    // by column; the first entry creates it and the second is skipped.
    for (const glm::ivec3& c : chunkSpawnCues)
        if (!ChunkExistsAt(c.x, c.y, c.z)) CreateChunk(c.x, c.y, c.z);
}

namespace {

// The first build ends when its chunks have built their meshes in their own start-up, early in
// the next frame; the figure covers both.
Routine TimeFirstBuild(std::chrono::steady_clock::time_point begin) {
    co_await NextFrame{};
    Timings::Record("GenerateStartChunks", std::chrono::duration<double, std::milli>(
                                               std::chrono::steady_clock::now() - begin)
                                               .count());
}

} // namespace

void World::GenerateStartChunks() {
    auto begin = std::chrono::steady_clock::now();
    SetLoadingText("Building Terrain");
    GenerateChunksAroundPlayer();
    StartRoutine(TimeFirstBuild(begin));
    // The delay lets the new chunks go through their start-up in the next frame before a ray looks
    // for ground.
    Invoke("FloorPlayer", 1.75f);
}

// Ends the start of the world: sets the player down, hands over control, and starts the loading
// screen's countdown and the music. The steps after the player's block run even when there is no
// player.
void World::FloorPlayer() {
    if (SceneObject* p = player.Get()) {
        glm::vec3 origin = p->transform().position();
        RaycastHit hit;
        if (Physics::Raycast(origin, glm::vec3(0, -1, 0), hit)) {
            float d = hit.distance;
            // Aims to leave the player's origin half a block above the hit: a distance of 10.2
            // moves it down 9.7, and one of 0.3 moves it up 0.2. With no hit the player stays
            // where it is.
            if (auto* cc = p->GetComponent<CharacterController>())
                cc->Move(glm::vec3(0.0f, 0.5f - d, 0.0f));
        }
        if (auto* pc = p->GetComponent<PlayerController>()) pc->SetEnabled(true);
        Log::Info("World: the player stands in the world");
    }
    StartRoutine(LoadingDelay());
    if (PauseMenu::pauseMenu && PauseMenu::pauseMenu->music)
        if (AudioSource* m = music.Get()) m->Play();
    // EndStreamingFrame does not count a frame as play until this is set.
    worldInitialized = true;
}

// Keeps the loading screen up for five more seconds, so it goes about 6.75 s after the first
// build.
Routine World::LoadingDelay() {
    co_await WaitForSeconds{5.0f};
    if (SceneObject* s = loadingScreen.Get()) s->SetActive(false);
}

// Creates the chunk at once, ahead of the queue. If it is also queued, SpawnNextChunk finds it
// present and makes no second one.
void World::ForceLoadChunkAt(int32_t cx, int32_t cy, int32_t cz) {
    if (!ChunkIsWithinBounds(cx, cy, cz) || ChunkExistsAt(cx, cy, cz) || InvisibleChunk(cx, cy, cz))
        return;
    CreateChunk(cx, cy, cz);
}

// Covers the player's chunk and the one before it on each axis, eight in all: for chunk (5, 2, 7)
// that is x 4 to 5, y 1 to 2 and z 6 to 7. At chunk (0, 0, 0) only that chunk is in range.
void World::ForceLoadChunksAroundPlayer() {
    // Worked out in 64 bits: the corner of a player far outside the world is no chunk either side.
    auto inRange = [](int64_t v, int32_t extent) { return v >= 0 && v < extent; };
    for (int64_t cx = int64_t(playerChunkPos.x) - 1; cx <= playerChunkPos.x; ++cx)
        for (int64_t cy = int64_t(playerChunkPos.y) - 1; cy <= playerChunkPos.y; ++cy)
            for (int64_t cz = int64_t(playerChunkPos.z) - 1; cz <= playerChunkPos.z; ++cz)
                if (inRange(cx, worldWidth) && inRange(cy, worldHeight) && inRange(cz, worldWidth))
                    ForceLoadChunkAt(int32_t(cx), int32_t(cy), int32_t(cz));
}
