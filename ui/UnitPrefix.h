#pragma once
// Short texts and round figures for large counts: SetMetricPrefix(12345678) is "12.35M",
// SetNearLongOrder(123456, true) is 123000.
#include <cstdint>
#include <string>

namespace Brisk {

class UnitPrefix {
public:
    // Up to 999 (negatives included) the plain number; above, the value over the largest
    // power of a thousand it reaches, with at most two decimals (rounded, trailing zeros
    // dropped, "." as the separator) and the suffix k, M, G, T, P or E. The division is done
    // on 32-bit floats, so 999999 reads "1000k".
    static std::string SetMetricPrefix(std::int64_t _value);
    // Rounded down to its first three significant digits (`_orderThree`) or two. Values
    // with no more digits than that, and negatives, come back unchanged.
    static std::int64_t SetNearLongOrder(std::int64_t _value, bool _orderThree);
};

}  // namespace Brisk
