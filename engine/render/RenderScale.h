#pragma once

namespace engine {

// The share of the screen's pixels the picture is drawn at. The player's choice holds unless the
// command line set one for the run; 0 lets the game pick for the screen. On the desktop the
// renderer draws the scene at that share and stretches it; in the browser the page's canvas
// itself has that share of the pixels the game would draw at most, and the browser stretches it,
// which costs nothing of the frame.
struct RenderScale {
    static constexpr float kMin = 0.5f;
    static constexpr float kMax = 1.0f;
    static float& choice;  // 0: picked for the screen, else kMin..kMax
    static float& inUse;   // what the last frame was drawn at
    static bool& byCanvas; // the platform's canvas applies it (the browser), not the renderer
    static void Reset();
};

} // namespace engine
