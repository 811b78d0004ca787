#include "console/PerformanceOverlay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"

namespace OrvaGames::OrvaConsole {

namespace {
constexpr float kRefreshSeconds = 0.25f;  // unscaled
}

std::uint64_t PerformanceOverlay::MemoryInUse() {
    // Pages resident, second field of /proc/self/statm; read without allocating.
    const int fd = ::open("/proc/self/statm", O_RDONLY);
    if (fd < 0) return 0;
    char text[128];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return 0;
    text[n] = 0;
    char* end = nullptr;
    std::strtoull(text, &end, 10);
    const unsigned long long pages = std::strtoull(end, nullptr, 10);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages * static_cast<std::uint64_t>(pageSize > 0 ? pageSize : 4096);
}

void PerformanceOverlay::FormatAudio(float volume, float peak, char* out, std::size_t size) {
    const double percent = static_cast<double>(std::clamp(volume, 0.0f, 1.0f) * 100.0f);
    if (peak < 0)
        std::snprintf(out, size, "Vol %.0f%%", percent);
    else if (peak < 0.001f)  // under -60 dB: nothing a player hears
        std::snprintf(out, size, "Vol %.0f%%  silent", percent);
    else
        std::snprintf(out, size, "Vol %.0f%%  %.0f dB", percent,
                      20.0 * std::log10(static_cast<double>(std::min(peak, 1.0f))));
}

float PerformanceOverlay::MeterFraction(float peak) {
    if (peak < 0.001f) return 0;
    return std::clamp(1.0f + 20.0f * std::log10(std::min(peak, 1.0f)) / 60.0f, 0.0f, 1.0f);
}

void PerformanceOverlay::OnEnable() {
    // What played while the overlay was hidden is not this refresh's level.
    Engine::AudioBackend::current().TakeOutputPeak();
}

void PerformanceOverlay::AddSample(float seconds) {
    samples_[static_cast<std::size_t>(next_)] = seconds;
    next_ = (next_ + 1) % kSamples;
    count_ = std::min(count_ + 1, kSamples);
    // Frames per second over the newest half second.
    float total = 0;
    int frames = 0;
    for (int i = 1; i <= count_ && total < 0.5f; ++i, ++frames)
        total += samples_[static_cast<std::size_t>((next_ - i + kSamples) % kSamples)];
    fps_ = total > 0 ? static_cast<float>(frames) / total : 0;
    std::copy_n(samples_.begin(), count_, scratch_.begin());
    const int k = std::max(0, static_cast<int>(0.99f * static_cast<float>(count_ - 1) + 0.5f));
    std::nth_element(scratch_.begin(), scratch_.begin() + k, scratch_.begin() + count_);
    p99_ = scratch_[static_cast<std::size_t>(k)] * 1000.0f;
}

void PerformanceOverlay::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    AddSample(dt);
    sinceRefresh_ += dt;
    if (sinceRefresh_ < kRefreshSeconds) return;
    sinceRefresh_ = 0;
    memory_ = MemoryInUse();
    Refresh();
}

void PerformanceOverlay::Refresh() {
    if (fpsText) {
        std::snprintf(buffer_, sizeof buffer_, "%.0f FPS", static_cast<double>(fps_));
        fpsText->text = buffer_;
    }
    if (frameText) {
        const float last = samples_[static_cast<std::size_t>((next_ - 1 + kSamples) % kSamples)];
        std::snprintf(buffer_, sizeof buffer_, "%.1f ms  p99 %.1f ms",
                      static_cast<double>(last * 1000.0f), static_cast<double>(p99_));
        frameText->text = buffer_;
    }
    if (memoryText) {
        std::snprintf(buffer_, sizeof buffer_, "%.1f MB",
                      static_cast<double>(memory_) / (1024.0 * 1024.0));
        memoryText->text = buffer_;
    }
    const float peak = Engine::AudioBackend::current().TakeOutputPeak();
    if (audioText) {
        FormatAudio(Engine::AudioListener::volume(), peak, buffer_, sizeof buffer_);
        audioText->text = buffer_;
    }
    if (audioBar) audioBar->anchorMax.x = MeterFraction(peak);
    const std::size_t n = bars.size();
    for (std::size_t i = 0; i < n; ++i) {
        Engine::UI::Image* bar = bars[i].get();
        if (!bar) continue;
        // The newest sample on the right.
        const int age = static_cast<int>(n - 1 - i);
        float ms = 0;
        if (age < count_)
            ms = samples_[static_cast<std::size_t>((next_ - 1 - age + 2 * kSamples) % kSamples)] *
                 1000.0f;
        const float h = std::clamp(ms / graphMilliseconds, 0.0f, 1.0f);
        auto* rt = bar->rectTransform();
        rt->anchorMax.y = h;
        bar->color = ms > 33.4f   ? Engine::Color(1.0f, 0.38f, 0.36f, 1)
                     : ms > 16.9f ? Engine::Color(1.0f, 0.78f, 0.25f, 1)
                                  : Engine::Color(0.3f, 0.85f, 0.42f, 1);
    }
    if (p99Line) {
        const float y = std::clamp(p99_ / graphMilliseconds, 0.0f, 1.0f);
        p99Line->anchorMin.y = p99Line->anchorMax.y = y;
    }
}

}  // namespace OrvaGames::OrvaConsole
