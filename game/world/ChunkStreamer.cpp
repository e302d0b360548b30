// Which chunk objects exist and when they are made: the first build around the player, the
// streaming pass at every chunk border the player crosses, and the trickle that creates the
// queued chunks a few at a time, nearest first.
#include "game/world/ChunkStreamer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Timings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/blocks/Blocks.h"
#include "game/meshing/Chunk.h"
#include "game/meshing/StreamingMeter.h"
#include "game/world/StartMode.h"
#include "game/world/World.h"
#include "game/world/WorldLinks.h"

using namespace engine;
using game::blocks::kAir;

float ChunkStreamer::ChunkDistance(glm::ivec3 from, int32_t cx, int32_t cy, int32_t cz) {
    int64_t dx = from.x - cx, dy = from.y - cy, dz = from.z - cz;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz));
}

float ChunkStreamer::ChunkDistance(int32_t cx, int32_t cy, int32_t cz) const {
    return ChunkDistance(w_.playerChunkPos, cx, cy, cz);
}

bool ChunkStreamer::BlockIsObscured(int32_t x, int32_t y, int32_t z) const {
    return w_.GetBlock(x, y + 1, z) != kAir && w_.GetBlock(x, y - 1, z) != kAir &&
           w_.GetBlock(x + 1, y, z) != kAir && w_.GetBlock(x - 1, y, z) != kAir &&
           w_.GetBlock(x, y, z + 1) != kAir && w_.GetBlock(x, y, z - 1) != kAir;
}

namespace {

constexpr uint32_t kAllSolid = 0x3FFFFu; // 18 cells: z0 - 1 .. z0 + 16

// Bit i set when cell (x, y, z0 - 1 + i) is not air, with the world's outside rules.
uint32_t SolidRow(const World& w, const uint8_t* cells, int32_t W, int32_t H, int32_t x, int32_t y,
                  int32_t z0) {
    if (x < 0 || x >= W || y < 0) return kAllSolid;
    if (y >= H) return 0;
    const uint8_t* row = cells + (static_cast<size_t>(x) * H + y) * W + z0;
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    uint32_t air = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(kAir)))));
    uint32_t solid = (~air & 0xFFFFu) << 1;
    if (w.GetBlock(x, y, z0 - 1) != kAir) solid |= 1u;
    if (w.GetBlock(x, y, z0 + 16) != kAir) solid |= 1u << 17;
    return solid;
}

} // namespace

bool ChunkStreamer::InvisibleChunk(int32_t cx, int32_t cy, int32_t cz) const {
    const int32_t x0 = cx * w_.chunkSize, y0 = cy * w_.chunkSize, z0 = cz * w_.chunkSize;
    const CellGrid& grid = w_.Cells();
    const int32_t W = grid.cellWidth(), H = grid.cellHeight();
    const uint8_t* cells = grid.cells();
    bool fast = cells && w_.chunkSize == 16 && w_.ChunkIsWithinBounds(cx, cy, cz) && x0 + 16 <= W &&
                y0 + 16 <= H && z0 + 16 <= W;
    if (!fast) {
        // The plain scan, for odd chunk sizes or chunks that poke out of the grid.
        for (int32_t x = x0; x < x0 + w_.chunkSize; ++x)
            for (int32_t y = y0; y < y0 + w_.chunkSize; ++y)
                for (int32_t z = z0; z < z0 + w_.chunkSize; ++z)
                    if (w_.GetBlock(x, y, z) != kAir && !BlockIsObscured(x, y, z)) return false;
        return true;
    }
    // A 16-cell row is 16 bytes: an all-air row is skipped with one compare, and a cell is exposed
    // when it is solid and any of its six neighbours' bits is clear.
    uint32_t rows[18][18];
    bool anySolid = false;
    for (int32_t i = 0; i < 16 && !anySolid; ++i)
        for (int32_t j = 0; j < 16; ++j) {
            const uint8_t* row = cells + (static_cast<size_t>(x0 + i) * H + (y0 + j)) * W + z0;
            uint64_t a, b;
            std::memcpy(&a, row, 8);
            std::memcpy(&b, row + 8, 8);
            if (a | b) {
                anySolid = true;
                break;
            }
        }
    if (!anySolid) return true;
    for (int32_t i = 0; i < 18; ++i)
        for (int32_t j = 0; j < 18; ++j)
            rows[i][j] = SolidRow(w_, cells, W, H, x0 - 1 + i, y0 - 1 + j, z0);
    constexpr uint32_t kInner = 0x1FFFEu; // bits 1..16: the chunk's own cells
    for (int32_t i = 1; i <= 16; ++i)
        for (int32_t j = 1; j <= 16; ++j) {
            uint32_t s = rows[i][j] & kInner;
            if (!s) continue;
            uint32_t covered = rows[i - 1][j] & rows[i + 1][j] & rows[i][j - 1] & rows[i][j + 1] &
                               (rows[i][j] >> 1) & (rows[i][j] << 1);
            if (s & ~covered) return false;
        }
    return true;
}

