#pragma once
#include <chrono>
#include <map>
#include <string>

namespace engine {

// Wall-clock durations of named stages (world generation, the first build), in milliseconds,
// for the run report. A stage recorded twice keeps the latest figure.
class Timings {
  public:
    static void Record(const std::string& name, double ms) { Map()[name] = ms; }
    static const std::map<std::string, double>& All() { return Map(); }
    static void Clear() { Map().clear(); }

    // Records the time from construction to destruction.
    class Scope {
      public:
        explicit Scope(std::string name)
            : name_(std::move(name)), start_(std::chrono::steady_clock::now()) {}
        ~Scope() {
            Record(name_, std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - start_)
                              .count());
        }

      private:
        std::string name_;
        std::chrono::steady_clock::time_point start_;
    };

  private:
    static std::map<std::string, double>& Map() {
        static std::map<std::string, double> m;
        return m;
    }
};

} // namespace engine
