// Our save file against the .NET binary formatter as Mono ships it: Mono reads what we write,
// and we read (and would write, byte for byte) what Mono writes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "engine/io/AtomicFile.h"
#include "game/world/WorldDataFile.h"
#include "tests/support/TempDir.h"

namespace {

// The record as the C# side declares it. The assembly is named and versioned so its full name is
// the library name our files carry; the binder maps the two type names to these classes
// whatever library a file names, so a mismatch shows up as a wrong value, not a load failure.
const char* const kProgram = R"cs(
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

public enum GraphicsMode { Fast, Fancy, Insane }

[Serializable]
public class WorldData {
    public byte[,,] map;
    public float xPos, yPos, zPos, playerYRot, playerXRot;
    public byte[] hotbar;
    public int curHotbarSlot;
    public bool music;
    public GraphicsMode gMode;
    public bool invertMouse;
}

sealed class LocalTypes : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "WorldData") return typeof(WorldData);
        if (typeName == "GraphicsMode") return typeof(GraphicsMode);
        return null;
    }
}

public static class Program {
    static string Bits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }
    static float FromBits(int b) { return BitConverter.ToSingle(BitConverter.GetBytes(b), 0); }

    static int Check(string path) {
        object o;
        using (var f = File.OpenRead(path)) {
            var bf = new BinaryFormatter();
            bf.Binder = new LocalTypes();
            o = bf.Deserialize(f);
        }
        var d = o as WorldData;
        if (d == null) { Console.Error.WriteLine("not a WorldData: " + o); return 2; }
        if (d.map == null) {
            Console.WriteLine("map null");
        } else {
            uint h = 2166136261;
            for (int x = 0; x < d.map.GetLength(0); x++)
                for (int y = 0; y < d.map.GetLength(1); y++)
                    for (int z = 0; z < d.map.GetLength(2); z++) h = (h ^ d.map[x, y, z]) * 16777619;
            Console.WriteLine("map " + d.map.GetLength(0) + " " + d.map.GetLength(1) + " " +
                              d.map.GetLength(2) + " " + h.ToString("x8"));
        }
        Console.WriteLine("floats " + Bits(d.xPos) + " " + Bits(d.yPos) + " " + Bits(d.zPos) + " " +
                          Bits(d.playerYRot) + " " + Bits(d.playerXRot));
        Console.WriteLine("hotbar " + (d.hotbar == null ? "null" : string.Join(",", d.hotbar)));
        Console.WriteLine("slot " + d.curHotbarSlot + " music " + (d.music ? 1 : 0) + " gMode " +
                          (int)d.gMode + " invertMouse " + (d.invertMouse ? 1 : 0));
        return 0;
    }

    static int Write(string path, bool full) {
        var d = new WorldData();
        if (full) {
            d.map = new byte[32, 32, 32];
            for (int x = 0; x < 32; x++)
                for (int y = 0; y < 32; y++)
                    for (int z = 0; z < 32; z++) d.map[x, y, z] = (byte)((x * 7 + y * 13 + z * 3) % 36);
            d.xPos = 12.5f;
            d.yPos = FromBits(unchecked((int)0x80000000));
            d.zPos = FromBits(0x7FC0BEEF);
            d.playerYRot = FromBits(1);
            d.playerXRot = -1e30f;
            d.hotbar = new byte[] { 5, 13, 14, 15, 5, 23, 24, 1, 2 };
            d.curHotbarSlot = 7;
            d.music = true;
            d.gMode = GraphicsMode.Insane;
            d.invertMouse = true;
        }
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, d);
        return 0;
    }

    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "check") return Check(args[1]);
        if (args.Length == 3 && args[0] == "write") return Write(args[2], args[1] == "full");
        Console.Error.WriteLine("usage: check FILE | write full|empty FILE");
        return 64;
    }
}
)cs";

// The status stays -1 when the command could not be started or was ended by a signal, which no
// exit code can be confused with. The output holds what was read from the pipe, error messages
// included.
struct RunResult {
    int status = -1;
    std::string output;
};

