#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/MethodArgument.h"

namespace engine {

// Input injected at game times, one event per line: `TIME VERB ARGS`.
//   key down|up NAME           mouse down|up BUTTON        mouse move DX DY
//   wheel DY                   touch begin|move|end ID X Y axis NAME VALUE
//   call OBJECT METHOD [ARG]   (ARG one word: true/false, a number or a text)
//   pad attach|detach          pad down|up BUTTON          pad axis NAME VALUE
//                              (a game controller plugged in, pulled out, pressed, pushed;
//                               names of Gamepad::ButtonNamed and AxisNamed, values -1..1)
//   aim SECONDS TAG [TAG...]   (a bot's eyes: for SECONDS the view turns, frame by frame, toward
//                               the nearest object of the first TAG that has one; 0 stops it)
// A word starting with '#' begins a comment to the end of the line. Key names are those of
// KeyNames, in any case, and may contain spaces ("left shift"); touch ids are whole numbers from
// 0 to kMaxTouchId; axis values are held to -1..1. Events fire in time order (ties in file order)
// at the first frame whose game time has reached them.
class InputScript {
  public:
    struct Event {
        double time = 0.0;
        std::string verb; // key, mouse, wheel, touch, axis, pad, call, aim
        std::string action;
        std::string name;
        float a = 0.0f, b = 0.0f, c = 0.0f;
        std::optional<MethodArgument> argument; // call: the method's one argument, if given
        std::vector<std::string> tags;          // aim: what to look for, first choice first
        int line = 0;
    };

    static constexpr int kMaxTouchId = 99;
    // A script is a regular file of at most this many bytes.
    static constexpr size_t kMaxBytes = size_t(4) << 20;

    // Parses a whole script; on a malformed line returns std::nullopt with the line and reason in
    // `error`.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error);
    static std::optional<InputScript> Load(const std::string& path, std::string* error);

    // Feeds every event due at `gameTime` into Input; `call` events go to `caller`.
    using Caller = std::function<void(const std::string& object, const std::string& method,
                                      const std::optional<MethodArgument>& argument)>;
    // Where an aim's target is: its offset from the middle of the screen in pixels (y up), the
    // angles scaled by the pixels a radian spans there, so a target behind the camera still
    // gives a turn the right way; std::nullopt when no object has any of the tags.
    using Aimer = std::function<std::optional<glm::vec2>(const std::vector<std::string>& tags)>;
    void Apply(double gameTime, const Caller& caller, const Aimer& aimer = {});

    // Of an aim's offset, the share turned each frame, and the most a frame turns (mouse
    // pixels): small enough to settle at any look speed a player would pick, big enough to
    // follow a running creature.
    static constexpr float kAimGain = 0.25f;
    static constexpr float kAimMaxStep = 150.0f;

    const std::vector<Event>& events() const { return events_; }
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<Event> events_;
    size_t next_ = 0;
    double aimUntil_ = 0.0;
    std::vector<std::string> aimTags_;
};

} // namespace engine
