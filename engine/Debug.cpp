/*
 * Routes every message through Write, which echoes it to stderr when the switches allow and then
 * calls the registered handlers in the order they were added. The handler list, the two output
 * switches and the id counter are shared by the whole process. LogCapture builds on the same
 * public calls: it registers a handler that stores messages, and its destructor unregisters that
 * handler and puts the stderr switch back.
 */
#include "engine/Debug.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {
struct HandlerSlot {
    int id;
    Debug::Handler handler;
};
// A function-local static is built on first use, so other files can register handlers during their
// own static initialization.
std::vector<HandlerSlot>& Handlers() {
    static std::vector<HandlerSlot> handlers;
    return handlers;
}
bool g_stderr = true;
// Evaluated once at startup. Unset, empty or starting with '0' means off, so "0" and "01" are off
// while "1" and even "false" are on.
bool g_verbose = [] {
    const char* v = std::getenv("BRISK_VERBOSE");
    return v && *v && *v != '0';
}();
int g_nextId = 1;
}  // namespace

void Debug::LogVerbose(std::string_view message) { Write(LogType::Verbose, message); }
void Debug::SetVerbose(bool on) { g_verbose = on; }
void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, std::string_view message) {
    if (g_stderr && (type != LogType::Verbose || g_verbose)) {
        const char* prefix = type == LogType::Error     ? "error: "
                             : type == LogType::Warning ? "warning: "
                                                        : "";
        // A string_view need not end in a null, so the length goes along as the int precision that
        // %.*s expects.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    // A handler may add or remove handlers: walk a copy. The outermost call reuses one buffer
    // so logging allocates nothing once warm; a message logged from inside a handler gets its
    // own copy.
    static std::vector<HandlerSlot> spare;
    static bool spareInUse = false;
    if (spareInUse) {
        auto snapshot = Handlers();
        for (auto& slot : snapshot) slot.handler(type, message);
        return;
    }
    spareInUse = true;
    spare = Handlers();
    // Walking the copy means a handler removed during this message can still receive it, and one
    // added now first sees the next message.
    for (auto& slot : spare) slot.handler(type, message);
    // Clearing releases whatever the copied handlers captured but keeps the vector's capacity.
    spare.clear();
    spareInUse = false;
}

int Debug::AddHandler(Handler handler) {
    int id = g_nextId++;
    Handlers().push_back({id, std::move(handler)});
    return id;
}

void Debug::RemoveHandler(int id) {
    auto& h = Handlers();
    std::erase_if(h, [id](const HandlerSlot& s) { return s.id == id; });
}

void Debug::SetStderrEnabled(bool enabled) { g_stderr = enabled; }
bool Debug::StderrEnabled() { return g_stderr; }

// The previous stderr state is read before silencing. The handler captures this, so the object
// must stay at one address until the destructor unregisters it.
LogCapture::LogCapture(bool silence) : previousStderr_(Debug::StderrEnabled()) {
    id_ = Debug::AddHandler([this](LogType type, std::string_view msg) {
        entries_.push_back({type, std::string(msg)});
    });
    if (silence) Debug::SetStderrEnabled(false);
}

// Restores the state found at construction, so nested captures must end in reverse order of
// creation.
LogCapture::~LogCapture() {
    Debug::RemoveHandler(id_);
    Debug::SetStderrEnabled(previousStderr_);
}

int LogCapture::Count(LogType type) const {
    int n = 0;
    for (auto& e : entries_) n += e.type == type;
    return n;
}

// An empty text matches any message of the given type, since find returns 0 for it.
bool LogCapture::Contains(LogType type, std::string_view text) const {
    for (auto& e : entries_)
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
