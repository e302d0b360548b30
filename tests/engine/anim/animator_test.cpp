/*
 * Checks an Animator's state machine on a small object tree, Axe > Arm > Hand. The fixture
 * registers an empty Idle state and a half-second swing, joined by a transition on the Hit trigger
 * and a way back that needs no trigger. The tests start the swing by name or by trigger, move time
 * on with Advance or with scene frames, then read the state info and the hand's pitch.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// A swing of the part "Arm/Hand" from 0 to 90 degrees and back in 0.5 s.
std::shared_ptr<AnimationClip> Swing() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Swing";
    c->length = 0.5f;
    AnimationTrack t;
    t.path = "Arm/Hand";
    t.position = false;
    // Time, position and Euler angles in degrees; the positions stay empty because the track has
    // position set to false.
    t.keys = {{0.0f, {}, {0, 0, 0}}, {0.25f, {}, {90, 0, 0}}, {0.5f, {}, {0, 0, 0}}};
    c->tracks.push_back(t);
    return c;
}

class AnimatorTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        SceneObject* root = scene->CreateObject("Axe");
        SceneObject* arm = scene->CreateObject("Arm", &root->transform());
        hand = &scene->CreateObject("Hand", &arm->transform())->transform();
        anim = root->AddComponent<Animator>();
        // Added first, and expected as the current state before anything is played.
        anim->AddState("Idle", std::make_shared<AnimationClip>());
        anim->AddState("AxeAnimation", Swing());
        anim->AddTrigger("Hit");
        anim->AddBool("Walking");
        // An empty source state lets Hit start the swing while the animator is in Idle.
        anim->AddTransition({"", "AxeAnimation", "Hit"});
        anim->AddTransition({"AxeAnimation", "Idle", ""});
    }
    float Pitch() const { return hand->localEulerAngles().x; }

    Animator* anim = nullptr;
    Transform* hand = nullptr;
};

TEST_F(AnimatorTest, PlayPosesThePartsAndReportsTheNormalisedTime) {
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    anim->Play("AxeAnimation");
    anim->Advance(0.125f);
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "AxeAnimation");
    // 0.125 s of a 0.5 s clip is 0.25, and halfway to the key at 0.25 s the pitch is 45.
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-5f);
    EXPECT_NEAR(Pitch(), 45.0f, 0.1f);
    anim->Advance(0.125f);
    EXPECT_NEAR(Pitch(), 90.0f, 0.1f);
    // Played through: the exit transition returns to Idle.
    anim->Advance(0.3f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsUsedUp) {
    anim->SetTrigger("Hit");
    EXPECT_TRUE(anim->GetTrigger("Hit"));
    Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("AxeAnimation"));
    EXPECT_FALSE(anim->GetTrigger("Hit"));
    anim->SetBool("Walking", true);
    EXPECT_TRUE(anim->GetBool("Walking"));
}

TEST_F(AnimatorTest, DisabledItStandsStillAndEnabledItStartsAgainFromTheDefault) {
    Step();
    anim->Play("AxeAnimation");
    anim->SetBool("Walking", true);
    anim->SetEnabled(false);
    Step(10);
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "AxeAnimation");
    // Disabled before a frame could pass, so ten frames later the swing is still at its start.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    anim->SetEnabled(true);
    // Enabling alone resets both the state and the parameters; no frame runs in between.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(anim->GetBool("Walking"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    LogCapture log;
    anim->Play("Dance");
    anim->Play("Dance");
    anim->SetTrigger("Jump");
    anim->Play("AxeAnimation", 1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // One for "Dance" despite two calls, one for "Jump" and one for layer 1.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(1).name, "");
}

} // namespace
