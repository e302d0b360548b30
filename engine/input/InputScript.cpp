#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {
namespace {

std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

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

std::string Join(const std::vector<std::string>& w, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        if (!s.empty()) s += ' ';
        s += w[i];
    }
    return s;
}

} // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why + " (\"" + line + "\")";
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = Split(line);
        if (w.empty() || w[0][0] == '#') continue;
        Event e;
        e.line = lineNo;
        if (!ToDouble(w[0], e.time)) return fail("the time must be a number of seconds, 0 or more");
        if (w.size() < 2) return fail("an event needs a verb");
        e.verb = w[1];
        if (e.verb == "key") {
            if (w.size() < 4 || (w[2] != "down" && w[2] != "up"))
                return fail("expected: key down|up NAME");
            e.action = w[2];
            e.name = Join(w, 3, w.size());
        } else if (e.verb == "mouse") {
            if (w.size() < 3) return fail("expected: mouse down|up BUTTON or mouse move DX DY");
            e.action = w[2];
            if (e.action == "down" || e.action == "up") {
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
            if (!ToFloat(w[3], e.a) || !ToFloat(w[4], e.b) || !ToFloat(w[5], e.c))
                return fail("touch id and position must be numbers");
        } else if (e.verb == "axis") {
            if (w.size() < 4 || !ToFloat(w.back(), e.a)) return fail("expected: axis NAME VALUE");
            e.name = Join(w, 2, w.size() - 1);
        } else if (e.verb == "call") {
            if (w.size() != 4 && w.size() != 5) return fail("expected: call OBJECT METHOD [ARG]");
            e.name = w[2];
            e.action = w[3];
            if (w.size() == 5) e.argument = MethodArgument::FromWord(w[4]);
        } else {
            return fail("unknown verb \"" + e.verb + "\"");
        }
        script.events_.push_back(std::move(e));
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& x, const Event& y) { return x.time < y.time; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

void InputScript::Apply(double gameTime, const Caller& caller) {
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
        } else if (e.verb == "call") {
            if (caller) caller(e.name, e.action, e.argument);
        }
    }
}

} // namespace engine
