// --summary and --content on real runs of the game: two runs with the same seed, content and
// touches end in the same state hash; a different seed, touch or level does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ThrowerRun.h"

namespace AppTest {
namespace {

namespace fs = std::filesystem;

// Adds a summary to each run of the base fixture. Play returns the parsed document, or an empty
// object after recording a failure, so callers can read it with defaults without checking first.
class SummaryRunTest : public ThrowerRunTest {
protected:
    // A headless run in a fresh data folder; the summary it wrote.
    nlohmann::json Play(std::vector<std::string> args) {
        // Counted up before use, so the first run gets summary1.json and data1, the second
        // summary2.json and data2. With a shared data folder the second run would start from the
        // first one's save, and equal seeds could end in different states.
        ++plays_;
        const fs::path summary = dir / ("summary" + std::to_string(plays_) + ".json");
        args.insert(args.end(),
                    {"--headless", "--data-dir", (dir / ("data" + std::to_string(plays_))).string(),
                     "--summary", summary.string()});
        RunResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.All();
        // With exceptions off, bad or missing text gives a discarded value instead of a throw, and
        // the check below reports it with the file's text.
        nlohmann::json j = nlohmann::json::parse(ReadFile(summary), nullptr, false);
        EXPECT_TRUE(j.is_object()) << ReadFile(summary);
        // value() throws on anything but an object, so a failed parse must still hand one back.
        return j.is_object() ? j : nlohmann::json::object();
    }
    // A missing hash becomes an empty string, and two of those would compare equal.
    static std::string Hash(const nlohmann::json& j) { return j.value("stateHash", ""); }

private:
    int plays_ = 0;
};

TEST_F(SummaryRunTest, ABotGameEndsInTheSameStateForTheSameSeedOnly) {
    const std::vector<std::string> bot = {"--autoplay", "--frames", "900"};
    auto seeded = [&](const char* seed) {
        std::vector<std::string> a = bot;
        a.insert(a.end(), {"--seed", seed});
        return Play(a);
    };
    nlohmann::json first = seeded("7"), again = seeded("7"), other = seeded("8");

    // Without a finished game the runs could agree merely because little had happened.
    EXPECT_GE(first.value("gamesWon", 0) + first.value("gamesLost", 0), 1)
        << "a whole game is played\n"
        << first.dump(2);
    // Rules out two empty hashes, which would pass the comparison on the next line.
    EXPECT_EQ(Hash(first).size(), 16u);
    EXPECT_EQ(Hash(first), Hash(again));
    // Indexing adds null for a missing key, so a field absent from both documents would pass here.
    // The frames and seed are pinned to numbers further down.
    for (const char* key : {"frames", "seed", "level", "coins", "gamesWon", "gamesLost"})
        EXPECT_EQ(first[key], again[key]) << key;
    EXPECT_NE(Hash(first), Hash(other));
    EXPECT_EQ(first["frames"], 900);
    EXPECT_EQ(first["seed"], 7);
    EXPECT_EQ(other["seed"], 8);
}

TEST_F(SummaryRunTest, TouchesChangeTheEndStateAndReplayTheSame) {
    // The tap starts the game, and the enemies walk.
    WriteFile(dir / "tap.touch", "30 down 0 0.5n 0.5n\n31 up 0 0.5n 0.5n\n");
    const std::vector<std::string> tap = {"--frames", "300", "--touch-script",
                                          (dir / "tap.touch").string()};
    // As many frames as the tapped runs, so the touch is the only difference. No run here passes a
    // seed, so the replay also needs the default seed to be the same each time.
    nlohmann::json idle = Play({"--frames", "300"});
    nlohmann::json played = Play(tap), replayed = Play(tap);
    EXPECT_NE(Hash(idle), Hash(played));
    EXPECT_EQ(Hash(played), Hash(replayed));
}

TEST_F(SummaryRunTest, TheContentFolderIsTheOneGiven) {
    const fs::path copy = dir / "content";
    fs::copy(BRISK_SOURCE_DIR "/content", copy, fs::copy_options::recursive);
    nlohmann::json built = Play({"--frames", "60"});
    nlohmann::json copied = Play({"--frames", "60", "--content", copy.string()});
    EXPECT_EQ(Hash(built), Hash(copied)) << "the same content elsewhere";

    // Another first level in the copy: another level on screen.
    fs::copy_file(copy / "levels" / "Level02.json", copy / "levels" / "Level01.json",
                  fs::copy_options::overwrite_existing);
    // The file names are unchanged and only the first level's contents differ, so the new hash
    // shows that the given folder is really read.
    nlohmann::json changed = Play({"--frames", "60", "--content", copy.string()});
    EXPECT_NE(Hash(built), Hash(changed));

    // An empty folder: every file is looked for there, and the game plays its defaults.
    fs::create_directory(dir / "empty");
    RunResult r = Run({"--headless", "--frames", "5", "--data-dir", (dir / "d").string(),
                       "--content", (dir / "empty").string()});
    EXPECT_EQ(r.status, 0) << r.All();
    // The message names the path inside the empty folder, so the game did not turn to other
    // content for this file.
    EXPECT_EQ(r.ErrLinesWith((dir / "empty" / "settings" / "game.json").string()), 1) << r.All();
}

TEST_F(SummaryRunTest, HoldsEveryFieldWithItsType) {
    nlohmann::json j = Play({"--frames", "120", "--seed", "3"});
    for (const char* key :
         {"frames", "seed", "exitStatus", "level", "coins", "gamesWon", "gamesLost", "timedFrames"})
        EXPECT_TRUE(j[key].is_number_integer()) << key << " in " << j.dump(2);
    // These may be null when nothing was measured, so requiring a number also proves that each was
    // measured.
    for (const char* key :
         {"launchToFirstFrameMs", "peakRssMiB", "frameP50Ms", "frameP99Ms", "frameMaxMs"})
        EXPECT_TRUE(j[key].is_number()) << key << " in " << j.dump(2);
    EXPECT_TRUE(j["headless"].is_boolean());
    EXPECT_EQ(j["level"], 1);
    // 120 frames less the first.
    EXPECT_EQ(j["timedFrames"], 119) << "every frame after the first";
    EXPECT_GT(j["peakRssMiB"].get<double>(), 1.0);
    EXPECT_GT(j["launchToFirstFrameMs"].get<double>(), 0.0);
    // Equality is allowed because neighbouring ranks can hold the same time: of 119 values, p99 is
    // the 118th and the maximum the 119th.
    EXPECT_LE(j["frameP50Ms"].get<double>(), j["frameP99Ms"].get<double>());
    EXPECT_LE(j["frameP99Ms"].get<double>(), j["frameMaxMs"].get<double>());
}

TEST_F(SummaryRunTest, ASummaryThatCannotBeWrittenFailsTheRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not here";
    RunResult r = Run({"--headless", "--frames", "5", "--data-dir", (dir / "d").string(),
                       "--summary", "/dev/full"});
    // The game itself ran through, and only the summary failed. Status 1 keeps this apart from the
    // 2 that an unknown scene gives.
    EXPECT_EQ(r.status, 1) << r.All();
    EXPECT_EQ(r.ErrLinesWith("cannot write the run summary /dev/full: No space left on device"), 1)
        << r.All();
}

}  // namespace
}  // namespace AppTest
