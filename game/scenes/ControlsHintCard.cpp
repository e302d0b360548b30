/*
 * Builds the controls card and connects it to its ControlsHint, which gets references to the
 * title, the body and the card itself. Both texts start empty and the card starts hidden, while
 * the component sits on the canvas, so hiding the card does not switch the component's own object
 * off.
 */
#include "game/scenes/ControlsHintCard.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/ControlsHint.h"
#include "game/menus/MenuStyle.h"

using namespace engine;
namespace ms = menu_style;

void BuildControlsHintCard(Scene& scene) {
    SceneObject* canvas = ms::MakeCanvas(scene, "HintCanvas", 150);
    auto* hint = canvas->AddComponent<ControlsHint>();
    SceneObject* card = ms::MakeCard(scene, canvas, "ControlsHintCard", {640, 380});
    // Below the touch screen's pause button and above the stick's ring.
    card->GetComponent<RectTransform>()->Place({0.0f, 1.0f}, {40, -250}, {640, 380});
    hint->title = ms::MakeLabel(scene, card, "HintTitle", "", {0.5f, 1.0f}, {0, -22}, {600, 56}, 38)
                      ->ref<Text>();
    hint->body = ms::MakeLabel(scene, card, "HintBody", "", {0.5f, 1.0f}, {0, -76}, {600, 200}, 27,
                               {0.92f, 0.95f, 1.0f, 1.0f})
                     ->ref<Text>();
    // The button's handler keeps a Ref and checks it on each press, so a press does nothing once
    // the hint is gone.
    Ref<ControlsHint> h = hint->ref<ControlsHint>();
    ms::MakeButton(scene, card, "HintCloseButton", "Got it", {1.0f, 0.0f}, {-20, 20},
                   [h] {
                       if (ControlsHint* c = h.Get()) c->Close();
                   },
                   {200, 64});
    // Touches pass through all but the button, to the view and the stick under the card.
    for (Graphic* g : card->GetComponentsInChildren<Graphic>(true)) {
        bool onButton = false;
        // Climbs from the graphic up to the card, which is not itself tested. A label inside the
        // button therefore counts as the button, while the card's own background does not.
        for (Transform* t = &g->transform(); t && t != &card->transform(); t = t->parent())
            onButton = onButton || t->sceneObject().GetComponent<Button>() != nullptr;
        if (!onButton) g->raycastTarget = false;
    }
    card->SetActive(false);
    hint->card = card->ref();
}
