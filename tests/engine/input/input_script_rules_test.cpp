/*
 * Holds the script parser and the file loader to their rules for names, comments, number ranges
 * and file kinds. Accepted text is checked through the parsed events, in which names are
 * normalised and numbers already clamped. Refused text is checked through the error message, which
 * has to name the line or say what is wrong with the path. Most bad lines follow a good or blank
 * one, so that a line number stuck at 1 would fail.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Expects the parse to fail and returns its message; a text that parses is reported here, so
// callers may ignore the result.
std::string ParseError(const std::string& text) {
    std::string err;
    EXPECT_FALSE(InputScript::Parse(text, &err)) << text;
    return err;
}

TEST(InputScriptRulesTest, KeyNamesInAnyCaseAreTheKeysOfThatName) {
    std::string err;
    auto s = InputScript::Parse("1 key down W\n2 key down Left Shift\n3 key up SPACE\n"
                                "4 key down left   shift\n5 key down F11\n",
                                &err);
    ASSERT_TRUE(s) << err;
    std::vector<std::string> names;
    for (const auto& e : s->events()) names.push_back(e.name);
    // Names are stored in lower case with each run of spaces cut to one, so "left   shift" and
    // "Left Shift" become the same key.
    EXPECT_EQ(names, (std::vector<std::string>{"w", "left shift", "space", "left shift", "f11"}));

    Input::Reset();
    // Only the event due by 1.0 is applied, and it is no call, so no caller is needed. The press
    // can be read after the next BeginFrame.
    s->Apply(1.0, nullptr);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey("w"));
}

TEST(InputScriptRulesTest, NameThatIsNoKeyFailsWithItsLine) {
    // A modifier needs its side, so "shift" alone is no key, and a stray word after a valid name
    // spoils it.
    for (const char* name : {"spce", "shift", "ww", "wasd", "left shift x"}) {
        const std::string err = ParseError(std::string("0 key down w\n\n1 key down ") + name);
        EXPECT_NE(err.find("line 3"), std::string::npos) << err;
        EXPECT_NE(err.find("no key is named"), std::string::npos) << err;
    }
}

TEST(InputScriptRulesTest, ErrorShowsOnlyTheStartOfALongLine) {
    const std::string err = ParseError("1 key down " + std::string(1 << 20, 'x'));
    EXPECT_NE(err.find("line 1"), std::string::npos);
    // The line is over a million characters long, so a message that quoted it whole would flood
    // the log.
    EXPECT_LT(err.size(), 400u);
}

TEST(InputScriptRulesTest, CommentsMayFollowEveryKindOfEvent) {
    std::string err;
    auto s = InputScript::Parse("3 key down w # walk\n"
                                "3 key up left shift #no space before the words\n"
                                "4 mouse down 0 # left\n"
                                "4 mouse move 1 2 # pixels\n"
                                "5 wheel -1 #\n"
                                "6 touch begin 1 2 3 # finger\n"
                                "7 axis Horizontal 0.5 # half\n"
                                "8 call PauseMenu Pause # as a button\n"
                                "   # only a comment\n",
                                &err);
    ASSERT_TRUE(s) << err;
    // Nine lines give eight events, since the last holds nothing but a comment.
    ASSERT_EQ(s->events().size(), 8u);
    EXPECT_EQ(s->events()[0].name, "w");
    EXPECT_EQ(s->events()[1].name, "left shift");
    EXPECT_EQ(s->events()[6].name, "Horizontal");
    EXPECT_EQ(s->events()[6].a, 0.5f);
    EXPECT_EQ(s->events()[7].action, "Pause");
    // A comment cannot stand in for what the event needs.
    EXPECT_NE(ParseError("1 key down # w").find("line 1"), std::string::npos);
    EXPECT_NE(ParseError("1 wheel # 1").find("line 1"), std::string::npos);
}

// The README's example script, as a reader would copy it.
TEST(InputScriptRulesTest, ReadmeExampleLoadsAsWritten) {
    std::ifstream in(std::string(BLOCKVALE_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::string line, block;
    bool inSection = false, inBlock = false;
    int events = 0;
    while (std::getline(in, line)) {
        if (line.rfind("### Input scripts", 0) == 0) inSection = true;
        if (!inSection) continue;
        // Only the start of the line is compared, so an opening fence with a language after it
        // counts too. The first fence opens the block and the second ends the loop.
        if (line.rfind("```", 0) == 0) {
            if (inBlock) break;
            inBlock = true;
            continue;
        }
        if (inBlock) {
            block += line + "\n";
            // Counts the lines that should turn into events. The blank test comes first, so
            // line[0] is read only when there is a character.
            if (line.find_first_not_of(" \t") != std::string::npos && line[0] != '#') ++events;
        }
    }
    // Without this check a renamed heading would leave an empty block, and the test would pass on
    // nothing.
    ASSERT_GT(events, 5) << "no example block under \"### Input scripts\"";
    std::string err;
    auto s = InputScript::Parse(block, &err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(static_cast<int>(s->events().size()), events);
    // A trailing comment that leaked into a name would show as a '#' in it.
    for (const auto& e : s->events()) EXPECT_EQ(e.name.find('#'), std::string::npos) << e.name;
}

TEST(InputScriptRulesTest, TouchIdsAreSmallWholeNumbersAndPositionsFinite) {
    std::string err;
    // Ids 0 and 99 are the two ends of the accepted range; positions may lie off the screen as
    // long as they are finite.
    auto s = InputScript::Parse("1 touch begin 0 1 2\n2 touch end 99 -5 1e6\n", &err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->events()[1].a, 99.0f);
    // 3e9 does not fit a 32-bit int, and 1e39 is beyond the largest float, about 3.4e38, so it is
    // refused like an infinity.
    for (const char* bad : {"touch begin 3e9 1 1", "touch begin -1 1 1", "touch begin 1.5 1 1",
                            "touch begin 100 1 1", "touch move nan 1 1", "touch move 1 nan 1",
                            "touch move 1 1 inf", "touch end 1 -inf 1", "touch end 1 1e39 1"}) {
        const std::string err2 = ParseError(std::string("0 wheel 1\n1 ") + bad);
        EXPECT_NE(err2.find("line 2"), std::string::npos) << bad << ": " << err2;
    }
}

TEST(InputScriptRulesTest, AxisValuesAreHeldToTheStickRange) {
    struct Case {
        const char* value;
        float held;
    } cases[] = {{"1e20", 1.0f}, {"-1e20", -1.0f}, {"1.5", 1.0f}, {"-0.25", -0.25f}, {"1", 1.0f}};
    // A finite value out of range is pulled to the nearer end, so 1e20 is held as 1, while 1e39 in
    // the list below does not fit a float and fails the parse.
    for (const Case& c : cases) {
        std::string err;
        auto s = InputScript::Parse(std::string("1 axis Horizontal ") + c.value, &err);
        ASSERT_TRUE(s) << c.value << ": " << err;
        EXPECT_EQ(s->events()[0].a, c.held) << c.value;
    }
    for (const char* bad : {"nan", "inf", "-inf", "1e39"})
        ParseError(std::string("1 axis Horizontal ") + bad);
}

TEST(InputScriptRulesTest, PadLinesNameTheControllersButtonsAndAxes) {
    std::string err;
    auto s = InputScript::Parse(
        "1 pad attach\n2 pad down Start\n3 pad axis lefty -7\n4 pad up dpdown\n5 pad detach\n",
        &err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->events()[1].name, "start");
    EXPECT_EQ(s->events()[2].a, -1.0f); // held to the stick's range
    // Between them these lack a word, have one too many, name an unknown action, button or axis,
    // or give a value that is no number.
    for (const char* bad : {"pad", "pad plug", "pad attach 1", "pad down", "pad down z",
                            "pad axis leftx", "pad axis wheel 1", "pad axis leftx nan"}) {
        const std::string err2 = ParseError(std::string("0 wheel 1\n1 ") + bad);
        EXPECT_NE(err2.find("line 2"), std::string::npos) << bad << ": " << err2;
    }
}

// Anything but a regular file of a sane size is refused at once, without reading it.
TEST(InputScriptRulesTest, LoadRefusesWhatIsNoScriptFile) {
    TempDir dir;
    const std::string fifo = (dir / "fifo").string();
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.txt").string();
    {
        // The inner scope closes the stream, so the whole file is on disk before its size is
        // looked at.
        std::ofstream out(big);
        std::string line = "0 wheel 1\n";
        // n counts the bytes written before each pass, so the loop stops with the file just over
        // the limit.
        for (size_t n = 0; n <= InputScript::kMaxBytes; n += line.size()) out << line;
    }
    const std::string loop = (dir / "loop").string();
    // The link points at itself, so opening it fails although the name exists.
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    struct Case {
        std::string path;
        const char* says;
    } cases[] = {{"/dev/zero", "a device"},
                 {fifo, "a FIFO"},
                 {dir.path().string(), "a folder"},
                 {big, "too large"},
                 {loop, "cannot open"},
                 {(dir / "missing").string(), "cannot open"}};
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(InputScript::Load(c.path, &err)) << c.path;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.path << ": " << err;
    }

    // A link to a script is as good as the script.
    const std::string real = (dir / "walk.txt").string();
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the link is followed.
    std::ofstream(real) << "1 key down w\n";
    const std::string link = (dir / "link.txt").string();
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    std::string err;
    auto s = InputScript::Load(link, &err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->events().size(), 1u);
}

} // namespace
