/*
 * Collects frame timings and game results during a run and turns them into one JSON document at
 * the end. Each frame goes through a FrameStarted and FrameShown pair, which feeds a bounded pool
 * of samples, while the game events raise the counters. CaptureEndState has to run while the game
 * is still loaded and before ToJson or Write, or the level, coins and hash are reported as 0.
 * Percentiles are worked out only when asked for, from a sorted copy of the pool.
 */
#include "app/RunSummary.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/StateHash.h"
#include "engine/Debug.h"
#include "framework/GameManager.h"
#include "framework/SaveManager.h"

// Sizes the pool for the run: 600 expected frames need 599 samples, 0 or 1 still get one, and a
// negative count takes the whole limit.
RunSummary::RunSummary(Clock::time_point launch, int expectedFrames, std::size_t sampleLimit)
    : launch_(launch) {
    // The first frame is timed as launch to first frame, not as a sample.
    const std::size_t wanted = expectedFrames < 0
                                   ? sampleLimit
                                   : static_cast<std::size_t>(std::max(expectedFrames - 1, 1));
    // The inner max keeps the upper bound at 1 or more, because std::clamp needs its low bound not
    // to exceed the high one.
    sampleLimit_ = std::clamp<std::size_t>(wanted, 1, std::max<std::size_t>(sampleLimit, 1));
    samplesMs_.reserve(sampleLimit_);
    Brisk::GameManager::OnGameStart.Add(this, &RunSummary::GameManager_OnGameStart);
    Brisk::GameManager::OnGameEnd.Add(this, &RunSummary::GameManager_OnGameEnd);
}

// The hub's handlers point at this object, so they must be removed before it goes away.
RunSummary::~RunSummary() {
    Brisk::GameManager::OnGameStart.Remove(this, &RunSummary::GameManager_OnGameStart);
    Brisk::GameManager::OnGameEnd.Remove(this, &RunSummary::GameManager_OnGameEnd);
}

void RunSummary::FrameStarted(Clock::time_point now) {
    frameStart_ = now;
    inFrame_ = true;
}

void RunSummary::FrameShown(Clock::time_point now) {
    // Closing the frame here means a second FrameShown without a new start counts nothing.
    if (!inFrame_) return;
    inFrame_ = false;
    ++frames_;
    // The first frame counts in frames_ but not in timed_, so a run of one frame has no frame
    // times.
    if (!firstShown_) {
        firstShown_ = now;
        return;
    }
    Record(std::chrono::duration<float, std::milli>(now - frameStart_).count());
}

void RunSummary::Record(float ms) {
    // Taken before sampling, so a slow frame that the pool drops still sets the maximum.
    maxMs_ = std::max(maxMs_, ms);
    const std::size_t seen = timed_++;
    if (seen < sampleLimit_) {
        samplesMs_.push_back(ms);  // within the reserve
        return;
    }
    // Past the limit: sample number `seen` replaces a kept one with probability limit/(seen+1),
    // so the kept ones stay an even sample of every frame (reservoir sampling).
    sampler_ += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = sampler_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // With a limit of 4, the fifth sample has seen = 4 and draws a slot from 0 to 4: slots 0 to 3
    // replace a kept sample and slot 4 drops the new one.
    const std::uint64_t slot = z % (static_cast<std::uint64_t>(seen) + 1);
    if (slot < samplesMs_.size()) samplesMs_[static_cast<std::size_t>(slot)] = ms;
}

void RunSummary::GameManager_OnGameStart() { ++gamesStarted_; }

void RunSummary::GameManager_OnGameEnd(bool success) { ++(success ? gamesWon_ : gamesLost_); }

void RunSummary::CaptureEndState() {
    const Brisk::SaveContainer& record = Brisk::SaveManager::saveContainer();
    level_ = record.progression.level;
    coins_ = record.progression.coins;
    stateHash_ = StateHash::OfCurrentRun();
}

std::optional<double> RunSummary::launchToFirstFrameMs() const {
    if (!firstShown_) return std::nullopt;
    return std::chrono::duration<double, std::milli>(*firstShown_ - launch_).count();
}

// For 10 values, p = 50 gives rank 5 and index 4, while p = 99 gives 9.9, rounded up to rank 10
// and index 9. The clamp keeps the rank inside the vector.
double RunSummary::Percentile(const std::vector<float>& sorted, double p) {
    if (sorted.empty()) return 0;
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t index =
        static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
}

RunSummary::FrameTimes RunSummary::frameTimes() const {
    FrameTimes t;
    t.frames = timed_;
    if (samplesMs_.empty()) return t;
    // Sorting a copy leaves the pool as it is, so this can be called in the middle of a run.
    std::vector<float> sorted = samplesMs_;
    std::sort(sorted.begin(), sorted.end());
    t.p50Ms = Percentile(sorted, 50);
    t.p99Ms = Percentile(sorted, 99);
    t.maxMs = maxMs_;
    return t;
}

double RunSummary::PeakRssMiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
#if defined(__APPLE__)
    return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);  // bytes there
#else
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB
#endif
}

namespace {

// Milliseconds and MiB to three decimals: enough to compare, short to read.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

}  // namespace

std::string RunSummary::ToJson() const {
    // The ordered variant keeps the keys in the order they are added here.
    nlohmann::ordered_json j;
    j["scene"] = scene;
    j["frames"] = frames_;
    j["seed"] = seed;
    j["headless"] = headless;
    j["exitStatus"] = exitStatus;
    j["level"] = level_;
    j["coins"] = coins_;
    j["gamesWon"] = gamesWon_;
    j["gamesLost"] = gamesLost_;
    // The short names scripts read for every scene.
    j["started"] = gamesStarted_;
    j["won"] = gamesWon_;
    j["lost"] = gamesLost_;
    j["stateHash"] = StateHash::Hex(stateHash_);
    if (auto launch = launchToFirstFrameMs())
        j["launchToFirstFrameMs"] = Rounded(*launch);
    else
        j["launchToFirstFrameMs"] = nullptr;
    j["peakRssMiB"] = Rounded(PeakRssMiB());
    const FrameTimes t = frameTimes();
    j["timedFrames"] = t.frames;
    for (auto [key, value] : {std::pair{"frameP50Ms", t.p50Ms}, std::pair{"frameP99Ms", t.p99Ms},
                              std::pair{"frameMaxMs", t.maxMs}}) {
        // Null tells a run without timed frames apart from one whose times round to 0.
        if (t.frames)
            j[key] = Rounded(value);
        else
            j[key] = nullptr;
    }
    return j.dump(2) + "\n";
}

bool RunSummary::Write(const std::string& path) const {
    const std::string text = ToJson();
    auto fail = [&](int cause) {
        Engine::Debug::LogError("cannot write the run summary " + path + ": " +
                                std::strerror(cause ? cause : EIO));
        return false;
    };
    // Clearing errno before each call keeps an older error from being reported as the cause. A
    // call that fails without setting it is reported as EIO.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(errno);
    errno = 0;
    int cause = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) cause = errno ? errno : EIO;
    errno = 0;
    // Buffered data may fail to reach the file only at the flush or the close, so both are
    // checked. The first cause is kept, and the file is closed even after an earlier failure.
    if (std::fflush(file) != 0 && !cause) cause = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(file) != 0 && !cause) cause = errno ? errno : EIO;
    return cause ? fail(cause) : true;
}
