#pragma once

namespace engine {
class Scene;
}

// The title screen's backdrop: a small island of blocks under the day sky, seen by a camera that
// circles it slowly (CameraSpin on the camera's pivot).
void BuildTitleBackdrop(engine::Scene& scene);
