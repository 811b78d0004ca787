/*
 * Converts the value widgets' numbers to text and back, with each parser accepting a text only
 * when the number fills it to the end.
 */
#include "console/DebugNumberText.h"

#include <charconv>
#include <cstdio>

namespace OrvaGames::OrvaConsole {

std::string DebugNumberText::Format(int value) { return std::to_string(value); }

int DebugNumberText::Format(float value, char (&buffer)[32]) {
    // Seven digits hide float noise: 0.1f widens to 0.10000000149 and prints as 0.1.
    const int n = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return n < 0 ? 0 : n;
}

std::string DebugNumberText::Format(float value) {
    char buffer[32];
    return std::string(buffer, static_cast<std::size_t>(Format(value, buffer)));
}

bool DebugNumberText::Parse(std::string_view text, int& value) {
    // from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops at the "a" and fails. Use `value` only when true is returned.
    return ec == std::errc() && end == text.data() + text.size();
}

bool DebugNumberText::Parse(std::string_view text, float& value) {
    std::string copy(text);
    // "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5" and fails.
    for (char& c : copy)
        if (c == ',') c = '.';
    std::string_view t = copy;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size();
}

}  // namespace OrvaGames::OrvaConsole