bool ChunkStreamer::ChunkIsObscured(int32_t cx, int32_t cy, int32_t cz) const {
    return w_.ChunkIsWithinBounds(cx, cy, cz) && w_.ChunkExistsAt(cx + 1, cy, cz) &&
           w_.ChunkExistsAt(cx - 1, cy, cz) && w_.ChunkExistsAt(cx, cy + 1, cz) &&
           w_.ChunkExistsAt(cx, cy - 1, cz) && w_.ChunkExistsAt(cx, cy, cz + 1) &&
           w_.ChunkExistsAt(cx, cy, cz - 1) && w_.ChunkExistsAt(cx, cy, cz);
}

size_t ChunkStreamer::LiveChunkCount() const {
    return static_cast<size_t>(std::count_if(w_.chunks.begin(), w_.chunks.end(),
                                             [](const Ref<Chunk>& c) { return bool(c); }));
}

Chunk* ChunkStreamer::CreateChunk(int32_t cx, int32_t cy, int32_t cz) {
    if (!w_.ChunkIsWithinBounds(cx, cy, cz)) return nullptr;
    SceneObject* o = w_.sceneObject().scene().Instantiate(
        w_.chunk, glm::vec3(16.0f * cx, 16.0f * cy, 16.0f * cz), glm::quat(1, 0, 0, 0),
        &w_.transform());
    if (MeshRenderer* r = o->GetComponent<MeshRenderer>()) {
        switch (w_.gMode) {
        case GraphicsMode::Fast:
            r->material = w_.fastChunkMat;
            break;
        case GraphicsMode::Fancy:
            r->material = w_.standardChunkMat;
            break;
        case GraphicsMode::Insane:
            r->material = w_.epicImageEffectsChunkMat;
            break;
        }
    }
    Chunk* c = o->GetComponent<Chunk>();
    if (!c) {
        Log::Error("World: the chunk template has no Chunk component");
        return nullptr;
    }
    w_.chunks[w_.ChunkIndex(cx, cy, cz)] = c->ref<Chunk>();
    return c;
}

void ChunkStreamer::SortQueueByDistance(glm::ivec3 fromCell) {
    auto cellDistance = [this, fromCell](const glm::ivec3& c) {
        int64_t dx = fromCell.x - int64_t(w_.chunkSize) * c.x;
        int64_t dy = fromCell.y - int64_t(w_.chunkSize) * c.y;
        int64_t dz = fromCell.z - int64_t(w_.chunkSize) * c.z;
        return std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz));
    };
    std::vector<std::pair<float, glm::ivec3>> keyed;
    keyed.reserve(w_.chunkSpawnCues.size());
    for (auto& c : w_.chunkSpawnCues) keyed.emplace_back(cellDistance(c), c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) w_.chunkSpawnCues[i] = keyed[i].second;
}

