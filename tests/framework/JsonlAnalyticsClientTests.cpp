// The file-backed analytics client: the exact line format, appending across sessions, an
// unwritable file (one error, events kept, written once it works), ids that need escaping,
// and the level cut-off seen in the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/AnalyticsManager.h"
#include "framework/JsonlAnalyticsClient.h"
#include "framework/SaveManager.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using Brisk::SaveManager;
using Brisk::Analytics::AnalyticsManager;
using Brisk::Analytics::JsonlAnalyticsClient;
using Brisk::Analytics::ProgressionStatus;
using std::chrono::milliseconds;
using std::chrono::system_clock;

// Splits on '\n' as std::getline does: the line end closing the file adds no empty entry, but text
// after the last line end still counts as a line. A torn last line would therefore show up in the
// sizes checked below.
std::vector<std::string> Lines(const std::string& path) {
    std::istringstream in(save_test::ReadBytes(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A clock that moves 250 ms per reading, from 2024-03-01T09:15:42.123Z.
JsonlAnalyticsClient::WallClock SteppingClock() {
    // The time sits behind a shared_ptr because the lambda is not mutable, so it can move the
    // pointee but not a captured value. Copies of the lambda then also go on from the same time
    // instead of each starting over.
    auto t = std::make_shared<system_clock::time_point>(milliseconds(1709284542123));
    return [t] {
        // Kept before the step, so the first reading is the start time itself: .123, then .373,
        // .623 and .873.
        const auto now = *t;
        *t += milliseconds(250);
        return now;
    };
}

// Compares the whole file with text built by hand. The stamps also show that the clock is read
// once per event: a second reading would move the later ones by another 250 ms.
TEST(JsonlAnalyticsClientTest, EachEventIsOneLineWithTimeSessionAndSequence) {
    save_test::TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    {
        // The block ends the client before the file is read back.
        JsonlAnalyticsClient client(path, "00000000000000aa", SteppingClock());
        client.Initialize();
        client.NewProgressionEvent(ProgressionStatus::Start, "Level1", 0);
        client.NewProgressionEvent(ProgressionStatus::Fail, "Level1", 7);
        client.NewDesignEvent("Shop:Open");
        // Checked while the client still lives, so the lines must have gone out with their events
        // and not in the destructor.
        EXPECT_TRUE(client.pending().empty());
    }
    // The whole file, byte for byte: this is the format the README documents.
    const auto line = [](const char* millis, int seq, const std::string& rest) {
        // Fixes the order of the keys as well as their values, which a comparison of parsed JSON
        // would not notice.
        return std::string(R"({"ts":"2024-03-01T09:15:42.)") + millis +
               R"(Z","session":"00000000000000aa","seq":)" + std::to_string(seq) + "," + rest +
               "}\n";
    };
    // The version is asked for at run time, so a new application version does not break the
    // comparison.
    EXPECT_EQ(
        save_test::ReadBytes(path),
        line("123", 1,
             R"("event":"initialise","version":")" + Engine::Application::version() + "\"") +
            line("373", 2, R"("event":"progression","status":"Start","id":"Level1","score":0)") +
            line("623", 3, R"("event":"progression","status":"Fail","id":"Level1","score":7)") +
            line("873", 4, R"("event":"design","id":"Shop:Open")"));
}

// An empty session id makes the client choose its own, and no clock is passed either, so both
// clients run on their defaults.
TEST(JsonlAnalyticsClientTest, LaterSessionsAppendAndGetTheirOwnIds) {
    save_test::TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    // Copied out because each client is gone by the time the file is checked.
    std::string first, second;
    {
        JsonlAnalyticsClient a(path, "");
        a.Initialize();
        first = a.sessionId();
    }
    {
        JsonlAnalyticsClient b(path, "");
        b.Initialize();
        second = b.sessionId();
    }
    // regex_match must cover the whole string, so this means exactly 16 lower-case hex digits, the
    // shape of the fixed ids used elsewhere.
    const std::regex hex16("[0-9a-f]{16}");
    EXPECT_TRUE(std::regex_match(first, hex16)) << first;
    EXPECT_NE(first, second);
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["session"], first);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["session"], second);
    // The sequence starts again with each client, so a line is identified by session and seq
    // together, not by seq alone.
    EXPECT_EQ(nlohmann::json::parse(lines[1])["seq"], 1);
    // The system clock's stamp has the same shape as a fixed one.
    const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    EXPECT_TRUE(std::regex_match(nlohmann::json::parse(lines[0])["ts"].get<std::string>(), stamp));
}

