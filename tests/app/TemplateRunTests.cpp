// Each template played headless by its bot through the real touch path: the run summary names
// the scene and counts the games, and the bot wins game after game.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ThrowerRun.h"

namespace AppTest {
namespace {

// The parameter is the scene's name. Names of parameterised tests contain slashes, which the base
// SetUp replaces with underscores, so each test and scene pair gets a single folder of its own.
class TemplateRunTest : public ThrowerRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TemplateRunTest, TheBotWinsGameAfterGame) {
    const std::filesystem::path summary = dir / "summary.json";
    RunResult r = Run({"--headless", "--scene", GetParam(), "--autoplay", "--frames", "6000",
                       "--data-dir", (dir / "data").string(), "--summary", summary.string()});
    // Stops here on a failed run, since its summary may be missing.
    ASSERT_EQ(r.status, 0) << r.All();
    nlohmann::json j = nlohmann::json::parse(ReadFile(summary), nullptr, false);
    ASSERT_TRUE(j.is_object()) << ReadFile(summary);
    EXPECT_EQ(j["scene"], GetParam());
    EXPECT_GE(j.value("won", 0), 2) << j.dump(2);
    // The default is -1 so that a missing field fails instead of passing for no losses.
    EXPECT_EQ(j.value("lost", -1), 0) << j.dump(2);
    // Every game ended but perhaps the last one, which the end of the run may cut short.
    EXPECT_LE(j.value("started", 0) - j.value("won", 0) - j.value("lost", 0), 1);
    EXPECT_GT(j.value("level", 0), 1);
    EXPECT_GT(j.value("coins", 0), 0);
    EXPECT_EQ(r.ErrLinesWith("warning"), 0) << r.err;
}

TEST_P(TemplateRunTest, TheSameSeedPlaysTheSameGame) {
    std::string hashes[2];
    for (int i = 0; i < 2; ++i) {
        // Each run has its own data folder. In a shared one the second would go on from the first
        // one's save and could not be expected to match.
        const std::filesystem::path summary = dir / ("same" + std::to_string(i) + ".json");
        RunResult r =
            Run({"--headless", "--scene", GetParam(), "--autoplay", "--frames", "900", "--seed",
                 "5", "--data-dir", (dir / ("same" + std::to_string(i))).string(), "--summary",
                 summary.string()});
        ASSERT_EQ(r.status, 0) << r.All();
        nlohmann::json j = nlohmann::json::parse(ReadFile(summary), nullptr, false);
        hashes[i] = j.value("stateHash", "");
    }
    // A missing hash reads as an empty string, and two of them would be equal.
    EXPECT_FALSE(hashes[0].empty());
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST_P(TemplateRunTest, KeepsItsSaveApartFromTheShooters) {
    // Shared by both runs on purpose: the shooter saves at the top of the folder, the template in
    // a subfolder named after its scene, such as shared/runner/Save.s.
    const std::filesystem::path data = dir / "shared";
    RunResult shooter =
        Run({"--headless", "--autoplay", "--frames", "1500", "--data-dir", data.string()});
    ASSERT_EQ(shooter.status, 0) << shooter.All();
    const std::string before = ReadFile(data / "Save.s");
    // ReadFile gives an empty string for a missing file, so without this check "unchanged" could
    // mean that no save was ever written.
    ASSERT_NE(before.find("<level>"), std::string::npos) << before;
    RunResult game = Run({"--headless", "--scene", GetParam(), "--autoplay", "--frames", "3000",
                          "--data-dir", data.string()});
    ASSERT_EQ(game.status, 0) << game.All();
    EXPECT_EQ(ReadFile(data / "Save.s"), before);
    const std::string own = ReadFile(data / GetParam() / "Save.s");
    EXPECT_NE(own.find("<level>"), std::string::npos) << own;
    // The template's save must hold its own progress, not a copy of the shooter's.
    EXPECT_NE(own, before);
}

// Each parameterised test runs once per scene. The last argument makes the scene's name the end of
// the test's name, in place of an index.
INSTANTIATE_TEST_SUITE_P(Templates, TemplateRunTest,
                         ::testing::Values("runner", "joystick", "demo"),
                         [](const auto& info) { return std::string(info.param); });

// Uses the plain fixture, so it runs once and not for each template.
TEST_F(ThrowerRunTest, AnUnknownSceneIsRefusedWithTheChoices) {
    RunResult r = Run({"--headless", "--scene", "racer", "--frames", "1"});
    // Status 2 marks a refused command line, and the error text must repeat the name that was not
    // known.
    EXPECT_EQ(r.status, 2) << r.All();
    EXPECT_NE(r.err.find("racer"), std::string::npos) << r.err;
    RunResult help = Run({"--help"});
    EXPECT_NE(help.out.find("--scene"), std::string::npos);
    EXPECT_NE(help.out.find("runner"), std::string::npos);
}

}  // namespace
}  // namespace AppTest
