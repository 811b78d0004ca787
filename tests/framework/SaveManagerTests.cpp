// The save manager: start with and without a file, the write throttle, Clear, play time, and
// recovery from failed writes and damaged files.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/SaveManager.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using Brisk::SaveContainer;
using Brisk::SaveManager;
using namespace save_test;

// A persistent data folder of its own, version "1.0", and logs captured.
class SaveManagerTest : public ::testing::Test {
protected:
    // The version and the data path are set through static calls and outlast the fixture. The old
    // version is therefore read in the initializer, before the body changes it.
    SaveManagerTest() : savedVersion_(Engine::Application::version()) {
        Engine::Application::SetPersistentDataPath(dir.path().string());
        Engine::Application::SetVersion("1.0");
    }
    // The body runs before the members are destroyed, so the data path is dropped before `dir`
    // deletes the folder it pointed to.
    ~SaveManagerTest() override {
        Engine::Application::SetVersion(savedVersion_);
        Engine::Application::SetPersistentDataPath("");
    }

    // Creates the save manager in `world` (its start runs at once).
    static SaveManager* StartManager() {
        // No world is passed in, so the caller must already have one alive when calling this.
        return Engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    }
    // Moves real time on by `seconds` in one frame of no game time.
    static void AdvanceRealTime(Engine::World& world, double seconds) {
        // The frame has zero length so that only the real-time clock moves. The write throttle can
        // then be tested without adding to the level's play time.
        world.manualClock()->Advance(seconds);
        world.Frame(0.0);
    }
    // Empty when the file is missing or refused. Tests that dereference the result directly rely
    // on a valid file being there.
    std::optional<SaveContainer> OnDisk() const { return SaveContainer::Load(savePath()); }
    std::string savePath() const { return dir / "Save.s"; }
    std::string damagedPath() const { return dir / "Save.s.damaged"; }

    TempDir dir;
    Engine::LogCapture log;

private:
    std::string savedVersion_;
};

// The inner block ends the first world and its manager, so the second start can get its record
// only from the file.
TEST_F(SaveManagerTest, FirstStartWritesNothingUntilAForcedWriteAndTheNextStartReadsIt) {
    {
        Engine::World world;
        StartManager();
        EXPECT_EQ(SaveManager::saveContainer(), FreshRecord());
        EXPECT_EQ(SaveManager::path(), savePath());
        // A start without a save file must leave the folder empty, with no temporary or damaged
        // file either.
        EXPECT_TRUE(fs::is_empty(dir.path()));

        SaveManager::Save(true);
        EXPECT_EQ(ReadBytes(savePath()), ReadBytes(Fixture("fresh-1.0.s")));
    }
    Engine::World world;
    StartManager();
    SaveContainer expected = FreshRecord();
    // The file was written during the first launch and still says so; the start that reads it
    // clears the flag in memory.
    expected.isFirstLaunch = false;
    EXPECT_EQ(SaveManager::saveContainer(), expected);
    // Neither start logs anything: a missing file is a normal first start, not a problem to
    // report.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SaveManagerTest, FileOfAnOlderVersionKeepsItsValuesAndGetsTheRunningVersion) {
    fs::copy_file(Fixture("played-level7.s"), savePath());
    // Has to come before the start, which is when the running version is put into the loaded
    // record.
    Engine::Application::SetVersion("2.0");
    Engine::World world;
    StartManager();

    SaveContainer expected = PlayedLevel7();
    expected.appVersion = "2.0";
    EXPECT_EQ(SaveManager::saveContainer(), expected);
    EXPECT_EQ(OnDisk()->appVersion, "1.0");  // reaches the disk with the next write
    SaveManager::Save(true);
    EXPECT_EQ(OnDisk(), expected);
}

TEST_F(SaveManagerTest, ManagerSurvivesSceneLoads) {
    Engine::World world;
    int empty = world.RegisterScene("Empty", [](Engine::Scene&) {});
    // A Ref is kept instead of the raw pointer because it can be tested after the scene change; a
    // raw pointer would look the same whether or not its object still existed.
    Engine::Ref<SaveManager> manager = StartManager();
    world.LoadScene(empty);
    world.StepFrames(2);
    EXPECT_TRUE(manager);
}

