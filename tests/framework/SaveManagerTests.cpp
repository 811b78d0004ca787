// The save manager: start with and without a file, the write throttle, Clear, play time, and
// recovery from failed writes and damaged files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/SaveManager.h"
#include "framework/SaveWriter.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using Brisk::SaveContainer;
using Brisk::SaveManager;
using namespace save_test;

// A persistent data folder of its own, version "1.0", and logs captured.
class SaveManagerTest : public ::testing::Test {
protected:
    // The data path and the version are static on Engine::Application and outlive a test, so the
    // old version is kept to be put back. `dir` is already built when this body runs, because
    // members are constructed first.
    SaveManagerTest() : savedVersion_(Engine::Application::version()) {
        Engine::Application::SetPersistentDataPath(dir.path().string());
        Engine::Application::SetVersion("1.0");
    }
    // This body runs before the members are destroyed, so the data path stops pointing at the
    // folder while `dir` still exists.
    ~SaveManagerTest() override {
        Engine::Application::SetVersion(savedVersion_);
        Engine::Application::SetPersistentDataPath("");
    }

    // Creates the save manager in `world` (its start runs at once).
    static SaveManager* StartManager() {
        // Callers construct an Engine::World first, and the new object joins it.
        return Engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    }
    // Moves real time on by `seconds` in one frame of no game time.
    static void AdvanceRealTime(Engine::World& world, double seconds) {
        // The clock is moved before the frame, so the manager's update in that frame already sees
        // the new real time. The zero frame time keeps levelDuration from growing, which leaves
        // the throttle as the one thing under test.
        world.manualClock()->Advance(seconds);
        world.Frame(0.0);
    }
    // Loads the file afresh at each call, so a check sees what was written and not the record in
    // memory. The result is empty when there is no file or it can't be loaded.
    std::optional<SaveContainer> OnDisk() const { return SaveContainer::Load(savePath()); }
    std::string savePath() const { return dir / "Save.s"; }
    std::string damagedPath() const { return dir / "Save.s.damaged"; }

    TempDir dir;
    Engine::LogCapture log;

private:
    std::string savedVersion_;
};

TEST_F(SaveManagerTest, FirstStartWritesNothingUntilAForcedWriteAndTheNextStartReadsIt) {
    {
        // The inner scope ends this world before the second one starts, which makes the second
        // start behave like a new launch with a file present.
        Engine::World world;
        StartManager();
        EXPECT_EQ(SaveManager::saveContainer(), FreshRecord());
        EXPECT_EQ(SaveManager::path(), savePath());
        EXPECT_TRUE(fs::is_empty(dir.path()));

        SaveManager::Save(true);
        // Comparing bytes with the stored fixture pins the file format as well as the values, so a
        // change of layout fails here even if it still loads.
        EXPECT_EQ(ReadBytes(savePath()), ReadBytes(Fixture("fresh-1.0.s")));
    }
    Engine::World world;
    StartManager();
    SaveContainer expected = FreshRecord();
    // The file was written with the flag still set. Loading it is what clears the flag, and the
    // other fields must come back unchanged.
    expected.isFirstLaunch = false;
    EXPECT_EQ(SaveManager::saveContainer(), expected);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SaveManagerTest, FileOfAnOlderVersionKeepsItsValuesAndGetsTheRunningVersion) {
    fs::copy_file(Fixture("played-level7.s"), savePath());
    // The version has to change before the manager starts, because the start is what stamps the
    // running version on the loaded record.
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
    // The empty scene brings no manager of its own, so a live reference at the end can only be the
    // one created in the first scene.
    int empty = world.RegisterScene("Empty", [](Engine::Scene&) {});
    Engine::Ref<SaveManager> manager = StartManager();
    world.LoadScene(empty);
    world.StepFrames(2);
    EXPECT_TRUE(manager);
}

