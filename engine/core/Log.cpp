/*
 * Escapes a message, counts it by level, hands it to the listeners and, if output is on, passes it
 * to spdlog on stderr. The counters, switch, listeners and logger live in one shared LogState.
 * Counting and listening come before the check of the switch, so both still work while output is
 * off.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

// The counters and the switch are atomic and need no lock; listeners and nextId are touched only
// under listenersMutex. A LogLevel's value is its index into counts.
struct LogState {
    std::atomic<bool> enabled{true};
    std::array<std::atomic<int>, 3> counts{};
    std::mutex listenersMutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        // Logs go to stderr so that stdout stays free for tools that read the game's output.
        logger = spdlog::stderr_color_mt("blockvale");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
    }
};

// The static is built on the first call, so logging also works from another static object's
// constructor.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string Log::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else if (c == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // U+0080 to U+009F: CSI and its kin to a terminal that reads UTF-8.
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view raw) {
    const std::string escaped = Escape(raw);
    const std::string_view message = escaped;
    LogState& s = State();
    s.counts[static_cast<int>(level)].fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard lock(s.listenersMutex);
        // Listeners run with the mutex held, so one that logs, or adds or removes a listener,
        // would deadlock.
        for (auto& [id, l] : s.listeners) l(level, message);
    }
    if (!s.enabled.load(std::memory_order_relaxed)) return;
    switch (level) {
    case LogLevel::Info:
        // The text goes in as an argument, not as the format, so braces in it are printed as they
        // stand.
        s.logger->info("{}", message);
        break;
    case LogLevel::Warning:
        s.logger->warn("{}", message);
        break;
    case LogLevel::Error:
        s.logger->error("{}", message);
        break;
    }
}

void Log::SetEnabled(bool on) {
    State().enabled = on;
}
bool Log::Enabled() {
    return State().enabled;
}
int Log::Count(LogLevel level) {
    return State().counts[static_cast<int>(level)];
}
int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.listenersMutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.listenersMutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

} // namespace engine
