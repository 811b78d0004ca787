#pragma once
// Files for the save tests: a fresh folder per test, whole-file reads and writes, fixtures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "framework/SaveContainer.h"

namespace Brisk {
// Failure messages show a record as the document it would be saved as.
inline void PrintTo(const SaveContainer& c, std::ostream* os) { *os << "\n" << c.ToXml(); }
}  // namespace Brisk

namespace save_test {

namespace fs = std::filesystem;

inline std::string Fixture(const std::string& name) {
    return BRISK_SOURCE_DIR "/tests/framework/fixtures/save/" + name;
}

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("brisk-save-") + info->test_suite_name() + "-" +
                           info->name() + "-" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string operator/(const std::string& leaf) const { return (path_ / leaf).string(); }

private:
    fs::path path_;
};

// The record a fresh start makes on application version `version`.
inline Brisk::SaveContainer FreshRecord(const std::string& version = "1.0") {
    Brisk::SaveContainer c;
    c.appVersion = version;
    return c;
}

// The record stored in played-level7.s.
inline Brisk::SaveContainer PlayedLevel7() {
    Brisk::SaveContainer c = FreshRecord();
    c.isFirstLaunch = false;
    c.settings.isSoundsOn = false;
    c.progression.level = 7;
    c.progression.coins = 12345678901;
    c.progression.levelDuration = 12.345678f;
    return c;
}

// A FIFO keeps whoever opens it for reading (or writing) waiting for the other side forever.
// `work` runs on a thread of its own; if it is still running after a generous while, the FIFO
// is opened from here (which releases the waiting side) and the call counts as blocked.
inline bool FinishesWithoutWaitingOn(const std::string& fifo, const std::function<void()>& work) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
        work();
        done.set_value();
    });
    bool blocked = false;
    for (int tries = 0; finished.wait_for(std::chrono::milliseconds(tries < 200 ? 100 : 10)) !=
                        std::future_status::ready;
         ++tries) {
        if (tries < 200) continue;
        blocked = true;
        std::signal(SIGPIPE, SIG_IGN);  // a released writer then sees EPIPE, not a signal
        int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    worker.join();
    return !blocked;
}

}  // namespace save_test
