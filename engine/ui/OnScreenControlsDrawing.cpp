/*
 * Turns the installed on-screen controls into quads for one scene: the stick first, then each
 * shown button with its caption on top. Places come from the layout as fractions of the screen,
 * while the stick's live state and the held buttons come from VirtualControls. Nothing is added
 * when the controls belong to another scene or their show setting hides them. Without a font the
 * buttons are still drawn, but bare.
 */
#include "engine/ui/OnScreenControlsDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenControls.h"
#include "engine/input/ScreenUnits.h"
#include "engine/input/VirtualControls.h"
#include "engine/ui/Font.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UserInterface.h"

namespace engine {
namespace {

UiRect Circle(glm::vec2 centre, float radius) {
    return UiRect{centre - glm::vec2(radius), glm::vec2(2.0f * radius)};
}

// Layout rectangles are fractions of the screen: x = 0.5 on a screen 1000 pixels wide gives 500.
UiRect Pixels(const ScreenRect& r, glm::vec2 screen) {
    return UiRect{{r.x * screen.x, r.y * screen.y}, {r.width * screen.x, r.height * screen.y}};
}

bool ButtonVisible(const ScreenButton& b) {
    return b.Shown();
}

} // namespace

void DrawOnScreenControls(const Scene& scene, UiDrawList& out) {
    const OnScreenControls* controls = OnScreenControls::Current();
    if (!controls || &controls->sceneObject().scene() != &scene) return;
    if (controls->show == OnScreenControls::Show::Never) return;
    if (controls->show == OnScreenControls::Show::AfterFirstTouch &&
        !UserInterface::Get().touchSeen())
        return;
    const OnScreenLayout& l = controls->layout;
    const glm::vec2 screen = Input::screenSize();
    // The stick's radius is a fraction of the screen's height, so 0.1 of 1080 gives 108 pixels; it
    // does not go below 8.
    const float radius = std::max(8.0f, l.stickRadius * screen.y);

    if (VirtualControls::stickActive()) {
        const glm::vec2 o = VirtualControls::stickOrigin();
        out.Add({RingTexture(), Circle(o, radius), {0, 0, 1, 1}, {1, 1, 1, 0.55f}});
        // The knob's centre moves by the deflection times the radius, so a deflection of length 1
        // puts it on the ring's rim.
        out.Add({DiscTexture(),
                 Circle(o + VirtualControls::stickDeflection() * radius, radius * 0.45f),
                 {0, 0, 1, 1},
                 {1, 1, 1, 0.7f}});
    } else {
        // Where a thumb would most likely land: low in the stick's zone.
        const UiRect zone = Pixels(l.stickZone, screen);
        // Sits 1.6 radii in from the zone's lower-left corner, or halfway along a side too short
        // for that: with radius 100, a zone 400 wide gives 160 and one 200 wide gives 100.
        glm::vec2 rest{zone.min.x + std::min(zone.size.x * 0.5f, radius * 1.6f),
                       zone.min.y + std::min(zone.size.y * 0.5f, radius * 1.6f)};
        out.Add({RingTexture(), Circle(rest, radius), {0, 0, 1, 1}, {1, 1, 1, 0.25f}});
    }

    std::shared_ptr<Font> font = Font::Default();
    // The captions as the menus' text: 34 units, 12.75 CSS pixels on a 375-pixel phone.
    const int px = Font::ClampSize(static_cast<int>(std::lround(34.0f * UiUnitPixels())));
    for (const ScreenButton& b : l.buttons) {
        if (!ButtonVisible(b)) continue;
        const UiRect r = Pixels(b.rect, screen);
        const bool held = VirtualControls::ScreenButtonHeld(b.name);
        out.AddRect(r, held ? glm::vec4(0.1f, 0.1f, 0.1f, 0.55f) : glm::vec4(0, 0, 0, 0.28f));
        out.AddFrame(r, std::max(1.0f, screen.y * 0.003f),
                     held ? glm::vec4(1, 1, 1, 0.9f) : glm::vec4(1, 1, 1, 0.45f));
        if (!font) continue;
        // Narrow buttons (a phone held upright) get a smaller label rather than one that spills.
        int size = px;
        const std::string& caption = b.Caption();
        const float width = MeasureText(*font, caption, size).x;
        const float room = r.size.x * 0.9f;
        // A caption 200 pixels wide at size 34 with 150 pixels of room gets floor(25.5) = 25;
        // rounding up could make it spill again.
        if (width > room && width > 0.0f)
            size = Font::ClampSize(static_cast<int>(std::floor(size * room / width)));
        AddTextQuads(out, *font, caption, size, r, TextAnchor::MiddleCenter,
                     held ? glm::vec4(1, 1, 0.7f, 1) : glm::vec4(1, 1, 1, 0.85f));
    }
}

} // namespace engine