// An unforced write goes through only when more than 10 s of real time have passed since the last
// write, and start-up counts as a write at 0. A forced write always goes through and restarts the
// window.
TEST_F(SaveManagerTest, ThrottledWritesAreDroppedInsideTheWindow) {
    struct Request {
        double afterSeconds;  // real time since the previous request
        bool force;
        bool writes;
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
    };
    // In the dropped-request case the times are 1, 6 and 11.5 s. The last is 10.5 s after the
    // write but only 5.5 s after the dropped request, so it passes. In the restart case, forced
    // writes at 1 and 7 s make 13 s too early, though it is 12 s after the first, and 17.5 s late
    // enough.
    const Case cases[] = {
        {"second unforced write 5 s later", {{11, false, true}, {5, false, false}}},
        {"unforced write 10.5 s after a forced one", {{1, true, true}, {10.5, false, true}}},
        {"exactly 10 s is still inside", {{1, true, true}, {10, false, false}}},
        {"unforced writes in the first 10 s after start-up",
         {{5, false, false}, {5, false, false}, {0.5, false, true}}},
        {"a dropped request does not restart the window",
         {{1, true, true}, {5, false, false}, {5.5, false, true}}},
        {"a forced write restarts the window",
         {{1, true, true}, {6, true, true}, {6, false, false}, {4.5, false, true}}},
        {"forced writes are never dropped", {{1, true, true}, {0, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Markers repeat from case to case, so a file left by the previous one could hold the
        // value a dropped request is checked against and look like a write.
        fs::remove(savePath());
        Engine::World world;
        StartManager();
        float lastWrite = 0.0f;
        for (size_t i = 0; i < c.requests.size(); ++i) {
            SCOPED_TRACE("request " + std::to_string(i));
            const Request& r = c.requests[i];
            AdvanceRealTime(world, r.afterSeconds);
            // Each request puts its own value in the record, so finding that value on disk proves
            // that this request wrote, not an earlier one.
            const int64_t marker = static_cast<int64_t>(i) + 100;
            SaveManager::saveContainer().progression.coins = marker;
            SaveManager::Save(r.force);
            std::optional<SaveContainer> disk = OnDisk();
            // Before the first write there is no file and `disk` is empty, which counts as not
            // written.
            EXPECT_EQ(disk && disk->progression.coins == marker, r.writes);
            // A dropped request must leave lastTimeSaved at the previous write, so the expected
            // time moves only when a write happens.
            if (r.writes) lastWrite = Engine::Time::realtimeSinceStartup();
            EXPECT_EQ(SaveManager::lastTimeSaved(), lastWrite);
        }
    }
}

TEST_F(SaveManagerTest, ClearThenForcedWriteStoresADefaultRecord) {
    fs::copy_file(Fixture("played-level7.s"), savePath());
    Engine::World world;
    StartManager();
    // Starting from the level-7 file makes the reset visible: settings and the first-launch flag
    // go back to their defaults along with the progression.
    SaveManager::Clear();
    EXPECT_EQ(SaveManager::saveContainer(), FreshRecord());
    EXPECT_EQ(OnDisk(), PlayedLevel7());  // the file is left alone until the next write
    SaveManager::Save(true);
    EXPECT_EQ(OnDisk(), FreshRecord());
}

TEST_F(SaveManagerTest, NewContainerReplacesTheRecordWithoutWriting) {
    Engine::World world;
    StartManager();
    SaveManager::saveContainer().progression.level = 4;
    // Changed after the start, so 1.1 in the new record shows that NewContainer takes the version
    // at the time of the call.
    Engine::Application::SetVersion("1.1");
    SaveManager::NewContainer();
    EXPECT_EQ(SaveManager::saveContainer(), FreshRecord("1.1"));
    EXPECT_FALSE(fs::exists(savePath()));
}

TEST_F(SaveManagerTest, LevelDurationGrowsByScaledFrameTime) {
    struct Case {
        float timeScale;
        int frames;
        float startDuration;
        float expected;
    };
    // Frames last 1/60 s: 120 frames at scale 0.5 give 120 / 60 * 0.5 = 1 s, and 30 frames at
    // scale 2 also add 1 s, to the stored 12.345678. Scale 0 is a paused game and adds nothing.
    const Case cases[] = {
        {1.0f, 60, 0.0f, 1.0f},
        {0.5f, 120, 0.0f, 1.0f},
        {0.0f, 60, 0.0f, 0.0f},
        {2.0f, 30, 12.345678f, 13.345678f},  // continues from the stored value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.frames);
        // The fixture is the source of the one start value that isn't zero. The other cases need
        // the file gone, or its duration would be loaded.
        if (c.startDuration > 0)
            fs::copy_file(Fixture("played-level7.s"), savePath(),
                          fs::copy_options::overwrite_existing);
        else
            fs::remove(savePath());
        const std::string before = ReadBytes(savePath());
        Engine::World world;
        StartManager();
        ASSERT_EQ(SaveManager::saveContainer().progression.levelDuration, c.startDuration);
        Engine::Time::SetTimeScale(c.timeScale);
        world.StepFrames(c.frames);
        // The duration is a sum of many small float steps, so it is compared with a tolerance.
        EXPECT_NEAR(SaveManager::saveContainer().progression.levelDuration, c.expected, 1e-4);
        EXPECT_EQ(ReadBytes(savePath()), before);  // reaches the disk only with a write
    }
}

TEST_F(SaveManagerTest, SecondManagerLeavesTheRecordAndPlayTimeAlone) {
    Engine::World world;
    StartManager();
    SaveManager::saveContainer().progression.coins = 50;  // not written yet
    SaveManager::Save(true);
    // Now the disk says 50 and memory 75. A second manager that loaded the file again would bring
    // back 50.
    SaveManager::saveContainer().progression.coins = 75;
    StartManager();
    EXPECT_EQ(SaveManager::saveContainer().progression.coins, 75);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "already running"));
    world.StepFrames(60);
    // Sixty frames are one second of play. If both managers counted, the result would be 2.
    EXPECT_NEAR(SaveManager::saveContainer().progression.levelDuration, 1.0f, 1e-4);
}

TEST_F(SaveManagerTest, FailedWriteKeepsTheOldFileLogsOnceAndTheGameGoesOn) {
    Engine::World world;
    StartManager();
    SaveManager::saveContainer().progression.level = 3;
    SaveManager::Save(true);
    const std::string before = ReadBytes(savePath());

    // Root ignores permissions, so block the temporary file's name with a folder instead.
    fs::create_directory(dir / "Save.s.tmp");
    SaveManager::saveContainer().progression.level = 4;
    // Forced, so the throttle can't drop the request before it reaches the blocked temporary file.
    SaveManager::Save(true);
    EXPECT_EQ(ReadBytes(savePath()), before);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, savePath()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Is a directory"));

    world.StepFrames(3);
    // The failed write must not roll the record back: level 4 stays in memory while the disk still
    // holds level 3.
    EXPECT_EQ(SaveManager::saveContainer().progression.level, 4);
    fs::remove(dir / "Save.s.tmp");
    // Once the folder is out of the way, the next write stores the value that could not be saved
    // before, with no restart needed.
    SaveManager::Save(true);
    EXPECT_EQ(OnDisk()->progression.level, 4);
}

TEST_F(SaveManagerTest, WriteIntoAFolderThatIsAFileLogsThePath) {
    const std::string notAFolder = dir / "data";
    WriteBytes(notAFolder, "a file where the data folder should be");
    Engine::Application::SetPersistentDataPath(notAFolder);
    Engine::World world;
    // The start has to treat this path as having no save file and log no error, since the count
    // below leaves room only for the one from the write.
    StartManager();
    EXPECT_EQ(SaveManager::saveContainer(), FreshRecord());
    SaveManager::Save(true);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, notAFolder + "/Save.s"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Not a directory"));
    world.StepFrames(3);
}

// The unnamed namespace keeps this helper local to its file, so it doesn't clash with the function
// of the same name in the container tests.
std::string RandomBytes(unsigned seed, size_t n) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& ch : s) ch = static_cast<char>(rng() & 0xFF);
    return s;
}

