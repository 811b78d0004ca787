#include "ui/UnitPrefix.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace Brisk {
namespace {

// The pattern "0.##" of a positive float: its first 7 significant digits (all a float
// holds), rounded half away from zero to two decimals, trailing zeros and a bare point
// dropped. Rounding the decimal digits rather than the binary value makes 1.125 read 1.13.
std::string TwoDecimals(float value) {
    // d.dddddde+XX
    const std::string sci = fmt::format("{:.6e}", static_cast<double>(value));
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    const int exponent = std::stoi(sci.substr(e + 1));
    const int kept = exponent + 1 + 2;  // digits up to the second decimal
    if (kept <= 0) return "0";
    while (static_cast<int>(digits.size()) <= kept) digits += '0';
    std::uint64_t n = 0;
    for (int i = 0; i < kept; ++i) n = n * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    if (digits[static_cast<std::size_t>(kept)] >= '5') ++n;
    std::string text = std::to_string(n / 100);
    const int frac = static_cast<int>(n % 100);
    if (frac != 0) {
        text += '.';
        text += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) text += static_cast<char>('0' + frac % 10);
    }
    return text;
}

}  // namespace

std::string UnitPrefix::SetMetricPrefix(std::int64_t _value) {
    if (_value <= 999) return std::to_string(_value);
    struct Row {
        std::int64_t upTo;
        float divisor;
        const char* suffix;
    };
    static constexpr Row rows[] = {
        {999'999LL, 1e3f, "k"},
        {999'999'999LL, 1e6f, "M"},
        {999'999'999'999LL, 1e9f, "G"},
        {999'999'999'999'999LL, 1e12f, "T"},
        {999'999'999'999'999'999LL, 1e15f, "P"},
    };
    float divisor = 1e18f;
    const char* suffix = "E";
    for (const Row& row : rows)
        if (_value <= row.upTo) {
            divisor = row.divisor;
            suffix = row.suffix;
            break;
        }
    const float scaled = static_cast<float>(_value) / divisor;
    return TwoDecimals(scaled) + suffix;
}

std::int64_t UnitPrefix::SetNearLongOrder(std::int64_t _value, bool _orderThree) {
    const int kept = _orderThree ? 3 : 2;
    if (_value < 0) return _value;
    // Digits of the value; unsigned so the powers up to 10^19 do not overflow.
    int digits = 1;
    for (std::uint64_t v = static_cast<std::uint64_t>(_value); v >= 10; v /= 10) ++digits;
    if (digits <= kept) return _value;
    std::int64_t power = 1;
    for (int i = 0; i < digits - kept; ++i) power *= 10;
    return _value - _value % power;
}

}  // namespace Brisk
