#pragma once
#include <string>
#include <string_view>

namespace engine {

// The one value a method called by name may take (from an input script's `call` line or a
// button): a bool, a number or a text. The text as written is always kept, so a method that
// wants text takes any word.
struct MethodArgument {
    enum class Kind { Bool, Number, Text };

    Kind kind = Kind::Text;
    bool boolean = false;
    float number = 0.0f;
    std::string text;

    // "true" / "false" are bools, a finite number is a number, anything else is text.
    static MethodArgument FromWord(std::string_view word);
    static MethodArgument Of(bool b);
    static MethodArgument Of(float n);
    static MethodArgument Of(std::string s);

    // A bool, or a number read as nonzero; false (and `out` untouched) for text.
    bool ToBool(bool& out) const;
    // A number; false for a bool or text.
    bool ToNumber(float& out) const;
};

} // namespace engine
