// brisk-save-drill: kills a process N times at random moments while it writes the save file,
// and checks after each kill that "Save.s" is readable and holds either the record that was
// on disk before the write in progress or the one that write was storing.
//
// The writer is the game's own save manager in a headless world: it starts from the file the
// previous kill left (as the game would after a crash), reports the record it found, then
// writes one numbered record after another with forced saves, reporting each one written.
// Every field of record G is derived from G, so a file mixing two records is caught too.
//
//   brisk-save-drill [--kills N] [--seed S] [--max-delay-us U] [--dir DIR] [--keep] [--background]
//
// Exit status 0 when every file left was readable and held the old or the new record.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/SaveContainer.h"
#include "framework/SaveManager.h"

namespace {

namespace fs = std::filesystem;
using Brisk::SaveContainer;
using Brisk::SaveManager;

constexpr const char* kVersion = "drill";

// Record number `g`, every field tied to it.
void Fill(SaveContainer& c, std::int64_t g) {
    c.noads = g % 2 == 1;
    c.isGdprAccepted = g % 3 != 0;
    c.listenToGdprEvent = g % 5 != 0;
    c.settings.isSoundsOn = g % 7 != 0;
    c.settings.isVibrationsOn = g % 11 != 0;
    c.progression.coins = g;
    c.progression.level = static_cast<int>(g % 100000) + 1;
    c.progression.highScore = static_cast<int>((g * 7919) % 1000003);
    c.progression.levelDuration = static_cast<float>(g % 4096) * 0.25f;
}

// The number of a record written by Fill, or nullopt when its fields do not agree.
std::optional<std::int64_t> NumberOf(const SaveContainer& c) {
    SaveContainer expected = c;
    Fill(expected, c.progression.coins);
    if (!(expected == c) || c.progression.coins < 0) return std::nullopt;
    return c.progression.coins;
}

void Say(const std::string& line) {
    const std::string text = line + "\n";
    // Unbuffered, so a kill loses nothing already said.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::_Exit(3);
        done += static_cast<std::size_t>(n);
    }
}

// The writer: never returns; the drill kills it.
[[noreturn]] void Writer(const std::string& dir, bool background) {
    Engine::Application::SetPersistentDataPath(dir);
    // As a windowed game writes: on the save's own thread, each write waited for here so
    // "wrote" still means on the disk.
    if (background) SaveManager::SetWriteInBackground(true);
    Engine::Application::SetVersion(kVersion);
    Engine::World world;
    Engine::GameObject::Create("Save")->AddComponent<SaveManager>();
    SaveContainer& record = SaveManager::saveContainer();
    const bool fresh = record.isFirstLaunch;
    std::int64_t g = 0;
    if (!fresh) {
        const std::optional<std::int64_t> found = NumberOf(record);
        if (!found) {
            Say("bad-start");
            std::_Exit(4);
        }
        g = *found;
    }
    Say("start " + std::to_string(fresh ? -1 : g));
    for (;;) {
        ++g;
        Fill(SaveManager::saveContainer(), g);
        SaveManager::Save(true);
        SaveManager::FlushWrites();
        Say("wrote " + std::to_string(g));
    }
}

struct Counts {
    int kills = 0;
    int oldRecord = 0;   // the record on disk before the write in progress
    int newRecord = 0;   // the record the write in progress was storing
    int noFileYet = 0;   // killed before the very first write finished: nothing to read
    int unreadable = 0;  // a file that does not load
    int mixed = 0;       // loads, but its fields belong to no single record
    int neither = 0;     // a whole record, but neither the old nor the new one
    int missing = 0;     // the file is gone although a record had been written
    int keptAside = 0;   // the writer found its start file damaged and moved it away
    int tempLeft = 0;    // "Save.s.tmp" present after the kill (harmless; counted only)
};

// Reads the writer's lines: the record it started from and the last one it wrote.
struct Report {
    bool started = false;
    std::int64_t startedFrom = -1;  // -1: no file
    std::int64_t lastWritten = -1;  // -1: none in this run
    bool badStart = false;
};

Report Parse(const std::string& out) {
    Report r;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        if (end == std::string::npos) break;  // a line cut by the kill
        const std::string line = out.substr(at, end - at);
        at = end + 1;
        if (line.rfind("start ", 0) == 0) {
            r.started = true;
            r.startedFrom = std::stoll(line.substr(6));
        } else if (line.rfind("wrote ", 0) == 0) {
            r.lastWritten = std::stoll(line.substr(6));
        } else if (line == "bad-start") {
            r.badStart = true;
        }
    }
    return r;
}

std::string ReadAll(int fd) {
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return out;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

// Waits until the writer has said its first line (it has loaded the file and starts writing).
std::string ReadUntilStarted(int fd) {
    std::string out;
    char c;
    while (out.find('\n') == std::string::npos) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out += c;
    }
    return out;
}