// After a start on a damaged file: a fresh record, the file kept aside, a warning naming it,
// and a game that can write again.
void ExpectRecoveredFromDamage(const std::string& savePath, const std::string& damagedPath,
                               const Engine::LogCapture& log, Engine::World& world) {
    EXPECT_EQ(SaveManager::saveContainer(), FreshRecord());
    // The damaged file is moved, not copied, so its old name is free. This has to be checked
    // before the Save below creates the file again.
    EXPECT_FALSE(fs::exists(savePath));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, damagedPath));
    world.StepFrames(2);
    SaveManager::Save(true);
    std::optional<SaveContainer> back = SaveContainer::Load(savePath);
    // Returns from this helper only; the calling test carries on with its next step.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->progression.level, 1);
}

TEST_F(SaveManagerTest, DamagedFileAtStartIsKeptAsideAndAFreshRecordIsUsed) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string level7 = ReadBytes(Fixture("played-level7.s"));
    std::string nonNumeric = level7;
    // Eight is the length of "<level>7", so the element becomes <level>x7</level> and the rest of
    // the document stays valid.
    nonNumeric.replace(nonNumeric.find("<level>7"), 8, "<level>x7");
    const Case cases[] = {
        {"empty file", ""},
        {"spaces", std::string(100, ' ')},
        {"random bytes", RandomBytes(1234, 600)},
        {"wrong root element",
         "<?xml version=\"1.0\"?>\n<Progression><level>9</level></Progression>"},
        {"non-numeric level", nonNumeric},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An older damaged file is already in place, so moving the new one aside has to replace
        // it.
        WriteBytes(damagedPath(), "an older damaged file");
        WriteBytes(savePath(), c.bytes);
        // Every case uses the same damaged path, so a warning left from the previous case would
        // satisfy the check for this one.
        log.Clear();
        Engine::World world;
        StartManager();
        EXPECT_EQ(ReadBytes(damagedPath()), c.bytes);
        ExpectRecoveredFromDamage(savePath(), damagedPath(), log, world);
    }
}

