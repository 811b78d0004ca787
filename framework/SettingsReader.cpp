/*
 * Pulls typed values out of a parsed JSON object, one key at a time. Each typed reader looks its
 * key up through Find, checks type and range, and writes to the caller's variable only once the
 * checks pass, so whatever the caller stored there beforehand acts as the default. A refused value
 * goes to Warn, which names the field through Field, and the message quotes the value being kept.
 * Nothing in the reader changes between calls, so keys can be read in any order.
 */
#include "framework/SettingsReader.h"

#include <algorithm>
#include <cmath>

#include "engine/ContentReader.h"
#include "engine/Debug.h"

namespace Brisk {

std::optional<nlohmann::json> SettingsReader::ReadFile(const std::string& path) {
    std::string why;
    std::optional<nlohmann::json> document = Engine::ContentReader::ReadJson(path, why);
    if (!document) {
        Engine::Debug::LogWarning(path + ": " + why + "; using the defaults");
        return std::nullopt;
    }
    // Valid JSON can still be a list or a bare number: [1, 2] parses without error but has no keys
    // to look up.
    if (!document->is_object()) {
        Engine::Debug::LogWarning(path + ": expected an object of settings; using the defaults");
        return std::nullopt;
    }
    return document;
}

SettingsReader::SettingsReader(const nlohmann::json& object, std::string fileName,
                               std::string prefix)
    : object_(object), file_(std::move(fileName)), prefix_(std::move(prefix)) {}

std::string SettingsReader::Field(std::string_view key) const {
    return prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
}

void SettingsReader::Warn(std::string_view key, const std::string& problem) const {
    Engine::Debug::LogWarning(file_ + ": " + Field(key) + ": " + problem);
}

void SettingsReader::ReportUnknownKeys(std::initializer_list<std::string_view> known) const {
    // key() throws on an iterator over anything but an object, so a reader built on a list or a
    // number has to leave before the loop.
    if (!object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            Warn(it.key(), "unknown key, ignored");
}

// The pointer leads into the caller's JSON and is good only while that lives unchanged. A key
// holding null gives a pointer to a null value, not nullptr, so the typed readers treat it as
// present and warn.
const nlohmann::json* SettingsReader::Find(std::string_view key) const {
    if (!object_.is_object()) return nullptr;
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool SettingsReader::Bool(std::string_view key, bool& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        Warn(key, "expected true or false, got " + Engine::ContentReader::Preview(*v) +
                      "; keeping " + (out ? "true" : "false"));
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool SettingsReader::Int(std::string_view key, int& out, int min, int max) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    // A float without a fraction counts as whole: 60.0 is taken as 60, 60.5 is refused. The finite
    // test is needed because infinity equals its own trunc.
    const bool whole =
        v->is_number_integer() || (v->is_number_float() && std::isfinite(v->get<double>()) &&
                                   v->get<double>() == std::trunc(v->get<double>()));
    const double d = whole ? v->get<double>() : 0.0;
    // The range is tested on the double, before the cast to int: 3000000000 is refused here, where
    // casting first would be undefined. A double holds each int exactly, so the cast below loses
    // nothing.
    if (!whole || d < min || d > max) {
        Warn(key, "expected a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", got " + Engine::ContentReader::Preview(*v) +
                      "; keeping " + std::to_string(out));
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

bool SettingsReader::Float(std::string_view key, float& out, float min, float max) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    // NAN stands in for a value that is not a number, so the isfinite test refuses both cases. The
    // range tests alone would let it through, since comparisons with NaN are false.
    const double d = v->is_number() ? v->get<double>() : NAN;
    if (!std::isfinite(d) || d < min || d > max) {
        // Dumping through JSON keeps the bounds short: 10 shows as 10.0, where std::to_string
        // gives 10.000000.
        nlohmann::json shownMin = min, shownMax = max, kept = out;
        Warn(key, "expected a number from " + shownMin.dump() + " to " + shownMax.dump() +
                      ", got " + Engine::ContentReader::Preview(*v) + "; keeping " + kept.dump());
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool SettingsReader::String(std::string_view key, std::string& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    if (!v->is_string()) {
        Warn(key, "expected a text, got " + Engine::ContentReader::Preview(*v) + "; keeping \"" +
                      out + "\"");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// On entry out holds the current index, which is what the warning reports as kept. With the names
// Low, Mid and High, "Mid" and 1 both give 1; "mid" is refused because case counts, and so is 1.0,
// which Int would accept.
bool SettingsReader::EnumIndex(std::string_view key, int& out, const std::string_view* names,
                               std::size_t count) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    std::string expected;
    // Three names Low, Mid and High become "Low, Mid or High", and the next line adds ", or 0 to
    // 2".
    for (std::size_t i = 0; i < count; ++i)
        expected += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::string(names[i]);
    expected += ", or 0 to " + std::to_string(count - 1);
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        for (std::size_t i = 0; i < count; ++i)
            if (s == names[i]) {
                out = static_cast<int>(i);
                return true;
            }
    } else if (v->is_number_integer()) {
        // Read as long long so that the range test sees the full number: cast to int first,
        // 4294967296 would turn into 0 and pass.
        const long long i = v->get<long long>();
        if (i >= 0 && i < static_cast<long long>(count)) {
            out = static_cast<int>(i);
            return true;
        }
    }
    // The kept value may lie outside the table, such as an enum default of -1; it is then shown as
    // a number instead of indexing past the names.
    const bool named = out >= 0 && static_cast<std::size_t>(out) < count;
    Warn(key,
         "expected " + expected + ", got " + Engine::ContentReader::Preview(*v) + "; keeping " +
             (named ? std::string(names[static_cast<std::size_t>(out)]) : std::to_string(out)));
    return false;
}

}  // namespace Brisk
