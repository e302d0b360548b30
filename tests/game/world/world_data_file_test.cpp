/*
 * Checks two layers: turning a WorldData into NRBF bytes and back in memory, and saving and
 * loading those bytes as a file. The format tests compare with recorded streams, round-trip
 * records, and feed in streams damaged either byte by byte or by taking them apart as a graph,
 * changing one thing and writing them again. The file tests work in a temporary folder and look at
 * three things together: the returned status, what is left on disk, and which lines were logged. A
 * loader that refuses a file must leave its content somewhere, so most of them compare bytes
 * before and after.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/nrbf/Reader.h"
#include "engine/io/nrbf/Writer.h"
#include "game/world/WorldDataFile.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;

namespace {

// Takes two digits at a time, so "05ff" gives 5 and 255. A last digit without a partner is
// dropped, and a pair that does not start with a hex digit makes std::stoi throw.
std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty string.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// What the runtime's binary formatter writes for a WorldData with a 2x3x4 map of x*100+y*10+z,
// hotbar 5, 13, 14, xPos 1.5, slot 7, music on, Insane; and for an empty WorldData.
const char* const kFormatterFull =
    "0001000000ffffffff01000000000000000c0200000040426c6f636b76616c652c2056657273696f6e3d312e"
    "302e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c05"
    "0100000009576f726c64446174610b000000036d61700478506f730479506f73047a506f730a706c61796572"
    "59526f740a706c6179657258526f7406686f746261720d637572486f74626172536c6f74056d757369630567"
    "4d6f64650b696e766572744d6f75736503000000000007000004000f53797374656d2e427974655b2c2c5d0b"
    "0b0b0b0b0208010c47726170686963734d6f646502000000010200000009030000000000c03f000000000000"
    "000000000000000000000904000000070000000105fbffffff0c47726170686963734d6f6465010000000776"
    "616c75655f5f0008020000000200000000070300000002030000000200000003000000040000000002000102"
    "030a0b0c0d14151617646566676e6f707178797a7b0f040000000300000002050d0e0b";
const char* const kFormatterEmpty =
    "0001000000ffffffff01000000000000000c0200000040426c6f636b76616c652c2056657273696f6e3d312e"
    "302e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c05"
    "0100000009576f726c64446174610b000000036d61700478506f730479506f73047a506f730a706c61796572"
    "59526f740a706c6179657258526f7406686f746261720d637572486f74626172536c6f74056d757369630567"
    "4d6f64650b696e766572744d6f75736503000000000007000004000f53797374656d2e427974655b2c2c5d0b"
    "0b0b0b0b0208010c47726170686963734d6f64650200000001020000000a0000000000000000000000000000"
    "0000000000000a000000000005fdffffff0c47726170686963734d6f6465010000000776616c75655f5f0008"
    "0200000000000000000b";

// The three multipliers differ, so cells written in the wrong axis order usually show up as wrong
// values: (1, 2, 3) gives 42 % 36 = 6, while (3, 2, 1) gives 50 % 36 = 14. An extent of zero gives
// a grid without cells.
std::shared_ptr<BlockGrid> Grid(int32_t w, int32_t h, int32_t d) {
    auto g = std::make_shared<BlockGrid>(w, h, d);
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t z = 0; z < d; ++z)
                g->cells[g->Index(x, y, z)] = static_cast<uint8_t>((x * 7 + y * 13 + z * 3) % 36);
    return g;
}

// Copies the bits instead of converting the number, so a NaN keeps its payload and 1 becomes a
// subnormal, not 1.0f.
float FromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// The floats are chosen so that an ordinary == is no use for comparing them: the NaN is unequal to
// itself, and -0.0f equals 0.0f although their bits differ. Each call makes its own grid and
// hotbar, so a test may change them through the pointers without touching another test's record.
WorldData FullRecord() {
    WorldData d;
    d.map = Grid(32, 16, 32);
    d.xPos = 12.5f;
    d.yPos = -0.0f;
    d.zPos = FromBits(0x7FC0BEEF); // a NaN with a payload
    d.playerYRot = FromBits(1);    // the smallest subnormal
    d.playerXRot = -1e30f;
    d.hotbar = std::make_shared<std::vector<uint8_t>>(
        std::vector<uint8_t>{5, 13, 14, 15, 5, 23, 24, 1, 2});
    d.curHotbarSlot = 7;
    d.music = true;
    d.gMode = GraphicsMode::Insane;
    d.invertMouse = true;
    return d;
}

const WorldDataLimits kSmall{4, 4, 2}; // grids up to 16 across and 8 high

// Takes a saved record apart as a graph, lets `edit` change it, and writes it again.
std::vector<uint8_t> Edited(const WorldData& d,
                            const std::function<void(nrbf::Graph&, nrbf::ClassObject&)>& edit) {
    // Changing the decoded graph instead of the raw bytes allows edits that alter the length of
    // the stream, such as a longer class name or one more member.
    std::vector<uint8_t> bytes = SerializeWorldData(d);
    std::optional<nrbf::Graph> g = nrbf::Read(bytes);
    EXPECT_TRUE(g);
    // The callback gets the graph as well as the root, since some edits add a new object or make
    // another object the root.
    edit(*g, *g->root->AsClass());
    std::vector<uint8_t> out;
    std::string why;
    EXPECT_TRUE(nrbf::Write(*g, out, &why)) << why;
    return out;
}

// Returns a reference into the member list, so an assignment replaces the member where it stands
// and keeps the order. An unknown name throws, which fails the test instead of letting a case run
// without its edit.
nrbf::Member& MemberOf(nrbf::ClassObject& c, const char* name) {
    for (nrbf::Member& m : c.members)
        if (m.name == name) return m;
    throw std::runtime_error(name);
}

// Collects log lines for as long as it lives. The listener holds this object's address, so the
// object must stay where it was built, and the destructor has to unregister it before that address
// goes stale. Lines that are not errors are all counted as warnings.
struct LogLines {
    LogLines() {
        id = engine::Log::AddListener([this](engine::LogLevel level, std::string_view m) {
            (level == engine::LogLevel::Error ? errors : warnings).emplace_back(m);
        });
    }
    ~LogLines() { engine::Log::RemoveListener(id); }
    int id;
    std::vector<std::string> warnings, errors;
};

// Stream buffer iterators hand over the raw bytes, where formatted extraction would skip
// whitespace. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary that is closed at the end of the
// statement, so the bytes are written out before the caller goes on to load them.
void PutFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(WorldDataFormat, MatchesTheRuntimeFormatterByteForByte) {
    WorldData full;
    // Three different extents, and values whose decimal digits spell the position, make a mixed-up
    // axis visible: the last cell (1, 2, 3) holds 123, which is also the largest value and still
    // fits a byte.
    full.map = std::make_shared<BlockGrid>(2, 3, 4);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 4; ++z)
                full.map->cells[full.map->Index(x, y, z)] =
                    static_cast<uint8_t>(x * 100 + y * 10 + z);
    full.hotbar = std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{5, 13, 14});
    full.xPos = 1.5f;
    full.curHotbarSlot = 7;
    full.music = true;
    full.gMode = GraphicsMode::Insane;
    // Equality of the whole stream also pins record order, object ids and type names, which a
    // round trip through our own reader could not check.
    EXPECT_EQ(SerializeWorldData(full), FromHex(kFormatterFull));
    EXPECT_EQ(SerializeWorldData(WorldData{}), FromHex(kFormatterEmpty));

    // And what the formatter wrote reads back as those values.
    std::string why;
    // The default limits apply here, as {} is passed for them.
    std::optional<WorldData> empty = DeserializeWorldData(FromHex(kFormatterEmpty), {}, &why);
    ASSERT_TRUE(empty) << why;
    EXPECT_TRUE(SameContent(*empty, WorldData{}));
}

TEST(WorldDataFormat, RoundTripsEveryMember) {
    struct Case {
        const char* what;
        std::function<void(WorldData&)> change;
    };
    // Null and empty hotbars are separate cases because the stream can tell them apart. The 300
    // slots catch a length cut to one byte, which would come back as 44. Slot -40 must survive
    // too: the format carries the number and does not clamp it.
    const std::vector<Case> cases = {
        {"everything set", [](WorldData&) {}},
        {"no map", [](WorldData& d) { d.map.reset(); }},
        {"no hotbar", [](WorldData& d) { d.hotbar.reset(); }},
        {"neither", [](WorldData& d) { d.map.reset(), d.hotbar.reset(); }},
        {"empty hotbar", [](WorldData& d) { d.hotbar->clear(); }},
        {"long hotbar", [](WorldData& d) { d.hotbar->assign(300, 9); }},
        {"flags off, Fancy",
         [](WorldData& d) { d.music = d.invertMouse = false, d.gMode = GraphicsMode::Fancy; }},
        {"odd slot", [](WorldData& d) { d.curHotbarSlot = -40; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case, since several changes write through the shared hotbar
        // pointer.
        WorldData d = FullRecord();
        c.change(d);
        std::string why;
        std::optional<WorldData> back = DeserializeWorldData(SerializeWorldData(d), {}, &why);
        ASSERT_TRUE(back) << why;
        EXPECT_TRUE(SameContent(*back, d));
        // Checked separately from SameContent, so that null turning into an empty array, or the
        // reverse, is caught whichever way that function compares them.
        EXPECT_EQ(!back->map, !d.map);
        EXPECT_EQ(!back->hotbar, !d.hotbar);
    }
}

TEST(WorldDataFormat, AcceptsOnlyWorldShapedGrids) {
    struct Case {
        int32_t x, y, z;
        bool accepted;
    };
    // With sides up to 16 and heights up to 8, 20 and 12 are too large. The 8x4x4 grid fits but is
    // not square in plan. A 6 is within the limits and is still refused both as a side and as a
    // height. Grids with a zero extent are refused rather than read as having no map.
    const std::vector<Case> cases = {
        {16, 8, 16, true},   {4, 4, 4, true},  {8, 8, 8, true},  {20, 8, 20, false},
        {16, 12, 16, false}, {8, 4, 4, false}, {6, 4, 6, false}, {8, 6, 8, false},
        {0, 0, 0, false},    {0, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "x" << c.y << "x" << c.z);
        WorldData d;
        d.map = Grid(c.x, c.y, c.z);
        std::string why;
        std::optional<WorldData> back = DeserializeWorldData(SerializeWorldData(d), kSmall, &why);
        // An EXPECT, so one wrong shape does not hide the results of the shapes after it.
        EXPECT_EQ(back.has_value(), c.accepted) << why;
        if (back) {
            EXPECT_TRUE(SameContent(*back, d));
        }
    }
}

TEST(WorldDataFormat, RefusesAGridTheFileDoesNotHold) {
    // A 16-cube world whose extents are patched to the largest world the limits allow: the claim
    // is a valid shape but 256 MiB, and the stream holds 4 KiB.
    WorldData d;
    d.map = Grid(16, 16, 16);
    std::vector<uint8_t> bytes = SerializeWorldData(d);
    // The search pattern is the start of the map's array record followed by its three lengths of
    // 16, each a little-endian 32-bit number. The leading bytes keep the search from stopping at
    // some other run of the same numbers.
    const uint8_t extents[] = {7, 3, 0, 0, 0, 2, 3, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(extents), std::end(extents));
    ASSERT_NE(at, bytes.end());
    // Skips the ten bytes in front of the lengths, so o points at the first of them and moves on
    // by four for each value written. The copy uses the machine's byte order, which matches the
    // file on a little-endian machine.
    size_t o = static_cast<size_t>(at - bytes.begin()) + 10;
    for (int32_t v : {1024, 256, 1024}) {
        std::memcpy(&bytes[o], &v, 4);
        o += 4;
    }
    std::string why;
    EXPECT_FALSE(DeserializeWorldData(bytes, {}, &why));
    // The wording matters: it shows that the claim was compared with the bytes left in the stream,
    // and that the refusal did not come from the shape or the limits.
    EXPECT_NE(why.find("remain"), std::string::npos) << why;
}

TEST(WorldDataFormat, RejectsOtherKindsOfObject) {
    using Edit = std::function<void(nrbf::Graph&, nrbf::ClassObject&)>;
    // Builds a zero-filled array object and adds it to the graph. The last argument counts bytes,
    // not elements, so nine Int32 values need 36.
    auto array = [](nrbf::Graph& g, nrbf::PrimitiveType t, std::vector<int32_t> lengths,
                    size_t bytes) {
        return g.Add(nrbf::ArrayObject{t, std::move(lengths),
                                       std::make_shared<std::vector<uint8_t>>(bytes)});
    };
    struct Case {
        const char* what;
        Edit edit;
    };
    // Each case makes one change to a record that would otherwise load, so the refusal can be put
    // down to that change.
    const std::vector<Case> cases = {
        {"another class", [](nrbf::Graph&, nrbf::ClassObject& c) { c.name = "Settings"; }},
        {"WorldData of another library",
         [](nrbf::Graph&, nrbf::ClassObject& c) { c.library = "Other, Version=1.0.0.0"; }},
        {"a member missing", [](nrbf::Graph&, nrbf::ClassObject& c) { c.members.pop_back(); }},
        {"a member more",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             c.members.push_back({"seed", nrbf::MemberType::OfPrimitive(nrbf::PrimitiveType::Int32),
                                  nrbf::Value::Of(nrbf::Primitive::Int32(1))});
         }},
        {"members swapped",
         [](nrbf::Graph&, nrbf::ClassObject& c) { std::swap(c.members[1], c.members[2]); }},
        {"xPos a Double",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             // Name, type and value are replaced together, so the member is a proper Double and
             // only disagrees with what WorldData declares.
             MemberOf(c, "xPos") = {"xPos",
                                    nrbf::MemberType::OfPrimitive(nrbf::PrimitiveType::Double),
                                    nrbf::Value::Of(nrbf::Primitive::Double(1))};
         }},
        {"map declared Int32[,,]",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             // Only the declared type changes; the array behind it still holds bytes. The
             // declaration therefore has to be checked as well as the object.
             MemberOf(c, "map").type.className = "System.Int32[,,]";
         }},
        {"map of rank 2",
         [&](nrbf::Graph& g, nrbf::ClassObject& c) {
             // 16 x 16 is 256 bytes, so the array is consistent in itself and its rank is what is
             // wrong.
             MemberOf(c, "map").value =
                 nrbf::Value::Of(array(g, nrbf::PrimitiveType::Byte, {16, 16}, 256));
         }},
        {"map a string",
         [](nrbf::Graph& g, nrbf::ClassObject& c) {
             MemberOf(c, "map").value = nrbf::Value::Of(g.Add(nrbf::StringObject{"x"}));
         }},
        {"map a boxed number",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             MemberOf(c, "map").value = nrbf::Value::Of(nrbf::Primitive::Int32(3));
         }},
        {"hotbar a boxed number",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             MemberOf(c, "hotbar").value = nrbf::Value::Of(nrbf::Primitive::Byte(3));
         }},
        {"gMode a boxed number",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             MemberOf(c, "gMode").value = nrbf::Value::Of(nrbf::Primitive::Int32(1));
         }},
        {"map the hotbar array",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             // Both members now refer to one object. It is a byte array, which is the right
             // element type for a map, but it has one dimension instead of three.
             MemberOf(c, "map").value = MemberOf(c, "hotbar").value;
         }},
        {"hotbar of Int32",
         [&](nrbf::Graph& g, nrbf::ClassObject& c) {
             // Keeps the nine slots of the original hotbar, so the length gives no ground for
             // refusal and the element type has to.
             MemberOf(c, "hotbar").value =
                 nrbf::Value::Of(array(g, nrbf::PrimitiveType::Int32, {9}, 36));
         }},
        {"gMode declared another enum",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             MemberOf(c, "gMode").type.className = "Quality";
         }},
        {"gMode null",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             // Null is a legal value for map and hotbar but not for an enum.
             MemberOf(c, "gMode").value = nrbf::Value::Null();
         }},
        {"gMode value an Int64",
         [](nrbf::Graph&, nrbf::ClassObject& c) {
             // An enum is stored as an object of its own with the number in its value__ member,
             // hence the two lookups: the outer finds gMode, the inner finds the number within it.
             MemberOf(*MemberOf(c, "gMode").value.object->AsClass(), "value__") = {
                 "value__", nrbf::MemberType::OfPrimitive(nrbf::PrimitiveType::Int64),
                 nrbf::Value::Of(nrbf::Primitive::Int64(1))};
         }},
        {"root an array",
         [&](nrbf::Graph& g, nrbf::ClassObject&) {
             g.root = array(g, nrbf::PrimitiveType::Byte, {4}, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        WorldData d = FullRecord();
        // The 32x16x32 map from FullRecord is over kSmall and would be refused whatever the edit
        // did, which would make the cases pass for the wrong reason.
        d.map = Grid(16, 8, 16);
        EXPECT_FALSE(DeserializeWorldData(Edited(d, c.edit), kSmall, &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(WorldDataFormat, AnUnknownGraphicsModeLoadsAsFast) {
    LogLines log;
    std::vector<uint8_t> bytes = Edited(FullRecord(), [](nrbf::Graph&, nrbf::ClassObject& c) {
        // 7 matches no GraphicsMode. The type of the member is left alone, so this is a
        // well-formed record with an odd value, and it loads with a warning where a wrong type is
        // refused.
        MemberOf(*MemberOf(c, "gMode").value.object->AsClass(), "value__").value =
            nrbf::Value::Of(nrbf::Primitive::Int32(7));
    });
    std::string why;
    std::optional<WorldData> d = DeserializeWorldData(bytes, {}, &why);
    ASSERT_TRUE(d) << why;
    EXPECT_EQ(d->gMode, GraphicsMode::Fast);
    // Has to stop the test when it fails, since the next line indexes the list.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find('7'), std::string::npos);
}

TEST(WorldDataFormat, RejectsTheFileCutAtAnyByte) {
    WorldData d = FullRecord();
    // The loop parses the stream once for each of its bytes, so the map is kept to 64 cells.
    d.map = Grid(4, 4, 4);
    const std::vector<uint8_t> full = SerializeWorldData(d);
    // Shows that the uncut stream loads under the same limits, so the failures below come from the
    // cut. They run from no bytes at all to the stream that lacks just its last byte.
    ASSERT_TRUE(DeserializeWorldData(full, kSmall));
    for (size_t n = 0; n < full.size(); ++n) {
        std::string why;
        EXPECT_FALSE(DeserializeWorldData(std::span(full).first(n), kSmall, &why)) << n;
    }
}

TEST(WorldDataFormat, RefusesARecordItCannotWrite) {
    WorldData d;
    d.map = std::make_shared<BlockGrid>(16, 16, 16);
    // Leaves 4095 cells for extents that call for 4096. An array record written from this would
    // promise one byte more than follows it.
    d.map->cells.pop_back();
    std::string why;
    // An empty result is how a failure is reported, with the reason in why.
    EXPECT_TRUE(SerializeWorldData(d, &why).empty());
    EXPECT_FALSE(why.empty());
}

// Gives each test a new folder and a new log. The order of the members counts: file is built from
// dir, so dir has to come first.
class WorldDataFileTest : public testing::Test {
  protected:
    TempDir dir;
    fs::path file = dir / "general.data";
    LogLines log;
};

TEST_F(WorldDataFileTest, SavesAndLoadsTheRecord) {
    WorldData d = FullRecord();
    ASSERT_TRUE(SaveWorldDataFile(file, d));
    WorldDataLoadResult r = LoadWorldDataFile(file, {});
    EXPECT_EQ(r.status, SaveLoadStatus::Loaded);
    EXPECT_TRUE(SameContent(r.data, d));
    // Saving again replaces the file whole.
    d.map.reset();
    // Without its 32 x 16 x 32 = 16384 cells the second file is much shorter than the first, so
    // writing over the old one in place would leave old bytes behind the new end.
    ASSERT_TRUE(SaveWorldDataFile(file, d));
    r = LoadWorldDataFile(file, {});
    EXPECT_EQ(r.status, SaveLoadStatus::Loaded);
    EXPECT_FALSE(r.data.map);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(WorldDataFileTest, NoFileIsQuietlyNoFile) {
    WorldDataLoadResult r = LoadWorldDataFile(file, {});
    EXPECT_EQ(r.status, SaveLoadStatus::NoFile);
    EXPECT_TRUE(SameContent(r.data, WorldData{}));
    EXPECT_TRUE(log.warnings.empty());
    // Loading must not create the file or anything else in the folder.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(WorldDataFileTest, RejectedFilesAreKeptAside) {
    WorldData d = FullRecord();
    d.map = Grid(16, 8, 16);
    const std::vector<uint8_t> good = SerializeWorldData(d);
    ASSERT_TRUE(DeserializeWorldData(good, kSmall));
    // The hotbar is the last record: its length field sits before its type byte, its nine slots
    // and the end record.
    std::vector<uint8_t> hugeClaim = good;
    // This is the highest byte of the little-endian length, so 9 becomes 0x40000009, or
    // 1073741833. The number is still positive and has to be refused for its size, not its sign.
    hugeClaim[hugeClaim.size() - 1 - 9 - 1 - 1] = 0x40;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reasonHas;
    };
    // A file of no bytes is damaged and gets rejected, unlike a file that is not there. The last
    // column is a piece of the reason, which shows that each case is refused by the check it was
    // written for.
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "header"},
        {"truncated",
         std::vector<uint8_t>(good.begin(),
                              good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
         "remain"},
        {"the root id damaged",
         [&] {
             auto b = good;
             // Flips one bit of the root id, which turns 1 into 65, the number the reason has to
             // name.
             b[1] ^= 0x40;
             return b;
         }(),
         "root object 65"},
        {"hotbar longer than the file", hugeClaim, "remain"},
        {"another object",
         Edited(d, [](nrbf::Graph&, nrbf::ClassObject& c) { c.name = "PlayerSettings"; }),
         "PlayerSettings"},
        {"a grid too large for the world",
         [] {
             WorldData big;
             big.map = std::make_shared<BlockGrid>(32, 8, 32);
             return SerializeWorldData(big);
         }(),
         "wide"},
    };
    // Every rejected file stays, under a name no later rejection takes.
    PutFile(dir / "general.data.bad", {1, 2, 3}); // left from an earlier rejection
    // The cases share one folder on purpose and depend on their order: the plain .bad name is
    // taken, so the first rejected file gets .bad.1, the second .bad.2, and so on.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        log.warnings.clear();
        PutFile(file, c.bytes);
        WorldDataLoadResult r = LoadWorldDataFile(file, kSmall);
        EXPECT_EQ(r.status, SaveLoadStatus::Rejected);
        EXPECT_NE(r.reason.find(c.reasonHas), std::string::npos) << r.reason;
        // A rejected file yields default data, never the part that was read before the fault was
        // found.
        EXPECT_TRUE(SameContent(r.data, WorldData{}));
        EXPECT_FALSE(fs::exists(file));
        const fs::path kept = dir / ("general.data.bad." + std::to_string(i + 1));
        EXPECT_EQ(FileBytes(kept), c.bytes);
        ASSERT_EQ(log.warnings.size(), 1u);
        const std::string& w = log.warnings[0];
        EXPECT_NE(w.find(file.string()), std::string::npos) << w;
        EXPECT_NE(w.find(r.reason), std::string::npos) << w;
        EXPECT_NE(w.find(kept.string()), std::string::npos) << w;
    }
    EXPECT_EQ(FileBytes(dir / "general.data.bad"), (std::vector<uint8_t>{1, 2, 3}));
    // Looks at them all again at the end, as a later rejection could have overwritten a file that
    // was right when its own case ran.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(FileBytes(dir / ("general.data.bad." + std::to_string(i + 1))), cases[i].bytes)
            << cases[i].what;
}

// What the system will not let us read is not known to be damaged: it is refused without
// blocking, left exactly as it is, and said so in one error line that names where it is.
TEST_F(WorldDataFileTest, WhatCannotBeReadIsLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reasonHas;
    };
    const std::vector<Case> cases = {
        {"a folder", [&] { fs::create_directory(file); }, "not a regular file"},
        // Opening a pipe for reading would wait for a writer that never comes.
        {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "not a regular file"},
        {"a device", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
        {"a symlink loop",
         [&] {
             // The two links point at each other, so following either one fails in the system.
             // Here the loader cannot even learn what kind of file it is, whereas in the other
             // cases it can.
             fs::create_symlink(dir / "loop.b", file);
             fs::create_symlink(file, dir / "loop.b");
         },
         "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same path, so the folder is emptied in between. remove_all deletes
        // links themselves and does not follow them to /dev/zero.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        log.errors.clear();
        log.warnings.clear();
        c.make();
        // Looks at the link and not at its target, so the comparison after the load would notice a
        // link that had been removed or replaced.
        const fs::file_status before = fs::symlink_status(file);
        WorldDataLoadResult r = LoadWorldDataFile(file, {});
        EXPECT_EQ(r.status, SaveLoadStatus::Unreadable);
        EXPECT_NE(r.reason.find(c.reasonHas), std::string::npos) << r.reason;
        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        // A link moved to this name could end up pointing at nothing, and exists() on the path
        // would then say it is not there. Asking for the link's own status finds it either way.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "general.data.bad")));
        EXPECT_TRUE(log.warnings.empty());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(fs::absolute(file).string()), std::string::npos)
            << log.errors[0];
    }
}

// Permission denied cannot be had with chmod as root (root reads anything), so a root test run
// drops to an unprivileged user in a child process, which does the load and reports.
TEST_F(WorldDataFileTest, AFileWithoutReadPermissionIsLeftAsItIs) {
    const std::vector<uint8_t> good = SerializeWorldData(FullRecord());
    // Written before the permissions go, because a test run without root could not open it for
    // writing afterwards.
    PutFile(file, good);
    fs::permissions(file, fs::perms::none);
    fs::permissions(dir.path(), fs::perms::all); // the unprivileged user must reach the file
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to go first: once the user is no longer root, the process may not change
        // its group. Exit code 3 tells the parent that the drop failed, as opposed to the load.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        WorldDataLoadResult r = LoadWorldDataFile(file, {});
        const bool saysWhy = r.reason.find("Permission denied") != std::string::npos;
        // A failed EXPECT in the child would not reach the parent's results, so the outcome
        // travels in the exit code. _exit skips the exit handlers and buffered output that belong
        // to the parent.
        _exit(r.status == SaveLoadStatus::Unreadable && saysWhy && log.errors.size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only if the child ended by itself and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot drop to an unprivileged user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the load did not report the file as unreadable";
    // Without this a parent that is not root could not read the file back for the comparison.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FileBytes(file), good);
    EXPECT_FALSE(fs::exists(dir / "general.data.bad"));
}

// With every .bad name taken the file cannot be set aside; it then stays where it is, and the
// caller must not save over it.
TEST_F(WorldDataFileTest, ARejectedFileThatCannotBeMovedStays) {
    PutFile(file, {'n', 'o'});
    fs::create_directory(dir / "general.data.bad");
    PutFile(dir / "general.data.bad" / "x", {1});
    // Takes .bad.1 to .bad.9999. The links point at an x that does not exist in this folder, so a
    // check that follows links would think the names free, and a rename would then silently
    // replace one.
    for (int n = 1; n < 10000; ++n)
        fs::create_symlink("x", dir / ("general.data.bad." + std::to_string(n)));
    WorldDataLoadResult r = LoadWorldDataFile(file, {});
    // Rejected goes with a file that has been moved out of the way. This one is still in place, so
    // it gets the status that tells the caller to keep off it.
    EXPECT_EQ(r.status, SaveLoadStatus::Unreadable);
    EXPECT_EQ(FileBytes(file), (std::vector<uint8_t>{'n', 'o'}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("moved aside"), std::string::npos) << log.errors[0];
}

TEST_F(WorldDataFileTest, AFailedSaveLeavesTheOldFileIntact) {
    WorldData old = FullRecord();
    old.map = Grid(16, 16, 16);
    ASSERT_TRUE(SaveWorldDataFile(file, old));
    const std::vector<uint8_t> before = FileBytes(file);

    // Files may not grow past 8 KiB: the larger save fails part-way through its write.
    WorldData bigger = FullRecord();
    // 64 x 64 x 64 is 262144 cells, far past the limit of 8192 bytes, while the 4096 cells of the
    // old record were saved before the limit was set.
    bigger.map = Grid(64, 64, 64);
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges may raise that one
    // again but not the hard limit.
    small.rlim_cur = 8192;
    // Going past the limit sends SIGXFSZ, which by default ends the process. With it ignored, the
    // write returns an error that the save can handle. This has to be in place before the limit
    // is.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = SaveWorldDataFile(file, bigger);
    // Limit and handler are put back before anything is checked, so neither a failed check nor the
    // test's own output runs under them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(FileBytes(file), before);
    // The old file should be the only entry in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "a temporary was left";
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
    EXPECT_EQ(LoadWorldDataFile(file, {}).status, SaveLoadStatus::Loaded);

    // A folder that is not there: nothing can be created.
    log.errors.clear();
    // The parent folder is missing and the save does not create it.
    EXPECT_FALSE(SaveWorldDataFile(dir / "missing" / "general.data", old));
    EXPECT_EQ(log.errors.size(), 1u);
}
