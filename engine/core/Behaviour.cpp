/*
 * Lets game logic call methods by name, now or later, and run timed routines. Functions sit beside
 * their names in two lists, one for methods without an argument and one for those with one.
 * Delayed calls go to the scene's scheduler, which stores the name and comes back through
 * CallMethod when the call is due. Scheduling and routines reach the scene through the owning
 * object, so the behaviour must be attached first.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

void Behaviour::RegisterMethod(std::string name, std::function<void()> fn) {
    // A known name gets the new function in place, so a name occurs once in the list.
    for (auto& [n, f] : methods_)
        if (n == name) {
            f = std::move(fn);
            return;
        }
    methods_.emplace_back(std::move(name), std::move(fn));
}

void Behaviour::RegisterMethod(std::string name, std::function<void(const MethodArgument&)> fn) {
    for (auto& [n, f] : argMethods_)
        if (n == name) {
            f = std::move(fn);
            return;
        }
    argMethods_.emplace_back(std::move(name), std::move(fn));
}

bool Behaviour::HasMethodTakingArgument(std::string_view method) const {
    return std::any_of(argMethods_.begin(), argMethods_.end(),
                       [&](const auto& p) { return p.first == method; });
}

bool Behaviour::CallMethod(std::string_view method, const MethodArgument& argument) {
    for (auto& [n, f] : argMethods_)
        if (n == method) {
            // The copy survives a registration made by the method itself, which can overwrite f or
            // move the list's storage.
            auto fn = f;
            fn(argument);
            return true;
        }
    return false;
}

bool Behaviour::HasMethod(std::string_view method) const {
    return std::any_of(methods_.begin(), methods_.end(),
                       [&](const auto& p) { return p.first == method; });
}

bool Behaviour::CallMethod(std::string_view method) {
    for (auto& [n, f] : methods_)
        if (n == method) {
            // Copy: the method may register or replace methods while it runs.
            auto fn = f;
            fn();
            return true;
        }
    return false;
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // The name is looked up again when the call is due, so a function registered in between is the
    // one that runs.
    if (!HasMethod(method)) {
        Log::Error("Trying to invoke {}.{}: no method of that name can be called", TypeName(),
                   method);
        return;
    }
    sceneObject().scene().invokes().Schedule(this, method, Time::time + std::max(0.0f, delay),
                                             0.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    if (!HasMethod(method)) {
        Log::Error("Trying to invoke {}.{}: no method of that name can be called", TypeName(),
                   method);
        return;
    }
    // Written as a negation so that NaN is refused too; the scheduler takes a rate of 0 as a
    // single call.
    if (!(rate > 0.00001f)) {
        Log::Error("{}.{}: a repeating call needs a rate above 0 (got {})", TypeName(), method,
                   rate);
        return;
    }
    // At time 10, a delay of 0.5 and a rate of 2 give calls due at 10.5, 12.5 and 14.5.
    sceneObject().scene().invokes().Schedule(this, method, Time::time + std::max(0.0f, delay),
                                             rate);
}

void Behaviour::CancelInvoke() {
    sceneObject().scene().invokes().Cancel(this);
}
void Behaviour::CancelInvoke(std::string_view method) {
    sceneObject().scene().invokes().Cancel(this, method);
}
// A single call no longer counts as pending while its own method runs; a repeating one still does.
bool Behaviour::IsInvoking() const {
    return sceneObject().scene().invokes().IsPending(this);
}
bool Behaviour::IsInvoking(std::string_view method) const {
    return sceneObject().scene().invokes().IsPending(this, method);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // Tests the object, not enabled(), so a disabled behaviour on an active object can still start
    // a routine.
    if (!sceneObject().activeInHierarchy() || destroyed()) {
        Log::Error("{} on \"{}\": a routine cannot start while its object is inactive", TypeName(),
                   sceneObject().name);
        return {};
    }
    return sceneObject().scene().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    sceneObject().scene().routines().Stop(id);
}
void Behaviour::StopAllRoutines() {
    sceneObject().scene().routines().StopAll(this);
}

} // namespace engine