TEST_F(SaveManagerTest, ThrottledWritesInsideTheWindowWaitForItsEnd) {
    struct Request {
        double afterSeconds;  // real time since the previous request (one frame passes)
        bool force;
        // An index into `requests`, not a coin value; marker() turns it into the coins expected in
        // the file.
        int onDisk;     // the request whose change is on disk just after this one; -1: none
        float savedAt;  // lastTimeSaved just after this request
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
    };
    // Times add up from 0 at start-up, and a window ends only when more than 10 s have passed. In
    // the restart case the requests fall at 1, 7, 13 and 17.5 s. The one at 13 is 6 s after the
    // write at 7 and is held. The frame at 17.5, 10.5 s after that write, stores it, so the file
    // shows request 2 while request 3 begins to wait.
    const Case cases[] = {
        {"second unforced write 5 s later", {{11, false, 0, 11}, {5, false, 0, 11}}},
        {"unforced write 10.5 s after a forced one", {{1, true, 0, 1}, {10.5, false, 1, 11.5}}},
        {"exactly 10 s is still inside", {{1, true, 0, 1}, {10, false, 0, 1}}},
        // The first frame past the window writes what was asked before it; the request made
        // after that frame waits for the next window.
        {"unforced writes in the first 10 s after start-up",
         {{5, false, -1, 0}, {5, false, -1, 0}, {0.5, false, 1, 10.5}}},
        {"a dropped request does not restart the window",
         {{1, true, 0, 1}, {5, false, 0, 1}, {5.5, false, 1, 11.5}}},
        {"a forced write restarts the window",
         {{1, true, 0, 1}, {6, true, 1, 7}, {6, false, 1, 7}, {4.5, false, 2, 17.5}}},
        {"forced writes are never dropped", {{1, true, 0, 1}, {0, true, 1, 1}}},
    };
    // Gives each request its own coins, 100 for the first, 101 for the next and so on, so the
    // number in the file tells which request's change was written.
    auto marker = [](size_t i) { return static_cast<int64_t>(i) + 100; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by the previous case would be loaded at the start and would hide the cases
        // that expect none.
        fs::remove(savePath());
        Engine::World world;
        StartManager();
        for (size_t i = 0; i < c.requests.size(); ++i) {
            SCOPED_TRACE("request " + std::to_string(i));
            const Request& r = c.requests[i];
            // The frame comes before the change and the request. A held write that falls due in
            // this frame therefore stores the previous request's coins, not the ones set below.
            AdvanceRealTime(world, r.afterSeconds);
            SaveManager::saveContainer().progression.coins = marker(i);
            SaveManager::Save(r.force);
            std::optional<SaveContainer> disk = OnDisk();
            if (r.onDisk < 0) {
                EXPECT_FALSE(disk);
            } else {
                ASSERT_TRUE(disk);
                EXPECT_EQ(disk->progression.coins, marker(static_cast<size_t>(r.onDisk)));
            }
            // Checked for held requests too: the time must stay at the last real write, or steady
            // requests would keep pushing the end of the window away.
            EXPECT_FLOAT_EQ(SaveManager::lastTimeSaved(), r.savedAt);
        }
        // Nothing asked for is lost: the last change is on disk once its window has ended.
        AdvanceRealTime(world, SaveManager::delayBetweenSaves + 0.5);
        // 10.5 s have passed since the last request, so a change that was held back has been
        // written by that frame, and one written earlier is still there.
        ASSERT_TRUE(OnDisk());
        EXPECT_EQ(OnDisk()->progression.coins, marker(c.requests.size() - 1));
        EXPECT_FALSE(SaveManager::hasPendingWrite());
    }
}

TEST_F(SaveManagerTest, UnforcedWritesEveryFrameReachTheDiskAtMostOncePerWindow) {
    Engine::World world;
    StartManager();
    std::vector<float> writes;
    // 60 frames make one second, so this is 2100 frames or 35 s with a request in each.
    for (int frame = 0; frame < 60 * 35; ++frame) {
        SaveManager::saveContainer().progression.coins = frame;
        SaveManager::Save(false);
        // Writes are found by watching lastTimeSaved change. Zero means nothing has been written
        // yet, and a write made inside world.Step() is noticed on the next pass.
        if (SaveManager::lastTimeSaved() > 0 &&
            (writes.empty() || writes.back() != SaveManager::lastTimeSaved()))
            writes.push_back(SaveManager::lastTimeSaved());
        world.Step();
    }
    // The writes come just after 10, 20 and 30 s; a fourth would need more than 40 s.
    ASSERT_EQ(writes.size(), 3u);  // 35 s of requests: one write per 10 s window
    EXPECT_GT(writes[0], SaveManager::delayBetweenSaves);
    for (size_t i = 1; i < writes.size(); ++i)
        EXPECT_GT(writes[i] - writes[i - 1], SaveManager::delayBetweenSaves);
}