int Drill(int kills, unsigned seed, int maxDelayUs, const std::string& dir, bool keep,
          bool background) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, maxDelayUs);
    std::uniform_int_distribution<int> percent(0, 99);
    Counts n;
    std::int64_t onDisk = -1;  // the record the previous run left; -1: no file yet
    const std::string save = (fs::path(dir) / SaveManager::filename).string();

    for (int k = 0; k < kills; ++k) {
        int pipeFd[2];
        if (::pipe(pipeFd) != 0) return std::perror("pipe"), 2;
        const pid_t pid = ::fork();
        if (pid < 0) return std::perror("fork"), 2;
        if (pid == 0) {
            ::dup2(pipeFd[1], STDOUT_FILENO);
            ::close(pipeFd[0]);
            ::close(pipeFd[1]);
            Writer(dir, background);
        }
        ::close(pipeFd[1]);
        // Most kills land while records are being written; one in ten lands during start-up,
        // while the writer reads what the previous kill left.
        std::string out;
        if (percent(rng) >= 10) out = ReadUntilStarted(pipeFd[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        out += ReadAll(pipeFd[0]);
        ::close(pipeFd[0]);
        ++n.kills;

        const Report r = Parse(out);
        if (r.badStart) ++n.mixed;
        if (r.started && r.startedFrom != onDisk) ++n.neither;  // it did not read what was left
        // What the disk may hold: the record before the write in progress, or that write's.
        const std::int64_t old = r.lastWritten >= 0 ? r.lastWritten : onDisk;
        const std::int64_t next = (old < 0 ? 0 : old) + 1;

        std::error_code ec;
        if (fs::exists(save + ".tmp", ec)) ++n.tempLeft;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().filename().string().rfind("Save.s.damaged", 0) == 0) {
                ++n.keptAside;
                fs::remove_all(e.path(), ec);
            }

        if (!fs::exists(save, ec)) {
            if (old < 0 && r.lastWritten < 0)
                ++n.noFileYet;  // nothing was ever completely written
            else
                ++n.missing;
            onDisk = -1;
            continue;
        }
        std::string error;
        const std::optional<SaveContainer> loaded = SaveContainer::Load(save, &error);
        if (!loaded) {
            ++n.unreadable;
            std::fprintf(stderr, "kill %d: unreadable save (%s); copy kept as %s.unreadable-%d\n",
                         k + 1, error.c_str(), save.c_str(), k + 1);
            fs::copy_file(save, save + ".unreadable-" + std::to_string(k + 1), ec);
            fs::remove(save, ec);
            onDisk = -1;
            continue;
        }
        const std::optional<std::int64_t> number = NumberOf(*loaded);
        if (!number) {
            ++n.mixed;
            onDisk = -1;
            fs::remove(save, ec);
            continue;
        }
        if (*number == old && old >= 0) {
            ++n.oldRecord;
        } else if (*number == next) {
            ++n.newRecord;
        } else {
            ++n.neither;
            std::fprintf(stderr, "kill %d: record %lld on disk, expected %lld or %lld\n", k + 1,
                         static_cast<long long>(*number), static_cast<long long>(old),
                         static_cast<long long>(next));
        }
        onDisk = *number;
    }

    std::printf(
        "save drill: %d kills; old record %d, new record %d, no file yet %d; unreadable %d, "
        "mixed %d, neither old nor new %d, missing %d, kept aside as damaged %d; temporary "
        "file left by the kill %d\n",
        n.kills, n.oldRecord, n.newRecord, n.noFileYet, n.unreadable, n.mixed, n.neither, n.missing,
        n.keptAside, n.tempLeft);
    if (!keep) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    } else {
        std::printf("files kept in %s\n", dir.c_str());
    }
    const int bad = n.unreadable + n.mixed + n.neither + n.missing + n.keptAside;
    return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 1000;
    unsigned seed = 1;
    int maxDelayUs = 20000;
    std::string dir;
    bool keep = false;
    bool background = false;
    CLI::App app{"Kills a save writer at random moments and checks every save file left",
                 "brisk-save-drill"};
    app.add_option("--kills", kills, "Number of kills (default 1000)")
        ->check(CLI::Range(1, 1 << 24));
    app.add_option("--seed", seed, "Seed of the kill timing (default 1)");
    app.add_option("--max-delay-us", maxDelayUs,
                   "Longest wait before a kill, in microseconds (default 20000)")
        ->check(CLI::Range(0, 10000000));
    app.add_option("--dir", dir, "Folder for the save file (default: a new temporary folder)");
    app.add_flag("--keep", keep, "Keep the folder afterwards");
    app.add_flag("--background", background,
                 "Write on the save's own thread, as windowed games do");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "brisk-save-drill: %s (try --help)\n", e.what());
        return 2;
    }
    std::error_code ec;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path(ec) / "brisk-save-drill-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return std::perror("brisk-save-drill: mkdtemp"), 2;
        dir = pattern;
    } else {
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "brisk-save-drill: cannot use %s: %s\n", dir.c_str(),
                         ec.message().c_str());
            return 2;
        }
    }
    std::fflush(stdout);
    return Drill(kills, seed, maxDelayUs, dir, keep, background);
}
