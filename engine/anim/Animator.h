#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on the parts of its object's model through a small state machine on layer 0:
// named states (each a clip), named bool and trigger parameters, and transitions between states
// taken when a parameter has a value (a trigger is used up by the transition it fires) or when
// the state's clip has played through. While disabled it neither advances nor poses; enabling
// it starts again from the default state, with the parameters at their defaults, unless
// `keepStateOnDisable`.
class Animator : public Component {
  public:
    struct StateInfo {
        std::string name;
        // Played time over the clip's length: 1 at the end of the first play-through; above 1
        // once a state has run past its end (or looped).
        float normalizedTime = 0.0f;
        float length = 0.0f;
        bool IsName(std::string_view n) const { return name == n; }
    };
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::string parameter; // empty: when the state has played through (exit time 1)
        bool value = true;     // for a bool parameter
    };

    bool keepStateOnDisable = false;
    float speed = 1.0f;

    // The first state added is the default one.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void AddBool(std::string name, bool initial = false);
    void AddTrigger(std::string name);
    void AddTransition(Transition t) { transitions_.push_back(std::move(t)); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // Switches to the state at once, at `normalizedTime` of its clip, and poses it. Layers other
    // than 0 and unknown states are logged and ignored.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    StateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(std::string_view name) const;

    // Advances the current state by `seconds` (times the speeds), takes the transitions that
    // apply, and poses the model. Update calls it with the frame time.
    void Advance(float seconds);

    void OnEnable() override;
    void Update() override;
    const char* TypeName() const override { return "Animator"; }

  private:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Parameter {
        std::string name;
        bool trigger = false;
        bool initial = false;
        bool value = false;
    };
    const State* FindState(std::string_view name) const;
    Parameter* FindParameter(std::string_view name, bool trigger);
    const Parameter* FindParameter(std::string_view name) const;
    void Restart();
    void TakeTransitions();
    void Pose();
    float ClipLength(const State& s) const;
    void WarnOnce(const std::string& message);

    std::vector<State> states_;
    std::vector<Parameter> parameters_;
    std::vector<Transition> transitions_;
    std::string default_;
    int current_ = -1;
    float time_ = 0.0f;
    std::set<std::string> warned_;
};

} // namespace engine