// Reads until the pipe closes and only then calls pclose, which waits for the command. Waiting
// first could hang, with the command stuck on a full pipe.
RunResult RunCommand(const std::string& command) {
    RunResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    // pclose returns a wait status, not an exit code, so it has to be unpacked.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Single quotes keep the shell from splitting a path at spaces or expanding it. The path must not
// contain a single quote itself.
std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// The same record as the C# program's "write full".
WorldData FullRecord() {
    // Has to be changed together with Write in the C# program, since one test compares the bytes
    // that both sides produce.
    WorldData d;
    d.map = std::make_shared<BlockGrid>(32, 32, 32);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            for (int z = 0; z < 32; ++z)
                d.map->cells[d.map->Index(x, y, z)] =
                    static_cast<uint8_t>((x * 7 + y * 13 + z * 3) % 36);
    // Sets the exact bits, as FromBits does on the C# side, because -0.0, a NaN payload and the
    // smallest subnormal are easily lost in a decimal literal.
    auto bits = [](uint32_t b) {
        float f;
        std::memcpy(&f, &b, 4);
        return f;
    };
    d.xPos = 12.5f;
    d.yPos = bits(0x80000000);
    d.zPos = bits(0x7FC0BEEF);
    d.playerYRot = bits(1);
    d.playerXRot = -1e30f;
    d.hotbar = std::make_shared<std::vector<uint8_t>>(
        std::vector<uint8_t>{5, 13, 14, 15, 5, 23, 24, 1, 2});
    d.curHotbarSlot = 7;
    d.music = true;
    d.gMode = GraphicsMode::Insane;
    d.invertMouse = true;
    return d;
}

// What "check" prints for a record.
std::string Expected(const WorldData& d) {
    // Eight lower-case hex digits with leading zeros, as "x8" prints them in C#: 12.5f gives
    // 41480000. Decimal text could differ between the two languages and would hide a NaN's
    // payload.
    auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        char s[9];
        std::snprintf(s, sizeof s, "%08x", b);
        return std::string(s);
    };
    std::string out;
    if (!d.map) {
        out += "map null\n";
    } else {
        // The same running hash as in Check, with both sides wrapping at 32 bits. It saves
        // printing 32768 cells.
        uint32_t h = 2166136261u;
        // The result depends on the order of the cells. Check walks x, then y, then z innermost,
        // so the two agree only while cells is stored with z running fastest.
        for (uint8_t c : d.map->cells) h = (h ^ c) * 16777619u;
        char s[9];
        std::snprintf(s, sizeof s, "%08x", h);
        out += "map " + std::to_string(d.map->width) + " " + std::to_string(d.map->height) + " " +
               std::to_string(d.map->depth) + " " + s + "\n";
    }
    out += "floats " + bits(d.xPos) + " " + bits(d.yPos) + " " + bits(d.zPos) + " " +
           bits(d.playerYRot) + " " + bits(d.playerXRot) + "\n";
    out += "hotbar ";
    if (!d.hotbar) out += "null";
    // The null test in the condition skips the loop after "null" has been written. The comma goes
    // before each slot but the first, as string.Join places it.
    for (size_t i = 0; d.hotbar && i < d.hotbar->size(); ++i)
        out += (i ? "," : "") + std::to_string((*d.hotbar)[i]);
    // std::to_string has no overload for bool and turns it into an int, so the flags come out as 1
    // and 0 like those of the C# program.
    out += "\nslot " + std::to_string(d.curHotbarSlot) + " music " + std::to_string(d.music) +
           " gMode " + std::to_string(static_cast<int>(d.gMode)) + " invertMouse " +
           std::to_string(d.invertMouse) + "\n";
    return out;
}

