// The templates' level readers and the content check: each problem is one line naming the
// file and the field and keeps the default or skips the entry; the shipped content is clean.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "templates/common/TemplateContentCheck.h"
#include "templates/demo/DemoLevelData.h"
#include "templates/joystick/JoystickGround.h"
#include "templates/runner/RunnerTrack.h"

namespace {

// Matches any part of a line, so an expected text may leave out the file prefix or the end of the
// message. An empty text would match every line, and an empty list matches nothing.
bool Has(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

TEST(TemplateContentTest, RunnerTracksReportEachProblemAndKeepTheRest) {
    struct Case {
        const char* json;
        const char* problem;  // expected in one line; empty: none
    };
    // Each row gives one document and a piece of one expected line. A row passes as soon as any
    // line matches, so the checkpoints row checks only index 0 and says nothing about other lines.
    const Case cases[] = {
        {R"({"length": 5})", "T.json: length: 5 is outside 20..2000; keeping 240"},
        {R"({"width": "wide"})", "T.json: width: is not a number"},
        {R"({"runner": 3})", "T.json: runner: is not an object"},
        {R"({"checkpoints": [0, 50, 300]})", "T.json: checkpoints[0]: is not a z within the track"},
        {R"({"obstacles": [{"x": 1}]})", "T.json: obstacles[0]: is not an object with a z"},
        {R"({"obstacles": [{"z": 20, "x": 0, "width": 10}]})", "obstacles[0]: leaves no way past"},
        {R"({"speed": 3})", "T.json: speed: unknown key, ignored"},
        {R"({"length": 100, "obstacles": [{"z": 20, "x": 3, "width": 4}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        // A faulty field must not cost the whole track: a result is required in every row,
        // including the one whose runner is a number.
        auto t = Brisk::RunnerTrack::FromJson(c.json, "T.json", &problems);
        ASSERT_TRUE(t);
        // An empty expected text starts with the terminating zero, so the last row takes the else
        // branch and demands no problems at all. The streamed message is evaluated only on
        // failure, which is why problems[0] is valid there, while the first branch has to guard
        // against an empty list.
        if (*c.problem)
            EXPECT_TRUE(Has(problems, c.problem)) << (problems.empty() ? "" : problems[0]);
        else
            EXPECT_TRUE(problems.empty()) << problems[0];
    }
    std::vector<std::string> problems;
    // Both lists are deliberately out of order. The checkpoint at 0 is dropped and 50, 30 becomes
    // 30, 50; the obstacles at 80 and 20 come back with 20 first.
    auto t = Brisk::RunnerTrack::FromJson(R"({"checkpoints": [0, 50, 30], "obstacles": [{"z": 80},
        {"z": 20}]})",
                                          "T.json", &problems);
    EXPECT_EQ(t->checkpoints, (std::vector<float>{30, 50}));
    // Fatal on a wrong size, because the next line indexes the list.
    ASSERT_EQ(t->obstacles.size(), 2u);
    EXPECT_FLOAT_EQ(t->obstacles[0].z, 20.0f);
    // A top-level array is the one input here that yields no track, since there are no fields to
    // fall back from.
    EXPECT_FALSE(Brisk::RunnerTrack::FromJson("[1, 2]", "T.json", &problems));
}

