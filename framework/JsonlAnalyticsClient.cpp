#include "framework/JsonlAnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string_view>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace Brisk::Analytics {
namespace {

// Appends `data` whole, or leaves the file as it was: a write cut short (a full disk) is cut
// back off, so the file never keeps half a line that the next attempt would write again.
bool AppendWhole(int fd, std::string_view data, const JsonlAnalyticsClient::WriteFunction& write,
                 std::string* error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error) *error = n < 0 ? std::strerror(errno) : "nothing written";
            // If even this fails the torn line stays, and the next write starts on a new line.
            (void)::ftruncate(fd, st.st_size);
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Whether the file is empty or ends with a line end (a crash or a full disk mid-line in an
// earlier run, or another program, may have left a torn last line).
bool EndsWithLineEnd(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = '\n';
    return ::pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n';
}

}  // namespace

JsonlAnalyticsClient::JsonlAnalyticsClient() : JsonlAnalyticsClient(DefaultPath(), {}) {}

JsonlAnalyticsClient::JsonlAnalyticsClient(std::string path, std::string sessionId, WallClock clock)
    : path_(std::move(path)),
      session_(sessionId.empty() ? NewSessionId() : std::move(sessionId)),
      clock_(clock ? std::move(clock) : WallClock([] { return std::chrono::system_clock::now(); })),
      write_(::write) {}

JsonlAnalyticsClient::~JsonlAnalyticsClient() {
    // The check keeps a client with nothing queued from creating the file, since Flush opens it
    // with O_CREAT.
    if (!pending_.empty()) Flush(nullptr);
}

std::string JsonlAnalyticsClient::DefaultPath() {
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / filename).string();
}

std::string JsonlAnalyticsClient::NewSessionId() {
    std::random_device entropy;
    // Two 32-bit draws fill the upper and lower halves; the 16 zero-padded digits and the
    // terminator take exactly 17 chars.
    const unsigned long long value = (static_cast<unsigned long long>(entropy()) << 32) ^ entropy();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", value);
    return text;
}

std::string JsonlAnalyticsClient::FormatTimestamp(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    // Floor division, so instants before 1970 still get a millisecond part of 0..999.
    long long seconds = ms / 1000;
    // A C++ remainder takes the sign of the dividend: -1 ms gives 0 seconds and -1 ms, which the
    // correction turns into -1 second and 999 ms, printed as 1969-12-31T23:59:59.999Z.
    long long millis = ms % 1000;
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

const char* JsonlAnalyticsClient::ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "Undefined";
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Undefined";
}

void JsonlAnalyticsClient::Initialize() {
    nlohmann::ordered_json line = {{"event", "initialise"},
                                   {"version", Engine::Application::version()}};
    Append(line);
}

void JsonlAnalyticsClient::NewProgressionEvent(ProgressionStatus status, const std::string& id,
                                               int score) {
    nlohmann::ordered_json line = {
        {"event", "progression"}, {"status", ToString(status)}, {"id", id}, {"score", score}};
    Append(line);
}

void JsonlAnalyticsClient::NewDesignEvent(const std::string& id) {
    nlohmann::ordered_json line = {{"event", "design"}, {"id", id}};
    Append(line);
}

void JsonlAnalyticsClient::Append(nlohmann::ordered_json& fields) {
    // The sequence number is used up even if the line is later dropped, so a gap in the file shows
    // lost events. ordered_json keeps insertion order, which puts these three keys first.
    nlohmann::ordered_json line = {
        {"ts", FormatTimestamp(clock_())}, {"session", session_}, {"seq", ++seq_}};
    line.update(fields);
    // Invalid UTF-8 in an id is replaced rather than thrown: analytics must never stop the game.
    pending_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    if (pending_.size() > maxPendingLines) {
        pending_.pop_front();
        if (!reportedDrop_) {
            Engine::Debug::LogWarning("Analytics: more than " + std::to_string(maxPendingLines) +
                                      " events wait for '" + path_ + "'; dropping the oldest");
            reportedDrop_ = true;
        }
    }
    std::string error;
    if (Flush(&error)) {
        if (reportedFailure_) {
            Engine::Debug::Log("Analytics: '" + path_ + "' is writable again");
            reportedFailure_ = false;
            reportedDrop_ = false;
        }
        return;
    }
    // Logged once per outage: the flag stays set until a flush succeeds, after which a new outage
    // is logged again.
    if (!reportedFailure_) {
        Engine::Debug::LogError("Analytics: cannot write '" + path_ + "' (" + error +
                                "); events are kept in memory and written once it works");
        reportedFailure_ = true;
    }
}

void JsonlAnalyticsClient::SetWriteFunction(WriteFunction write) {
    write_ = write ? std::move(write) : WriteFunction(::write);
}

bool JsonlAnalyticsClient::Flush(std::string* error) {
    // O_APPEND: lines of two writers never interleave mid-line. Read access is only for the
    // last byte; O_NONBLOCK keeps a FIFO put in the file's place from stopping the game.
    const int fd =
        ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = "not a regular file";
        ok = false;
    }
    // A torn last line is closed first, so it does not swallow the next event.
    if (ok && !EndsWithLineEnd(fd)) ok = AppendWhole(fd, "\n", write_, error);
    while (ok && !pending_.empty()) {
        if (!AppendWhole(fd, pending_.front(), write_, error)) {
            ok = false;
            break;
        }
        pending_.pop_front();
    }
    if (::close(fd) != 0 && ok) {
        if (error) *error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace Brisk::Analytics
