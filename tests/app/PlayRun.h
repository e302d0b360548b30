#pragma once
// One run of the game binary for the long tests: a data folder, an input script, the log and the
// run report kept for the test to read, and a wall-clock limit past which the run is killed.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/world/WorldData.h"
#include "game/world/WorldDataFile.h"
#include "tests/app/GameProcess.h"

inline std::string ReadWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits "a b c" into the words of a command line.
inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

struct PlayRunResult {
    GameEnd end;
    nlohmann::json report; // null when none was written
    std::string log;
};

// Runs the game with `args` on the data folder `dataDir`; `script` (when not empty) is written
// beside it and replayed. `name` keeps the files of several runs in one folder apart.
inline PlayRunResult RunPlay(const std::filesystem::path& folder, const std::string& name,
                             const std::string& args, const std::string& script,
                             std::chrono::seconds limit) {
    const std::filesystem::path scriptPath = folder / (name + ".script");
    const std::filesystem::path reportPath = folder / (name + ".json");
    const std::filesystem::path logPath = folder / (name + ".log");
    std::filesystem::remove(reportPath);
    GameStart start;
    start.args = Words(args);
    if (!script.empty()) {
        std::ofstream(scriptPath) << script;
        start.args.insert(start.args.end(), {"--script", scriptPath.string()});
    }
    start.args.insert(start.args.end(),
                      {"--data-dir", (folder / "data").string(), "--report", reportPath.string()});
    start.output = logPath;
    PlayRunResult r;
    r.end = RunGame(start, limit);
    r.log = ReadWholeFile(logPath);
    if (std::filesystem::exists(reportPath))
        r.report = nlohmann::json::parse(ReadWholeFile(reportPath), nullptr, false);
    return r;
}

// A headless run of the game scene on seed 7 for `seconds` of game time, `extra` appended to
// its command line.
inline PlayRunResult PlayMainScene(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& script, double seconds,
                                   const std::string& extra, std::chrono::seconds limit) {
    return RunPlay(folder, name,
                   "--headless --scene main --seed 7 --seconds " + std::to_string(seconds) + extra,
                   script, limit);
}

// The world saved in the data folder, or nothing when it cannot be read.
inline std::optional<WorldData> SavedWorld(const std::filesystem::path& folder) {
    const std::string bytes = ReadWholeFile(folder / "data" / "general.data");
    if (bytes.empty()) return std::nullopt;
    return DeserializeWorldData({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                                WorldDataLimits{});
}

// The log lines at error level.
inline std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("[error]") != std::string::npos) out.push_back(line);
    return out;
}