// A settings change made just after start-up is dropped by the throttle; leaving the game
// before the window ends must not lose it.
TEST_F(SaveManagerTest, LeavingTheGameWritesWhatTheThrottleHeldBack) {
    struct Case {
        const char* name;
        // A pointer to the static event, so both ways of leaving go through the same steps and
        // must give the same result.
        Engine::Event<>* moment;
    };
    const Case cases[] = {
        {"going to the background", &Engine::Application::OnWillEnterBackground},
        {"quitting", &Engine::Application::OnQuitting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(savePath());
        Engine::World world;
        StartManager();
        // Two seconds is well inside the first 10 s window, so the unforced request below is held
        // and no file appears.
        AdvanceRealTime(world, 2.0);
        SaveManager::saveContainer().settings.isSoundsOn = false;
        SaveManager::Save(false);
        ASSERT_FALSE(OnDisk());
        world.StepFrames(3);
        // The event has to write at once, window or not, since no later frame can be counted on
        // after it.
        c.moment->Raise();
        ASSERT_TRUE(OnDisk());
        EXPECT_FALSE(OnDisk()->settings.isSoundsOn);
        EXPECT_FALSE(SaveManager::hasPendingWrite());
        // Play time and other changes since the last write go too, even with nothing pending.
        const float before = OnDisk()->progression.levelDuration;
        // 60 frames add one second of play time. Little more than 1 s has passed since the last
        // write, so the throttle can't be the one that stores it; the event must be.
        world.StepFrames(60);
        c.moment->Raise();
        EXPECT_NEAR(OnDisk()->progression.levelDuration, before + 1.0f, 1e-4);
    }
    // With no save manager left, the moments write nothing and touch nothing.
    fs::remove(savePath());
    // The managers went with their worlds at the end of each case, but the events are static and
    // remain. A handler still registered would run for a manager that no longer exists.
    Engine::Application::OnWillEnterBackground.Raise();
    Engine::Application::OnQuitting.Raise();
    EXPECT_FALSE(OnDisk());
}

TEST_F(SaveManagerTest, FailedThrottledWriteIsTriedAgainWhenTheNextWindowEnds) {
    Engine::World world;
    StartManager();
    fs::create_directory(dir / "Save.s.tmp");  // the temporary file cannot be created
    // At 11 s the first window is over, so the unforced request is tried at once and fails on the
    // folder. The failed attempt starts a new window from 11 s.
    AdvanceRealTime(world, 11.0);
    SaveManager::saveContainer().progression.coins = 7;
    SaveManager::Save(false);
    EXPECT_FALSE(OnDisk());
    EXPECT_TRUE(SaveManager::hasPendingWrite());
    // The obstacle goes before time moves on, so the missing file at 16 s is due to the window
    // alone. At 21.5 s, 10.5 s after the attempt, the retry succeeds.
    fs::remove(dir / "Save.s.tmp");
    AdvanceRealTime(world, 5.0);
    EXPECT_FALSE(OnDisk());  // still inside the window of the failed attempt
    AdvanceRealTime(world, 5.5);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->progression.coins, 7);
}

TEST_F(SaveManagerTest, ClearThenForcedWriteStoresADefaultRecord) {
    fs::copy_file(Fixture("played-level7.s"), savePath());
    Engine::World world;
    StartManager();
    // Clear resets the record in memory only, so a game that ends without a further write keeps
    // its old file.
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
    // Changed after the start, to show that NewContainer takes the version in force when it is
    // called and not the one seen at start-up.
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
    // The expected value is the start value plus frames / 60 * timeScale. For example, 120 frames
    // at 0.5 add 1 s, and 30 frames at 2 add 1 s to the stored 12.345678.
    const Case cases[] = {
        {1.0f, 60, 0.0f, 1.0f},
        {0.5f, 120, 0.0f, 1.0f},
        {0.0f, 60, 0.0f, 0.0f},
        {2.0f, 30, 12.345678f, 13.345678f},  // continues from the stored value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", " << c.frames);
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
        // The duration is a sum of many float steps, so it is compared with a tolerance. The start
        // value above comes straight from the file and must match exactly.
        EXPECT_NEAR(SaveManager::saveContainer().progression.levelDuration, c.expected, 1e-4);
        EXPECT_EQ(ReadBytes(savePath()), before);  // reaches the disk only with a write
    }
}

