/*
 * Closes each frame's streaming and mesh upload measurements and, during play, takes a view fill
 * sample about once a second of game time. The samples and the next due time persist between
 * frames until a reset.
 */
#include "game/streaming/StreamingFrame.h"

#include "engine/core/Time.h"
#include "engine/render/RenderStats.h"
#include "game/meshing/StreamingMeter.h"
#include "game/streaming/ViewFill.h"
#include "game/world/World.h"

namespace {

ViewFillSamples& Samples() {
    static ViewFillSamples s;
    return s;
}
double nextSample = 0.0;

} // namespace

engine::WorkMeter& MeshUploadMeter() {
    static engine::WorkMeter m;
    return m;
}

const ViewFillSamples& PlayingViewFill() {
    return Samples();
}

void EndStreamingFrame() {
    const World* w = World::currentWorld;
    const bool playing = w && w->worldInitialized && !w->Loading();
    StreamingMeter().EndFrame(playing);
    MeshUploadMeter().Add(engine::RenderStats::TakeMeshUploadMs());
    MeshUploadMeter().EndFrame(playing);
    if (!playing) {
        // Pushed ahead on every frame that is not play, so the first sample comes a full second
        // after play begins.
        nextSample = engine::Time::time + 1.0;
        return;
    }
    // The tolerance accepts a game time that rounding left a hair short of the due time.
    if (engine::Time::time + 1e-9 < nextSample) return;
    nextSample = engine::Time::time + 1.0;
    const double share = MeasureViewFill(*w).share();
    ViewFillSamples& s = Samples();
    ++s.count;
    s.sum += share;
    if (share < s.lowest) s.lowest = share;
}

void ResetStreamingFrames() {
    StreamingMeter().Clear();
    MeshUploadMeter().Clear();
    Samples() = ViewFillSamples{};
    nextSample = 0.0;
}
