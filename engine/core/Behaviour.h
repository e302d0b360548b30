#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodArgument.h"
#include "engine/core/Routine.h"

namespace engine {

// A component with game logic: delayed calls by method name and timed routines.
// Each behaviour class registers the methods that may be called by name (delayed calls, input
// scripts, user-interface events) under their fixed names in its constructor.
class Behaviour : public Component {
  public:
    // Calls `method` after `delay` seconds of game time. An unregistered name logs an error.
    void Invoke(std::string_view method, float delay);
    // Calls `method` after `delay`, then every `rate` seconds of game time.
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Starts a routine; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls a registered method now. False (and nothing called) when there is none of that name.
    bool CallMethod(std::string_view method);
    bool HasMethod(std::string_view method) const;
    // The same for the methods that take one argument (LoadGame(true), Collect("Star")). They
    // are a list of their own: a name may be registered both ways.
    bool CallMethod(std::string_view method, const MethodArgument& argument);
    bool HasMethodTakingArgument(std::string_view method) const;

    void OnDeactivatedInternal() override { StopAllRoutines(); }

  protected:
    void RegisterMethod(std::string name, std::function<void()> fn);
    void RegisterMethod(std::string name, std::function<void(const MethodArgument&)> fn);

  private:
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
    std::vector<std::pair<std::string, std::function<void(const MethodArgument&)>>> argMethods_;
};

} // namespace engine