World::PassBox ChunkStreamer::ViewBox() const {
    const glm::ivec3 p = w_.playerChunkPos;
    const float vd = w_.viewDistance;
    // The last whole position within the float bound, as the pass's loops stop.
    auto last = [](int32_t centre, float reach) {
        return static_cast<int32_t>(std::floor(static_cast<float>(centre) + reach));
    };
    const int32_t side = static_cast<int32_t>(std::floor(vd));
    const int32_t up = static_cast<int32_t>(std::floor(vd * 0.5f));
    return {{p.x - side, p.y - up, p.z - side},
            {last(p.x, vd), last(p.y, vd * 0.5f), last(p.z, vd)}};
}

glm::ivec2 ChunkStreamer::SurfaceRowsBelow(int32_t cx, int32_t cz, int32_t boxBottom) const {
    const glm::ivec2 none{1, 0};
    if (!w_.HasColumnTops() || boxBottom <= 0 || cx < 0 || cz < 0 || cx >= w_.worldWidth ||
        cz >= w_.worldWidth)
        return none;
    int32_t lowest = w_.worldBlockHeight(), highest = -1;
    for (int32_t x = cx * w_.chunkSize; x < (cx + 1) * w_.chunkSize; ++x)
        for (int32_t z = cz * w_.chunkSize; z < (cz + 1) * w_.chunkSize; ++z) {
            const int32_t top = w_.ColumnTop(x, z);
            if (top < 0) continue;
            lowest = std::min(lowest, top);
            highest = std::max(highest, top);
        }
    if (highest < 0) return none;
    const int32_t hi = std::min(highest / w_.chunkSize, std::min(boxBottom, w_.worldHeight) - 1);
    return {lowest / w_.chunkSize, hi};
}

Routine ChunkStreamer::GenerateChunks() {
    // A pass dropped midway (the scene ends) no longer counts as under way.
    struct Running {
        int32_t& count;
        bool on = true;
        explicit Running(int32_t& c) : count(c) { ++count; }
        void End() {
            if (on) --count;
            on = false;
        }
        ~Running() { End(); }
    } running{passesRunning_};
    w_.chunkSpawnCues.clear();
    // A grid still being generated shows nothing yet; a pass that looked at it would also draw
    // from the game's generator between the stages and so change the world the seed makes.
    if (!w_.GridComplete()) co_return;
    // Positions tested since the last wait: the pass waits a frame once it has done its share.
    int32_t work = 0;
    // The time of each stretch between waits goes to the streaming meter.
    auto began = std::chrono::steady_clock::now();
    auto charge = [&began] {
        const auto now = std::chrono::steady_clock::now();
        StreamingMeter().Add(std::chrono::duration<double, std::milli>(now - began).count());
        began = now;
    };
    // Each loop reads the player's chunk and the view distance afresh, so a pass spread over
    // several frames follows the player. The pass reaches `lookAhead` chunks beyond the view
    // distance; those come last in the queue, being the farthest.
    for (int32_t cx =
             w_.playerChunkPos.x - static_cast<int32_t>(std::floor(w_.viewDistance + w_.lookAhead));
         static_cast<float>(cx) <=
         static_cast<float>(w_.playerChunkPos.x) + w_.viewDistance + w_.lookAhead;
         ++cx) {
        for (int32_t cy = w_.playerChunkPos.y -
                          static_cast<int32_t>(std::floor(w_.viewDistance * 0.5f + w_.lookAhead));
             static_cast<float>(cy) <=
             static_cast<float>(w_.playerChunkPos.y) + w_.viewDistance * 0.5f + w_.lookAhead;
             ++cy) {
            for (int32_t cz = w_.playerChunkPos.z -
                              static_cast<int32_t>(std::floor(w_.viewDistance + w_.lookAhead));
                 static_cast<float>(cz) <=
                 static_cast<float>(w_.playerChunkPos.z) + w_.viewDistance + w_.lookAhead;
                 ++cz) {
                if (!w_.ChunkIsWithinBounds(cx, cy, cz)) continue;
                bool invisible = InvisibleChunk(cx, cy, cz);
                if (ChunkDistance(cx, cy, cz) <= w_.viewDistance + w_.lookAhead && !invisible &&
                    !w_.ChunkExistsAt(cx, cy, cz))
                    w_.chunkSpawnCues.emplace_back(cx, cy, cz);
                // The draw of every visible position stays, so the game's random sequence
                // advances as it always has; the pace is the work budget's.
                if (!invisible) (void)Random::Game().Range(0, 10);
                if (++work >= w_.passPositionsPerFrame) {
                    work = 0;
                    charge();
                    co_await NextFrame{};
                    began = std::chrono::steady_clock::now();
                }
            }
        }
        // Below the box: the rows that hold the ground, so a flyer high up looks down on a built
        // world rather than on floating treetops.
        const int32_t boxBottom =
            w_.playerChunkPos.y -
            static_cast<int32_t>(std::floor(w_.viewDistance * 0.5f + w_.lookAhead));
        for (int32_t cz = w_.playerChunkPos.z -
                          static_cast<int32_t>(std::floor(w_.viewDistance + w_.lookAhead));
             static_cast<float>(cz) <=
             static_cast<float>(w_.playerChunkPos.z) + w_.viewDistance + w_.lookAhead;
             ++cz) {
            const int64_t dx = w_.playerChunkPos.x - cx, dz = w_.playerChunkPos.z - cz;
            if (std::sqrt(static_cast<float>(dx * dx + dz * dz)) > w_.viewDistance + w_.lookAhead)
                continue;
            const glm::ivec2 rows = SurfaceRowsBelow(cx, cz, boxBottom);
            for (int32_t cy = rows.x; cy <= rows.y; ++cy) {
                if (!w_.ChunkIsWithinBounds(cx, cy, cz)) continue;
                bool invisible = InvisibleChunk(cx, cy, cz);
                if (!invisible && !w_.ChunkExistsAt(cx, cy, cz))
                    w_.chunkSpawnCues.emplace_back(cx, cy, cz);
                if (!invisible) (void)Random::Game().Range(0, 10);
                if (++work >= w_.passPositionsPerFrame) {
                    work = 0;
                    charge();
                    co_await NextFrame{};
                    began = std::chrono::steady_clock::now();
                }
            }
        }
    }
    SortQueueByDistance(w_.playerPos);
    w_.counter = 0;
    running.End();
    charge();
    SpawnNextChunk();
}
void ChunkStreamer::ScheduleNextChunk(float delay) {
    // One chain of steps: a pass that ends while a step is waiting leaves it to that step.
    if (!w_.IsInvoking("SpawnNextChunk")) w_.Invoke("SpawnNextChunk", delay);
}

