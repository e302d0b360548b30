/*
 * Loads a whole RIFF/WAVE file into memory and turns it into float samples that can be asked for
 * loudness and timing. Read walks the chunks in file order, and the format chunk has to come
 * before the data chunk, which is decoded with the format and bit depth found so far. The queries
 * take or return seconds from the start of the file and convert them with the rate.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// Reads the wave files the sound output writes: 16-bit or float samples, plain or extensible
// format chunk. Samples come back as floats, interleaved.
struct WaveFile {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;

    size_t frames() const { return channels ? samples.size() / channels : 0; }
    // Unchecked: the caller keeps frame below frames() and channel below channels.
    float At(size_t frame, int channel = 0) const { return samples[frame * channels + channel]; }
    // Loudest sample of any channel in [from, to) seconds.
    float Peak(double from, double to) const {
        float peak = 0.0f;
        // Times must not be negative, since they become unsigned frame numbers; at 44100 Hz, 0.5 s
        // is frame 22050. A range past the end is cut short by the loop, and an empty one gives 0.
        size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
        for (size_t f = a; f < b && f < frames(); ++f)
            for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(At(f, c)));
        return peak;
    }
    // Seconds to the first sample louder than `threshold`; nullopt when there is none.
    std::optional<double> FirstAbove(float threshold) const {
        // Walks interleaved samples, so dividing by the channel count gives the frame: sample 7 of
        // a stereo file lies in frame 3.
        for (size_t i = 0; i < samples.size(); ++i)
            if (std::abs(samples[i]) > threshold) return static_cast<double>(i / channels) / rate;
        return std::nullopt;
    }

    static std::optional<WaveFile> Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened gives an empty buffer, which the size check below turns into
        // nullopt.
        std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) ||
            std::memcmp(d.data() + 8, "WAVE", 4))
            return std::nullopt;
        auto u16 = [&](size_t at) {
            uint16_t v;
            std::memcpy(&v, d.data() + at, 2);
            return v;
        };
        auto u32 = [&](size_t at) {
            uint32_t v;
            std::memcpy(&v, d.data() + at, 4);
            return v;
        };
        WaveFile w;
        int format = 0, bits = 0;
        for (size_t p = 12; p + 8 <= d.size();) {
            uint32_t size = u32(p + 4);
            size_t body = p + 8;
            // A chunk that claims more bytes than are left is cut to the end of the file, which
            // keeps the reads below inside the buffer.
            size = static_cast<uint32_t>(std::min<size_t>(size, d.size() - body));
            if (!std::memcmp(d.data() + p, "fmt ", 4) && size >= 16) {
                format = u16(body);
                w.channels = u16(body + 2);
                w.rate = static_cast<int>(u32(body + 4));
                bits = u16(body + 14);
                if (format == 0xFFFE && size >= 26) format = u16(body + 24); // the sub-format
            } else if (!std::memcmp(d.data() + p, "data", 4)) {
                if (format == 3 && bits == 32) {
                    w.samples.resize(size / 4);
                    std::memcpy(w.samples.data(), d.data() + body, w.samples.size() * 4);
                } else if (format == 1 && bits == 16) {
                    w.samples.resize(size / 2);
                    // Scales to [-1, 1): -32768 becomes -1.0 and 16384 becomes 0.5.
                    for (size_t i = 0; i < w.samples.size(); ++i)
                        w.samples[i] = static_cast<int16_t>(u16(body + 2 * i)) / 32768.0f;
                } else {
                    return std::nullopt;
                }
            }
            // Chunks start at even offsets, so a body of 5 bytes is followed by one byte of
            // padding.
            p = body + size + (size & 1);
        }
        if (w.channels <= 0 || w.rate <= 0) return std::nullopt;
        return w;
    }
};
