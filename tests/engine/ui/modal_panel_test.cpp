#include <gtest/gtest.h>

#include "engine/ui/ModalPanel.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class ModalPanelTest : public UiFixture {};

// A panel switched by its object (a menu page) and one switched by its canvas (a dialogue drawn
// on a canvas of its own): both count while they show, and only then.
TEST_F(ModalPanelTest, APanelShowsWhileItsObjectIsActiveAndItsCanvasEnabled) {
    SceneObject* page = scene->CreateObject("Page", &canvasObj->transform());
    auto* pagePanel = page->AddComponent<ModalPanel>();
    SceneObject* dialogue = scene->CreateObject("Dialogue");
    auto* dialogueCanvas = dialogue->AddComponent<Canvas>();
    auto* dialoguePanel = dialogue->AddComponent<ModalPanel>();
    dialoguePanel->pausesWorld = true;
    Step();
    EXPECT_TRUE(ModalPanel::AnyShowing());
    EXPECT_TRUE(ModalPanel::AnyPausingWorld());

    dialogueCanvas->SetEnabled(false);
    EXPECT_FALSE(dialoguePanel->showing());
    EXPECT_TRUE(ModalPanel::AnyShowing()) << "the page still shows";
    EXPECT_FALSE(ModalPanel::AnyPausingWorld()) << "the page lets the world go on";

    canvasObj->SetActive(false);
    EXPECT_FALSE(pagePanel->showing()) << "its parent is hidden";
    EXPECT_FALSE(ModalPanel::AnyShowing());

    canvasObj->SetActive(true);
    dialogueCanvas->SetEnabled(true);
    Destroy(dialogue);
    Destroy(page);
    Step();
    EXPECT_FALSE(ModalPanel::AnyShowing()) << "gone with their objects";
}

} // namespace
