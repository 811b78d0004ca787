// The preference store on disk: round trips, types, deleting, damaged files, failed saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogType;
using Engine::PlayerPrefs;

// Bytes are taken unformatted, so whitespace, nulls and invalid UTF-8 arrive as they are on disk.
// A file that can't be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncation lets a test write over an earlier file without leaving its tail behind; the length
// comes from the view, so embedded nulls would be written too.
void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares representation, not value: with == the floats -0.0f and 0.0f are equal, so a lost sign
// would go unnoticed.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each test gets an empty data folder of its own; the previous folder and store come back
// afterwards.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // The old path has to be read before it is replaced, and Reload comes last so that the store
    // drops the previous test's values and looks in the new, empty folder.
    void SetUp() override {
        previous_ = Engine::Application::persistentDataPath();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep parallel runs apart, as in
        // brisk-prefs-DeleteKeyAndDeleteAll-4321. Ids are reused, so leftovers under the same name
        // are removed first.
        dir_ = fs::temp_directory_path() /
               (std::string("brisk-prefs-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Engine::Application::SetPersistentDataPath(dir_.string());
        PlayerPrefs::Reload();
    }
    // The path goes back before Reload, otherwise the store would load again from the folder about
    // to be deleted. Removal takes an error code so that a cleanup failure doesn't throw.
    void TearDown() override {
        Engine::Application::SetPersistentDataPath(previous_);
        PlayerPrefs::Reload();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path File() const { return dir_ / "prefs.json"; }
    // This must match the temporary name Save uses: one test checks that it is gone after a save,
    // another blocks it to make a save fail.
    fs::path Temp() const { return dir_ / "prefs.json.tmp"; }

    fs::path dir_;
    std::string previous_;
};

TEST_F(PlayerPrefsTest, FileLivesInThePersistentDataFolder) {
    EXPECT_EQ(fs::path(PlayerPrefs::FilePath()), File());
    EXPECT_FALSE(fs::exists(File()));  // nothing written before the first Save
}

TEST_F(PlayerPrefsTest, SavedValuesComeBackExactlyAfterReload) {
    // Edge cases for text conversion: negative zero, the largest float, the smallest normal and
    // the smallest subnormal. 3.0f is here because a whole number written without a fraction would
    // come back as an int and GetFloat would return its default.
    const float floats[] = {0.1f, -0.0f, 3.0f, 1e-7f, FLT_MAX, -FLT_MIN, FLT_TRUE_MIN, 12.345678f};
    // The last string needs its explicit length of 10 (3 + 1 + 6); built from the literal alone it
    // would stop at the null and hold just "nul".
    const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n tab \t",
                                   "Привет, 世界", std::string("nul\0inside", 10)};
    PlayerPrefs::SetInt("coins", 1250);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetInt("max", INT32_MAX);
    for (size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);

    // Capturing starts before Save, so the empty log checked below covers both the save and the
    // reload.
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(Temp()));
    PlayerPrefs::Reload();
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1250);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT32_MAX);
    for (size_t i = 0; i < std::size(floats); ++i) {
        // 99 is not among the test values, so a key that is missing or has changed type can't pass
        // as a correct result.
        float got = PlayerPrefs::GetFloat("f" + std::to_string(i), 99);
        EXPECT_TRUE(SameBits(got, floats[i])) << floats[i] << " came back as " << got;
    }
    // A non-empty default tells a stored empty string from a missing key.
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "default"), strings[i]) << i;

    // The file is plain JSON a person can read: floats keep their short form.
    nlohmann::json doc = nlohmann::json::parse(ReadBytes(File()));
    EXPECT_EQ(doc["coins"], 1250);
    // Compared as a double on purpose. 0.1f widened to double is about 0.100000001490116, so this
    // holds only if the file has the short 0.1 and not the widened digits.
    EXPECT_EQ(doc["f0"].get<double>(), 0.1);
    EXPECT_EQ(doc["s3"], "Привет, 世界");
}

