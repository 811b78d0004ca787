#pragma once
// The game's analytics client: a real, local one. Every call becomes one JSON object on one
// line appended to "analytics.jsonl" in the persistent data folder, the queue an uploading
// client would send from. Lines carry the wall-clock time (UTC), the session id (one per
// client, so per run) and a sequence number within the session:
//
//   {"ts":"2025-03-01T09:15:42.123Z","session":"5f0c2a9e41d7b36a","seq":1,"event":"initialise","version":"1.0"}
//   {"ts":"...","session":"...","seq":2,"event":"progression","status":"Start","id":"Level1","score":0}
//   {"ts":"...","session":"...","seq":3,"event":"design","id":"Shop:Open"}
//
// Each line is written (and the file closed) as the event happens, so a crash loses nothing
// already reported. When the file cannot be written the client logs one error, keeps the
// lines in memory (at most maxPendingLines, the oldest dropped beyond that) and tries again
// with the next event; the game is never stopped. A line that fails part-way (a full disk)
// is cut back off the file, and a file whose last line was torn (a crash mid-write, another
// program) gets a line end before the next line, so every complete line stays readable.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "framework/AnalyticsClient.h"

namespace Brisk::Analytics {

class JsonlAnalyticsClient : public AnalyticsClient {
public:
    static constexpr std::string_view filename = "analytics.jsonl";
    static constexpr std::size_t maxPendingLines = 10000;
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    // Writes like ::write (bytes written, or -1 with errno set). Tests put in one that stops
    // part-way, as a full disk does.
    using WriteFunction = std::function<long(int fd, const void* data, std::size_t size)>;

    // The file in the persistent data folder, a fresh session id, the system clock.
    JsonlAnalyticsClient();
    // An empty session id gets a fresh one; a null clock is the system clock.
    JsonlAnalyticsClient(std::string path, std::string sessionId, WallClock clock = {});
    // Tries once more to write what is still pending.
    ~JsonlAnalyticsClient() override;
    JsonlAnalyticsClient(const JsonlAnalyticsClient&) = delete;
    JsonlAnalyticsClient& operator=(const JsonlAnalyticsClient&) = delete;

    void Initialize() override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& id, int score) override;
    void NewDesignEvent(const std::string& id) override;

    // A null function restores ::write.
    void SetWriteFunction(WriteFunction write);

    const std::string& path() const { return path_; }
    const std::string& sessionId() const { return session_; }
    // Lines not written yet, oldest first (empty while the file is writable).
    const std::deque<std::string>& pending() const { return pending_; }

    // persistentDataPath joined with filename.
    static std::string DefaultPath();
    // 16 lower-case hex digits from the system's entropy source (never the game's seeded
    // generator, whose sequence must not depend on analytics).
    static std::string NewSessionId();
    // ISO 8601 in UTC with milliseconds: "2025-03-01T09:15:42.123Z".
    static std::string FormatTimestamp(std::chrono::system_clock::time_point t);
    static const char* ToString(ProgressionStatus status);

private:
    void Append(nlohmann::ordered_json& line);
    // Writes the pending lines in order; false at the first that cannot be written.
    bool Flush(std::string* error);

    std::string path_;
    std::string session_;
    WallClock clock_;
    WriteFunction write_;
    long long seq_ = 0;
    std::deque<std::string> pending_;
    bool reportedFailure_ = false;
    bool reportedDrop_ = false;
};

}  // namespace Brisk::Analytics
