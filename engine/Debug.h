#pragma once
// Logging: one sink with severities and replaceable handlers. stderr is the default handler;
// tests attach a LogCapture to read (and silence) what a piece of code reported.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Verbose, Log, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class Debug {
public:
    using Handler = std::function<void(LogType, std::string_view)>;

    // Diagnostics too chatty for the console (a haptic played, a sound started): handlers get
    // them; stderr only while verbose output is on (BRISK_VERBOSE=1 or SetVerbose).
    static void LogVerbose(std::string_view message);
    static void SetVerbose(bool on);
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Handlers receive every message; returns an id for RemoveHandler.
    static int AddHandler(Handler handler);
    static void RemoveHandler(int id);
    // While false, messages are not echoed to stderr (handlers still get them).
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
};

// Records every message logged while it lives. With silence = true (the default) the
// messages are kept off stderr so expected errors do not clutter test output.
class LogCapture {
public:
    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    int Count(LogType type) const;
    // True when some message of that type contains the text.
    bool Contains(LogType type, std::string_view text) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int id_;
    bool previousStderr_;
};

}  // namespace Engine