TEST(TemplateContentTest, JoystickAndDemoLevelsReportEachProblem) {
    struct Case {
        // Picks the reader: true for the demo level, false for the joystick ground.
        bool demo;
        const char* json;
        const char* problem;
    };
    // Nested fields are named by their path, such as body.drag or enemies[0].z. A 1 does not pass
    // for true: hasStickProportionalSpeed wants a real boolean.
    const Case cases[] = {
        {false, R"({"size": 2})", "G.json: size: is not a number within 8..80"},
        {false, R"({"crates": [{"x": 30, "z": 0}]})", "G.json: crates[0]: is not on the ground"},
        {false, R"({"crates": [{"x": 0.5, "z": 0}]})", "crates[0]: is on the body's start"},
        {false, R"({"crates": [{"z": 3}]})", "crates[0]: wants numbers x and z"},
        {false, R"({"body": {"drag": 0}})", "G.json: body.drag: is not a number within"},
        {true, R"({"enemies": [{"z": 1}]})", "G.json: enemies[0].z: is not a number within"},
        {true, R"({"skin": {"type": 7}})", "G.json: skin.type: is not a number within 0..3"},
        {true, R"({"player": {"hasStickProportionalSpeed": 1}})",
         "player.hasStickProportionalSpeed: is not true or false"},
        {true, R"({"colour": 1})", "G.json: colour: unknown key, ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        if (c.demo)
            ASSERT_TRUE(Brisk::Demo::DemoLevelData::FromJson(c.json, "G.json", &problems));
        else
            ASSERT_TRUE(Brisk::JoystickGround::FromJson(c.json, "G.json", &problems));
        // Unlike the runner table, every row here expects a problem, so there is no branch for a
        // faultless document.
        EXPECT_TRUE(Has(problems, c.problem)) << (problems.empty() ? "" : problems[0]);
    }
}

TEST(TemplateContentTest, TheShippedTemplatesAreCleanAndABrokenCatalogueIsNamed) {
    for (const char* t : {"runner", "joystick", "demo"}) {
        SCOPED_TRACE(t);
        const std::string dir = std::string(BRISK_SOURCE_DIR) + "/content/templates/" + t;
        // The template is told from the folder's path, so the folder names under content/templates
        // matter to the check.
        EXPECT_EQ(Brisk::TemplateOfFolder(dir), t);
        int files = 0;
        const std::vector<std::string> problems = Brisk::CheckTemplateFolder(dir, files);
        EXPECT_TRUE(problems.empty()) << problems[0];
        // Without this floor, a folder in which nothing was read would also pass with an empty
        // problem list.
        EXPECT_GE(files, 3);
    }
    EXPECT_EQ(Brisk::TemplateOfFolder("/somewhere/levels"), "");

    namespace fs = std::filesystem;
    // The last part of the path is runner, as in the shipped content, so that the folder stands
    // for that template.
    const fs::path dir = fs::path(testing::TempDir()) / "brisk-template-check" / "runner";
    // Files left by an earlier run would upset the exact count of 2 below.
    fs::remove_all(dir.parent_path());
    fs::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // check reads it.
    std::ofstream(dir / "RunnerTrack01.json") << R"({"length": 100})";
    std::ofstream(dir / "catalogue.json")
        << R"({"simpleLevels": [{"level": "RunnerTrack01"}, {"level": "Nowhere"}]})";
    int files = 0;
    std::vector<std::string> problems = Brisk::CheckTemplateFolder(dir.string(), files);
    // The track and the catalogue itself are counted; the entry Nowhere has no file and adds
    // nothing.
    EXPECT_EQ(files, 2);
    EXPECT_TRUE(Has(problems, "Nowhere")) << (problems.empty() ? "" : problems[0]);
    fs::remove(dir / "catalogue.json");
    problems = Brisk::CheckTemplateFolder(dir.string(), files);
    EXPECT_TRUE(Has(problems, "catalogue.json: missing"));
    fs::remove_all(dir.parent_path());
}


// A folder or a pipe in place of a level file (a pipe blocked a plain stream read forever), a
// document nested far deeper than any level, and a number beyond a double: each template's
// reader reports the file and goes on.
TEST(TemplateContentTest, DamagedLevelFilesAreReportedByEveryReader) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("brisk-template-damaged-" +
                                                      std::to_string(::getpid()));
    fs::remove_all(dir);
    // Makes the parent folder as well, which the files below need.
    fs::create_directories(dir / "Folder.json");
    {
        // The brackets balance, so the text is well-formed JSON and only its depth is at fault.
        std::ofstream(dir / "Deep.json") << std::string(200000, '[') << std::string(200000, ']');
        // The largest double is about 1.8e308, so 1e400 cannot be represented.
        std::ofstream(dir / "Huge.json") << R"({"length": 1e400})";
    }
    // Nothing ever opens the pipe for writing, so a reader that opened it in the ordinary way
    // would wait forever and hang the test.
    ASSERT_EQ(::mkfifo((dir / "Pipe.json").c_str(), 0600), 0);
    using Reader = std::function<bool(const std::string&, std::vector<std::string>*)>;
    // The three readers return different types; has_value reduces each to a bool so that one loop
    // can drive them all.
    const std::pair<const char*, Reader> readers[] = {
        {"runner", [](const std::string& p, auto* out) {
             return Brisk::RunnerTrack::FromFile(p, out).has_value();
         }},
        {"joystick", [](const std::string& p, auto* out) {
             return Brisk::JoystickGround::FromFile(p, out).has_value();
         }},
        {"demo", [](const std::string& p, auto* out) {
             return Brisk::Demo::DemoLevelData::FromFile(p, out).has_value();
         }},
    };
    for (const auto& [name, read] : readers)
        for (const char* file : {"Folder.json", "Pipe.json", "Deep.json", "Huge.json"}) {
            std::vector<std::string> problems;
            EXPECT_FALSE(read((dir / file).string(), &problems)) << name << " " << file;
            // Exactly one line per file: a reader must neither stay silent nor report the same
            // damage twice. It is fatal because problems[0] is used next.
            ASSERT_EQ(problems.size(), 1u) << name << " " << file;
            EXPECT_TRUE(Has(problems, file)) << problems[0];
        }
    fs::remove_all(dir);
}

}  // namespace
