#pragma once
// Runs the game's executable as a player or a script would, with its output captured, in a
// fresh folder of its own (the working folder, the data folder and any files a test writes).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace AppTest {

struct RunResult {
    int status = -1;
    std::string out, err;

    // Lines of stderr that contain `text`.
    int ErrLinesWith(const std::string& text) const {
        std::istringstream in(err);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    std::string All() const { return "status " + std::to_string(status) + "\n" + out + err; }
};

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ThrowerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::path(::testing::TempDir()) / ("brisk-app-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) std::filesystem::remove_all(dir, ec);
    }

    // `env`: "NAME=value" settings for this run. The content folder is the build's unless a
    // test says otherwise, whatever the environment of the test run holds.
    RunResult Run(const std::vector<std::string>& args,
                  std::initializer_list<std::string> env = {}) {
        ++runs_;
        const std::filesystem::path out = dir / ("out" + std::to_string(runs_));
        const std::filesystem::path err = dir / ("err" + std::to_string(runs_));
        std::string cmd = "cd " + Quote(dir.string()) + " && env -u BRISK_CONTENT_DIR";
        for (const std::string& e : env) cmd += " " + Quote(e);
        cmd += " " + Quote(BRISK_THROWER);
        for (const std::string& a : args) cmd += " " + Quote(a);
        cmd += " </dev/null >" + Quote(out.string()) + " 2>" + Quote(err.string());
        RunResult r;
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }

    std::filesystem::path dir;

private:
    int runs_ = 0;
};

}  // namespace AppTest
