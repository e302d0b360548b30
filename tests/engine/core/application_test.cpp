/*
 * Tests which links Application::OpenURL accepts, and how the program that opens them is found and
 * started. The link rules are checked with a recording callback in place of a real program. The
 * search and the launch are checked with small shell scripts named "xdg-open" in temporary
 * folders, which write down where they ran and what they were given. PATH and the working folder
 * belong to the whole process, so the test that changes them puts them back at its end.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using engine::Application;

TEST(ApplicationTest, OnlyWebAndStoreLinksReachTheOpener) {
    std::vector<std::string> opened;
    Application::SetURLOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme decides, in either letter case. Refused are texts that start with a dash, which a
    // program could read as an option, other schemes, texts with no scheme and a link with a
    // newline in it.
    for (Case c :
         {Case{"https://example.org/privacy", true}, Case{"http://example.org", true},
          Case{"market://details?id=com.blockvale.game", true},
          Case{"mailto:team@example.org", true}, Case{"HTTPS://EXAMPLE.ORG", true},
          Case{"--help", false}, Case{"-https://x", false}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"example.org", false},
          Case{"https://x\n--y", false}, Case{"", false}, Case{":nothing", false}}) {
        opened.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.ok) << c.url;
        // The return value is not enough: a refused link must not reach the opener, and an
        // accepted one reaches it exactly once.
        EXPECT_EQ(opened.size(), c.ok ? 1u : 0u) << c.url;
    }
    // The callback refers to the local list above, so it must be gone before the list is.
    Application::SetURLOpener({});
}

TEST(ApplicationTest, SystemFacts) {
    EXPECT_GT(Application::SystemMemorySizeMB(), 0);
    EXPECT_FALSE(Application::identifier.empty());
}

namespace {

// A folder with an "xdg-open" that writes where it ran and what it was given.
struct FakeOpener {
    explicit FakeOpener(const std::filesystem::path& dir) : dir(dir) {
        std::filesystem::create_directories(dir);
        // The first command starts the file with the working folder and the second appends the
        // argument, so a finished run leaves two lines. The path stands in single quotes and must
        // not contain one itself.
        std::ofstream(dir / "xdg-open") << "#!/bin/sh\npwd > '" << (dir / "ran").string()
                                        << "'\necho \"$1\" >> '" << (dir / "ran").string() << "'\n";
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    }
    // Waits a little for the detached opener.
    std::string Ran() const {
        // 200 tries of 10 ms give the script about 2 s; after that the result is empty.
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(dir / "ran");
            std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // The first and last newline differ once there are two of them. With just the folder
            // line written they are the same, and the wait goes on.
            if (text.find('\n') != text.rfind('\n')) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
    std::filesystem::path dir;
};

} // namespace

TEST(ApplicationTest, TheOpenerIsFoundOnlyInAbsoluteFoldersOfThePath) {
    TempDir dir;
    FakeOpener opener(dir / "bin");
    const std::string bin = (dir / "bin").string();
    EXPECT_EQ(Application::FindProgram("xdg-open", bin), bin + "/xdg-open");
    // Empty entries are passed over, and the trailing slash is not doubled in the result.
    EXPECT_EQ(Application::FindProgram("xdg-open", "::" + bin + "/:/none"), bin + "/xdg-open");
    EXPECT_EQ(Application::FindProgram("xdg-open", ""), "");
    // Without its leading slash the folder's path is relative, and so is refused like the others.
    EXPECT_EQ(Application::FindProgram("xdg-open", ":.:bin:" + bin.substr(1)), "")
        << "empty, dot and relative entries are the working folder";
    std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_read);
    // Permission checks work differently for root, so this part is left out there.
    if (geteuid() != 0) {
        EXPECT_EQ(Application::FindProgram("xdg-open", bin), "") << "not runnable";
    }
}

// The game runs in its data folder. An empty PATH entry once made that folder's "xdg-open" the
// opener; the opener found must also not start in there.
TEST(ApplicationTest, LinksAreNeverOpenedFromTheDataFolder) {
    TempDir dir;
    FakeOpener planted(dir / "data");
    FakeOpener real(dir / "bin");
    const std::filesystem::path before = std::filesystem::current_path();
    const char* oldPath = std::getenv("PATH");
    // Copied, because setenv below may invalidate the pointer that getenv returned.
    const std::string keptPath = oldPath ? oldPath : "";
    std::filesystem::current_path(dir / "data");
    Application::isHeadless = false;
    // Drops any callback, so that OpenURL searches PATH itself.
    Application::SetURLOpener({});

    // Both entries mean the working folder, where the planted script lies; finding nothing shows
    // that they are skipped.
    setenv("PATH", ":.", 1);
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://blockvale.example/a"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no xdg-open"));

    // The empty entry comes first, so the search has to pass it to reach the real script.
    setenv("PATH", (":" + (dir / "bin").string()).c_str(), 1);
    EXPECT_TRUE(Application::OpenURL("https://blockvale.example/b"));
    // The first line shows that the opener started in the root folder, the second that it got the
    // link unchanged.
    EXPECT_EQ(real.Ran(), "/\nhttps://blockvale.example/b\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "ran")) << "the planted one never ran";

    setenv("PATH", keptPath.c_str(), 1);
    std::filesystem::current_path(before);
}
