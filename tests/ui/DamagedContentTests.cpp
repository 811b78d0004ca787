// The whole game booted over a content folder where one file is damaged: a folder in its
// place, a pipe, fields nested far too deep, a number beyond a double. Each time the
// file is named in a warning, the documented default is used, and a bot still plays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "framework/GameManager.h"
#include "gameplay/ShooterScene.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;

// The order is relied on by Name, which uses the value as an index into its list of words. A new
// kind needs a word there and a case in the test's switch.
enum class Damage { Folder, Pipe, Deep, HugeNumber };

struct Case {
    const char* file;  // relative to the content folder
    Damage damage;
};

// Test names may hold only letters, digits and underscores, so other characters are replaced:
// settings/build.json with Folder becomes settings_build_json_folder. The cast is needed because
// isalnum is undefined for negative char values.
std::string Name(const ::testing::TestParamInfo<Case>& info) {
    std::string s = info.param.file;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const char* kinds[] = {"folder", "pipe", "deep", "huge"};
    return s + "_" + kinds[static_cast<int>(info.param.damage)];
}

// Shared by all cases in the process, so the test sets it to zero before it subscribes.
int g_starts = 0;
void CountStart() { ++g_starts; }

class DamagedContentTest : public ::testing::TestWithParam<Case> {
protected:
    DamagedContentTest()
        : previousContent_(Application::contentPath()),
          previousData_(Application::persistentDataPath()) {}
    // Runs even when a fatal assertion leaves the test early. The paths are put back before the
    // members are destroyed, so the application no longer points into dir when it goes.
    ~DamagedContentTest() override {
        Application::SetContentPath(previousContent_);
        Application::SetPersistentDataPath(previousData_);
        Screen::Reset();
    }

    save_test::TempDir dir;
    std::string previousContent_, previousData_;
};

TEST_P(DamagedContentTest, TheFileIsNamedAndTheGamePlaysOn) {
    const Case& c = GetParam();
    const fs::path content = dir.path() / "content";
    // The damage is done to a copy, so the real content stays intact for the next case.
    fs::copy(previousContent_, content, fs::copy_options::recursive);
    const fs::path damaged = content / c.file;
    // The name must be free first: neither a folder nor a pipe can be created over an existing
    // file.
    fs::remove(damaged);
    switch (c.damage) {
        case Damage::Folder:
            fs::create_directories(damaged / "inside");
            break;
        case Damage::Pipe:
            ASSERT_EQ(::mkfifo(damaged.c_str(), 0600), 0);
            break;
        case Damage::Deep: {
            // Every field of the file holds a list nested far deeper than the stack allows
            // anything to walk recursively.
            std::ifstream in(fs::path(previousContent_) / c.file);
            // The last argument lets the parser accept comments in the content file. Since the
            // file is parsed as JSON here, the csv and wav files have no Deep row.
            nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, true);
            // The keys stay and only the top-level values become markers. The depth is then
            // spliced into the text, so {"a":"@@"} turns into {"a":[[...]]} without a deep
            // document ever being built in memory.
            for (auto& [key, value] : doc.items()) value = "@@";
            std::string text = doc.dump();
            const std::string deep = std::string(200000, '[') + std::string(200000, ']');
            // Four characters are replaced, the marker with its quotes. The inserted brackets
            // contain no marker, so the loop ends.
            for (std::size_t at; (at = text.find("\"@@\"")) != std::string::npos;)
                text.replace(at, 4, deep);
            std::ofstream(damaged) << text;
            break;
        }
        case Damage::HugeNumber:
            std::ofstream(damaged) << "{\"a\": [1e400]}";
            break;
    }
    // A new, empty data folder for each case, so no saved state carries over.
    fs::create_directories(dir.path() / "data");
    Application::SetContentPath(content.string());
    Application::SetPersistentDataPath((dir.path() / "data").string());

    // Created before the world and outliving it, so warnings from loading, playing and teardown
    // are all captured.
    LogCapture log;
    {
        World world;
        // Fixed seeds here and for the bot keep the run repeatable.
        Random::InitState(7);
        Screen::Reset();
        ShooterSceneOptions options;
        options.autoplay = true;
        options.autoplaySeed = 3;
        // The settings are read from the content folder in this call, so the content path must
        // already point at the damaged copy.
        Brisk::RegisterGameScenes(world, options, Brisk::InterfaceSettingsFromContent());
        world.LoadScene(0);
        g_starts = 0;
        Brisk::GameManager::OnGameStart.Add(&CountStart);
        // At most 1200 steps, ending early at the first game start, so a bot that gets stuck fails
        // the test and does not hang it.
        for (int i = 0; i < 60 * 20 && g_starts == 0; ++i) world.Step();
        // Without this the handler would still be subscribed when the next case adds it again.
        Brisk::GameManager::OnGameStart.Remove(&CountStart);
        EXPECT_TRUE(Brisk::UIManager::Instance.get() != nullptr);
        EXPECT_GT(g_starts, 0) << "the bot never got a game going";
    }
    // Only the last part of the path is looked for: Level01.json for levels/Level01.json.
    const std::string name = fs::path(c.file).filename().string();
    bool named = false;
    // Ordinary and verbose messages do not count, as they may mention the file without reporting
    // damage; every other type does.
    for (const LogEntry& e : log.Entries())
        named = named || (e.type != LogType::Log && e.type != LogType::Verbose &&
                          e.message.find(name) != std::string::npos);
    EXPECT_TRUE(named) << "no warning names " << name;
}

