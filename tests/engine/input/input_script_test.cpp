/*
 * Checks how script text becomes a list of timed events and how those events reach the input state
 * and the caller for named methods. Parse sorts the events, Apply feeds those due by the given
 * time, and Input::BeginFrame turns what was fed into the state that a frame reads. The order of
 * Apply and BeginFrame therefore decides which frame sees a press. Input is shared static state,
 * so the tests that use it reset it first.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using namespace engine;

namespace {

TEST(InputScriptTest, ParsesEveryVerbAndSortsByTime) {
    std::string err;
    auto s = InputScript::Parse("# warm up\n"
                                "2 key down left shift\n"
                                "1 key down w\n"
                                "\n"
                                "1.5 mouse move 3 -4\n"
                                "1.5 mouse down 0\n"
                                "3 wheel -1\n"
                                "4 touch begin 1 100 200\n"
                                "5 axis Horizontal 0.5\n"
                                "6 call PauseMenu Pause\n",
                                &err);
    ASSERT_TRUE(s) << err;
    // Ten lines less the comment and the blank one leave eight events.
    ASSERT_EQ(s->events().size(), 8u);
    EXPECT_EQ(s->events()[0].name, "w");
    EXPECT_EQ(s->events()[1].verb, "mouse"); // ties keep file order
    EXPECT_EQ(s->events()[1].action, "move");
    EXPECT_EQ(s->events()[3].name, "left shift");
    EXPECT_EQ(s->events()[7].action, "Pause");
}

TEST(InputScriptTest, RejectsMalformedLinesWithTheirNumber) {
    // The list covers bad times, unknown verbs, missing and surplus words and numbers out of
    // range; a time with nothing after it is refused too.
    for (const char* bad :
         {"x key down w", "-1 key down w", "1 key sideways w", "1 mouse down 3", "1 mouse move 1",
          "1 touch begin 1 2", "1 axis Horizontal", "1 call OnlyObject", "1 call A B c d",
          "1 aim 5", "1 aim -1 Enemy", "1 aim x Enemy", "1 aim 1e40 Enemy", "1 jump", "1"}) {
        std::string err;
        EXPECT_FALSE(InputScript::Parse(std::string("0 wheel 1\n") + bad, &err)) << bad;
        EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    }
}

TEST(InputScriptTest, CallTakesOneOptionalArgumentOfItsKind) {
    std::string err;
    auto s = InputScript::Parse("1 call TitleScreenManager LoadGame false\n"
                                "1 call PauseMenu Collect Star\n"
                                "1 call A B -2.5\n"
                                "1 call A B 3x\n"
                                "1 call A B\n",
                                &err);
    ASSERT_TRUE(s) << err;
    using K = MethodArgument::Kind;
    // All five events share one time and so keep the file's order, which lets the index stand for
    // the line.
    const auto& e = s->events();
    ASSERT_TRUE(e[0].argument);
    EXPECT_EQ(e[0].argument->kind, K::Bool);
    EXPECT_FALSE(e[0].argument->boolean);
    EXPECT_EQ(e[1].argument->kind, K::Text);
    EXPECT_EQ(e[1].argument->text, "Star");
    EXPECT_EQ(e[2].argument->kind, K::Number);
    EXPECT_FLOAT_EQ(e[2].argument->number, -2.5f);
    EXPECT_EQ(e[3].argument->kind, K::Text); // not wholly a number
    // With no word after the method the optional stays empty, which is not the same as an empty
    // text.
    EXPECT_FALSE(e[4].argument);

    std::vector<std::string> seen;
    // The caller gets the argument with its text as written, whatever its kind, so "false" and
    // "-2.5" can be printed from the text field.
    s->Apply(1.0, [&](const std::string& o, const std::string& m,
                      const std::optional<MethodArgument>& a) {
        seen.push_back(o + "." + m + "(" + (a ? a->text : "") + ")");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"TitleScreenManager.LoadGame(false)",
                                              "PauseMenu.Collect(Star)", "A.B(-2.5)", "A.B(3x)",
                                              "A.B()"}));
}

TEST(InputScriptTest, FeedsInputAtItsTimes) {
    Input::Reset();
    std::string err;
    auto s = InputScript::Parse("0.5 key down space\n1 key up space\n1 axis Vertical 1\n"
                                "1 call Player Fly\n",
                                &err);
    ASSERT_TRUE(s);
    std::vector<std::string> calls;
    auto caller = [&](const std::string& o, const std::string& m,
                      const std::optional<MethodArgument>&) { calls.push_back(o + "." + m); };
    // Here BeginFrame comes before Apply, so what is fed shows in the following frame. At 0.4
    // nothing is due yet.
    auto frame = [&](double t) {
        Input::BeginFrame();
        s->Apply(t, caller);
    };
    frame(0.4);
    EXPECT_FALSE(Input::GetKey("space"));
    // Fed at the start of the frame, so this frame already sees the press.
    Input::BeginFrame();
    s->Apply(0.5, caller);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    // GetKeyDown is true for one frame only, while GetKey lasts until the release.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    // Three events are due at 1.0. The call goes to the caller during Apply, while the key release
    // is read after the next BeginFrame.
    s->Apply(1.0, caller);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_EQ(Input::GetHeldAxis("Vertical"), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Player.Fly"}));
    // The script is finished once its last event has been handed out.
    EXPECT_TRUE(s->finished());
}

TEST(InputTest, TouchPhasesAcrossFrames) {
    Input::Reset();
    Input::TouchEvent(3, TouchPhase::Began, {10, 10});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // A frame without an event for a finger that is down reports it as Stationary.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchEvent(3, TouchPhase::Moved, {15, 12});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement is the difference from the last position: (15, 12) - (10, 10) = (5, 2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 2));
    Input::TouchEvent(3, TouchPhase::Ended, {15, 12});
    // A lifted finger stays in the list for one frame, so that its end can be seen, and is gone in
    // the next.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
