#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Process-level services: quitting, opening links, and the system facts and settings the game
// asks for.
class Application {
  public:
    // Ends the application at the end of the current frame; every live behaviour's quit handler
    // runs first.
    static void Quit();
    // Also true once a quit signal has arrived (see QuitOnSignals).
    static bool quitRequested();
    // Forgets a quit request, a caught signal and the exit code (a test starting afresh).
    static void ResetQuit();
    // SIGINT, SIGTERM and SIGHUP (the terminal closing) end the application as Quit does, at the
    // end of the frame, so the quit handlers run and nothing is lost. SIGPIPE is caught and does
    // nothing: a write to a reader of the output that has gone just fails.
    static void QuitOnSignals();

    // The code the process ends with, for a failure that does not stop the game at once (a quit
    // handler that could not save). The highest code asked for wins; 0 when all went well.
    static void SetExitCode(int code);
    static int exitCode();

    // Hands a link to the desktop's opener (xdg-open), started directly, never through a shell.
    // Links that could be read as options or that carry control characters are refused.
    static bool OpenURL(std::string_view url);
    // Replaces the opener (tests, the headless run). An empty function restores xdg-open.
    static void SetURLOpener(std::function<bool(const std::string&)> opener);
    static bool IsSafeURL(std::string_view url);
    // The first executable regular file `name` in the absolute folders of `pathValue` (a PATH
    // value); empty and relative entries are skipped. Empty when there is none.
    static std::string FindProgram(std::string_view name, std::string_view pathValue);

    // Total physical memory in megabytes, from /proc/meminfo; 0 when it cannot be read. In the
    // browser, the device's memory as the browser tells it (rounded, at most 8 GB), and where it
    // does not tell, kUntoldMemoryMB: a device that runs the page is taken to be able to.
    static int SystemMemorySizeMB();
    static constexpr int kUntoldMemoryMB = 4096;

    static std::string& identifier; // package identifier, a setting
    static int& targetFrameRate;    // -1: the platform's default
    static int& sleepTimeout;       // -1: never sleep, -2: system setting, else seconds
    static constexpr int kNeverSleep = -1;
    static int& vSyncCount; // -1: the platform's default, 0: off, 1: wait for the display
    static bool& isHeadless;
    // Whether Quit can end the program: a browser page cannot close its own tab.
    static bool& canQuit;
    // The program waits for a first sign of the player before its time starts (the browser's
    // page until the first tap, behind its cover).
    static bool& awaitingPlayer;
};

} // namespace engine
