// Shader programs kept as driver binaries: taken back on the next build, and a damaged, foreign
// or refused file logged, replaced and never in the way of drawing.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ProgramBinaryCache.h"
#include "tests/engine/render/OffscreenGl.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const char* const kVertex = R"(
void main() { gl_Position = vec4(float(gl_VertexID), 0.0, 0.0, 1.0); }
)";
const char* const kFragment = R"(
uniform vec4 uTint;
out vec4 oColor;
void main() { oColor = uTint; }
)";

std::vector<char> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::vector<char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ProgramBinaryCacheTest : public OffscreenGlFixture {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("blockvale-programs-" +
               std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()));
        fs::remove_all(dir);
        OffscreenGlFixture::SetUp();
        if (IsSkipped()) return;
        ProgramBinaryCache::ResetContext();
        ProgramBinaryCache::SetDirectory(dir.string());
        if (!ProgramBinaryCache::Enabled()) GTEST_SKIP() << "this driver keeps no program binaries";
        listener = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        if (listener >= 0) Log::RemoveListener(listener);
        ProgramBinaryCache::SetDirectory("");
        OffscreenGlFixture::TearDown();
        fs::remove_all(dir);
    }

    // The file the test program is kept in, found as the only binary in the folder.
    fs::path KeptFile() const {
        std::vector<fs::path> found;
        if (fs::is_directory(dir))
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().extension() == ".bin") found.push_back(e.path());
        return found.size() == 1 ? found[0] : fs::path();
    }
    bool BuildTestProgram() {
        GlProgram p;
        std::string err;
        const bool ok = p.Build(kVertex, kFragment, "", &err);
        EXPECT_TRUE(ok) << err;
        // Whichever way it came, it is a whole program with its uniforms.
        EXPECT_GE(p.Uniform("uTint"), 0);
        return ok;
    }
    bool Warned(const std::string& part) const {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    int listener = -1;
    std::vector<std::string> warnings;
};

TEST_F(ProgramBinaryCacheTest, AProgramIsKeptAndTakenBackUnchanged) {
    ASSERT_TRUE(BuildTestProgram());
    const fs::path kept = KeptFile();
    ASSERT_FALSE(kept.empty());
    const std::vector<char> first = ReadAll(kept);
    const auto stamp = fs::last_write_time(kept);
    ASSERT_TRUE(BuildTestProgram());
    // Taken back, not compiled and written again.
    EXPECT_EQ(fs::last_write_time(kept), stamp);
    EXPECT_EQ(ReadAll(kept), first);
    EXPECT_TRUE(warnings.empty());
}

// Each damaged form is logged, the program still builds, and a sound file takes its place.
TEST_F(ProgramBinaryCacheTest, DamagedForeignOrRefusedFilesAreReplaced) {
    ASSERT_TRUE(BuildTestProgram());
    const fs::path kept = KeptFile();
    ASSERT_FALSE(kept.empty());
    const std::vector<char> good = ReadAll(kept);
    ASSERT_GT(good.size(), 40u);

    struct Case {
        const char* name;
        std::vector<char> bytes;
        const char* logged;
    };
    std::vector<char> flipped = good;
    flipped[good.size() / 2] ^= 0x5a;
    std::vector<char> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<char> foreign(good.size(), 'x');
    std::vector<char> tiny = {'B', 'V'};
    const Case cases[] = {
        {"a flipped byte", flipped, "damaged"},
        {"cut in half", cut, "cut short"},
        {"another program's file", foreign, "not a shader program"},
        {"shorter than its header", tiny, "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        WriteAll(kept, c.bytes);
        ASSERT_TRUE(BuildTestProgram());
        EXPECT_TRUE(Warned(c.logged)) << (warnings.empty() ? "no warning" : warnings[0]);
        EXPECT_EQ(ReadAll(kept), good);
    }
}

TEST_F(ProgramBinaryCacheTest, AFolderThatCannotBeMadeIsLoggedOnceAndDrawingGoesOn) {
    // A plain file where the folder should be.
    fs::create_directories(dir.parent_path());
    WriteAll(dir, {'n', 'o'});
    ASSERT_TRUE(BuildTestProgram());
    ASSERT_TRUE(BuildTestProgram());
    int count = 0;
    for (const auto& w : warnings) count += w.find("cannot keep shader programs") != w.npos;
    EXPECT_EQ(count, 1);
    fs::remove(dir);
}

// The renderer remembers the programs it used and builds them one a frame at the next start;
// lines it does not understand are logged and skipped.
TEST_F(ProgramBinaryCacheTest, TheRendererRemembersItsProgramsAndSkipsBadLines) {
    renderer.Shutdown();
    fs::create_directories(dir);
    {
        std::ofstream note(dir / "programs.txt");
        note << "surface 1\nsurface 999\ncaster 1\nnonsense\nsurface 3 extra\n";
    }
    std::string err;
    ASSERT_TRUE(renderer.Init(&err)) << err;
    EXPECT_TRUE(Warned("line 2 of the shader list"));
    EXPECT_TRUE(Warned("line 4 of the shader list"));
    EXPECT_TRUE(Warned("line 5 of the shader list"));
    for (int i = 0; i < 4; ++i) Draw();
    renderer.Shutdown();
    std::ifstream in(dir / "programs.txt");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("surface 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("surface 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("caster 1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("999"), std::string::npos) << text;
    ASSERT_TRUE(renderer.Init(&err)) << err;
}

// A frame that draws with a program the last run used does not wait for it: the program was
// built in an earlier frame that needed nothing new.
TEST_F(ProgramBinaryCacheTest, ProgramsOfTheLastRunAreBuiltBeforeAFrameNeedsThem) {
    SceneObject* camObj = scene->CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().localPosition = {0, 1.6f, -6};
    camObj->AddComponent<Camera>();
    auto lit = std::make_shared<Material>("Lit");
    auto cutout = std::make_shared<Material>("Unlit");
    cutout->EnableKeyword("_ALPHATEST_ON");
    SceneObject* a = AddObject("lit box", Box({-1, 0, 0}, {0, 1, 1}, glm::vec4(1)), lit);
    SceneObject* b = AddObject("cut-out box", Box({1, 0, 0}, {2, 1, 1}, glm::vec4(1)), cutout);

    // The first run has no list: its first frame builds both.
    Draw();
    EXPECT_EQ(renderer.programsBuiltWhileDrawing(), 2);
    renderer.Shutdown();

    // The next one builds them while the boxes are not yet there (the splash), one a frame.
    std::string err;
    ASSERT_TRUE(renderer.Init(&err)) << err;
    a->SetActive(false);
    b->SetActive(false);
    Draw();
    Draw();
    a->SetActive(true);
    b->SetActive(true);
    Image img = Draw();
    EXPECT_EQ(renderer.programsBuiltWhileDrawing(), 0);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 2);
}

} // namespace
