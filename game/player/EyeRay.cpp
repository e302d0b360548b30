/*
 * Builds the aiming ray from a screen pixel, and finds the screen's middle pixel.
 */
#include "game/player/EyeRay.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

engine::Ray EyeRay(const engine::Camera& camera, glm::vec2 screenPixel) {
    const glm::vec2 screen = engine::Input::screenSize();
    glm::vec2 pixel = screenPixel;
    // A 960-wide picture on a 1920-wide screen halves x; an empty screen size skips the division.
    if (screen.x > 0.0f && screen.y > 0.0f)
        pixel *= glm::vec2(static_cast<float>(camera.pixelWidth) / screen.x,
                           static_cast<float>(camera.pixelHeight) / screen.y);
    engine::Ray ray = camera.ScreenPointToRay(pixel);
    ray.origin = camera.transform().position();
    return ray;
}

// Integer division drops the half pixel: a width of 1281 gives 640, not 640.5.
glm::vec2 ScreenCentre(glm::vec2 screenSize) {
    const int w = static_cast<int>(screenSize.x), h = static_cast<int>(screenSize.y);
    return {static_cast<float>(w / 2), static_cast<float>(h / 2)};
}
