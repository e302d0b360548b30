#pragma once
#include "engine/render/WorkMeter.h"

// The view fill sampled once a second of game time while playing (the loading screen down).
struct ViewFillSamples {
    int count = 0;
    double lowest = 1.0;
    double sum = 0.0;
    double mean() const { return count ? sum / count : 1.0; }
};
const ViewFillSamples& PlayingViewFill();

// The mesh uploads of each frame while playing, new chunks' and rebuilt ones'. Kept apart from
// the streaming meter: with a software renderer an upload in the middle of drawing also waits
// for the drawing queued before it.
engine::WorkMeter& MeshUploadMeter();

// Ends the frame for the streaming meter (game/meshing/StreamingMeter.h) and the view fill samples;
// called once a frame after it has been drawn.
void EndStreamingFrame();
void ResetStreamingFrames();
