/*
 * Sorts a word into bool, number or text and converts it back on request, with the kind deciding
 * which conversions succeed.
 */
#include "engine/core/MethodArgument.h"

#include <cmath>
#include <cstdlib>

namespace engine {

MethodArgument MethodArgument::FromWord(std::string_view word) {
    if (word == "true") return Of(true);
    if (word == "false") return Of(false);
    std::string s(word);
    // Without this check an empty word would pass as 0, since strtof would stop at its end at
    // once.
    if (!s.empty()) {
        char* end = nullptr;
        float v = std::strtof(s.c_str(), &end);
        // The whole word must parse: "12abc" stops early and stays text, as does "inf", which
        // parses but is not finite.
        if (end == s.c_str() + s.size() && std::isfinite(v)) {
            MethodArgument a = Of(v);
            // Restores the spelling: Of(5.0f) writes "5.000000", but the word was "5".
            a.text = std::move(s);
            return a;
        }
    }
    return Of(std::move(s));
}

MethodArgument MethodArgument::Of(bool b) {
    MethodArgument a;
    a.kind = Kind::Bool;
    a.boolean = b;
    a.text = b ? "true" : "false";
    return a;
}

MethodArgument MethodArgument::Of(float n) {
    MethodArgument a;
    a.kind = Kind::Number;
    a.number = n;
    a.text = std::to_string(n);
    return a;
}

MethodArgument MethodArgument::Of(std::string s) {
    MethodArgument a;
    a.kind = Kind::Text;
    a.text = std::move(s);
    return a;
}

bool MethodArgument::ToBool(bool& out) const {
    if (kind == Kind::Bool) {
        out = boolean;
        return true;
    }
    if (kind == Kind::Number) {
        out = number != 0.0f;
        return true;
    }
    return false;
}

bool MethodArgument::ToNumber(float& out) const {
    if (kind != Kind::Number) return false;
    out = number;
    return true;
}

} // namespace engine
