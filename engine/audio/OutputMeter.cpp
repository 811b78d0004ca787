/*
 * Keeps the peak in one atomic that Feed only raises and TakePeak swaps for zero.
 */
#include "engine/audio/OutputMeter.h"

#include <cstdlib>

namespace Engine {

void OutputMeter::Feed(const std::int16_t* samples, std::size_t count) {
    int loudest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int a = std::abs(static_cast<int>(samples[i]));  // -32768 is full scale too
        if (a > loudest) loudest = a;
    }
    int seen = peak_.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so a concurrent TakePeak reset is noticed.
    while (loudest > seen &&
           !peak_.compare_exchange_weak(seen, loudest, std::memory_order_relaxed)) {
    }
}

float OutputMeter::TakePeak() {
    // Reading and clearing in one step loses no peak fed in between; 16384 gives 0.5.
    return static_cast<float>(peak_.exchange(0, std::memory_order_relaxed)) / 32768.0f;
}

}  // namespace Engine
