#pragma once
#include <chrono>

#include "engine/core/FrameTimeHistogram.h"

namespace engine {

// Main-thread time that one kind of work costs per frame: its parts add their time as they run,
// and the frame's total (0 when none ran) goes into the table when the frame ends, if it counts.
class WorkMeter {
  public:
    void Add(double ms) { frameMs_ += ms; }
    void EndFrame(bool counts) {
        if (counts) frames_.Add(frameMs_);
        frameMs_ = 0.0;
    }
    const FrameTimeHistogram& frames() const { return frames_; }
    void Clear() {
        frames_.Clear();
        frameMs_ = 0.0;
    }

    // Adds the time from construction to destruction.
    class Scope {
      public:
        explicit Scope(WorkMeter& m) : meter_(m), start_(std::chrono::steady_clock::now()) {}
        ~Scope() {
            meter_.Add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                    .count());
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        WorkMeter& meter_;
        std::chrono::steady_clock::time_point start_;
    };

  private:
    FrameTimeHistogram frames_;
    double frameMs_ = 0.0;
};

} // namespace engine
