/*
 * Reads a script of timed input events and plays it into Input as game time passes. Load reads a
 * regular file of limited size and hands its text to Parse, which checks each line and turns it
 * into an Event, sorted by time. Apply, called with the current game time, walks the sorted events
 * once through next_ and feeds those due to Input, the current PadDriver or the caller. Since
 * Parse has already checked names and ranges, Apply converts them without checking again. An aim
 * lasts over many frames, so its end time and tags stay in the object between calls.
 */
#include "engine/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include <glm/common.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

namespace engine {
namespace {

// The words of a line up to a comment: a word that starts with '#' and everything after it.
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w && w[0] != '#') out.push_back(w);
    return out;
}

// std::stof stops at the first character it cannot use, so the count of used ones must cover the
// word: "1.5x" is refused. It also accepts "inf" and "nan", which isfinite keeps out, and throws
// on no number or one out of range, which becomes false. `out` changes only on success.
bool ToFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        float v = std::stof(s, &used);
        if (used != s.size() || !std::isfinite(v)) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// Like ToFloat, but also refuses negative values, since it reads times and durations.
bool ToDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size() || !std::isfinite(v) || v < 0) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// A line of a file that is no script can be megabytes long; its start is enough to show.
std::string Shown(const std::string& text) {
    constexpr size_t kShown = 120;
    return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

// Joins the words from `from` up to but not including `to` with single spaces, so a name matches
// however many spaces the script put between its words.
std::string Join(const std::vector<std::string>& w, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        if (!s.empty()) s += ' ';
        s += w[i];
    }
    return s;
}

} // namespace

// The first bad line ends the parse and nothing of the script is returned. Blank lines and pure
// comments are skipped but still counted, so the error names the line as an editor counts it.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + why + " (\"" + Shown(line) + "\")";
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF file at the end of the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = Split(line);
        if (w.empty()) continue;
        Event e;
        e.line = lineNo;
        if (!ToDouble(w[0], e.time)) return fail("the time must be a number of seconds, 0 or more");
        if (w.size() < 2) return fail("an event needs a verb");
        e.verb = w[1];
        if (e.verb == "key") {
            if (w.size() < 4 || (w[2] != "down" && w[2] != "up"))
                return fail("expected: key down|up NAME");
            e.action = w[2];
            // The name is every word left: "key down Left Shift" gives "left shift".
            e.name = KeyNames::Lower(Join(w, 3, w.size()));
            if (!KeyNames::IsKey(e.name)) return fail("no key is named \"" + Shown(e.name) + "\"");
        } else if (e.verb == "mouse") {
            if (w.size() < 3) return fail("expected: mouse down|up BUTTON or mouse move DX DY");
            e.action = w[2];
            if (e.action == "down" || e.action == "up") {
                // The whole-number test joins the range test so that Apply's cast to int loses
                // nothing: 1.5 is refused, 1 passes.
                if (w.size() != 4 || !ToFloat(w[3], e.a) || e.a < 0 || e.a > 2 ||
                    e.a != std::floor(e.a))
                    return fail("the mouse button must be 0, 1 or 2");
            } else if (e.action == "move") {
                if (w.size() != 5 || !ToFloat(w[3], e.a) || !ToFloat(w[4], e.b))
                    return fail("expected: mouse move DX DY");
            } else {
                return fail("unknown mouse action");
            }
        } else if (e.verb == "wheel") {
            if (w.size() != 3 || !ToFloat(w[2], e.a)) return fail("expected: wheel DY");
        } else if (e.verb == "touch") {
            if (w.size() != 6 || (w[2] != "begin" && w[2] != "move" && w[2] != "end"))
                return fail("expected: touch begin|move|end ID X Y");
            e.action = w[2];
            if (!ToFloat(w[3], e.a) || e.a < 0 || e.a > kMaxTouchId || e.a != std::floor(e.a))
                return fail("the touch id must be a whole number from 0 to " +
                            std::to_string(kMaxTouchId));
            if (!ToFloat(w[4], e.b) || !ToFloat(w[5], e.c))
                return fail("the touch position must be two numbers");
        } else if (e.verb == "axis") {
            // The value is the last word and the name is all between: "2 axis Move X 0.5" gives
            // "Move X" and 0.5. Case is kept, unlike for keys.
            if (w.size() < 4 || !ToFloat(w.back(), e.a)) return fail("expected: axis NAME VALUE");
            // As far as a real stick goes.
            e.a = std::clamp(e.a, -1.0f, 1.0f);
            e.name = Join(w, 2, w.size() - 1);
        } else if (e.verb == "pad") {
            if (w.size() < 3) return fail("expected: pad attach|detach|down|up|axis ...");
            e.action = w[2];
            if (e.action == "attach" || e.action == "detach") {
                if (w.size() != 3) return fail("expected: pad " + e.action);
            } else if (e.action == "down" || e.action == "up") {
                if (w.size() != 4) return fail("expected: pad down|up BUTTON");
                e.name = KeyNames::Lower(w[3]);
                // Checked here, so Apply's lookup of the same name finds a real button.
                if (Gamepad::ButtonNamed(e.name) == PadButton::Count)
                    return fail("no pad button is named \"" + Shown(e.name) + "\"");
            } else if (e.action == "axis") {
                if (w.size() != 5 || !ToFloat(w[4], e.a))
                    return fail("expected: pad axis NAME VALUE");
                e.name = KeyNames::Lower(w[3]);
                if (Gamepad::AxisNamed(e.name) == PadAxis::Count)
                    return fail("no pad axis is named \"" + Shown(e.name) + "\"");
                e.a = std::clamp(e.a, -1.0f, 1.0f);
            } else {
                return fail("unknown pad action");
            }
        } else if (e.verb == "call") {
            if (w.size() != 4 && w.size() != 5) return fail("expected: call OBJECT METHOD [ARG]");
            e.name = w[2];
            e.action = w[3];
            if (w.size() == 5) e.argument = MethodArgument::FromWord(w[4]);
        } else if (e.verb == "aim") {
            double seconds = 0.0;
            if (w.size() < 4 || !ToDouble(w[2], seconds))
                return fail("expected: aim SECONDS TAG [TAG...], SECONDS 0 or more");
            e.a = static_cast<float>(seconds);
            // A duration that fits a double, such as 1e300, can be too large for the float.
            if (!std::isfinite(e.a)) return fail("the aim lasts too long");
            e.tags.assign(w.begin() + 3, w.end());
        } else {
            return fail("unknown verb \"" + Shown(e.verb) + "\"");
        }
        script.events_.push_back(std::move(e));
    }
    // Stable, so events with equal times keep their file order, as a down and an up at one time
    // need.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& x, const Event& y) { return x.time < y.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    // The type is checked before opening: opening a FIFO would wait for a writer, and a device
    // would never end.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return fail("cannot open " + path + ": " + std::strerror(errno));
    auto notRegular = [&](const struct stat& s) {
        const char* what = S_ISDIR(s.st_mode)                         ? "a folder"
                           : S_ISFIFO(s.st_mode)                      ? "a FIFO"
                           : S_ISCHR(s.st_mode) || S_ISBLK(s.st_mode) ? "a device"
                           : S_ISSOCK(s.st_mode)                      ? "a socket"
                                                                      : "not a regular file";
        return fail(path + " is " + what + "; a script must be a regular file");
    };
    auto tooLarge = [&] {
        return fail(path + " is larger than " + std::to_string(kMaxBytes >> 20) +
                    " MiB, too large for a script");
    };
    if (!S_ISREG(st.st_mode)) return notRegular(st);
    // Refuses an oversized file before reading any of it; the loop below checks again, as the file
    // can grow meanwhile.
    if (st.st_size > static_cast<off_t>(kMaxBytes)) return tooLarge();
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the file's place since stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail("cannot open " + path + ": " + std::strerror(errno));
    // The file may have been swapped between the look and the opening.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular(st);
    }
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            const int err = errno;
            ::close(fd);
            return fail("cannot read " + path + ": " + std::strerror(err));
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxBytes) {
            ::close(fd);
            return tooLarge();
        }
    }
    ::close(fd);
    return Parse(text, error);
}

