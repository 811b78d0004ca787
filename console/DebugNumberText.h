#pragma once
// Number texts of the value widgets: written in the invariant format (decimal point, no
// grouping; floats with at most 7 significant digits, "%.7g") and read back strictly (the
// whole text must be the number; a comma is taken as the decimal point, as phones type it).
#include <string>
#include <string_view>

namespace OrvaGames::OrvaConsole {

struct DebugNumberText {
    static std::string Format(int value);
    static std::string Format(float value);
    // Fills `buffer` without allocating; returns the text's length.
    static int Format(float value, char (&buffer)[32]);
    static bool Parse(std::string_view text, int& value);
    static bool Parse(std::string_view text, float& value);
};

}  // namespace OrvaGames::OrvaConsole
