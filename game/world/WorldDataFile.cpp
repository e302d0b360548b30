/*
 * Turns a world record into a binary remoting stream and back, and wraps both in file handling.
 * One table of expected members drives both directions: writing builds an object graph from it for
 * the nrbf writer, while reading lets the nrbf reader parse under tight limits and checks the
 * graph against the table before taking a value. Members are reached by position, so the table's
 * order is part of the format. Loading sorts failures into files left alone and files moved aside;
 * saving streams the record through an atomic replacement of the file.
 */
#include "game/world/WorldDataFile.h"

#include <array>
#include <climits>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"

namespace nrbf = engine::nrbf;

namespace {

// The .NET name of a three-dimensional byte array. The stream declares such an array as a system
// class, so this text is written as the class name and compared exactly on reading.
constexpr std::string_view kMapType = "System.Byte[,,]";

// `primitive` counts only for the kinds Primitive and PrimitiveArray; the class rows carry Null
// there, and neither DeclaredType nor Matches looks at it for them.
struct Expected {
    std::string_view name;
    nrbf::BinaryType kind;
    nrbf::PrimitiveType primitive;
};

// The index of a row is used directly: m[6] is the hotbar in both BuildGraph and
// DeserializeWorldData. Moving, adding or removing a row means changing those indices too, and
// makes saves in the old layout fail the count, name or type check.
constexpr std::array<Expected, 11> kMembers{{
    {"map", nrbf::BinaryType::SystemClass, nrbf::PrimitiveType::Null},
    {"xPos", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Single},
    {"yPos", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Single},
    {"zPos", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Single},
    {"playerYRot", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Single},
    {"playerXRot", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Single},
    {"hotbar", nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Byte},
    {"curHotbarSlot", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32},
    {"music", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Boolean},
    {"gMode", nrbf::BinaryType::Class, nrbf::PrimitiveType::Null},
    {"invertMouse", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Boolean},
}};

std::string_view SimpleName(std::string_view library) {
    std::string_view name = library.substr(0, library.find(','));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

bool FromOurLibrary(std::string_view library) {
    return SimpleName(library) == SimpleName(kWorldDataLibrary);
}

// The writing side of the table, with Matches as its reading counterpart: a kind added to the
// table needs a fitting case in both. The default case serves the plain primitives.
nrbf::MemberType DeclaredType(const Expected& e) {
    switch (e.kind) {
    case nrbf::BinaryType::SystemClass:
        return nrbf::MemberType::OfSystemClass(std::string(kMapType));
    case nrbf::BinaryType::Class:
        return nrbf::MemberType::OfClass("GraphicsMode", std::string(kWorldDataLibrary));
    case nrbf::BinaryType::PrimitiveArray:
        return nrbf::MemberType::OfPrimitiveArray(e.primitive);
    default:
        return nrbf::MemberType::OfPrimitive(e.primitive);
    }
}

// The default case covers Primitive and PrimitiveArray alike: once the kinds agree, only the value
// or element type is left to compare.
bool Matches(const nrbf::MemberType& t, const Expected& e) {
    if (t.kind != e.kind) return false;
    switch (e.kind) {
    case nrbf::BinaryType::SystemClass:
        return t.className == kMapType;
    case nrbf::BinaryType::Class:
        return t.className == "GraphicsMode" && FromOurLibrary(t.library);
    default:
        return t.primitive == e.primitive;
    }
}

// Returns the reason for a refusal, or nullopt when the extents pass. With the default limits 1024
// by 256 by 1024 is the largest grid accepted; a width of 1040 is a multiple of 16 but too wide,
// and 100 fails because 100 % 16 is 4.
std::optional<std::string> CheckMapExtents(int64_t x, int64_t y, int64_t z,
                                           const WorldDataLimits& limits) {
    const int64_t chunk = limits.chunkSize;
    // Has to come before the loop, where a chunk size of 0 would make v % chunk undefined.
    if (chunk <= 0) return "the chunk size " + std::to_string(chunk) + " is not positive";
    if (x != z)
        return "the map is " + std::to_string(x) + " by " + std::to_string(z) +
               " across; a world is square";
    for (int64_t v : {x, y, z})
        if (v <= 0 || v % chunk != 0)
            return "map extent " + std::to_string(v) +
                   " is not a positive multiple of the chunk size " + std::to_string(chunk);
    // One factor is widened before multiplying, so the product of two int32_t limits cannot
    // overflow. Testing x against it covers z as well, since both are equal by now.
    const int64_t maxWidth = int64_t{limits.maxWidthChunks} * chunk;
    const int64_t maxHeight = int64_t{limits.maxHeightChunks} * chunk;
    if (x > maxWidth)
        return "the map is " + std::to_string(x) + " wide, more than the " +
               std::to_string(maxWidth) + " allowed";
    if (y > maxHeight)
        return "the map is " + std::to_string(y) + " high, more than the " +
               std::to_string(maxHeight) + " allowed";
    return std::nullopt;
}

// No valid save is larger than the largest grid the limits allow plus a little for the rest.
uint64_t MaxFileBytes(const WorldDataLimits& limits) {
    // Negative limits count as 0, because the cast to unsigned would turn them into huge sizes.
    // The defaults give 1024 * 1024 * 256 + 1048576 = 269484032 bytes.
    const uint64_t chunk = static_cast<uint64_t>(std::max(limits.chunkSize, 0));
    const uint64_t w = static_cast<uint64_t>(std::max(limits.maxWidthChunks, 0)) * chunk;
    const uint64_t h = static_cast<uint64_t>(std::max(limits.maxHeightChunks, 0)) * chunk;
    return w * w * h + (uint64_t{1} << 20);
}

std::string Describe(const nrbf::MemberType& t) {
    std::string s = nrbf::ToString(t.kind);
    if (t.kind == nrbf::BinaryType::Primitive || t.kind == nrbf::BinaryType::PrimitiveArray)
        s += " " + nrbf::ToString(t.primitive);
    if (!t.className.empty()) s += " " + t.className;
    return s;
}

// A member declared as an object may still hold a typed primitive in the stream.
nrbf::Object* ObjectIn(const nrbf::Value& v) {
    return v.kind == nrbf::Value::Kind::Object ? v.object : nullptr;
}

// The false result lets a caller fail in one statement. DeserializeWorldData, which returns an
// optional, drops it with the comma operator and yields nullopt instead. `why` may be null when
// nobody wants the reason.
bool Reject(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

} // namespace

namespace {

// The record as an object graph that shares the grid's and the hotbar's bytes instead of copying
// them. False when it cannot be written.
bool BuildGraph(const WorldData& data, nrbf::Graph& graph, std::string* why) {
    const std::string library(kWorldDataLibrary);
    nrbf::ClassObject root;
    root.name = "WorldData";
    root.library = library;
    // All members get their name and declared type first, with a default value. A missing map or
    // hotbar is simply not assigned below, so its member still goes out and the count stays at
    // eleven.
    for (const Expected& e : kMembers)
        root.members.push_back({std::string(e.name), DeclaredType(e), {}});
    // Refers into `root`, so it must not be used once root has been moved into the graph at the
    // end.
    auto& m = root.members;

    if (data.map) {
        // The data pointer set below owns the whole BlockGrid while pointing only at its cells, so
        // the grid stays alive as long as the graph does.
        const BlockGrid& grid = *data.map;
        nrbf::ArrayObject cells;
        cells.elementType = nrbf::PrimitiveType::Byte;
        // DeserializeWorldData reads the lengths back in this same order, as width, height and
        // depth.
        cells.lengths = {grid.width, grid.height, grid.depth};
        // Shares the grid's own cells: the writer hands them on from where they lie.
        cells.data = std::shared_ptr<std::vector<uint8_t>>(data.map, &data.map->cells);
        m[0].value = nrbf::Value::Of(graph.Add(std::move(cells)));
    }
    m[1].value = nrbf::Value::Of(nrbf::Primitive::Single(data.xPos));
    m[2].value = nrbf::Value::Of(nrbf::Primitive::Single(data.yPos));
    m[3].value = nrbf::Value::Of(nrbf::Primitive::Single(data.zPos));
    m[4].value = nrbf::Value::Of(nrbf::Primitive::Single(data.playerYRot));
    m[5].value = nrbf::Value::Of(nrbf::Primitive::Single(data.playerXRot));
    if (data.hotbar) {
        // Lengths are stored as int32_t, so a larger size would not survive the cast below.
        if (data.hotbar->size() > static_cast<size_t>(INT32_MAX)) {
            if (why) *why = "the hotbar has more slots than the file can hold";
            return false;
        }
        nrbf::ArrayObject slots;
        slots.elementType = nrbf::PrimitiveType::Byte;
        slots.lengths = {static_cast<int32_t>(data.hotbar->size())};
        slots.data = data.hotbar;
        m[6].value = nrbf::Value::Of(graph.Add(std::move(slots)));
    }
    m[7].value = nrbf::Value::Of(nrbf::Primitive::Int32(data.curHotbarSlot));
    m[8].value = nrbf::Value::Of(nrbf::Primitive::Boolean(data.music));
    // .NET represents an enum as a value type with a single field named value__, so the mode goes
    // out as an object of its own and not as a plain Int32.
    nrbf::ClassObject mode;
    mode.name = "GraphicsMode";
    mode.library = library;
    mode.valueType = true;
    mode.members.push_back(
        {"value__", nrbf::MemberType::OfPrimitive(nrbf::PrimitiveType::Int32),
         nrbf::Value::Of(nrbf::Primitive::Int32(static_cast<int32_t>(data.gMode)))});
    m[9].value = nrbf::Value::Of(graph.Add(std::move(mode)));
    m[10].value = nrbf::Value::Of(nrbf::Primitive::Boolean(data.invertMouse));
    graph.root = graph.Add(std::move(root));
    return true;
}

} // namespace

// On failure the result is a fresh empty vector, whatever the writer had already put into `out`.
std::vector<uint8_t> SerializeWorldData(const WorldData& data, std::string* why) {
    nrbf::Graph graph;
    std::vector<uint8_t> out;
    if (!BuildGraph(data, graph, why) || !nrbf::Write(graph, out, why)) return {};
    return out;
}

// If the graph cannot be built the sink is never called, since && stops there.
bool SerializeWorldData(const WorldData& data, const engine::ByteSink& sink, std::string* why) {
    nrbf::Graph graph;
    return BuildGraph(data, graph, why) && nrbf::Write(graph, sink, why);
}

std::optional<WorldData> DeserializeWorldData(std::span<const uint8_t> bytes,
                                              const WorldDataLimits& limits, std::string* why) {
    // A WorldData stream is a handful of records; anything much larger is not one.
    nrbf::ReadOptions options;
    // BuildGraph adds at most four objects (grid, hotbar, mode and root) with twelve members
    // between them and one library name, so a real save fits well within these limits.
    options.maxDepth = 4;
    options.maxObjects = 16;
    options.maxMembers = 64;
    options.maxLibraries = 8;
    options.maxStringBytes = 4096;
    options.maxRank = 3;
    // Sees only an array's header, not which member refers to it, so it judges by rank: three
    // dimensions must pass as a grid, one dimension passes at any length. Whether map and hotbar
    // each got the right sort is checked further down.
    options.checkArray = [&limits](const nrbf::ArrayHeader& a) -> std::optional<std::string> {
        if (a.elementType != nrbf::PrimitiveType::Byte)
            return "WorldData holds only arrays of Byte";
        if (a.lengths.size() == 3)
            return CheckMapExtents(a.lengths[0], a.lengths[1], a.lengths[2], limits);
        if (a.lengths.size() == 1) return std::nullopt;
        return "WorldData holds no array of rank " + std::to_string(a.lengths.size());
    };
    std::string reason;
    std::optional<nrbf::Graph> graph = nrbf::Read(bytes, options, &reason);
    if (!graph) return Reject(why, reason), std::nullopt;

    const nrbf::ClassObject* root = graph->root->AsClass();
    if (!root) return Reject(why, "the file holds no class object"), std::nullopt;
    if (root->name != "WorldData")
        return Reject(why, "the file holds a " + root->name + ", not a WorldData"), std::nullopt;
    if (!FromOurLibrary(root->library))
        return Reject(why, "the WorldData comes from library \"" + root->library + "\""),
               std::nullopt;
    // Must precede the loop, which indexes root->members by positions in kMembers.
    if (root->members.size() != kMembers.size())
        return Reject(why, "WorldData has " + std::to_string(root->members.size()) +
                               " members, not " + std::to_string(kMembers.size())),
               std::nullopt;
    // Order matters as well as presence: a save with the right members in another order is
    // refused. The plain members are read further down without another type test, relying on this
    // loop. Messages count from 1, so a wrong name at i = 2 is reported as member 3.
    for (size_t i = 0; i < kMembers.size(); ++i) {
        const nrbf::Member& m = root->members[i];
        if (m.name != kMembers[i].name)
            return Reject(why, "WorldData member " + std::to_string(i + 1) + " is \"" + m.name +
                                   "\", not " + std::string(kMembers[i].name)),
                   std::nullopt;
        if (!Matches(m.type, kMembers[i]))
            return Reject(why, "WorldData member " + m.name + " has type " + Describe(m.type) +
                                   ", not the one a save has"),
                   std::nullopt;
    }
    const auto& m = root->members;
    WorldData data;

    if (!m[0].value.IsNull()) {
        nrbf::ArrayObject* cells = ObjectIn(m[0].value) ? ObjectIn(m[0].value)->AsArray() : nullptr;
        // Needed although the declared type matched: the reader also lets one-dimensional arrays
        // through, and for one of those lengths[1] and lengths[2] would not exist.
        if (!cells || cells->lengths.size() != 3 || cells->elementType != nrbf::PrimitiveType::Byte)
            return Reject(why, "map is not a three-dimensional array of Byte"), std::nullopt;
        if (auto bad =
                CheckMapExtents(cells->lengths[0], cells->lengths[1], cells->lengths[2], limits))
            return Reject(why, *bad), std::nullopt;
        auto grid = std::make_shared<BlockGrid>();
        grid->width = cells->lengths[0];
        grid->height = cells->lengths[1];
        grid->depth = cells->lengths[2];
        grid->cells = std::move(*cells->data); // the graph is ours alone: take the bytes, no copy
        data.map = std::move(grid);
    }
    data.xPos = m[1].value.primitive.AsSingle();
    data.yPos = m[2].value.primitive.AsSingle();
    data.zPos = m[3].value.primitive.AsSingle();
    data.playerYRot = m[4].value.primitive.AsSingle();
    data.playerXRot = m[5].value.primitive.AsSingle();
    if (!m[6].value.IsNull()) {
        nrbf::ArrayObject* slots = ObjectIn(m[6].value) ? ObjectIn(m[6].value)->AsArray() : nullptr;
        if (!slots || slots->lengths.size() != 1 || slots->elementType != nrbf::PrimitiveType::Byte)
            return Reject(why, "hotbar is not an array of Byte"), std::nullopt;
        // Takes a share in the vector, so the slots outlive the graph.
        data.hotbar = slots->data;
    }
    data.curHotbarSlot = m[7].value.primitive.AsInt32();
    data.music = m[8].value.primitive.AsBoolean();
    const nrbf::ClassObject* mode =
        ObjectIn(m[9].value) ? ObjectIn(m[9].value)->AsClass() : nullptr;
    const nrbf::Member* value = mode ? mode->Find("value__") : nullptr;
    // The order protects the later tests: `mode` is dereferenced only once it is known not to be
    // null, and `value` likewise.
    if (!mode || mode->name != "GraphicsMode" || !FromOurLibrary(mode->library) ||
        mode->members.size() != 1 || !value ||
        !value->value.IsPrimitive(nrbf::PrimitiveType::Int32))
        return Reject(why, "gMode is not a GraphicsMode"), std::nullopt;
    const int32_t gMode = value->value.primitive.AsInt32();
    // An unknown mode costs the player a setting and not the world: a stored 3 or -1 is logged and
    // replaced, and the rest of the record still loads.
    if (gMode >= 0 && gMode <= 2) {
        data.gMode = static_cast<GraphicsMode>(gMode);
    } else {
        engine::Log::Warning("Saved graphics mode {} is unknown; using Fast", gMode);
        data.gMode = GraphicsMode::Fast;
    }
    data.invertMouse = m[10].value.primitive.AsBoolean();
    return data;
}

WorldDataLoadResult LoadWorldDataFile(const std::filesystem::path& path,
                                      const WorldDataLimits& limits) {
    WorldDataLoadResult result;
    std::string error;
    engine::ReadFailure failure = engine::ReadFailure::None;
    std::optional<std::vector<uint8_t>> bytes =
        engine::ReadWholeFile(path, &error, MaxFileBytes(limits), &failure);
    // The status is still NoFile from its initialiser. This test has to stay ahead of the code
    // below, which would treat the absent bytes as a rejected file.
    if (failure == engine::ReadFailure::NotFound) return result;
    const std::string where = std::filesystem::absolute(path).string();
    if (failure == engine::ReadFailure::NotRegular || failure == engine::ReadFailure::Unreadable) {
        // Nothing says the player's world in it is damaged: it stays where it is, as it is.
        result.status = SaveLoadStatus::Unreadable;
        result.reason =
            failure == engine::ReadFailure::NotRegular ? error : "it cannot be read: " + error;
        engine::Log::Error("Save file {} cannot be used ({}); it is left as it is, and this "
                           "game's world will not be saved over it",
                           where, result.reason);
        return result;
    }
    // A read that failed in a way not handled above has no bytes and falls through with the reason
    // ReadWholeFile gave; bytes that do not parse fall through with the reader's reason. Both are
    // then moved aside.
    if (bytes) {
        std::optional<WorldData> data = DeserializeWorldData(*bytes, limits, &error);
        if (data) {
            result.status = SaveLoadStatus::Loaded;
            result.data = std::move(*data);
            return result;
        }
    }
    result.reason = error;
    // The outcome of the move decides the status, because Rejected tells the caller that the name
    // is free for the next save.
    const std::filesystem::path kept = engine::KeepAside(path);
    if (kept.empty()) {
        result.status = SaveLoadStatus::Unreadable;
        engine::Log::Error("Save file {} rejected ({}) and it could not be moved aside; it is left "
                           "as it is, and this game's world will not be saved over it",
                           where, error);
        return result;
    }
    result.status = SaveLoadStatus::Rejected;
    engine::Log::Warning("Save file {} rejected ({}); kept as {}", path.string(), error,
                         kept.string());
    return result;
}

// The record is serialized inside the callback, straight into the file's sink, so a failure may
// come from the record or from the file. The two strings and the flag keep these apart for the
// log.
bool SaveWorldDataFile(const std::filesystem::path& path, const WorldData& data) {
    std::string error;
    std::string unwritable; // the record's own fault, when it is one
    bool sinkFailed = false;
    const bool ok = engine::WriteFileAtomically(
        path,
        [&](const engine::ByteSink& sink) {
            // Passes each piece on and notes a refusal; the comma expression sets the flag and
            // still yields false, which stops the writer.
            const engine::ByteSink watched = [&](std::span<const uint8_t> piece) {
                return sink(piece) || (sinkFailed = true, false);
            };
            return SerializeWorldData(data, watched, &unwritable);
        },
        &error);
    if (!ok) {
        // A failed sink also makes the serializer give a reason, but the cause is then the file's,
        // so `error` is logged. `error` serves too when the serializer had no complaint; otherwise
        // the record itself was at fault and `unwritable` says why.
        engine::Log::Error("Cannot save the world to {}: {}", path.string(),
                           sinkFailed || unwritable.empty() ? error : unwritable);
        return false;
    }
    return true;
}