// What goes to Input shows as Down, Up or deltas after the next Input::BeginFrame. Each event
// fires once; a long frame fires all that came due, in order.
void InputScript::Apply(double gameTime, const Caller& caller, const Aimer& aimer) {
    // The small margin lets an event fire on time when rounding leaves the game time a hair below
    // it.
    while (next_ < events_.size() && events_[next_].time <= gameTime + 1e-9) {
        const Event& e = events_[next_++];
        if (e.verb == "key") {
            Input::SetKey(e.name, e.action == "down");
        } else if (e.verb == "mouse") {
            if (e.action == "move")
                Input::MoveMouse({e.a, e.b});
            else
                Input::SetMouseButton(static_cast<int>(e.a), e.action == "down");
        } else if (e.verb == "wheel") {
            Input::AddScroll(e.a);
        } else if (e.verb == "touch") {
            TouchPhase p = e.action == "begin"  ? TouchPhase::Began
                           : e.action == "move" ? TouchPhase::Moved
                                                : TouchPhase::Ended;
            Input::TouchEvent(static_cast<int>(e.a), p, {e.b, e.c});
        } else if (e.verb == "axis") {
            Input::HoldAxis(e.name, e.a);
        } else if (e.verb == "pad") {
            PadDriver& pad = PadDriver::Current();
            if (e.action == "attach")
                pad.Attach();
            else if (e.action == "detach")
                pad.Detach();
            else if (e.action == "axis")
                pad.SetAxis(Gamepad::AxisNamed(e.name), e.a);
            else
                pad.SetButton(Gamepad::ButtonNamed(e.name), e.action == "down");
        } else if (e.verb == "call") {
            if (caller) caller(e.name, e.action, e.argument);
        } else if (e.verb == "aim") {
            // Counted from the event's time, not the frame's: an aim at 2.0 for 1.5 seconds ends
            // at 3.5 even if the frame came late. A later aim replaces this one, end time and tags
            // together.
            aimUntil_ = e.time + static_cast<double>(e.a);
            aimTags_ = e.tags;
        }
    }
    // Runs after the events, so an aim begun above turns the view in this same call, and the
    // target is asked for afresh each time.
    if (aimer && gameTime < aimUntil_) {
        if (const std::optional<glm::vec2> off = aimer(aimTags_)) {
            // Turning a share of what is left slows the view as it nears the target. An offset of
            // (1000, -40) gives (250, -10), held to (150, -10).
            const glm::vec2 step =
                glm::clamp(*off * kAimGain, glm::vec2(-kAimMaxStep), glm::vec2(kAimMaxStep));
            if (step != glm::vec2(0.0f)) Input::MoveMouse(step);
        }
    }
}

} // namespace engine
