/*
 * Keeps one process-wide map of typed values in memory and mirrors it to a JSON file. Getters,
 * setters and Save reach the map through Loaded(), which reads the file on first use; Reload reads
 * it again on demand. Changes stay in memory until Save turns the whole map into JSON and swaps it
 * in through a temporary file. The path is worked out afresh on each use, so after the data folder
 * changes, Reload must come before Save or the old folder's values are written into the new one.
 * Nothing locks the map, so calls must not overlap across threads.
 */
#include "engine/PlayerPrefs.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define BRISK_HAVE_FSYNC 1
#endif

#include "engine/Application.h"
#include "engine/Debug.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// std::less<> lets the map be searched with a string_view, without building a std::string per
// lookup.
struct Store {
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

fs::path PrefsPath() { return fs::path(Application::persistentDataPath()) / "prefs.json"; }

// Reads the file into a fresh store; a missing file is simply the first run.
void Load(Store& store) {
    store.values.clear();
    // Set before any early return, so a missing or damaged file is not read and warned about again
    // on the next call.
    store.loaded = true;
    fs::path path = PrefsPath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    // A FIFO or a device would block or never end the read below; only a file is read.
    if (!fs::is_regular_file(path, ec)) {
        Debug::LogWarning("PlayerPrefs: " + path.string() +
                          " is not a regular file; starting with no preferences");
        return;
    }

    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        Debug::LogWarning("PlayerPrefs: could not read " + path.string() +
                          "; starting with no preferences");
        return;
    }

    // An empty file also ends up in the catch below, since empty text is not valid JSON.
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Debug::LogWarning("PlayerPrefs: " + path.string() + " is damaged (" + e.what() +
                          "); starting with no preferences");
        return;
    }
    // items() walks arrays too, with indices as keys, so without this check [1, 2] would load as
    // keys "0" and "1".
    if (!doc.is_object()) {
        Debug::LogWarning("PlayerPrefs: " + path.string() +
                          " is damaged (not a JSON object); starting with no preferences");
        return;
    }

    for (auto& [key, v] : doc.items()) {
        // True for signed and unsigned alike; the parser stores non-negative integers as unsigned,
        // hence the two range tests. 3000000000 exceeds 2147483647, so it skips the continue and
        // reaches the warning at the end of the loop.
        if (v.is_number_integer()) {
            // Integers that fit no int were not written by us; treat them like other junk.
            if (v.is_number_unsigned() ? v.get<uint64_t>() <= std::numeric_limits<int>::max()
                                       : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                             v.get<int64_t>() <= std::numeric_limits<int>::max()) {
                store.values.emplace(key, static_cast<int>(v.get<int64_t>()));
                continue;
            }
        } else if (v.is_number_float()) {
            float f = static_cast<float>(v.get<double>());
            if (std::isfinite(f)) {
                store.values.emplace(key, f);
                continue;
            }
        } else if (v.is_string()) {
            store.values.emplace(key, v.get<std::string>());
            continue;
        }
        // Entries that end here are absent from the map, so the next Save writes the file without
        // them.
        Debug::LogWarning("PlayerPrefs: " + path.string() + ": \"" + key +
                          "\" is not an int, float or string; ignored");
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) Load(store);
    return store;
}

// The shortest decimal that reads back as the same float ("0.1", not 0.100000001490116),
// so the file stays readable and round-trips exactly.
Json FloatJson(float f) {
    // The shortest form of a float is well under 32 characters, so to_chars cannot run out of
    // room.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = static_cast<double>(f);
    double shortest;
    if (std::from_chars(buf, res.ptr, shortest).ec == std::errc() &&
        static_cast<float>(shortest) == f)
        d = shortest;
    // Stays a JSON float even for whole numbers: 2.0f is written as 2.0, not 2, so it loads as a
    // float again and GetFloat still finds it.
    return Json(d);
}

// Returns false so that Save can log and leave in one statement. The message holds because each
// call comes before the rename or after it failed.
bool SaveFailed(const fs::path& path, const std::string& cause) {
    Debug::LogError("PlayerPrefs: could not save " + path.string() + ": " + cause +
                    "; the previous file is kept");
    return false;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Loaded().values.insert_or_assign(std::string(key), value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Debug::LogError("PlayerPrefs.SetFloat(\"" + std::string(key) + "\"): " +
                        std::to_string(value) + " cannot be stored; the key is unchanged");
        return;
    }
    Loaded().values.insert_or_assign(std::string(key), value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Loaded().values.insert_or_assign(std::string(key), std::string(value));
}

// No conversion between types: after SetFloat("v", 2), GetInt("v", 7) gives 7.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it != values.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

// Ignores the type, so it can be true for a key whose getter still returns the default.
bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    // Takes the store without loading it, as the contents are about to be dropped; marking it
    // loaded stops a later call from bringing back a file that could not be removed.
    Store& store = TheStore();
    store.values.clear();
    store.loaded = true;
    fs::path path = PrefsPath();
    std::error_code ec;
    // A file that does not exist is not an error here, so ec stays clear.
    fs::remove(path, ec);
    if (ec) Debug::LogError("PlayerPrefs: could not delete " + path.string() + ": " + ec.message());
}

bool PlayerPrefs::Save() {
    // Loading first matters when Save is the first call: an unread store would replace the file
    // with an empty object.
    Store& store = Loaded();
    Json doc = Json::object();
    for (const auto& [key, value] : store.values) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = FloatJson(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    // Text that is not UTF-8 cannot go into JSON as is; its bad bytes become U+FFFD rather
    // than losing every other preference.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    fs::path path = PrefsPath();
    // Same folder as the target, so the rename does not have to cross file systems.
    fs::path temp = path;
    temp += ".tmp";
    std::FILE* file = std::fopen(temp.string().c_str(), "wb");
    if (!file)
        return SaveFailed(path, "cannot create " + temp.string() + ": " + std::strerror(errno));
    bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
#ifdef BRISK_HAVE_FSYNC
    // Without this the rename can reach the disk before the data, and a power cut would
    // leave an empty file in place of the old one.
    written = written && fsync(fileno(file)) == 0;
#endif
    // Kept now because fclose and remove may overwrite errno before the message is built.
    int writeErrno = errno;
    // fclose runs whether or not the write succeeded, and can itself report a late write error.
    // Its errno is used only if nothing failed earlier, so the first cause is the one logged.
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    std::error_code ec;
    if (!written) {
        fs::remove(temp, ec);
        return SaveFailed(path, "cannot write " + temp.string() + ": " + std::strerror(writeErrno));
    }
    fs::rename(temp, path, ec);
    if (ec) {
        // A separate code, so that the clean-up does not overwrite the rename error reported
        // below.
        std::error_code ignored;
        fs::remove(temp, ignored);
        return SaveFailed(path, "cannot replace it with " + temp.string() + ": " + ec.message());
    }
    return true;
}

void PlayerPrefs::Reload() { Load(TheStore()); }

std::string PlayerPrefs::FilePath() { return PrefsPath().string(); }

}  // namespace Engine
