// Texts from files and the command line reach the log as they are: a newline or a terminal
// escape in them must not start a line of its own or drive the terminal.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/SceneFixture.h"

using engine::Log;

TEST(LogEscapeTest, ControlCharactersAreSpelledOut) {
    const struct {
        std::string raw, logged;
    } cases[] = {
        {"plain text, with \"quotes\" and \\", "plain text, with \"quotes\" and \\"},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("nul\0bell\a\x7f", 10), "nul\\x00bell\\x07\\x7f"},
        {"\xc2\x9b"
         "2J and \xc2\x85",
         "\\u009b2J and \\u0085"},
        {"h\xc3\xa9llo \xe2\x9c\x93 \xc2\xa0", "h\xc3\xa9llo \xe2\x9c\x93 \xc2\xa0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::Escape(c.raw), c.logged) << c.logged;
}

TEST(LogEscapeTest, AForgedLineStaysInsideTheLineThatQuotesIt) {
    LogCapture log;
    Log::Warning("Refusing to open the link \"{}\"", "x\n[12:00:00.000] [error] fake");
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("Refusing to open the link \"x\\n[12:00:00.000] [error] fake\""));
}