class WorldDataInterop : public testing::Test {
  protected:
    // CTest runs each test in a process of its own, so the compiled program is kept in a folder
    // named after the program's text: the first process compiles it, the others reuse it.
    static void SetUpTestSuite() {
        // Leaves haveMono false when either tool is missing. Skipping is left to SetUp, which runs
        // for each test.
        if (RunCommand("command -v mcs && command -v mono").status != 0) return;
        haveMono = true;
        namespace fs = std::filesystem;
        // The hash of the source is part of the name, so an edited program gets a new folder and
        // an old executable is not picked up for it.
        const fs::path cache =
            fs::temp_directory_path() /
            ("blockvale-interop-" + std::to_string(std::hash<std::string_view>{}(kProgram)));
        exe = cache / "Blockvale.exe";
        if (fs::exists(exe)) return;
        TempDir build;
        std::ofstream(build / "Blockvale.cs") << kProgram;
        // Compiled in a private folder, so a failed or unfinished build does not appear under the
        // shared name.
        compile = RunCommand("mcs -nologo -out:" + Quoted(build / "Blockvale.exe") + " " +
                             Quoted(build / "Blockvale.cs"));
        // The failure is kept in compile, and SetUp reports it with the compiler's output.
        if (compile.status != 0) return;
        // The process id keeps two processes apart. The folder sits right beside the final one, on
        // the same file system, so the rename below shows the finished folder in a single step.
        const fs::path staged = cache.string() + "." + std::to_string(getpid());
        std::error_code ec;
        // File errors here go into ec and are not thrown, as losing the race to another process is
        // a normal outcome.
        fs::create_directories(staged, ec);
        fs::copy_file(build / "Blockvale.exe", staged / "Blockvale.exe", ec);
        fs::rename(staged, cache, ec); // another process may have been first; its copy serves
        // Does nothing after a successful rename; after a lost race it clears away the spare copy.
        fs::remove_all(staged, ec);
    }
    void SetUp() override {
        if (!haveMono)
            GTEST_SKIP()
                << "mcs and mono are not on PATH (Debian package mono-devel); skipping the check "
                   "against the .NET binary formatter";
        // Fails the test before its body runs, so a broken C# program is not mistaken for a format
        // error.
        ASSERT_EQ(compile.status, 0) << compile.output;
    }
    // Only the program's own path is quoted here; callers quote the paths in args.
    static RunResult Mono(const std::string& args) {
        return RunCommand("mono " + Quoted(exe) + " " + args);
    }

    // Static because SetUpTestSuite fills them in before any test object exists.
    static inline bool haveMono = false;
    static inline std::filesystem::path exe;
    // Starts as a success, since a process that finds the program already compiled never runs the
    // compiler.
    static inline RunResult compile{0, ""};
    TempDir dir;
};

TEST_F(WorldDataInterop, MonoReadsWhatWeWrite) {
    WorldData noMap = FullRecord();
    // A null map takes the other branch in Check while the remaining members keep their unusual
    // values.
    noMap.map.reset();
    const std::vector<std::pair<const char*, WorldData>> records = {
        {"full", FullRecord()}, {"without map", noMap}, {"empty", WorldData{}}};
    for (const auto& [what, record] : records) {
        SCOPED_TRACE(what);
        std::filesystem::path file = dir / "ours.data";
        ASSERT_TRUE(SaveWorldDataFile(file, record));
        RunResult r = Mono("check " + Quoted(file));
        EXPECT_EQ(r.status, 0) << r.output;
        // Compares the whole text. Since error output is captured too, an exception in Mono shows
        // up in the failure message.
        EXPECT_EQ(r.output, Expected(record));
    }
}

TEST_F(WorldDataInterop, WeReadWhatMonoWritesAndWouldWriteTheSameBytes) {
    // The empty record matches only if the C++ defaults equal what C# gives a new object: null
    // arrays, zeros, false and the first GraphicsMode.
    const std::vector<std::pair<const char*, WorldData>> records = {{"full", FullRecord()},
                                                                    {"empty", WorldData{}}};
    for (const auto& [what, record] : records) {
        SCOPED_TRACE(what);
        std::filesystem::path file = dir / (std::string("mono-") + what + ".data");
        // The label doubles as the argument and as part of the file name, so it has to be one of
        // the two words the program knows. Anything but "full" writes an empty record there.
        RunResult r = Mono(std::string("write ") + what + " " + Quoted(file));
        ASSERT_EQ(r.status, 0) << r.output;
        std::optional<std::vector<uint8_t>> bytes = engine::ReadWholeFile(file);
        ASSERT_TRUE(bytes);
        std::string why;
        std::optional<WorldData> loaded = DeserializeWorldData(*bytes, {}, &why);
        ASSERT_TRUE(loaded) << why;
        EXPECT_TRUE(SameContent(*loaded, record));
        // Serializes the record built here and not the one just loaded, so a mistake that loading
        // and saving both make cannot cancel itself out.
        EXPECT_EQ(SerializeWorldData(record), *bytes);
    }
}

} // namespace
