#pragma once
// The game binary as a child process the test can limit, signal, kill and wait for with a time
// limit, so a game that hangs fails its test instead of stalling the suite.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct GameStart {
    std::vector<std::string> args;
    std::filesystem::path output = "/dev/null"; // stdout and stderr
    long maxFileBytes = -1;                     // RLIMIT_FSIZE, as on a full disk; -1: none
    bool unprivileged = false;                  // as root: run as "nobody" (uid and gid 65534)
    // stdout and stderr into a pipe whose reader has gone, with the pipe signal as a shell
    // leaves it (`| head -c1` once head has quit); `output` is then unused.
    bool deadPipe = false;
};

struct GameEnd {
    bool exited = false;
    int code = -1;
    int signal = 0;
    bool timedOut = false; // killed by the test for taking too long
};

class GameProcess {
  public:
    explicit GameProcess(const GameStart& start) {
        pid_ = fork();
        if (pid_ != 0) return;
        int out = -1;
        if (start.deadPipe) {
            int ends[2];
            if (pipe(ends) == 0) {
                close(ends[0]);
                out = ends[1];
            }
            signal(SIGPIPE, SIG_DFL);
        } else {
            out = open(start.output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
        }
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        if (start.maxFileBytes >= 0) {
            signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
            rlimit lim{static_cast<rlim_t>(start.maxFileBytes),
                       static_cast<rlim_t>(start.maxFileBytes)};
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        if (start.unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(125);
        std::vector<char*> argv;
        std::string bin = BLOCKVALE_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> args = start.args;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(126);
    }
    ~GameProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool Running() {
        if (reaped_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
        Reaped(status);
        return false;
    }
    void Signal(int sig) {
        if (!reaped_) kill(pid_, sig);
    }
    // Waits for the end; past `limit` the game is killed and counts as timed out.
    GameEnd Wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (Running()) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                int status = 0;
                waitpid(pid_, &status, 0);
                Reaped(status);
                end_.timedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return end_;
    }

  private:
    void Reaped(int status) {
        reaped_ = true;
        end_.exited = WIFEXITED(status);
        end_.code = end_.exited ? WEXITSTATUS(status) : -1;
        end_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    pid_t pid_ = -1;
    bool reaped_ = false;
    GameEnd end_;
};

inline GameEnd RunGame(const GameStart& start,
                       std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    GameProcess p(start);
    return p.Wait(limit);
}
