#pragma once

namespace engine {
class Scene;
}

// The build list: 0 the start scene "splash", 1 "title", 2 "main".
void RegisterGameScenes();

void BuildSplashScene(engine::Scene& scene);
void BuildTitleScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);
