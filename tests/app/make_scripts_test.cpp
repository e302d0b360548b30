// The scripts behind `make play` and `make test`: which scene play starts, and which packages each
// asks the package manager for.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

const std::string kScripts = std::string(BLOCKVALE_SOURCE_DIR) + "/scripts/";

int RunShell(const std::string& cmd, const std::string& log) {
    int status = std::system((cmd + " >" + log + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With a display, play opens the splash, where the scene flow begins, unless a scene is asked for.
TEST(PlayScriptTest, StartsAtTheSplashUnlessAnotherSceneIsAskedFor) {
    struct Case {
        std::string args, scene;
    };
    for (const Case& c : {Case{"", "splash"}, Case{"--scene title", "title"}}) {
        SCOPED_TRACE(c.scene);
        TempDir dir;
        auto report = dir / "r.json";
        auto log = dir / "log.txt";
        int code = RunShell(
            "DISPLAY=:99 SDL_VIDEODRIVER=offscreen BLOCKVALE_BIN=" + std::string(BLOCKVALE_BINARY) +
                " " + kScripts + "play.sh " + c.args +
                " --world-width 2 --world-height 2 --frames 2 --width 160 "
                "--height 100 --data-dir " +
                dir.path().string() + " --report " + report.string(),
            log.string());
        if (code == 3) GTEST_SKIP() << "no GL context on the offscreen driver: " << ReadText(log);
        ASSERT_EQ(code, 0) << ReadText(log);
        std::ifstream in(report);
        EXPECT_EQ(nlohmann::json::parse(in)["scene"], c.scene);
    }
}

// The package manager is stood in for by scripts that report every package missing and write
// down what they are asked to install.
TEST(InstallDepsTest, TestOnlyPackagesComeWithTheTestFlagOnly) {
    TempDir dir;
    const auto bin = dir / "bin";
    std::filesystem::create_directories(bin);
    auto tool = [&](const char* name, const std::string& body) {
        std::ofstream(bin / name) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
    };
    const auto asked = dir / "asked.txt";
    tool("dpkg-query", "exit 1");
    tool("apt-get", "echo \"$*\" >> " + asked.string());
    tool("sudo", "exec \"$@\"");
    auto install = [&](const std::string& flags) {
        std::filesystem::remove(asked);
        int code =
            RunShell("PATH=" + bin.string() + ":$PATH " + kScripts + "install-deps.sh " + flags,
                     (dir / "log.txt").string());
        return std::make_pair(code, ReadText(asked));
    };
    auto [gameCode, game] = install("");
    EXPECT_EQ(gameCode, 0);
    EXPECT_NE(game.find("libsdl2-dev"), std::string::npos) << game;
    EXPECT_EQ(game.find("mono-devel"), std::string::npos) << game;
    auto [testCode, test] = install("--test");
    EXPECT_EQ(testCode, 0);
    EXPECT_NE(test.find("libsdl2-dev"), std::string::npos) << test;
    EXPECT_NE(test.find("mono-devel"), std::string::npos) << test;
    EXPECT_EQ(install("--bogus").first, 2);
}

} // namespace