TEST(JsonlAnalyticsClientTest, TimestampsAreUtcWithMilliseconds) {
    // The odd cases are the leap day of 2000 and a time before 1970. For -1 ms the seconds must
    // round down, giving second -1 plus 999 ms; cutting towards zero would give second 0 and -1
    // ms.
    const std::pair<long long, const char*> cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1709284542123, "2024-03-01T09:15:42.123Z"},
        {951782400000, "2000-02-29T00:00:00.000Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(JsonlAnalyticsClient::FormatTimestamp(system_clock::time_point(milliseconds(ms))),
                  text);
}

// Sends its events without Initialize, so the file holds just these two lines and writing does not
// depend on that call.
TEST(JsonlAnalyticsClientTest, IdsThatNeedEscapingStayOnOneLine) {
    save_test::TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    // A quote, a backslash and a line end. Written raw, the line end would split the event, and
    // the two events would give three lines.
    const std::string id = "Quote\" back\\slash\nnew line";
    {
        JsonlAnalyticsClient client(path, "s", SteppingClock());
        client.NewDesignEvent(id);
        // The byte 0xFF cannot occur in valid UTF-8, and nlohmann's dump throws on it by default.
        // The client must put U+FFFD in its place, the bytes EF BF BD expected below, so that a
        // bad id costs neither the event nor the game.
        client.NewDesignEvent("bad \xff byte");
    }
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["id"], id);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["id"], "bad \xEF\xBF\xBD byte");
}

TEST(JsonlAnalyticsClientTest, UnwritableFileGivesOneErrorKeepsEventsAndWritesThemLater) {
    save_test::TempDir dir;
    // Left uncreated, so the file cannot be opened until the test makes the folder.
    const std::string folder = dir / "not-yet";
    const std::string path = folder + "/analytics.jsonl";
    Engine::LogCapture log;
    JsonlAnalyticsClient client(path, "s", SteppingClock());
    client.Initialize();
    client.NewProgressionEvent(ProgressionStatus::Start, "Level1", 0);
    client.NewProgressionEvent(ProgressionStatus::Complete, "Level1", 12);
    // Three events failed by now, but the error is logged for the first failure alone and does not
    // repeat with every event.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, path));
    // The initialise event and the two progression events. ASSERT, because the later checks rest
    // on this number.
    ASSERT_EQ(client.pending().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Nothing tells the client that the folder now exists; the next event is what makes it try
    // again.
    std::filesystem::create_directories(folder);
    client.NewDesignEvent("after");
    // One new event sends out the whole backlog, not just itself.
    EXPECT_TRUE(client.pending().empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 4u);
    // The kept events come before the new one, and their numbers are those given when they
    // happened: 1 to 3 from the failing time, 4 for "after".
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nlohmann::json::parse(lines[i])["seq"], i + 1);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["score"], 12);
}