void ChunkStreamer::SpawnNextChunk() {
    WorkMeter::Scope timed(StreamingMeter());
    const bool loading = Loading();
    const int32_t budget = std::max(1, loading ? w_.loadingChunksPerFrame : w_.chunksPerStep);
    if (Time::frameCount != trickleFrame_) {
        trickleFrame_ = Time::frameCount;
        trickleCreated_ = 0;
    }
    for (;;) {
        const int32_t n = static_cast<int32_t>(w_.chunkSpawnCues.size());
        if (w_.counter >= n) w_.counter = 0;
        if (n == 0) return;
        const glm::ivec3 e = w_.chunkSpawnCues[static_cast<size_t>(w_.counter)];
        // Entries outside the grid or already made (by an edit, the corner around the player or
        // the first build) cost no step of their own.
        if (w_.ChunkIsWithinBounds(e.x, e.y, e.z) && !w_.ChunkExistsAt(e.x, e.y, e.z)) {
            if (trickleCreated_ >= budget) {
                ScheduleNextChunk(loading ? 0.0f : w_.trickleInterval);
                return;
            }
            CreateChunk(e.x, e.y, e.z);
            ++trickleCreated_;
        }
        if (w_.counter >= n - 1) break;
        ++w_.counter;
    }
    w_.finishedGeneratingChunks = true;
    w_.counter = 0;
}

