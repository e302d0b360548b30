#include "engine/core/Application.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
bool g_quit = false;
int g_exitCode = 0;
// Written by the signal handler, which may only touch a lock-free atomic.
std::atomic<bool> g_signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnQuitSignal(int) {
    g_signalled.store(true, std::memory_order_relaxed);
}
void OnPipeSignal(int) {}

std::function<bool(const std::string&)> g_opener;

bool SpawnDetached(const std::string& opener, const std::string& url) {
    // Double fork so the opener is reparented and never left as a zombie of the game.
    pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        pid_t inner = ::fork();
        if (inner == 0) {
            ::setsid();
            // Not in the data folder, whose files are not the opener's business.
            if (::chdir("/") != 0) ::_exit(127);
            const char* argv[] = {"xdg-open", url.c_str(), nullptr};
            ::execv(opener.c_str(), const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::_exit(inner < 0 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

std::string& Application::identifier = EngineState::application.identifier;
int& Application::targetFrameRate = EngineState::application.targetFrameRate;
int& Application::sleepTimeout = EngineState::application.sleepTimeout;
int& Application::vSyncCount = EngineState::application.vSyncCount;
bool& Application::isHeadless = EngineState::application.isHeadless;
bool& Application::canQuit = EngineState::application.canQuit;
bool& Application::awaitingPlayer = EngineState::application.awaitingPlayer;

void Application::Quit() {
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit || g_signalled.load(std::memory_order_relaxed);
}
void Application::ResetQuit() {
    g_quit = false;
    g_signalled = false;
    g_exitCode = 0;
}

void Application::QuitOnSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    // Restarted calls: a signal in the middle of the quit-time save must not cut its writes short.
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);
    // A reader of the game's output that went away (`| head`) must not end the game before it
    // saves: a write to the dead pipe then fails with EPIPE, which the log shrugs off. A handler
    // that does nothing rather than SIG_IGN, so that programs the game starts get the default
    // back when they are executed.
    struct sigaction quiet {};
    quiet.sa_handler = OnPipeSignal;
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &quiet, nullptr);
}

void Application::SetExitCode(int code) {
    g_exitCode = std::max(g_exitCode, code);
}
int Application::exitCode() {
    return g_exitCode;
}

bool Application::IsSafeURL(std::string_view url) {
    if (url.empty() || url.size() > 2048 || url.front() == '-') return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    // A scheme is required: a bare word could be taken for a local file.
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    std::string scheme(url.substr(0, colon));
    for (auto& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return scheme == "http" || scheme == "https" || scheme == "market" || scheme == "mailto";
}

bool Application::OpenURL(std::string_view url) {
    std::string u(url);
    if (!IsSafeURL(u)) {
        Log::Warning("Refusing to open the link \"{}\": not a web or store address", u);
        return false;
    }
    if (g_opener) return g_opener(u);
    if (isHeadless) {
        Log::Info("Open URL (headless, not opened): {}", u);
        return true;
    }
    const char* pathValue = std::getenv("PATH");
    const std::string opener = FindProgram("xdg-open", pathValue ? pathValue : "");
    if (opener.empty()) {
        Log::Warning("The link {} is not opened: no xdg-open in the folders of PATH", u);
        return false;
    }
    bool ok = SpawnDetached(opener, u);
    if (!ok) Log::Warning("The link {} could not be handed to {}", u, opener);
    return ok;
}

std::string Application::FindProgram(std::string_view name, std::string_view pathValue) {
    size_t start = 0;
    while (start <= pathValue.size()) {
        size_t end = pathValue.find(':', start);
        if (end == std::string_view::npos) end = pathValue.size();
        const std::string_view dir = pathValue.substr(start, end - start);
        start = end + 1;
        // An empty entry or a relative one means the working directory, which is the data
        // folder: a file dropped there must never run.
        if (dir.empty() || dir.front() != '/') continue;
        std::string candidate(dir);
        if (candidate.back() != '/') candidate += '/';
        candidate += name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

void Application::SetURLOpener(std::function<bool(const std::string&)> opener) {
    g_opener = std::move(opener);
}

int Application::SystemMemorySizeMB() {
#ifdef __EMSCRIPTEN__
    // navigator.deviceMemory is in gigabytes; Chromium-based browsers tell it, others do not.
    const int mb = EM_ASM_INT({
        const gb = typeof navigator != "undefined" ? navigator.deviceMemory : undefined;
        return typeof gb == "number" && gb > 0 ? Math.round(gb * 1024) : 0;
    });
    return mb > 0 ? mb : kUntoldMemoryMB;
#endif
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    std::string unit;
    while (in >> key >> kb >> unit) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
    }
    return 0;
}

} // namespace engine