// A disk that fills up part-way through a line: the part written is cut off again, and the
// line is written whole once there is room.
TEST(JsonlAnalyticsClientTest, LineCutShortByAFullDiskLeavesNoPartOfItBehind) {
    // Describes a pretend disk. A room of -1 stands for one byte less than the first write asks
    // for, a size the table cannot know.
    struct Case {
        const char* name;
        long room;   // bytes the disk takes before it is full
        long chunk;  // largest write the disk takes at once (0: all it has room for)
    };
    // With room 50 and chunk 7 the disk takes seven writes of 7 bytes and one of 1 byte, then
    // refuses. The client must go on after each short write to reach that refusal, whose error
    // text is checked below.
    const Case cases[] = {
        {"full from the first byte", 0, 0},
        {"room for one byte", 1, 0},
        {"room for half a line", 40, 0},
        {"room for all but the line end", -1, 0},
        {"short writes of 7 bytes, then full", 50, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save_test::TempDir dir;
        const std::string path = dir / "analytics.jsonl";
        Engine::LogCapture log;
        JsonlAnalyticsClient client(path, "00000000000000aa", SteppingClock());
        client.Initialize();
        // Initialize still used the real write, so the file already holds one whole line that the
        // failed write must leave alone.
        const std::string before = save_test::ReadBytes(path);

        // Shared, so the room left carries over from one write call to the next although the
        // lambda itself is const.
        auto room = std::make_shared<long>(c.room);
        client.SetWriteFunction([room, &c](int fd, const void* data, std::size_t size) -> long {
            if (*room < 0) *room = static_cast<long>(size) - 1;  // all but the last byte
            // Answers as write(2) does on a full disk: -1 with errno set. It returns before the
            // real write, which could change errno.
            if (*room == 0) {
                errno = ENOSPC;
                return -1;
            }
            long n = std::min<long>(*room, static_cast<long>(size));
            if (c.chunk > 0) n = std::min(n, c.chunk);
            // Really writes the part that fits, so the client has bytes in the file to cut off
            // again.
            n = ::write(fd, data, static_cast<std::size_t>(n));
            if (n > 0) *room -= n;
            return n;
        });
        client.NewDesignEvent("Shop:Open");
        // Equal to the earlier bytes, so whatever part of the line got in has been removed, and
        // the event waits whole in pending.
        EXPECT_EQ(save_test::ReadBytes(path), before);
        EXPECT_EQ(client.pending().size(), 1u);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "No space left on device"));

        // A null function puts the ordinary write back. The next event then sends the kept one
        // ahead of itself.
        client.SetWriteFunction(nullptr);  // room again
        client.NewDesignEvent("Shop:Close");
        const auto lines = Lines(path);
        ASSERT_EQ(lines.size(), 3u);
        // The first line is the initialise event, which has no id to compare.
        const char* ids[] = {nullptr, "Shop:Open", "Shop:Close"};
        for (int i = 0; i < 3; ++i) {
            const auto json = nlohmann::json::parse(lines[i]);
            EXPECT_EQ(json["seq"], i + 1);
            if (ids[i]) {
                EXPECT_EQ(json["id"], ids[i]);
            }
        }
    }
}

// A last line torn in an earlier run (a crash or a full disk mid-line) is closed before the
// next line, so the new line is whole; a file that is empty or ends in a line end gets no
// extra line.
TEST(JsonlAnalyticsClientTest, TornLastLineIsEndedBeforeTheNextLine) {
    struct Case {
        const char* name;
        std::string before;
        std::string kept;  // what the file starts with afterwards
    };
    // The torn text is kept and closed with a line end, not deleted. After "{" the file must go on
    // as "{\n" and then the two new lines.
    const Case cases[] = {
        {"no file", "", ""},
        {"whole lines", "{\"seq\":1}\n", "{\"seq\":1}\n"},
        {"torn line", "{\"seq\":1}\n{\"ts\":\"2024-03-0", "{\"seq\":1}\n{\"ts\":\"2024-03-0\n"},
        {"one torn byte", "{", "{\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save_test::TempDir dir;
        const std::string path = dir / "analytics.jsonl";
        // An empty text leaves the file out altogether, so the first case starts without one.
        if (!c.before.empty()) save_test::WriteBytes(path, c.before);
        {
            JsonlAnalyticsClient client(path, "00000000000000aa", SteppingClock());
            client.Initialize();
            client.NewDesignEvent("Shop:Open");
        }
        const std::string after = save_test::ReadBytes(path);
        // ASSERT, because substr below throws if the file is shorter than the kept part.
        ASSERT_EQ(after.substr(0, c.kept.size()), c.kept);
        // Parses just what follows the kept part, since a torn line is not valid JSON. An extra
        // blank line here would raise the count to three.
        std::istringstream rest(after.substr(c.kept.size()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(rest, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 2u) << after;
        EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "initialise");
        EXPECT_EQ(nlohmann::json::parse(lines[1])["id"], "Shop:Open");
    }
}

// Opening a FIFO for writing normally blocks until something opens it for reading, which would
// hang the game at start-up. The client has to refuse it at once and keep the event pending.
TEST(JsonlAnalyticsClientTest, FileThatIsAFifoIsRefusedWithoutWaiting) {
    save_test::TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    Engine::LogCapture log;
    EXPECT_TRUE(save_test::FinishesWithoutWaitingOn(path, [&] {
        JsonlAnalyticsClient client(path, "s", SteppingClock());
        client.Initialize();
        EXPECT_EQ(client.pending().size(), 1u);
    }));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "not a regular file"));
}

