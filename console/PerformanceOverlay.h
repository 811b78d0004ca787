#pragma once
// The performance overlay: frames per second (over the last half second), a graph of the
// last frame times with their 99th percentile, the process's memory in use, and the audio
// output's global volume with the loudest sample it played since the last refresh (in dB of
// full scale, also as a bar). It gathers a sample per frame only while shown, into buffers made
// once; the texts and the graph are refreshed a few times a second.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace OrvaGames::OrvaConsole {

class PerformanceOverlay : public Engine::Behaviour {
public:
    static constexpr int kSamples = 120;  // frames kept for the graph and the percentile

    Engine::Ref<Engine::UI::Text> fpsText, frameText, memoryText, audioText;
    std::vector<Engine::Ref<Engine::UI::Image>> bars;  // the graph, oldest first
    Engine::Ref<Engine::UI::RectTransform> p99Line;
    Engine::Ref<Engine::UI::RectTransform> audioBar;  // width follows the output level
    float graphMilliseconds = 50;                     // frame time at the top of the graph

    // Adds one frame of `seconds` (Update passes the unscaled frame time).
    void AddSample(float seconds);
    float fps() const { return fps_; }
    // 99th percentile of the kept frame times, in milliseconds.
    float p99Milliseconds() const { return p99_; }
    int sampleCount() const { return count_; }
    // Resident memory of the process in bytes (0 when the platform does not say).
    static std::uint64_t MemoryInUse();
    // The text for a global volume (0..1) and an output peak (0..1 of full scale, negative
    // when the backend cannot measure it) into `out`.
    static void FormatAudio(float volume, float peak, char* out, std::size_t size);
    // 0..1 along a -60..0 dB scale.
    static float MeterFraction(float peak);

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    std::array<float, kSamples> samples_{};
    std::array<float, kSamples> scratch_{};
    int next_ = 0, count_ = 0;
    float fps_ = 0, p99_ = 0;
    float sinceRefresh_ = 0;
    std::uint64_t memory_ = 0;
    char buffer_[64] = {};
};

}  // namespace OrvaGames::OrvaConsole