TEST_F(SaveManagerTest, SecondManagerLeavesTheRecordAndPlayTimeAlone) {
    Engine::World world;
    StartManager();
    SaveManager::saveContainer().progression.coins = 50;  // not written yet
    SaveManager::Save(true);
    // The file holds 50 and memory 75. If the second manager loaded the file again at its start,
    // the coins would fall back to 50.
    SaveManager::saveContainer().progression.coins = 75;
    StartManager();
    EXPECT_EQ(SaveManager::saveContainer().progression.coins, 75);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "already running"));
    world.StepFrames(60);
    // Two managers that both counted would reach 2 s here; one second shows that the second one
    // stays idle.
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
    SaveManager::Save(true);
    // The new content goes to a temporary file first, so a failure there leaves the last good save
    // byte for byte as it was.
    EXPECT_EQ(ReadBytes(savePath()), before);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, savePath()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Is a directory"));

    world.StepFrames(3);
    // The failed write must not roll the record back: level 4 stays in memory, and the next write,
    // with the name free again, stores it.
    EXPECT_EQ(SaveManager::saveContainer().progression.level, 4);
    fs::remove(dir / "Save.s.tmp");
    SaveManager::Save(true);
    EXPECT_EQ(OnDisk()->progression.level, 4);
}

TEST_F(SaveManagerTest, WriteIntoAFolderThatIsAFileLogsThePath) {
    const std::string notAFolder = dir / "data";
    WriteBytes(notAFolder, "a file where the data folder should be");
    Engine::Application::SetPersistentDataPath(notAFolder);
    Engine::World world;
    StartManager();
    // No save can exist below a plain file, so the start treats this as having none and uses a
    // fresh record. The count of one error below also shows that the start itself logged no error.
    EXPECT_EQ(SaveManager::saveContainer(), FreshRecord());
    SaveManager::Save(true);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, notAFolder + "/Save.s"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Not a directory"));
    world.StepFrames(3);
}

std::string RandomBytes(unsigned seed, size_t n) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& ch : s) ch = static_cast<char>(rng() & 0xFF);
    return s;
}

// After a start on a damaged file: a fresh record, the file kept aside, a warning naming it,
// and a game that can write again.
void ExpectRecoveredFromDamage(const std::string& savePath, const std::string& damagedPath,
                               const Engine::LogCapture& log, Engine::World& world) {
    // Call this right after the start and before a write, because it expects no file under the
    // usual name: a damaged file is moved, not copied.
    EXPECT_EQ(SaveManager::saveContainer(), FreshRecord());
    EXPECT_FALSE(fs::exists(savePath));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, damagedPath));
    world.StepFrames(2);
    SaveManager::Save(true);
    std::optional<SaveContainer> back = SaveContainer::Load(savePath);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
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
    // Swaps the 8 characters "<level>7" for "<level>x7", which leaves well-formed XML around a
    // value that isn't a number. If the fixture lost that text, find would return npos and replace
    // would throw.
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
        // An older plain file under the usual damaged name is replaced by the newer one, unlike
        // the numbered copies, which are left untouched.
        WriteBytes(damagedPath(), "an older damaged file");
        WriteBytes(savePath(), c.bytes);
        // Without this, the warning from the previous case would satisfy the check for this one.
        log.Clear();
        Engine::World world;
        StartManager();
        EXPECT_EQ(ReadBytes(damagedPath()), c.bytes);
        ExpectRecoveredFromDamage(savePath(), damagedPath(), log, world);
    }
}

TEST_F(SaveManagerTest, SaveFileThatIsAFolderIsMovedAside) {
    fs::create_directory(savePath());
    // On POSIX systems rename() won't put a folder over a plain file, so the older file has to
    // make way before the folder can take its name.
    WriteBytes(damagedPath(), "an older damaged file");
    Engine::World world;
    StartManager();
    EXPECT_TRUE(fs::is_directory(damagedPath()));
    ExpectRecoveredFromDamage(savePath(), damagedPath(), log, world);
}

