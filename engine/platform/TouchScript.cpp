/*
 * Parses touch scripts and feeds their events to the input poll. Text is cut into lines, each good
 * line becomes a step, and Poll hands out the steps whose frame has come, followed by the events
 * pushed directly. An index divides the step list into a played front and a pending rest, and only
 * the rest is ever sorted. Sorting is put off until someone needs the order, so many Adds cost one
 * sort.
 */
#include "engine/platform/TouchScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"

namespace Engine {

namespace {

// The whole field must be used up, so "12x" fails, as do an empty field, a leading plus sign and a
// number too big for int.
bool ParseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "0.5n" gives 0.5 with normalised set. A lone "n" is empty once the suffix is gone and fails, and
// the finite test refuses "inf", which from_chars accepts.
bool ParseCoordinate(std::string_view s, TouchScript::Coordinate& out) {
    out.normalised = !s.empty() && s.back() == 'n';
    if (out.normalised) s.remove_suffix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out.value);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(out.value);
}

bool ParseAction(std::string_view s, TouchEventType& out) {
    if (s == "down")
        out = TouchEventType::Down;
    else if (s == "move")
        out = TouchEventType::Move;
    else if (s == "up")
        out = TouchEventType::Up;
    else if (s == "cancel")
        out = TouchEventType::Cancel;
    else
        return false;
    return true;
}

// Empty on success, else what is wrong with the line.
std::string ParseLine(std::string_view line, TouchScript::Step& step, bool& blank) {
    // The cut is made at a '#' anywhere in the line, so a comment may also follow the five fields.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Five fields are wanted; a sixth is only counted, for the message.
    std::string_view fields[5];
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing space ends the loop with an empty field, which must not be counted. A '\r' from
        // Windows line ends is space too.
        if (i > start) {
            if (count < 5) fields[count] = line.substr(start, i - start);
            ++count;
        }
    }
    blank = count == 0;
    if (blank) return {};
    if (count != 5)
        return "expected 5 fields (FRAME ACTION FINGER X Y), found " + std::to_string(count);
    auto quoted = [](std::string_view f) { return "'" + std::string(f) + "'"; };
    if (!ParseInt(fields[0], step.frame) || step.frame < 0)
        return "FRAME: expected a frame number, got " + quoted(fields[0]);
    if (!ParseAction(fields[1], step.type))
        return "ACTION: expected down, move, up or cancel, got " + quoted(fields[1]);
    if (!ParseInt(fields[2], step.fingerId) || step.fingerId < 0 ||
        step.fingerId > TouchScript::kMaxFingerId)
        return "FINGER: expected an id from 0 to " + std::to_string(TouchScript::kMaxFingerId) +
               ", got " + quoted(fields[2]);
    if (!ParseCoordinate(fields[3], step.x))
        return "X: expected pixels or a fraction with the suffix n, got " + quoted(fields[3]);
    if (!ParseCoordinate(fields[4], step.y))
        return "Y: expected pixels or a fraction with the suffix n, got " + quoted(fields[4]);
    return {};
}

// With a width of 1080, "0.5n" becomes 540; plain pixels pass through unchanged.
float Resolve(const TouchScript::Coordinate& c, int screenSize) {
    return c.normalised ? c.value * static_cast<float>(screenSize) : c.value;
}

}  // namespace

TouchScript TouchScript::FromFile(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& problem) {
        std::string why = "touch script '" + path + "': " + problem;
        Debug::LogError(why);
        if (error) *error = why;
        return TouchScript{};
    };
    // A folder opens as a stream on some systems and then reads as nothing at all.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a script file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::string("cannot open the file: ") + std::strerror(errno));
    std::string text;
    char buffer[1 << 16];
    // The last block is usually short: read then reports failure but gcount still tells what
    // arrived. A file of 70000 bytes comes as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return fail(std::string("cannot read the file: ") + std::strerror(errno));
    return FromText(text, path, error);
}

TouchScript TouchScript::FromText(const std::string& text, const std::string& origin,
                                  std::string* error) {
    TouchScript script;
    if (error) error->clear();
    std::string_view rest(text);
    int lineNumber = 0;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        // Without a final newline, end is npos and substr takes all that is left, so the last line
        // is still read.
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNumber;
        Step step;
        bool blank = false;
        std::string problem = ParseLine(line, step, blank);
        if (!problem.empty()) {
            std::string why =
                "touch script '" + origin + "' line " + std::to_string(lineNumber) + ": " + problem;
            Debug::LogError(why);
            // Later problems are only logged, so the caller sees the one nearest the top of the
            // script.
            if (error && error->empty()) *error = why;
            continue;
        }
        if (!blank) script.Add(step);
    }
    script.SortPending();
    return script;
}

void TouchScript::Add(const Step& step) {
    // Comparing with the last step is enough: while the flag is clear, that step has the highest
    // pending frame. With nothing pending, an earlier frame needs no sort, since a single step is
    // in order by itself.
    if (steps_.size() > next_ && step.frame < steps_.back().frame) unsorted_ = true;
    steps_.push_back(step);
}

void TouchScript::SortPending() const {
    if (!unsorted_) return;
    // Starts at next_ so that played steps keep their places and the index stays right; being
    // stable, it keeps steps of one frame in the order they were added.
    std::stable_sort(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    unsorted_ = false;
}

void TouchScript::Push(TouchEventType type, int fingerId, Vector2 position) {
    pushed_.push_back({type, fingerId, position});
}

void TouchScript::PushMouse(MouseEventType type, int button, Vector2 position) {
    pushedMouse_.push_back({type, button, position});
}

void TouchScript::Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) {
    const World* world = World::currentOrNull();
    // Without a world there is no frame count, and only steps for frame 0 play.
    const int frame = world ? Time::frameCount() : 0;
    SortPending();
    // Uses <= rather than == so that steps whose frame was skipped or already past still play,
    // oldest first.
    while (next_ < steps_.size() && steps_[next_].frame <= frame) {
        const Step& s = steps_[next_++];
        // Fractions are resolved now, not at parsing, so they follow the screen size at the moment
        // of play.
        touches.push_back(
            {s.type, s.fingerId, {Resolve(s.x, Screen::width()), Resolve(s.y, Screen::height())}});
    }
    // Pushed events go after the scripted ones of this poll, and clearing them makes sure each is
    // delivered once.
    touches.insert(touches.end(), pushed_.begin(), pushed_.end());
    pushed_.clear();
    mouse.insert(mouse.end(), pushedMouse_.begin(), pushedMouse_.end());
    pushedMouse_.clear();
}

}  // namespace Engine
