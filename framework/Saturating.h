#pragma once
// Additions on the save record's counters (level number, coin total) that stop at the type's
// limits instead of wrapping: a record edited by hand or carried over from a long game can
// hold values next to the limits, and a wrapped level or coin total would be stored as a
// negative number at the next write.
#include <concepts>
#include <limits>

namespace Brisk {

// a + b, held at the nearest limit of T when the exact sum is outside T.
template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace Brisk