// The file can never be written here, so pending grows until it reaches its cap.
TEST(JsonlAnalyticsClientTest, PendingEventsAreCappedOldestFirst) {
    save_test::TempDir dir;
    Engine::LogCapture log;
    JsonlAnalyticsClient client(dir / "missing/analytics.jsonl", "s", SteppingClock());
    // Five too many: e0 to e4 are dropped and e5 becomes the oldest one left.
    const std::size_t total = JsonlAnalyticsClient::maxPendingLines + 5;
    for (std::size_t i = 0; i < total; ++i) client.NewDesignEvent("e" + std::to_string(i));
    ASSERT_EQ(client.pending().size(), JsonlAnalyticsClient::maxPendingLines);
    EXPECT_EQ(nlohmann::json::parse(client.pending().front())["id"], "e5");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    // One warning covers all five dropped events, as one error covers all the failed writes.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
}

// The client, the save record and the data path are static state shared with other tests, so each
// test starts from an empty client and a new record and puts the path back afterwards.
class AnalyticsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDataPath_ = Engine::Application::persistentDataPath();
        Engine::Application::SetPersistentDataPath(dir_.path().string());
        AnalyticsManager::SetClient(nullptr);
        SaveManager::NewContainer();
    }
    void TearDown() override {
        // Lets go of the file client before the path is restored and the temporary folder is
        // removed.
        AnalyticsManager::SetClient(nullptr);
        SaveManager::NewContainer();
        Engine::Application::SetPersistentDataPath(previousDataPath_);
    }
    save_test::TempDir dir_;
    std::string previousDataPath_;
};

TEST_F(AnalyticsFileTest, InitializeInstallsTheFileClientInTheDataFolder) {
    // With no client set, Initialize creates the file client under the persistent data path and
    // sends the first event through it.
    AnalyticsManager::Initialize();
    EXPECT_NE(dynamic_cast<JsonlAnalyticsClient*>(AnalyticsManager::client().get()), nullptr);
    const auto lines = Lines(dir_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "initialise");
}

TEST_F(AnalyticsFileTest, LevelThirtyOneSendsNothingAndScoresAreWholeSeconds) {
    AnalyticsManager::Initialize();
    auto& progression = SaveManager::saveContainer().progression;
    // One above the last level that is reported; level 30 further down still gets through. The
    // design event is held back by the same limit.
    progression.level = 31;
    progression.levelDuration = 5.0f;
    AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Start);
    AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Complete);
    AnalyticsManager::NewDesignEvent("Late");
    EXPECT_EQ(progression.levelDuration, 5.0f);  // not reset either

    progression.level = 30;
    // 59.99 must come out as 59: the fraction is cut off, not rounded to 60.
    progression.levelDuration = 59.99f;
    AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Fail);
    const auto lines = Lines(dir_ / "analytics.jsonl");
    // The initialise line and the Fail line; the three calls made at level 31 left nothing.
    ASSERT_EQ(lines.size(), 2u);
    const auto fail = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(fail["id"], "Level30");
    EXPECT_EQ(fail["status"], "Fail");
    EXPECT_EQ(fail["score"], 59);
}

}  // namespace
