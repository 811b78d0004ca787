#pragma once
// Reads the fields of one authored settings document (content/settings/*.json), reporting
// every problem as one warning "<file>: <field>: <problem>" and leaving the field at its
// default, so a bad value never stops the game. Shared by the settings records of the boot,
// sound and advert services.
//
//   auto doc = SettingsReader::ReadFile(path);        // nullopt (and a warning) when unusable
//   SettingsReader r(*doc, path);
//   r.ReportUnknownKeys({"gameName", "targetFPS"});
//   r.String("gameName", s.gameName);
//   r.Int("targetFPS", s.targetFPS, 1, 1000);
#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Brisk {

class SettingsReader {
public:
    // Reads and parses a JSON file (comments allowed). nullopt, with one warning naming the
    // file, when it cannot be read, is not valid JSON, or is not an object.
    static std::optional<nlohmann::json> ReadFile(const std::string& path);

    // `object` must outlive the reader. `prefix` is put before field names in warnings
    // ("Li_SoundEffects[2]" gives "Li_SoundEffects[2].volume").
    SettingsReader(const nlohmann::json& object, std::string fileName, std::string prefix = {});

    const std::string& fileName() const { return file_; }
    // The field's name as warnings show it.
    std::string Field(std::string_view key) const;
    void Warn(std::string_view key, const std::string& problem) const;

    // Warns about every key of the object that is not in `known` (a likely typo).
    void ReportUnknownKeys(std::initializer_list<std::string_view> known) const;

    // The value under `key`, or null when absent.
    const nlohmann::json* Find(std::string_view key) const;

    // Each reader returns true when the key was present with a usable value, stored in `out`.
    // An absent key leaves `out` alone silently; a present but unusable one also leaves it
    // alone, with a warning.
    bool Bool(std::string_view key, bool& out) const;
    bool Int(std::string_view key, int& out, int min, int max) const;
    // Finite numbers within min..max.
    bool Float(std::string_view key, float& out, float min, float max) const;
    bool String(std::string_view key, std::string& out) const;

    // An enumeration given by name (one of `names`, whose index is the value) or by number.
    template <class E, std::size_t N>
    bool Enum(std::string_view key, E& out, const std::array<std::string_view, N>& names) const {
        int index = static_cast<int>(out);
        if (!EnumIndex(key, index, names.data(), N)) return false;
        out = static_cast<E>(index);
        return true;
    }

private:
    bool EnumIndex(std::string_view key, int& out, const std::string_view* names,
                   std::size_t count) const;

    const nlohmann::json& object_;
    std::string file_;
    std::string prefix_;
};

}  // namespace Brisk