TEST_F(PlayerPrefsTest, HandWrittenFileIsRead) {
    // The ".0" makes "big" a floating-point number to the parser. Its value is beyond the int
    // range but exact as a float; the same digits without a fraction are treated as an int and
    // skipped in UnusableEntriesAreSkippedByName.
    WriteBytes(File(), R"({"music": 0.5, "level": 7, "name": "Ada", "big": 3000000000.0})");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetFloat("music"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_EQ(PlayerPrefs::GetFloat("big"), 3e9f);
}

TEST_F(PlayerPrefsTest, GettersOfAnotherTypeReturnTheirDefault) {
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "7");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The same checks run on the values in memory and then on those read back, so the file must
    // preserve the type as well as the value. No conversion is expected: the string "7" is not an
    // int, nor is the int 3 a float.
    for (bool reloaded : {false, true}) {
        SCOPED_TRACE(reloaded ? "after reload" : "in memory");
        if (reloaded) PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetFloat("i", -1), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("s", -1), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
        EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
        EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
        EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
        EXPECT_TRUE(PlayerPrefs::HasKey("i") && PlayerPrefs::HasKey("f") &&
                    PlayerPrefs::HasKey("s"));
    }
    // Setting another type replaces the value and its type.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreNotOnDisk) {
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::SetInt("lost", 3);
    // Three unsaved changes pile up on "kept" and "lost": an overwrite, a new key and a deletion.
    // Reload must discard them all, so "kept" returns with the saved 1, not 2.
    PlayerPrefs::DeleteKey("kept");
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key must leave the other entries alone.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Unlike DeleteKey, DeleteAll takes effect on disk without a Save. The file still held "a" at
    // this point, so the reload below would bring it back if the file had stayed.
    EXPECT_FALSE(fs::exists(File()));
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Deleting again with no file is quiet.
    LogCapture log;
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsTest, DamagedFileWarnsOnceAndStartsEmpty) {
    // The array and the bare string are valid JSON, but the root must be an object. An empty file
    // counts as damaged too.
    const char* contents[] = {
        "{\"coins\": 5,",  // cut short
        "",
        "not json at all",
        "[1, 2, 3]",
        "\"just a string\"",
        "{\"name\": \"\xff\xfe\"}",  // not UTF-8
    };
    for (const char* text : contents) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        WriteBytes(File(), text);
        // A fresh capture on each pass makes the expected count of one apply to each damaged text
        // separately.
        LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_EQ(log.Count(LogType::Error), 0);
        EXPECT_TRUE(log.Contains(LogType::Warning, File().string()));
        // The first text has a complete "coins" entry before the cut; nothing from a partly
        // readable file may be kept.
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    }
    // The next save replaces the damaged file with a good one.
    PlayerPrefs::SetInt("coins", 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    LogCapture log;
    PlayerPrefs::Reload();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
}

// A FIFO in the file's place would keep the first read waiting for a writer forever. The read
// runs on a thread of its own; should it still wait after a generous while, the FIFO is
// opened from here to release it and the test fails.
TEST_F(PlayerPrefsTest, FileThatIsNotARegularFileWarnsAndStartsEmpty) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous pass made; mkfifo fails if the name is already taken.
        fs::remove_all(File());
        c.make(File());
        LogCapture log;
        std::promise<void> done;
        std::future<void> finished = done.get_future();
        // The thread uses locals by reference, so it must be joined before the pass ends. Its
        // warning is counted through the capture made on the main thread.
        std::thread reader([&] {
            PlayerPrefs::Reload();
            done.set_value();
        });
        // The verdict is recorded before the loop below frees a stuck reader, since afterwards the
        // future is ready either way.
        const bool waited =
            finished.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
        // Ends at once if the reader has finished. Otherwise it keeps opening and closing the
        // FIFO, because the reader may block again after one release. O_RDWR with O_NONBLOCK keeps
        // this side from waiting for a peer itself.
        while (finished.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            int fd = ::open(File().c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        reader.join();
        EXPECT_FALSE(waited);
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(LogType::Warning, File().string()));
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    }
}

TEST_F(PlayerPrefsTest, UnusableEntriesAreSkippedByName) {
    WriteBytes(File(), R"({"good": 1, "list": [1], "nothing": null, "flag": true,
                          "huge": 3000000000, "tiny": -3000000000, "infinite": 1e39,
                          "also good": "yes"})");
    LogCapture log;
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("also good"), "yes");
    // "huge" and "tiny" lie outside the 32-bit int range, and 1e39 is above the largest float,
    // about 3.4e38. The search includes the quotes, so the message must name the key in that form.
    for (const char* key : {"list", "nothing", "flag", "huge", "tiny", "infinite"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogType::Warning, std::string("\"") + key + "\"")) << key;
    }
    // One warning for each of the six bad entries and none for the two good ones.
    EXPECT_EQ(log.Count(LogType::Warning), 6);
    EXPECT_TRUE(log.Contains(LogType::Warning, File().string()));
}

TEST_F(PlayerPrefsTest, FailedSaveLogsOneErrorAndKeepsThePreviousFile) {
    PlayerPrefs::SetInt("coins", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadBytes(File());

    // A directory where the temporary file must go makes the write fail, even for root.
    fs::create_directories(Temp() / "in the way");
    PlayerPrefs::SetInt("coins", 2);
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Count(LogType::Error), 1);
        // With the count above, this rules out extra warnings or messages beside the single error.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Contains(LogType::Error, File().string()));
        EXPECT_TRUE(log.Contains(LogType::Error, std::strerror(EISDIR)));
    }
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_TRUE(fs::exists(Temp() / "in the way"));  // not ours to remove
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);      // memory keeps the new value

    // Once the way is clear the same values save.
    fs::remove_all(Temp());
    // No setter runs between the failed save and this one, so the failure must not have marked the
    // values as already written.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
}

TEST_F(PlayerPrefsTest, NonFiniteFloatsAreRefused) {
    PlayerPrefs::SetFloat("sensitivity", 1.5f);
    // JSON has no number for these values. A refused set must leave the earlier 1.5 in place, not
    // delete it or store a substitute.
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        LogCapture log;
        PlayerPrefs::SetFloat("sensitivity", bad);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(LogType::Error, "sensitivity"));
        EXPECT_EQ(PlayerPrefs::GetFloat("sensitivity"), 1.5f);
    }
}

}  // namespace
