#pragma once
#include <string>

#include "engine/core/FrameMeter.h"
#include "engine/core/FrameTimeHistogram.h"

namespace engine {

// What the renderer did, for logs and the run report.
struct RenderStats {
    static std::string& backend; // "none" until a renderer starts
    static int& drawCalls;       // mesh draws of the last frame, shadow casters included
    static int& shadowDrawCalls;
    static int& visibleObjects;
    static int& culledObjects; // outside the frustum or hidden
    static int& hiddenObjects; // of those, in the frustum but hidden by an occlusion culler
    static float& renderScale; // of the last frame's scene
    static FrameTimeHistogram& frameCpuMs; // the frame's simulation and draw submission
    // Frame intervals and process CPU per frame, from the end of the first build on.
    static FrameMeter& frames;
    // Wall-clock time of mesh uploads since the last TakeMeshUploadMs.
    static double& meshUploadMs;
    static double TakeMeshUploadMs() {
        const double ms = meshUploadMs;
        meshUploadMs = 0.0;
        return ms;
    }
    static void Reset();
};

} // namespace engine
