// The game's command line as a player or a script meets it: a problem is one true line and a
// failing status, never a success.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/ThrowerRun.h"

namespace AppTest {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- touch scripts

struct ScriptCase {
    const char* name;
    const char* text;  // null: the script path is a folder; "" with missing: no file at all
    bool missing;
    const char* message;  // the one line that must say what is wrong
};

const ScriptCase kScriptCases[] = {
    {"Folder", nullptr, false, "is a folder, not a script file"},
    {"MissingFile", "", true, "cannot open the file"},
    {"BadAction", "1 down 0 10 10\n2 jump 0 10 10\n3 up 0 10 10\n", false,
     "line 2: ACTION: expected down, move, up or cancel, got 'jump'"},
    {"MissingField", "# a tap\n5 down 0 0.5n\n", false, "line 2: expected 5 fields"},
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class TouchScriptRun : public ThrowerRunTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(TouchScriptRun, AProblemIsReportedOnceAndNothingIsPlayed) {
    const ScriptCase& c = GetParam();
    fs::path script = dir / "game.touch";
    if (!c.text)
        fs::create_directory(script);
    else if (!c.missing)
        WriteFile(script, c.text);
    RunResult r = Run({"--headless", "--frames", "30", "--data-dir", (dir / "data").string(),
                       "--touch-script", script.string()});
    EXPECT_EQ(r.status, 2) << r.All();
    EXPECT_EQ(r.ErrLinesWith(c.message), 1) << r.All();
    EXPECT_EQ(r.ErrLinesWith(script.string()), 1) << "one line in all\n" << r.All();
    EXPECT_EQ(r.All().find("skipped"), std::string::npos) << r.All();
    EXPECT_EQ(r.All().find("frames played"), std::string::npos) << r.All();
}

INSTANTIATE_TEST_SUITE_P(Scripts, TouchScriptRun, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowerRunTest, AGoodTouchScriptPlaysToTheEnd) {
    // Lines out of order, a comment and a blank line: all of it plays.
    WriteFile(dir / "tap.touch", "# tap to start\n31 up 0 0.5n 0.5n\n\n30 down 0 0.5n 0.5n\n");
    RunResult r = Run({"--headless", "--frames", "40", "--data-dir", (dir / "data").string(),
                       "--touch-script", (dir / "tap.touch").string()});
    EXPECT_EQ(r.status, 0) << r.All();
    EXPECT_EQ(r.ErrLinesWith("40 frames played"), 1) << r.All();
    EXPECT_EQ(r.ErrLinesWith("error"), 0) << r.All();
}

// The debug console: listed in the help, and a run that starts with it open and toggles it
// with three taps on its corner button plays to the end without an error.
TEST_F(ThrowerRunTest, TheConsoleStartsOpenAndTapsOnItsButtonToggleIt) {
    RunResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--console"), std::string::npos) << help.All();
    // The corner button is the top-left 100 x 100 units of the 1920-unit-high screen.
    WriteFile(dir / "toggle.touch",
              "10 down 0 0.02n 0.99n\n11 up 0 0.02n 0.99n\n12 down 0 0.02n 0.99n\n"
              "13 up 0 0.02n 0.99n\n14 down 0 0.02n 0.99n\n15 up 0 0.02n 0.99n\n");
    RunResult r = Run({"--headless", "--frames", "40", "--console", "--data-dir",
                       (dir / "data").string(), "--touch-script", (dir / "toggle.touch").string()});
    EXPECT_EQ(r.status, 0) << r.All();
    EXPECT_EQ(r.ErrLinesWith("40 frames played"), 1) << r.All();
    EXPECT_EQ(r.ErrLinesWith("error"), 0) << r.All();
}

// ---------------------------------------------------------------- screenshots

struct ShotCase {
    const char* name;
    const char* path;  // relative ones are under the test's folder
    const char* cause;
};

const ShotCase kShotCases[] = {
    {"FullDevice", "/dev/full", "No space left on device"},
    {"NoSuchFolder", "missing/shot.png", "No such file or directory"},
    {"AFolder", ".", "Is a directory"},
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class ScreenshotRun : public ThrowerRunTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ScreenshotRun, AFailedWriteIsOneErrorAndStatusOne) {
    const ShotCase& c = GetParam();
    if (c.path[0] == '/' && !fs::exists(c.path)) GTEST_SKIP() << c.path << " is not here";
    const std::string path = c.path[0] == '/' ? std::string(c.path) : (dir / c.path).string();
    RunResult r = Run(
        {"--screenshot", path, "--screenshot-frame", "2", "--data-dir", (dir / "data").string()},
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    if (r.ErrLinesWith("renderer cannot start") || r.ErrLinesWith("run with --headless"))
        GTEST_SKIP() << "no GL context here:\n" << r.err;
    EXPECT_EQ(r.status, 1) << r.All();
    EXPECT_EQ(r.ErrLinesWith("cannot write the screenshot " + path + ": " + c.cause), 1) << r.All();
    EXPECT_EQ(r.ErrLinesWith("error"), 1) << r.All();
    EXPECT_EQ(r.All().find("written"), std::string::npos) << r.All();
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

INSTANTIATE_TEST_SUITE_P(Paths, ScreenshotRun, ::testing::ValuesIn(kShotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- arguments checked up front

TEST_F(ThrowerRunTest, FoldersThatCannotServeAreRefusedBeforeTheRun) {
    WriteFile(dir / "plain-file", "x");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--content", (dir / "no-such").string()}, "--content wants a folder"},
        {{"--content", (dir / "plain-file").string()}, "--content wants a folder"},
        {{"--summary", (dir / "no-such" / "s.json").string()}, "no such folder"},
        {{"--summary", dir.string()}, "it is a folder"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = Run(args);
        EXPECT_EQ(r.status, 2) << c.args[1] << "\n" << r.All();
        EXPECT_EQ(r.ErrLinesWith(c.message), 1) << c.args[1] << "\n" << r.All();
        EXPECT_EQ(r.All().find("frames played"), std::string::npos) << r.All();
    }
}

TEST_F(ThrowerRunTest, HelpNamesTheContentAndSummaryOptions) {
    RunResult r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--content"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--summary"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace AppTest