// Each pairing of file and damage may appear only once, because the generated test names must be
// unique.
const Case kCases[] = {
    {"settings/build.json", Damage::Folder},
    {"settings/game.json", Damage::Folder},
    {"settings/sounds.json", Damage::Folder},
    {"settings/ads.json", Damage::Folder},
    {"settings/monetization.json", Damage::Folder},
    {"levels/catalogue.json", Damage::Folder},
    {"levels/Level01.json", Damage::Folder},
    {"localisation/texts.csv", Damage::Folder},
    {"overlay/live-stream.json", Damage::Folder},
    {"interface/curves.json", Damage::Folder},
    {"sounds/throw.wav", Damage::Folder},
    {"settings/build.json", Damage::Pipe},
    {"settings/game.json", Damage::Pipe},
    {"levels/catalogue.json", Damage::Pipe},
    {"levels/Level01.json", Damage::Pipe},
    {"localisation/texts.csv", Damage::Pipe},
    {"overlay/live-stream.json", Damage::Pipe},
    {"interface/curves.json", Damage::Pipe},
    {"sounds/throw.wav", Damage::Pipe},
    {"settings/build.json", Damage::Deep},
    {"settings/game.json", Damage::Deep},
    {"settings/sounds.json", Damage::Deep},
    {"settings/ads.json", Damage::Deep},
    {"settings/monetization.json", Damage::Deep},
    {"levels/catalogue.json", Damage::Deep},
    {"levels/Level01.json", Damage::Deep},
    {"overlay/live-stream.json", Damage::Deep},
    {"interface/curves.json", Damage::Deep},
    {"settings/game.json", Damage::HugeNumber},
    {"levels/catalogue.json", Damage::HugeNumber},
    {"levels/Level01.json", Damage::HugeNumber},
    {"overlay/live-stream.json", Damage::HugeNumber},
    {"interface/curves.json", Damage::HugeNumber},
    {"settings/pools.json", Damage::Folder},
    {"settings/pools.json", Damage::Pipe},
    {"settings/pools.json", Damage::Deep},
};

INSTANTIATE_TEST_SUITE_P(EveryContentFile, DamagedContentTest, ::testing::ValuesIn(kCases), Name);

}  // namespace
