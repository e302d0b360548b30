#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The process's one sound output, on OpenAL. Everything else in the audio layer works without it:
// with no device open, sources keep their state and timing and nothing is heard. Every Close
// starts a new generation, so a handle made for an earlier device is dropped, never reused.
class AudioDevice {
  public:
    // Opens the system's default output. A `headless` run asks for OpenAL Soft's null output
    // unless the environment picks the drivers itself (ALSOFT_DRIVERS, or a configuration file
    // through ALSOFT_CONF, e.g. the wave-file writer). No device, or one that fails, is one
    // warning and false.
    static bool Open(bool headless);
    static void Close();
    static bool isOpen();
    static uint64_t generation();
    static std::string deviceName();

    // Handles on the open device; 0 when there is none or it refused (logged once).
    static unsigned NewBuffer();
    static void DeleteBuffer(unsigned buffer);
    static void FillBuffer(unsigned buffer, std::span<const float> samples, int channels,
                           int frequency);
    static unsigned NewSource();
    static void DeleteSource(unsigned source);
};

} // namespace engine
