// The game as installed, away from the source tree: a copy of the executable finds the content
// beside it (bin/content) or in its prefix's data folder (share/brisk/content), before the
// source tree's. Each run reads a catalogue made unreadable on purpose in the folder it should
// use, so the warning naming that file shows which content it read.
#include <filesystem>
#include <string>

#include "tests/app/ThrowerRun.h"

namespace AppTest {
namespace {

namespace fs = std::filesystem;

class InstalledGameTest : public ThrowerRunTest {
protected:
    // The executable copied to `prefix`/bin, run from the test's folder with no content
    // setting in its environment.
    RunResult RunCopy(const fs::path& prefix) {
        fs::create_directories(prefix / "bin");
        const fs::path exe = prefix / "bin" / "brisk-thrower";
        fs::copy_file(BRISK_THROWER, exe, fs::copy_options::overwrite_existing);
        const fs::path out = dir / "out", err = dir / "err";
        const std::string cmd = "cd " + Quote(dir.string()) + " && env -u BRISK_CONTENT_DIR " +
                                Quote(exe.string()) + " --headless --frames 2 --data-dir " +
                                Quote((dir / "data").string()) + " </dev/null >" +
                                Quote(out.string()) + " 2>" + Quote(err.string());
        RunResult r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
    // A copy of the content at `to`, its catalogue broken.
    static void MarkedContent(const fs::path& to) {
        fs::create_directories(to.parent_path());
        fs::copy(fs::path(BRISK_SOURCE_DIR) / "content", to, fs::copy_options::recursive);
        WriteFile(to / "levels" / "catalogue.json", "{");
    }
};

TEST_F(InstalledGameTest, ACopiedGameReadsTheContentItCarries) {
    struct Case {
        const char* name;
        const char* contentBelowPrefix;  // null: none carried
    };
    for (const Case& c : {Case{"beside", "bin/content"}, Case{"share", "share/brisk/content"},
                          Case{"both", nullptr}}) {
        SCOPED_TRACE(c.name);
        const fs::path prefix = dir / c.name;
        fs::path content;
        if (c.contentBelowPrefix) {
            content = prefix / c.contentBelowPrefix;
            MarkedContent(content);
        } else {
            // Both: the folder beside the executable comes first.
            content = prefix / "bin" / "content";
            MarkedContent(content);
            fs::create_directories(prefix / "share" / "brisk");
            fs::copy(fs::path(BRISK_SOURCE_DIR) / "content", prefix / "share" / "brisk" / "content",
                     fs::copy_options::recursive);
        }
        const RunResult r = RunCopy(prefix);
        EXPECT_EQ(r.status, 0) << r.All();
        const std::string broken = (content / "levels" / "catalogue.json").string();
        EXPECT_EQ(r.ErrLinesWith(broken + ": not valid JSON"), 1) << r.All();
        EXPECT_EQ(r.ErrLinesWith("playing the built-in levels"), 1) << r.All();
    }
}

TEST_F(InstalledGameTest, WithoutContentOfItsOwnItFallsBackToTheSourceTree) {
    const RunResult r = RunCopy(dir / "bare");
    EXPECT_EQ(r.status, 0) << r.All();
    EXPECT_EQ(r.ErrLinesWith("not valid JSON"), 0) << r.All();
    EXPECT_EQ(r.ErrLinesWith("built-in levels"), 0) << r.All();
}

// The fonts the texts are drawn with travel with the content, with their licence.
TEST(BundledFontsTest, TheContentCarriesTheFontsAndTheirLicence) {
    const fs::path fonts = fs::path(BRISK_SOURCE_DIR) / "content" / "fonts";
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "LICENSE-DejaVu.txt"})
        EXPECT_TRUE(fs::is_regular_file(fonts / f)) << f;
    EXPECT_NE(ReadFile(fonts / "LICENSE-DejaVu.txt").find("Bitstream"), std::string::npos);
}

}  // namespace
}  // namespace AppTest
