#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// A calm piece of a few minutes, composed from a seed: a chord progression per section with a
// soft pad, a bass line, a pentatonic melody built from short motifs and, in some sections, a
// gentle arpeggio. The last bars fade to silence, so looping the track has no seam. The notes are
// planned at once; the samples are made a block at a time as a source plays them.
class MusicTrack : public engine::ClipStream {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    explicit MusicTrack(uint32_t seed);

    int64_t frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames_) / kRate; }
    double barSeconds() const { return bar_; }
    size_t noteCount() const { return notes_.size(); }

    void Render(int64_t firstFrame, std::span<float> out) const override;

    struct Note {
        double start = 0.0; // seconds
        double hold = 0.0;  // seconds from the start until the release begins
        double release = 0.0;
        float hz = 0.0f;
        float gain = 0.0f;
        float pan = 0.0f; // -1 left to 1 right
        int voice = 0;    // which timbre
        double end() const { return start + hold + release; }
    };
    const std::vector<Note>& notes() const { return notes_; }

  private:
    void Compose(uint32_t seed);
    void AddNote(double start, double hold, double release, int midi, float gain, float pan,
                 int voice);
    void RenderNote(const Note& n, double t0, std::span<float> out) const;

    std::vector<Note> notes_; // by start time
    double longest_ = 0.0;    // the longest note, to find the ones still sounding
    double bar_ = 4.0;
    int64_t frames_ = 0;
};

// The world's music: a looping streamed clip of the track for `seed`.
std::shared_ptr<engine::AudioClip> MakeMusicClip(uint32_t seed);

} // namespace game
