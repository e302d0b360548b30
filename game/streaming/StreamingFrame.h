#pragma once

// The view fill sampled once a second of game time while playing (the loading screen down).
struct ViewFillSamples {
    int count = 0;
    double lowest = 1.0;
    double sum = 0.0;
    double mean() const { return count ? sum / count : 1.0; }
};
const ViewFillSamples& PlayingViewFill();

// Ends the frame for the streaming meter (game/world/StreamingMeter.h) and the view fill samples;
// called once a frame after it has been drawn.
void EndStreamingFrame();
void ResetStreamingFrames();
