/*
 * Runs a small state machine and writes the sampled clip onto the transforms below the object.
 * Each step adds time to the current state, takes at most one transition, then samples the state's
 * tracks at the resulting time. States are looked up by name but remembered as an index, and the
 * played time is kept unwrapped, so exit conditions and the reported normalized time can see past
 * the clip's end. Triggers stay set until a matching transition consumes them or a restart resets
 * them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Lower bound for every clip length, so the divisions and the fmod that use it never meet zero.
constexpr float kShortestClip = 1e-3f;

// Walks down one path segment at a time: "Arm/Hand" looks up "Arm", then "Hand" below it. An empty
// path skips the loop and yields the root; a missing segment ends the walk with null.
Transform* FindPart(Transform& root, const std::string& path) {
    Transform* t = &root;
    size_t start = 0;
    while (t && start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        t = t->Find(path.substr(start, slash - start));
        start = slash + 1;
    }
    return t;
}

} // namespace

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float s) {
    // Copied before the move on the next line empties the name.
    if (default_.empty()) default_ = name;
    states_.push_back({std::move(name), std::move(clip), s});
    // The first state becomes current at once, so there is one to pose even when
    // keepStateOnDisable makes OnEnable skip Restart.
    if (current_ < 0) {
        current_ = static_cast<int>(states_.size()) - 1;
        time_ = 0.0f;
    }
}

void Animator::AddBool(std::string name, bool initial) {
    parameters_.push_back({std::move(name), false, initial, initial});
}

void Animator::AddTrigger(std::string name) {
    parameters_.push_back({std::move(name), true, false, false});
}

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const {
    return FindState(name) != nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// Matches name and kind together, so setting a trigger never touches a bool of the same name; a
// miss is logged once.
Animator::Parameter* Animator::FindParameter(std::string_view name, bool trigger) {
    for (Parameter& p : parameters_)
        if (p.name == name && p.trigger == trigger) return &p;
    WarnOnce(fmt::format("Animator on \"{}\": there is no {} parameter named \"{}\"",
                         sceneObject().name, trigger ? "trigger" : "bool", name));
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, false)) p->value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p && !p->trigger && p->value;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, true)) p->value = true;
}

bool Animator::GetTrigger(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p && p->trigger && p->value;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0) {
        WarnOnce(fmt::format("Animator on \"{}\": only layer 0 exists", sceneObject().name));
        return;
    }
    const State* s = FindState(state);
    if (!s) {
        WarnOnce(fmt::format("Animator on \"{}\": there is no state named \"{}\"",
                             sceneObject().name, state));
        return;
    }
    // An index stays valid when AddState makes the vector reallocate, where a pointer would
    // dangle.
    current_ = static_cast<int>(s - states_.data());
    time_ = std::max(0.0f, normalizedTime) * ClipLength(*s);
    Pose();
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 || current_ < 0) return {};
    const State& s = states_[static_cast<size_t>(current_)];
    const float len = ClipLength(s);
    return {s.name, time_ / len, len};
}

float Animator::ClipLength(const State& s) const {
    return s.clip ? std::max(s.clip->length, kShortestClip) : kShortestClip;
}

void Animator::Restart() {
    for (Parameter& p : parameters_) p.value = p.initial;
    const State* d = FindState(default_);
    current_ = d ? static_cast<int>(d - states_.data()) : -1;
    time_ = 0.0f;
}

void Animator::TakeTransitions() {
    // One transition per step keeps a cycle of states from spinning within a frame.
    if (current_ < 0) return;
    const State& cur = states_[static_cast<size_t>(current_)];
    for (const Transition& t : transitions_) {
        if (!t.from.empty() && t.from != cur.name) continue;
        // Without this, an any-state transition whose bool stays true would restart its own target
        // every step. A transition that names its from state may still re-enter it.
        if (t.to == cur.name && t.from.empty()) continue;
        bool fire = false;
        Parameter* used = nullptr;
        if (t.parameter.empty()) {
            // The time is not wrapped for looping clips, so they reach this exit too, after one
            // full play-through.
            fire = time_ >= ClipLength(cur);
        } else {
            // A parameter name that matches nothing leaves fire false, so the transition is not
            // taken.
            for (Parameter& p : parameters_)
                if (p.name == t.parameter) {
                    fire = p.trigger ? p.value : p.value == t.value;
                    if (p.trigger) used = &p;
                }
        }
        if (!fire) continue;
        if (used) used->value = false;
        const State* to = FindState(t.to);
        if (!to) continue;
        current_ = static_cast<int>(to - states_.data());
        time_ = 0.0f;
        return;
    }
}

void Animator::Pose() {
    if (current_ < 0) return;
    const State& s = states_[static_cast<size_t>(current_)];
    if (!s.clip) return;
    const float len = ClipLength(s);
    float t = time_;
    // With a length of 1 and a played time of 2.5, a looping clip is sampled at 0.5 and any other
    // is held at 1.
    if (s.clip->loop)
        t = std::fmod(t, len);
    else
        t = std::min(t, len);
    for (const AnimationTrack& track : s.clip->tracks) {
        Transform* part = FindPart(transform(), track.path);
        if (!part) {
            WarnOnce(fmt::format("Animator on \"{}\": clip \"{}\" moves \"{}\", which is not there",
                                 sceneObject().name, s.clip->name, track.path));
            continue;
        }
        const Keyframe k = track.Sample(t);
        if (track.position) part->localPosition = k.position;
        if (track.rotation) part->SetLocalEulerAngles(k.euler);
        if (track.scale) part->localScale = k.scale;
    }
}

void Animator::Advance(float seconds) {
    if (current_ < 0) return;
    const State& s = states_[static_cast<size_t>(current_)];
    // A negative speed holds the state still instead of playing it backwards.
    time_ += std::max(0.0f, seconds * speed * s.speed);
    // Transitions come before posing, so a newly entered state shows its first frame in this same
    // step.
    TakeTransitions();
    Pose();
}

void Animator::OnEnable() {
    if (!keepStateOnDisable) Restart();
    Pose();
}

void Animator::Update() {
    Advance(Time::deltaTime);
}

void Animator::WarnOnce(const std::string& message) {
    if (warned_.insert(message).second) Log::Warning("{}", message);
}

} // namespace engine