void ChunkStreamer::QueueStartChunks(glm::ivec3 centreChunk, glm::ivec3 centreCell) {
    w_.chunkSpawnCues.clear();
    const float radius = w_.viewDistance * 0.5f;
    for (int32_t cx = 0; cx < w_.worldWidth; ++cx)
        for (int32_t cy = 0; cy < w_.worldHeight; ++cy)
            for (int32_t cz = 0; cz < w_.worldWidth; ++cz)
                if (ChunkDistance(centreChunk, cx, cy, cz) <= radius &&
                    !w_.ChunkExistsAt(cx, cy, cz) && !InvisibleChunk(cx, cy, cz))
                    w_.chunkSpawnCues.emplace_back(cx, cy, cz);
    // The player's whole column above the floor chunk, so the ground below is there to land on.
    for (int32_t cy = w_.worldHeight - 1; cy >= 1; --cy) {
        const int32_t px = w_.playerChunkPos.x, pz = w_.playerChunkPos.z;
        if (!w_.ChunkIsWithinBounds(px, cy, pz)) continue;
        if (!InvisibleChunk(px, cy, pz) && !w_.ChunkExistsAt(px, cy, pz))
            w_.chunkSpawnCues.emplace_back(px, cy, pz);
    }
    SortQueueByDistance(centreCell);
}

void ChunkStreamer::GenerateChunksAroundPlayer() {
    QueueStartChunks(w_.playerChunkPos, w_.playerPos);
    for (const glm::ivec3& c : w_.chunkSpawnCues)
        if (!w_.ChunkExistsAt(c.x, c.y, c.z)) CreateChunk(c.x, c.y, c.z);
}