TEST_F(SaveManagerTest, SaveFileThatIsAFolderIsMovedAside) {
    fs::create_directory(savePath());
    // A folder can't be renamed onto an existing regular file, so the older damaged file has to
    // make way first.
    WriteBytes(damagedPath(), "an older damaged file");
    Engine::World world;
    StartManager();
    EXPECT_TRUE(fs::is_directory(damagedPath()));
    ExpectRecoveredFromDamage(savePath(), damagedPath(), log, world);
}

TEST_F(SaveManagerTest, StartOnTheFixtureTruncatedAtEveryByte) {
    const std::string full = ReadBytes(Fixture("played-level7.s"));
    // The last round keeps the whole file, which must load normally; every shorter length must end
    // in a fresh record.
    for (size_t n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "kept " << n << " of " << full.size() << " bytes");
        // Each shortened round leaves a damaged file behind. Without this, the last round would
        // find one although its own file is intact.
        fs::remove(damagedPath());
        WriteBytes(savePath(), full.substr(0, n));
        Engine::World world;
        StartManager();
        if (n == full.size()) {
            EXPECT_EQ(SaveManager::saveContainer(), PlayedLevel7());
            EXPECT_FALSE(fs::exists(damagedPath()));
        } else {
            EXPECT_EQ(SaveManager::saveContainer(), FreshRecord());
            EXPECT_EQ(ReadBytes(damagedPath()), full.substr(0, n));
        }
        world.StepFrames(1);
        // Whatever the start found, the next forced write must leave a file that loads again.
        SaveManager::Save(true);
        EXPECT_TRUE(OnDisk());
        if (HasFailure()) break;
    }
}

}  // namespace
