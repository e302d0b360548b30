#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The game's log: three levels through spdlog, counted per level for the run report, and one
// global switch that silences all output (the counts still advance).
class Log {
  public:
    template <class... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Every message goes through Escape on its way out, so a text taken from a file or the
    // command line can neither start a line of its own nor drive the terminal.
    static void Write(LogLevel level, std::string_view message);
    // `text` with its control characters spelled out: "\n", "\r", "\t", "\x1b", and the C1
    // controls of UTF-8 as "\u009b"; everything else as it stands.
    static std::string Escape(std::string_view text);

    static void SetEnabled(bool on);
    static bool Enabled();

    static int Count(LogLevel level);

    // Every message, also when output is off; tests use it to check what was logged.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

} // namespace engine