TEST_F(SaveManagerTest, StartOnTheFixtureTruncatedAtEveryByte) {
    const std::string full = ReadBytes(Fixture("played-level7.s"));
    // Runs from 0 bytes to the full size inclusive. Each shorter length must count as damage, even
    // with just the last byte gone; only the last pass loads the record.
    for (size_t n = 0; n <= full.size(); ++n) {
        SCOPED_TRACE(testing::Message() << "kept " << n << " of " << full.size() << " bytes");
        // Removed in each round, so a copy found later comes from this round, and the full file
        // can be shown to leave none.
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
        SaveManager::Save(true);
        EXPECT_TRUE(OnDisk());
        // Stops at the first bad length, since a fault would likely repeat for each of the lengths
        // that follow.
        if (HasFailure()) break;
    }
}

TEST_F(SaveManagerTest, SaveThatIsAFifoIsRefusedAtOnceAndKeptAside) {
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a plain
    // open of this path would hang the game at its start.
    ASSERT_EQ(::mkfifo(savePath().c_str(), 0644), 0);
    std::string error;
    EXPECT_TRUE(FinishesWithoutWaitingOn(
        savePath(), [&] { EXPECT_FALSE(SaveContainer::Load(savePath(), &error)); }));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    EXPECT_TRUE(FinishesWithoutWaitingOn(savePath(), [&] {
        Engine::World world;
        StartManager();
        struct stat kept {};
        // lstat examines the name without opening it. The type check shows that the FIFO itself
        // was moved, not replaced by an ordinary file.
        EXPECT_EQ(::lstat(damagedPath().c_str(), &kept), 0);
        EXPECT_TRUE(S_ISFIFO(kept.st_mode));
        ExpectRecoveredFromDamage(savePath(), damagedPath(), log, world);
    }));
}

TEST_F(SaveManagerTest, DamagedFileIsKeptUnderAFreeNameWhenTheUsualOneIsTaken) {
    struct Case {
        const char* name;
        std::vector<std::string> taken;  // folders (with something inside) already there
        std::vector<std::string> files;  // files already there, left untouched
        const char* keptAs;
    };
    const Case cases[] = {
        {"a folder holds the usual name", {"Save.s.damaged"}, {}, "Save.s.damaged.1"},
        {"the first numbered names are taken too",
         {"Save.s.damaged"},
         {"Save.s.damaged.1", "Save.s.damaged.2"},
         "Save.s.damaged.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The taken names of one case would otherwise still be there in the next and shift the
        // number that is expected.
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        for (const std::string& d : c.taken) {
            // The file inside matters: neither rename() nor a plain remove can clear away a folder
            // that isn't empty, so the manager has to choose another name.
            fs::create_directory(dir / d);
            WriteBytes(dir / (d + "/inside"), "x");
        }
        // Each file's text contains its own name, so a copy that was overwritten or moved to
        // another number would show up below.
        for (const std::string& f : c.files) WriteBytes(dir / f, "older copy " + f);
        WriteBytes(savePath(), "<SaveContainer><level>x</level>");
        log.Clear();
        Engine::World world;
        StartManager();
        EXPECT_EQ(ReadBytes(dir / c.keptAs), "<SaveContainer><level>x</level>");
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, dir / c.keptAs));
        for (const std::string& f : c.files) EXPECT_EQ(ReadBytes(dir / f), "older copy " + f);
        for (const std::string& d : c.taken) EXPECT_TRUE(fs::exists(dir / (d + "/inside")));
        // The helper looks for the usual damaged path in the log. That path is the beginning of
        // the numbered one, so the warning about "Save.s.damaged.1" matches too.
        ExpectRecoveredFromDamage(savePath(), damagedPath(), log, world);
    }
}

TEST_F(SaveManagerTest, DamagedFileThatCannotBeMovedIsNeverWrittenOver) {
    fs::create_directory(damagedPath());
    WriteBytes(damagedPath() + "/inside", "x");
    // Together with the folder above, this takes the usual name and the numbers 1 to
    // maxDamagedCopies, which leaves the manager nowhere to move the file.
    for (int n = 1; n <= SaveManager::maxDamagedCopies; ++n)
        WriteBytes(damagedPath() + "." + std::to_string(n), "older");
    const std::string damaged = "<SaveContainer><level>x</level>";
    WriteBytes(savePath(), damaged);
    Engine::World world;
    StartManager();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "could not be moved aside"));
    EXPECT_EQ(SaveManager::saveContainer(), FreshRecord());
    SaveManager::saveContainer().progression.level = 5;
    SaveManager::Save(true);
    SaveManager::Save(true);
    // The third attempt after the two forced writes. Leaving the game must respect the damaged
    // file as well, and the three refusals together log one error.
    Engine::Application::OnQuitting.Raise();
    EXPECT_EQ(ReadBytes(savePath()), damaged);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);  // said once, not at every write

    // Once a name is free again the damaged file goes there and the record is written.
    fs::remove(damagedPath() + ".7");
    // Each write tries the move again first. Number 7 is now the one free name, and level 5, kept
    // in memory through the refused writes, finally reaches the file.
    SaveManager::Save(true);
    EXPECT_EQ(ReadBytes(damagedPath() + ".7"), damaged);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->progression.level, 5);
}

