#pragma once
// How loud the mixed output is: the audio thread feeds every block it hands the device, and the
// game reads (and resets) the loudest sample since its last read. Lock-free, so the audio
// thread never waits on a frame.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Engine {

class OutputMeter {
public:
    // Called from the audio thread with interleaved signed 16-bit samples.
    void Feed(const std::int16_t* samples, std::size_t count);
    // The loudest sample fed since the last call, 0..1 of full scale; 0 when nothing was fed.
    float TakePeak();

private:
    std::atomic<int> peak_{0};  // in sample units, 0..32768
};

}  // namespace Engine
