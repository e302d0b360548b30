#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RunGame(const std::string& args, const std::filesystem::path& log,
            const std::string& environment = "") {
    const std::string cmd = environment + std::string(BLOCKVALE_BINARY) + " " + args + " >" +
                            log.string() + " 2>&1 </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// NaN compares false with both ends of every range, so it used to pass them all.
TEST(CommandLineLimitsTest, EveryNumericOptionRefusesNaNAndInfinities) {
    const char* options[] = {"--frames",       "--seconds",       "--seed",  "--world-width",
                             "--world-height", "--view-distance", "--width", "--height"};
    const char* values[] = {"nan", "NaN", "-nan", "nan(7)", "inf", "-inf", "Infinity", "1e999"};
    for (const char* option : options) {
        for (const char* value : values) {
            ParseOutcome out = ParseCommandLine({option, value});
            EXPECT_FALSE(out.options) << option << " " << value;
            EXPECT_EQ(out.exitCode, 2) << option << " " << value;
        }
    }
    // Ordinary values still pass.
    ParseOutcome ok = ParseCommandLine({"--seconds", "0.5", "--view-distance", "2.5"});
    ASSERT_TRUE(ok.options) << ok.message;
    EXPECT_EQ(*ok.options->seconds, 0.5);

    TempDir dir;
    EXPECT_EQ(RunGame("--headless --seconds nan --data-dir " + dir.path().string(), dir / "log"),
              2);
    EXPECT_NE(ReadText(dir / "log").find("finite"), std::string::npos) << ReadText(dir / "log");
}

// A script that is no regular file is refused at once: a FIFO would block the opening and a
// device would be read until memory runs out.
TEST(CommandLineLimitsTest, ScriptThatIsNoRegularFileIsRefusedWithoutWaiting) {
    TempDir dir;
    const auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& script :
         {std::string("/dev/zero"), fifo.string(), dir.path().string()}) {
        const auto log = dir / "log";
        EXPECT_EQ(RunGame("--headless --frames 1 --data-dir " + (dir / "data").string() +
                              " --script " + script,
                          log),
                  2)
            << script;
        const std::string text = ReadText(log);
        EXPECT_TRUE(text.find("regular file") != std::string::npos ||
                    text.find("directory") != std::string::npos)
            << text;
    }
}

// The report is written atomically, by a rename that would put a regular file in the place of a
// device, a pipe or a folder; those are refused at the start, before anything is played. An empty
// --data-dir would quietly mean the player's own folder.
TEST(CommandLineLimitsTest, AReportOnlyGoesToAFileAndTheDataFolderNeedsAName) {
    TempDir dir;
    const auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    // A device of the test's own (a copy of /dev/null, as root), so that a game that gets this
    // wrong replaces nothing the machine needs.
    std::vector<std::string> targets = {fifo.string(), (dir / "folder").string()};
    const auto device = dir / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        std::filesystem::create_symlink(device, dir / "link-to-null");
        targets.insert(targets.end(), {device.string(), (dir / "link-to-null").string()});
    }
    for (const std::string& report : targets) {
        const auto log = dir / "log";
        EXPECT_EQ(RunGame("--headless --frames 1 --data-dir " + (dir / "data").string() +
                              " --report " + report,
                          log),
                  2)
            << report;
        EXPECT_NE(ReadText(log).find("--report"), std::string::npos) << ReadText(log);
    }
    struct stat st {};
    if (::lstat(device.c_str(), &st) == 0) {
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << "still a device";
    }
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);

    // A new file, and one that exists, through a link or not, take the report.
    std::ofstream(dir / "old.json") << "{}";
    std::filesystem::create_symlink(dir / "old.json", dir / "link.json");
    for (const char* report : {"new.json", "old.json", "link.json"}) {
        EXPECT_EQ(RunGame("--headless --frames 1 --data-dir " + (dir / "data").string() +
                              " --report " + (dir / report).string(),
                          dir / "log"),
                  0)
            << report << ReadText(dir / "log");
        EXPECT_NE(ReadText(dir / report).find("\"frames\": 1"), std::string::npos) << report;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.json")) << "the file it names is written";

    ParseOutcome empty = ParseCommandLine({"--headless", "--data-dir", ""});
    EXPECT_FALSE(empty.options);
    EXPECT_EQ(empty.exitCode, 2);
    // Were it taken, the default folder would be the test's own.
    EXPECT_EQ(RunGame("--headless --frames 1 --data-dir ''", dir / "log",
                      "XDG_DATA_HOME=" + dir.path().string() + " "),
              2);
    EXPECT_NE(ReadText(dir / "log").find("--data-dir"), std::string::npos) << ReadText(dir / "log");
}

// With no end given, the picture is taken when the game quits, however that comes, and the run
// says so at its start.
TEST(ScreenshotAtQuitTest, TakenWhenAnOpenEndedRunIsStopped) {
    TempDir dir;
    const auto shot = dir / "shot.png";
    const auto log = dir / "log.txt";
    const std::string cmd =
        "SDL_VIDEODRIVER=offscreen " + std::string(BLOCKVALE_BINARY) +
        " --width 160 --height 100 --screenshot " + shot.string() + " --data-dir " +
        (dir / "data").string() + " >" + log.string() + " 2>&1 </dev/null & pid=$!; " +
        "for i in $(seq 200); do grep -q 'when the game quits' " + log.string() +
        " && break; sleep 0.05; done; sleep 1; kill -INT $pid; wait $pid";
    const int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 3) GTEST_SKIP() << "no GL context on the offscreen driver: " << ReadText(log);
    EXPECT_EQ(code, 0) << ReadText(log);
    EXPECT_NE(ReadText(log).find("when the game quits"), std::string::npos) << ReadText(log);
    EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << ReadText(log);
}

} // namespace