TEST_F(SaveManagerTest, ValuesOutOfPlayRangeAreBroughtIntoRangeOnLoad) {
    struct Case {
        const char* name;
        int level;
        int64_t coins;
        float duration;
        int expectedLevel;
        int64_t expectedCoins;
        float expectedDuration;
        const char* warnedField;  // null: no warning
    };
    constexpr int64_t kMaxCoins = std::numeric_limits<int64_t>::max();
    // Level has a minimum of 1 and coins a minimum of 0, while a play time that is negative,
    // infinite or not a number becomes 0. A coins value of -1 thus loads as 0 with one warning
    // naming its field.
    const Case cases[] = {
        {"level 0", 0, 5, 1.5f, 1, 5, 1.5f, "progression/level"},
        {"negative level", -5, 5, 1.5f, 1, 5, 1.5f, "progression/level"},
        {"lowest level", INT_MIN, 5, 1.5f, 1, 5, 1.5f, "progression/level"},
        {"negative coins", 3, -1, 1.5f, 3, 0, 1.5f, "progression/coins"},
        {"lowest coins", 3, std::numeric_limits<int64_t>::min(), 1.5f, 3, 0, 1.5f,
         "progression/coins"},
        {"negative play time", 3, 5, -2.0f, 3, 5, 0.0f, "progression/levelDuration"},
        {"infinite play time", 3, 5, INFINITY, 3, 5, 0.0f, "progression/levelDuration"},
        {"play time not a number", 3, 5, NAN, 3, 5, 0.0f, "progression/levelDuration"},
        // The highest values are playable: additions stop there.
        {"highest level and coins", INT_MAX, kMaxCoins, 1.5f, INT_MAX, kMaxCoins, 1.5f, nullptr},
        {"first level, no coins", 1, 0, 0.0f, 1, 0, 0.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveContainer stored = PlayedLevel7();
        stored.progression.level = c.level;
        stored.progression.coins = c.coins;
        stored.progression.levelDuration = c.duration;
        // SaveContainer::Save stores the values as given, without bringing them into range, which
        // is what lets the manager meet them at its start.
        ASSERT_TRUE(stored.Save(savePath()));
        log.Clear();
        Engine::World world;
        StartManager();
        const SaveContainer::Progression& p = SaveManager::saveContainer().progression;
        EXPECT_EQ(p.level, c.expectedLevel);
        EXPECT_EQ(p.coins, c.expectedCoins);
        EXPECT_EQ(p.levelDuration, c.expectedDuration);
        // One value out of range must not cost the player the others, so a field that was fine
        // keeps its stored value.
        EXPECT_EQ(p.highScore, stored.progression.highScore);
        if (c.warnedField) {
            EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
            EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.warnedField));
            EXPECT_TRUE(log.Contains(Engine::LogType::Warning, savePath()));
        } else {
            EXPECT_EQ(log.Entries().size(), 0u);
        }
        EXPECT_FALSE(fs::exists(damagedPath()));  // a playable record is not damaged
    }
}

// ---- writes in the background (windowed games)

// Background writes on for one test.
struct BackgroundWrites {
    // The switch is static on SaveManager, so the destructor turns it off again for the tests that
    // follow. Declare this before the world: it is then destroyed after it, and the mode stays on
    // while the manager ends.
    BackgroundWrites() { SaveManager::SetWriteInBackground(true); }
    ~BackgroundWrites() { SaveManager::SetWriteInBackground(false); }
};

