#pragma once
// What `brisk-thrower --summary FILE` writes when the game exits: one JSON object with what
// was played (frames, seed, level reached, coins, games started, won and lost, and the scene), the
// end state's hash (see StateHash) to compare runs, and how the run went for speed: launch to first
// frame, the median, 99th percentile and maximum of the frame times after the first frame, and the
// peak resident memory.
//
// A frame's time is its work, from the start of its events to the moment it is shown (a
// pacing wait between frames is not counted). Recording a frame allocates nothing: the
// samples are reserved up front for the frames the run will play, at most kSampleLimit; a
// run that plays more keeps an even random sample of that many (the maximum stays exact).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class RunSummary {
public:
    using Clock = std::chrono::steady_clock;
    // About 73 minutes at 60 frames a second; 1 MiB of samples.
    static constexpr std::size_t kSampleLimit = std::size_t{1} << 18;

    // `launch`: when the program started; `expectedFrames`: the frames the run will play, or
    // a negative number when unknown. Counts won and lost games from the game event hub
    // while it lives.
    RunSummary(Clock::time_point launch, int expectedFrames,
               std::size_t sampleLimit = kSampleLimit);
    ~RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    void FrameStarted() { FrameStarted(Clock::now()); }
    void FrameShown() { FrameShown(Clock::now()); }
    void FrameStarted(Clock::time_point now);
    // Ends the frame begun by FrameStarted (without one, it is ignored).
    void FrameShown(Clock::time_point now);

    void GameManager_OnGameStart();
    void GameManager_OnGameEnd(bool success);

    // Reads the end of the run from the game still loaded: the save record's level and coins
    // and the state hash.
    void CaptureEndState();

    // Set by the program.
    unsigned seed = 0;
    // The scene played (--scene): "shooter", "runner", "joystick" or "demo".
    std::string scene = "shooter";
    bool headless = false;
    int exitStatus = 0;

    int frames() const { return frames_; }
    int gamesStarted() const { return gamesStarted_; }
    int gamesWon() const { return gamesWon_; }
    int gamesLost() const { return gamesLost_; }
    std::int32_t level() const { return level_; }
    std::int64_t coins() const { return coins_; }
    std::uint64_t stateHash() const { return stateHash_; }

    // Nothing before the first frame was shown.
    std::optional<double> launchToFirstFrameMs() const;
    struct FrameTimes {
        std::size_t frames = 0;  // timed frames after the first
        double p50Ms = 0, p99Ms = 0, maxMs = 0;
    };
    // Nearest-rank percentiles (each a frame time that occurred); all 0 without frames.
    FrameTimes frameTimes() const;

    // Peak resident memory of the process so far, in MiB.
    static double PeakRssMiB();
    // Nearest-rank percentile, 0 < p <= 100, of values sorted in ascending order; 0 when empty.
    static double Percentile(const std::vector<float>& sorted, double p);

    // The summary document (two-space indent, a final line end); measurements that do not
    // exist yet (no frame shown) are null.
    std::string ToJson() const;
    // Creates or replaces `path` with ToJson(). False, with one logged error naming the path
    // and the cause, when it cannot be written completely.
    bool Write(const std::string& path) const;

private:
    void Record(float ms);

    Clock::time_point launch_;
    Clock::time_point frameStart_;
    std::optional<Clock::time_point> firstShown_;
    bool inFrame_ = false;
    int frames_ = 0;
    std::vector<float> samplesMs_;  // reserved once for sampleLimit_ values, never grown
    std::size_t sampleLimit_ = 1;
    std::size_t timed_ = 0;  // frames after the first, sampled or not
    float maxMs_ = 0;
    std::uint64_t sampler_ = 0x9e3779b97f4a7c15ull;  // own stream: the game's Random stays as is

    int gamesStarted_ = 0, gamesWon_ = 0, gamesLost_ = 0;
    std::int32_t level_ = 0;
    std::int64_t coins_ = 0;
    std::uint64_t stateHash_ = 0;
};