glm::vec3 ChunkStreamer::LandingPosition() const {
    const SceneObject* p = w_.player.Get();
    if (!p) return glm::vec3(0.0f);
    const glm::vec3 pos = p->transform().position();
    // The cell under the player's position, by the cells' own volume (x .. x + 1, z - 1 .. z).
    const float fx = std::floor(pos.x), fz = std::floor(pos.z);
    if (!std::isfinite(fx) || !std::isfinite(fz) || !std::isfinite(pos.y)) return pos;
    const int32_t x = World::RoundToCell(fx), z = World::RoundToCell(fz) + 1;
    const int32_t from = std::min(World::RoundToCell(std::floor(pos.y)), w_.worldBlockHeight() - 1);
    for (int32_t y = from; y >= 0; --y) {
        const BlockId b = w_.GetBlock(x, y, z);
        if (!game::blocks::IsSolid(b)) continue;
        // Feet on the cell's top face.
        float feetToPosition = 1.0f;
        if (const auto* cc = p->GetComponent<CharacterController>())
            feetToPosition = cc->height() * 0.5f - cc->center().y;
        return {pos.x, static_cast<float>(y + 1) + feetToPosition, pos.z};
    }
    return pos;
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

void ChunkStreamer::GenerateStartChunks() {
    auto begin = std::chrono::steady_clock::now();
    w_.SetLoadingText("Building Terrain");
    // Around where the player will stand, not where the scene holds it (above the world's top,
    // where most of the sphere would lie outside the grid).
    const glm::vec3 land = LandingPosition();
    const float cs = static_cast<float>(w_.chunkSize);
    QueueStartChunks(
        {World::RoundToCell(land.x / cs), World::RoundToCell(land.y / cs),
         World::RoundToCell(land.z / cs)},
        {World::RoundToCell(land.x), World::RoundToCell(land.y), World::RoundToCell(land.z)});
    for (const glm::ivec3& c : w_.chunkSpawnCues)
        if (!w_.ChunkExistsAt(c.x, c.y, c.z)) CreateChunk(c.x, c.y, c.z);
    w_.StartRoutine(TimeFirstBuild(begin));
    if (w_.quickStart)
        w_.StartRoutine(FloorWhenGroundIsBuilt());
    else
        w_.Invoke("FloorPlayer", 1.75f);
}

Routine ChunkStreamer::FloorWhenGroundIsBuilt() {
    // The chunks of the player's column build their meshes and colliders in their first frame;
    // the drop waits for them (and for nothing else), at most as long as the classic start.
    const double giveUp = Time::time + 1.75;
    for (;;) {
        co_await NextFrame{};
        bool built = true;
        for (int32_t cy = 0; cy < w_.worldHeight && built; ++cy)
            if (w_.ChunkExistsAt(w_.playerChunkPos.x, cy, w_.playerChunkPos.z))
                built = w_.chunks[w_.ChunkIndex(w_.playerChunkPos.x, cy, w_.playerChunkPos.z)]
                            ->initialized;
        if (built || Time::time >= giveUp) break;
    }
    w_.Invoke("FloorPlayer", 0.0f);
}

void ChunkStreamer::FloorPlayer() {
    if (SceneObject* p = w_.player.Get()) {
        glm::vec3 origin = p->transform().position();
        RaycastHit hit;
        if (Physics::Raycast(origin, glm::vec3(0, -1, 0), hit)) {
            float d = hit.distance;
            if (auto* cc = p->GetComponent<CharacterController>())
                cc->Move(glm::vec3(0.0f, 0.5f - d, 0.0f));
        }
        if (auto enable = WorldLinks::Get().enablePlayerControls) enable(*p);
        Log::Info("World: the player stands in the world");
    }
    w_.StartRoutine(LoadingDelay());
    if (const std::optional<WorldLinks::MenuOptions> o = WorldLinks::Get().MenuOptionsNow();
        o && o->music)
        if (AudioSource* m = w_.music.Get()) m->Play();
    w_.worldInitialized = true;
    start_mode::StartClock::MarkPlayable();
}

Routine ChunkStreamer::LoadingDelay() {
    if (w_.quickStart) {
        // Until the view is built: the pass the drop starts has queued it and the trickle made
        // it. Never longer than the classic start keeps the screen up.
        const double giveUp = Time::time + 5.0;
        co_await NextFrame{};
        co_await NextFrame{};
        while (!ViewBuilt() && Time::time < giveUp) co_await NextFrame{};
    } else {
        co_await WaitForSeconds{5.0f};
    }
    if (SceneObject* s = w_.loadingScreen.Get()) s->SetActive(false);
    loadingScreenDown_ = true;
    start_mode::StartClock::MarkViewBuilt();
}

bool ChunkStreamer::Loading() const {
    return !loadingScreenDown_;
}

bool ChunkStreamer::ViewBuilt() const {
    if (passesRunning_ > 0 || w_.playerChunkPos != w_.lastPlayerChunkPos) return false;
    for (const glm::ivec3& c : w_.chunkSpawnCues) {
        if (!w_.ChunkIsWithinBounds(c.x, c.y, c.z)) continue;
        const Chunk* chunk = w_.chunks[w_.ChunkIndex(c.x, c.y, c.z)].Get();
        if (!chunk || !chunk->initialized) return false;
    }
    return true;
}

void ChunkStreamer::ForceLoadChunkAt(int32_t cx, int32_t cy, int32_t cz) {
    if (!w_.ChunkIsWithinBounds(cx, cy, cz) || w_.ChunkExistsAt(cx, cy, cz) ||
        InvisibleChunk(cx, cy, cz))
        return;
    CreateChunk(cx, cy, cz);
}

void ChunkStreamer::ForceLoadChunksAroundPlayer() {
    WorkMeter::Scope timed(StreamingMeter());
    // Worked out in 64 bits: the corner of a player far outside the world is no chunk either side.
    auto inRange = [](int64_t v, int32_t extent) { return v >= 0 && v < extent; };
    for (int64_t cx = int64_t(w_.playerChunkPos.x) - 1; cx <= w_.playerChunkPos.x; ++cx)
        for (int64_t cy = int64_t(w_.playerChunkPos.y) - 1; cy <= w_.playerChunkPos.y; ++cy)
            for (int64_t cz = int64_t(w_.playerChunkPos.z) - 1; cz <= w_.playerChunkPos.z; ++cz)
                if (inRange(cx, w_.worldWidth) && inRange(cy, w_.worldHeight) &&
                    inRange(cz, w_.worldWidth))
                    ForceLoadChunkAt(int32_t(cx), int32_t(cy), int32_t(cz));
}
