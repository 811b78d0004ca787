#pragma once
// Small persistent key-value store for settings and flags (volume, sensitivity, "tutorial
// seen"), kept as "prefs.json" in Application::persistentDataPath().
//
// - The file is read on the first call of any function; Set, Get and Delete work in memory
//   and only Save() (and DeleteAll, which removes the file) touch the disk.
// - Each key holds one int, float or string; a getter asked for another type than the key
//   holds returns its default, as if the key were missing. Setting a key replaces its type.
// - Save() writes "prefs.json.tmp" beside the file, flushes it to disk and renames it over
//   the file, so a crash or full disk leaves the previous file whole.
// - A file that cannot be read or parsed is reported with one warning naming it, and the
//   store starts empty; a single entry of an unusable type is skipped with a warning naming
//   the file and the key.
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    // Non-finite values cannot be written as JSON: they are refused with an error and the
    // key keeps its previous value.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Forgets every key and removes the file.
    static void DeleteAll();

    // Writes all keys; on failure logs one error naming the path and the cause, keeps the
    // previous file and the values in memory, and returns false.
    static bool Save();

    // Forgets what is in memory (unsaved changes included) and reads the file again from the
    // current persistent data folder; tests use it after switching folders.
    static void Reload();

    // Full path of the preferences file in the current persistent data folder.
    static std::string FilePath();
};

}  // namespace Engine
