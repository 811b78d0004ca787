// The run summary's measurements from frame times it is fed, its document, and its file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/RunSummary.h"
#include "engine/Debug.h"
#include "framework/GameManager.h"
#include "tests/app/ThrowerRun.h"

namespace AppTest {
namespace {

using Clock = RunSummary::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// The rank is p percent of the count, rounded up and counted from 1, and the value at that rank is
// returned as it stands, with no averaging. Two values at p50 give rank 1, so 1; three give 1.5,
// rounded up to 2, so 2; four at p99 give 3.96, rounded up to 4, so 4. At p0.5 a hundred values
// still give rank 1. An empty list gives 0.
TEST(RunSummaryPercentile, NearestRankOfSortedValues) {
    struct Case {
        std::vector<float> sorted;
        double p;
        double expected;
    };
    std::vector<float> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(static_cast<float>(i));
    const Case cases[] = {
        {{}, 50, 0},         {{7}, 50, 7},          {{7}, 99, 7},      {{1, 2}, 50, 1},
        {{1, 2, 3}, 50, 2},  {{1, 2, 3, 4}, 99, 4}, {hundred, 50, 50}, {hundred, 99, 99},
        {hundred, 100, 100}, {hundred, 0.5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunSummary::Percentile(c.sorted, c.p), c.expected)
            << c.sorted.size() << " values, p" << c.p;
}

// Plays `durations` (milliseconds of work each) with a wait between frames that must not
// count; the first frame starts 30 ms and is shown 40 ms after launch.
void Feed(RunSummary& s, Clock::time_point launch, const std::vector<int>& durations) {
    // 30 ms to the start and 10 ms of work make the 40 ms from launch. Those 10 ms must not turn
    // up among the frame times, which begin with the second frame.
    Clock::time_point t = launch + milliseconds(30);
    s.FrameStarted(t);
    t += milliseconds(10);
    s.FrameShown(t);
    for (int ms : durations) {
        // The wait is added before FrameStarted, so it lies outside the measured span. Counted by
        // mistake, it would make a 4 ms frame read as 9 ms.
        t += milliseconds(5);  // the pacing wait
        s.FrameStarted(t);
        t += milliseconds(ms);
        s.FrameShown(t);
    }
}

TEST(RunSummaryFrames, LaunchTimeAndFrameTimesAfterTheFirst) {
    const Clock::time_point launch{};
    RunSummary s(launch, 101);
    EXPECT_FALSE(s.launchToFirstFrameMs().has_value());
    s.FrameShown(launch + milliseconds(1));  // without a start: not a frame
    EXPECT_EQ(s.frames(), 0);

    // 1..100 ms, shuffled: the order they came in must not matter.
    std::vector<int> durations;
    // 37 and 100 share no factor, so i * 37 % 100 takes each value from 0 to 99 once: 1, 38, 75,
    // 12 and so on. The sorted durations are then 1 to 100, and the value at rank n is n itself.
    for (int i = 0; i < 100; ++i) durations.push_back(1 + (i * 37) % 100);
    Feed(s, launch, durations);

    // An assertion that stops the test, since the next line dereferences the optional.
    ASSERT_TRUE(s.launchToFirstFrameMs().has_value());
    EXPECT_DOUBLE_EQ(*s.launchToFirstFrameMs(), 40.0);
    EXPECT_EQ(s.frames(), 101);
    RunSummary::FrameTimes t = s.frameTimes();
    // One less than frames(), because the first frame counts as a frame but not as a frame time.
    EXPECT_EQ(t.frames, 100u);
    EXPECT_FLOAT_EQ(t.p50Ms, 50);
    EXPECT_FLOAT_EQ(t.p99Ms, 99);
    EXPECT_FLOAT_EQ(t.maxMs, 100);
}

TEST(RunSummaryFrames, ALongerRunKeepsAnEvenSampleAndTheExactMaximum) {
    const Clock::time_point launch{};
    // Room for 64 samples; the run plays 10,000 frames of 1..10,000 microseconds, rising, so
    // keeping the first or the last 64 would put the median near one end.
    RunSummary s(launch, -1, 64);
    // This first frame only opens the run. Its 1 ms is not timed, which leaves exactly 10,000
    // timed frames below.
    Clock::time_point t = launch;
    s.FrameStarted(t);
    s.FrameShown(t += milliseconds(1));
    for (int us = 1; us <= 10000; ++us) {
        s.FrameStarted(t);
        // The clock moves on inside the argument, and the next frame starts at the moment this one
        // is shown, so no wait lies between them.
        s.FrameShown(t += microseconds(us));
    }
    RunSummary::FrameTimes f = s.frameTimes();
    EXPECT_EQ(f.frames, 10000u);
    // The longest frame is the last of 10,000, which a sample of 64 could easily miss, so the
    // maximum has to be followed apart from the sample.
    EXPECT_FLOAT_EQ(f.maxMs, 10.0f);
    // The true median is 5 ms and the true p99 9.9 ms; the margins allow for having only 64
    // samples. The first 64 frames alone would give a median of 0.032 ms, the last 64 one of 9.968
    // ms.
    EXPECT_GT(f.p50Ms, 3.5);
    EXPECT_LT(f.p50Ms, 6.5);
    EXPECT_GT(f.p99Ms, 8.5);
}

TEST(RunSummaryGames, CountsStartedWonAndLostGamesWhileItLives) {
    // The events are static and may have other handlers, so the test compares with the counts
    // found here and not with zero.
    const std::size_t before = Brisk::GameManager::OnGameEnd.count();
    const std::size_t startsBefore = Brisk::GameManager::OnGameStart.count();
    {
        RunSummary s(Clock::now(), 10);
        s.scene = "runner";
        for (bool won : {true, false, true}) {
            Brisk::GameManager::OnGameStart.Raise();
            Brisk::GameManager::OnGameEnd.Raise(won);
        }
        // A game still running at the end counts as started only.
        Brisk::GameManager::OnGameStart.Raise();
        // Three games ended and one is still open: 4 started, 2 won, 1 lost.
        EXPECT_EQ(s.gamesStarted(), 4);
        EXPECT_EQ(s.gamesWon(), 2);
        EXPECT_EQ(s.gamesLost(), 1);
        nlohmann::json j = nlohmann::json::parse(s.ToJson());
        EXPECT_EQ(j["scene"], "runner");
        EXPECT_EQ(j["started"], 4);
        EXPECT_EQ(j["won"], 2);
        EXPECT_EQ(j["lost"], 1);
        // The document gives the same two counts under a second pair of names, and both pairs must
        // agree.
        EXPECT_EQ(j["gamesWon"], 2);
        EXPECT_EQ(j["gamesLost"], 1);
    }
    // The summary left its block above. A handler still registered would be called on a destroyed
    // object at the next Raise.
    EXPECT_EQ(Brisk::GameManager::OnGameEnd.count(), before);
    EXPECT_EQ(Brisk::GameManager::OnGameStart.count(), startsBefore);
}

TEST(RunSummaryDocument, UnmeasuredValuesAreNullAndMeasuredOnesNumbers) {
    const Clock::time_point launch{};
    RunSummary s(launch, 3);
    s.seed = 42;
    nlohmann::json empty = nlohmann::json::parse(s.ToJson());
    // Null keeps "never measured" apart from a measured time of zero.
    for (const char* key : {"launchToFirstFrameMs", "frameP50Ms", "frameP99Ms", "frameMaxMs"})
        EXPECT_TRUE(empty[key].is_null()) << key;
    EXPECT_EQ(empty["seed"], 42);
    EXPECT_EQ(empty["frames"], 0);
    EXPECT_EQ(empty["stateHash"], "0000000000000000");
    EXPECT_TRUE(empty["peakRssMiB"].is_number());

    Feed(s, launch, {4, 6});
    nlohmann::json j = nlohmann::json::parse(s.ToJson());
    EXPECT_EQ(j["frames"], 3);
    EXPECT_EQ(j["timedFrames"], 2);
    EXPECT_DOUBLE_EQ(j["launchToFirstFrameMs"].get<double>(), 40.0);
    // Nearest rank again: half of two values is rank 1, so the median of 4 and 6 is 4, not their
    // mean 5.
    EXPECT_DOUBLE_EQ(j["frameP50Ms"].get<double>(), 4.0);
    EXPECT_DOUBLE_EQ(j["frameMaxMs"].get<double>(), 6.0);
}

TEST(RunSummaryFile, WritesTheDocumentOrFailsWithOneLine) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "brisk-run-summary-file";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RunSummary s(Clock::now(), 1);

    const std::string good = (dir / "s.json").string();
    ASSERT_TRUE(s.Write(good));
    // The same document, but for the peak memory, which may have grown since.
    nlohmann::json written = nlohmann::json::parse(ReadFile(good)),
                   now = nlohmann::json::parse(s.ToJson());
    EXPECT_TRUE(written["peakRssMiB"].is_number());
    written.erase("peakRssMiB");
    now.erase("peakRssMiB");
    EXPECT_EQ(written, now);

    // Three ways to fail: the parent folder does not exist, the path is itself a folder, and a
    // device that opens normally but refuses the data. The last is noticed only if the result is
    // checked after the data has been flushed.
    std::vector<std::string> bad = {(dir / "missing" / "s.json").string(), dir.string()};
    if (std::filesystem::exists("/dev/full")) bad.push_back("/dev/full");
    for (const std::string& path : bad) {
        // A new capture for each path, so that the single entry expected below belongs to this
        // attempt alone.
        Engine::LogCapture log;
        EXPECT_FALSE(s.Write(path)) << path;
        ASSERT_EQ(log.Entries().size(), 1u) << path;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot write the run summary " + path))
            << log.Entries()[0].message;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace AppTest