TEST(SaveWriter, WritesInOrderKeepsOnlyTheNewestWaitingDocumentAndReportsFailures) {
    TempDir dir;
    const std::string a = dir / "a.s", b = dir / "b.s";
    const std::string lost = (dir.path() / "missing" / "c.s").string();
    {
        Brisk::SaveWriter writer;
        // A document still waiting is replaced by a newer one for the same path, so many of these
        // may never be written. Only the last, "a199", is certain to be in the file after Flush.
        for (int i = 0; i < 200; ++i) writer.Submit(a, "a" + std::to_string(i));
        writer.Submit(b, "b");
        // The folder of this path doesn't exist, so the write fails, and it must not disturb the
        // writes to the other two files.
        writer.Submit(lost, "c");
        writer.Flush();
        EXPECT_EQ(ReadBytes(a), "a199");
        EXPECT_EQ(ReadBytes(b), "b");
        // TakeFailures hands the list over and empties it, so a failure is reported once; the
        // second call below finds nothing.
        const std::vector<Brisk::SaveWriter::Failure> failed = writer.TakeFailures();
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].path, lost);
        EXPECT_NE(failed[0].why.find("No such file or directory"), std::string::npos)
            << failed[0].why;
        EXPECT_TRUE(writer.TakeFailures().empty());
        // What is still waiting when the writer goes is written first.
        writer.Submit(b, "b2");
    }
    // Read only after the scope has ended, because the writer's destructor is what finishes the
    // last document; there was no Flush after "b2".
    EXPECT_EQ(ReadBytes(b), "b2");
    EXPECT_FALSE(fs::exists(dir / "a.s.tmp"));
}

TEST_F(SaveManagerTest, BackgroundWritesReachTheDiskAndLeavingWaitsForThem) {
    BackgroundWrites background;
    ASSERT_TRUE(SaveManager::writesInBackground());
    {
        Engine::World world;
        StartManager();
        SaveManager::saveContainer().progression.level = 5;
        SaveManager::Save(true);
        // A background write may still be under way when Save returns, so the file can be checked
        // only after this wait.
        SaveManager::FlushWrites();
        ASSERT_TRUE(OnDisk());
        EXPECT_EQ(OnDisk()->progression.level, 5);
        // Quitting writes what changed and returns with it on the disk.
        SaveManager::saveContainer().progression.coins = 42;
        // No FlushWrites follows, on purpose: the event itself must wait for the write, since the
        // process may end right after it.
        Engine::Application::OnQuitting.Raise();
        EXPECT_EQ(OnDisk()->progression.coins, 42);
        // So does the manager's end, with the world's.
        SaveManager::saveContainer().progression.level = 6;
        // Again without a flush. The world's end at the closing brace has to wait for this write,
        // or level 6 would be missing below.
        SaveManager::Save(true);
    }
    EXPECT_EQ(OnDisk()->progression.level, 6);
    // The next start reads what the last one wrote.
    Engine::World world;
    StartManager();
    EXPECT_EQ(SaveManager::saveContainer().progression.level, 6);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(SaveManagerTest, FailedBackgroundWriteIsLoggedKeepsTheOldFileAndIsTriedAgain) {
    BackgroundWrites background;
    Engine::World world;
    StartManager();
    SaveManager::saveContainer().progression.level = 3;
    SaveManager::Save(true);
    SaveManager::FlushWrites();
    const std::string before = ReadBytes(savePath());

    fs::create_directory(dir / "Save.s.tmp");  // the temporary file cannot be created
    SaveManager::saveContainer().progression.level = 4;
    SaveManager::Save(true);
    // The failure happens away from the caller, so the error in the log and the pending flag are
    // checked only after this wait.
    SaveManager::FlushWrites();
    EXPECT_EQ(ReadBytes(savePath()), before);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, savePath()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Is a directory"));
    EXPECT_TRUE(SaveManager::hasPendingWrite());

    // Tried again when the throttle's window ends, like a failed write made at once.
    fs::remove(dir / "Save.s.tmp");
    AdvanceRealTime(world, SaveManager::delayBetweenSaves + 1.0);
    // The frame above only hands the retry to the writer, so the file has to be waited for here
    // too.
    SaveManager::FlushWrites();
    EXPECT_EQ(OnDisk()->progression.level, 4);
    EXPECT_FALSE(SaveManager::hasPendingWrite());
    // The count still stands at the one error from the first attempt; a retry that succeeds adds
    // none.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
}

}  // namespace
