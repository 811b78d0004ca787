/*
 * Maps the saved level number to a catalogue entry, and parses that catalogue from JSON. A lookup
 * first settles which layout applies; in Step layout it walks the worlds to a position and takes
 * the entry there, otherwise it wraps the number around the flat list. No position or entry is
 * cached: the level number is read from the save record at each call, so results change as soon as
 * that number does. Loading goes from file to parsed document to a reader that fills a
 * default-built object field by field, warning about what it cannot use and carrying on.
 */
#include "framework/LevelSettings.h"

#include <algorithm>
#include <array>
#include <climits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/ContentReader.h"
#include "engine/Debug.h"
#include "framework/SaveManager.h"

namespace Brisk {
namespace {

// Level numbers count from 1, so the lookups below subtract 1 to get a zero-based position.
int CurrentLevelNumber() { return SaveManager::saveContainer().progression.level; }

}  // namespace

// ---------------------------------------------------------------- progression

LevelProgressionType LevelSettings::EffectiveType() const {
    // Lookups call this rather than read levelProgressionType, so they use the effective layout
    // even before CheckHasLevels has stored it. Step on either side wins outright: Bar on the
    // start screen with Step in gameplay gives Step, although the start screen is otherwise asked
    // first.
    if (levelProgressionTypeOnStartScreen == LevelProgressionType::Step ||
        levelProgressionTypeOnGameplay == LevelProgressionType::Step)
        return LevelProgressionType::Step;
    if (levelProgressionTypeOnStartScreen != LevelProgressionType::None)
        return levelProgressionTypeOnStartScreen;
    if (levelProgressionTypeOnGameplay != LevelProgressionType::None)
        return levelProgressionTypeOnGameplay;
    // Both types are None here, so the result as a whole is never None.
    return LevelProgressionType::Bar;
}

bool LevelSettings::CheckHasLevels() {
    // Stored before the check, so the field holds the effective type even when the answer is
    // false. A value authored in the JSON is overwritten here.
    levelProgressionType = EffectiveType();
    switch (levelProgressionType) {
        case LevelProgressionType::Step:
            return !worldLevels.empty() && !worldLevels.front().subLevels.empty();
        case LevelProgressionType::Bar:
            return !simpleLevels.empty();
        default:
            // EffectiveType never gives None, so this is reached only when a configured type holds
            // a number outside the enum.
            Engine::Debug::LogWarning("ProgressionTypeNotSupported");
            return false;
    }
}

std::optional<LevelSettings::WorldPosition> LevelSettings::Locate() const {
    const long long worlds = static_cast<long long>(worldLevels.size());
    // Steps in one pass over the worlds. Empty worlds add nothing here but still count in the
    // world number below.
    long long stepsPerCycle = 0;
    for (const WorldLevel& w : worldLevels)
        stepsPerCycle += static_cast<long long>(w.subLevels.size());
    // With no step anywhere the walk would never end.
    if (worlds == 0 || stepsPerCycle == 0) return std::nullopt;

    // n counts the steps still to pass; the world where it goes negative holds the level, and
    // what is left of n before that world is the step inside it.
    long long n = static_cast<long long>(CurrentLevelNumber()) - 1;
    // Counts the worlds entered, the current one included, which is why the loop adds to it before
    // testing.
    long long number = 0;
    // Whole cycles visit every world once each, so they are skipped in one go: a level
    // number in the millions costs no more than a small one.
    if (n >= stepsPerCycle) {
        // With worlds of 3 and 2 steps, level 9 starts at n = 8 with a cycle of 5: one cycle is
        // skipped, leaving n = 3 and number = 2. The walk then passes the first world (number 3, n
        // = 0) and stops in the second, giving number 4, index 1, step 0.
        const long long cycles = n / stepsPerCycle;
        n -= cycles * stepsPerCycle;
        number = cycles * worlds;
    }
    long long index = 0;
    // n is now below stepsPerCycle, so the walk ends within one pass over the worlds. While n is
    // zero or more, an empty world is passed without using up a step; a negative n stops at once
    // in the first world, whatever its size.
    while (true) {
        ++number;
        const long long steps = static_cast<long long>(worldLevels[index].subLevels.size());
        if (n - steps < 0) break;
        n -= steps;
        index = (index + 1) % worlds;
    }
    WorldPosition pos;
    // Catalogues with many empty worlds can push the count past the range of int, so it is capped
    // rather than wrapped.
    pos.number = static_cast<int>(std::min<long long>(number, INT_MAX));
    pos.index = static_cast<int>(index);
    pos.step = static_cast<int>(std::max<long long>(n, 0));  // levels below 1 sit on step 0
    return pos;
}

// This getter and the two below each repeat the walk, so their answers belong together only while
// the level number and the worlds stay unchanged between the calls.
int LevelSettings::GetCurrentWorldNumber() const {
    if (auto pos = Locate()) return pos->number;
    Engine::Debug::LogError("No found the current World.");
    return 1;
}

int LevelSettings::GetCurrentWorldIndex() const {
    if (auto pos = Locate()) return pos->index;
    Engine::Debug::LogError("No found the current World index.");
    // An index of 0 from here does not mean that worldLevels[0] exists: the list may be empty.
    return 0;
}

int LevelSettings::GetCurrentStepLevelWorldIndex() const {
    if (auto pos = Locate()) return pos->step;
    Engine::Debug::LogError("No found the current Step Level World index.");
    return 0;
}

// The result points into the catalogue's own vectors, so it stays valid only while those lists are
// neither changed nor destroyed. Callers have to handle null.
const SubLevel* LevelSettings::CurrentEntry() const {
    if (EffectiveType() == LevelProgressionType::Step) {
        const auto pos = Locate();
        if (!pos) return nullptr;
        const auto& steps = worldLevels[static_cast<size_t>(pos->index)].subLevels;
        // Only a level number below 1 with an empty first world lands outside.
        if (static_cast<size_t>(pos->step) >= steps.size()) return nullptr;
        return &steps[static_cast<size_t>(pos->step)];
    }
    if (simpleLevels.empty()) return nullptr;
    const long long count = static_cast<long long>(simpleLevels.size());
    // Widened before subtracting, so the lowest int does not overflow. With 3 entries, level 5
    // gives n = 4 and entry 1; level 0 gives n = -1, and (-1 + 3) % 3 picks entry 2, the last one.
    const long long n = static_cast<long long>(CurrentLevelNumber()) - 1;
    // Floor modulo, so a level number below 1 still names an entry.
    return &simpleLevels[static_cast<size_t>(((n % count) + count) % count)];
}

Engine::Prefab LevelSettings::GetLevel() const {
    const SubLevel* entry = CurrentEntry();
    return entry ? entry->level : Engine::Prefab();
}

// In Step layout `i` picks a step of the world that holds the current level, not of the whole
// catalogue, so the answer for the same `i` can change when the level number moves on to another
// world.
LevelType LevelSettings::GetLevelTypeOnStepLevel(int i) const {
    if (EffectiveType() != LevelProgressionType::Step) {
        const SubLevel* entry = CurrentEntry();
        return entry ? entry->levelType : LevelType::Normal;
    }
    const auto pos = Locate();
    if (!pos) return LevelType::Normal;
    const auto& steps = worldLevels[static_cast<size_t>(pos->index)].subLevels;
    if (i < 0 || static_cast<size_t>(i) >= steps.size()) {
        Engine::Debug::LogWarning("GetLevelTypeOnStepLevel: step " + std::to_string(i) +
                                  " is outside world " + std::to_string(pos->index) + " (" +
                                  std::to_string(steps.size()) + " steps)");
        return LevelType::Normal;
    }
    return steps[static_cast<size_t>(i)].levelType;
}

LevelType LevelSettings::GetCurrentLevelType() const {
    const SubLevel* entry = CurrentEntry();
    return entry ? entry->levelType : LevelType::Normal;
}

// ---------------------------------------------------------------- authoring

namespace {

using nlohmann::json;

// The position of a name must equal the value of its enumerator, here and in the list below,
// because Enum casts the index it finds straight to the enum type. Adding a value also means
// changing the array size, the parameter type of Enum and its "expected" text, which are all
// written for three names.
constexpr std::array<std::string_view, 3> kProgressionTypeNames = {"None", "Bar", "Step"};
constexpr std::array<std::string_view, 3> kLevelTypeNames = {"Normal", "Bonus", "Boss"};

// Reads one catalogue document, reporting each problem with the file and the field.
class CatalogueReader {
public:
    explicit CatalogueReader(const std::string& fileName) : file_(fileName) {}

    void Warn(const std::string& field, const std::string& problem) const {
        Engine::Debug::LogWarning(file_ + ": " + field + ": " + problem);
    }

    // `object` must be a JSON object, since key() throws for iterators over other kinds; the
    // callers check that first. An empty `field` stands for the top level, where the key is
    // reported alone; a nested one reads like `simpleLevels[2].levl`.
    void ReportUnknownKeys(const json& object, const std::string& field,
                           std::initializer_list<std::string_view> known) const {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Warn(field.empty() ? it.key() : field + "." + it.key(), "unknown key");
    }

    // A name from `names` or its index. `what` names the kind in messages.
    template <class E>
    std::optional<E> Enum(const json& v, const std::string& field,
                          const std::array<std::string_view, 3>& names,
                          const std::string& what) const {
        const std::string expected = " (expected " + std::string(names[0]) + ", " +
                                     std::string(names[1]) + " or " + std::string(names[2]) +
                                     ", or 0 to 2)";
        // Names must match exactly, case included, so "bar" is reported as unknown.
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            for (size_t i = 0; i < names.size(); ++i)
                if (s == names[i]) return static_cast<E>(i);
            Warn(field, "unknown " + what + " \"" + s + "\"" + expected);
            return std::nullopt;
        }
        // A number written as 1.0 is held as floating point and fails this test, so it ends at the
        // last warning.
        if (v.is_number_integer()) {
            const auto i = v.get<long long>();
            if (i >= 0 && i < static_cast<long long>(names.size())) return static_cast<E>(i);
            Warn(field, "unknown " + what + " " + Engine::ContentReader::Preview(v) + expected);
            return std::nullopt;
        }
        Warn(field,
             "expected a " + what + " name or number, got " + Engine::ContentReader::Preview(v));
        return std::nullopt;
    }

    // Gives a complete entry or nothing: a bad part is warned about and returns nullopt, so no
    // entry with an unknown prefab gets into the lists. Unknown keys are only reported.
    std::optional<SubLevel> Entry(const json& v, const std::string& field) const {
        if (!v.is_object()) {
            Warn(field, "expected an object with \"level\" and \"levelType\"");
            return std::nullopt;
        }
        ReportUnknownKeys(v, field, {"level", "levelType"});
        SubLevel entry;
        const auto level = v.find("level");
        if (level == v.end()) {
            Warn(field + ".level", "missing");
            return std::nullopt;
        }
        if (!level->is_string()) {
            Warn(field + ".level",
                 "expected a prefab name, got " + Engine::ContentReader::Preview(*level));
            return std::nullopt;
        }
        const std::string& name = level->get_ref<const std::string&>();
        entry.level = Engine::Prefab::Find(name);
        if (!entry.level) {
            Warn(field + ".level", "unknown prefab \"" + name + "\"");
            return std::nullopt;
        }
        if (const auto type = v.find("levelType"); type != v.end()) {
            const auto parsed =
                Enum<LevelType>(*type, field + ".levelType", kLevelTypeNames, "level type");
            // A wrong type drops the whole entry, although leaving the key out would have given
            // Normal.
            if (!parsed) return std::nullopt;
            entry.levelType = *parsed;
        }
        return entry;
    }

    // `v` must be an array. Warnings carry the authored index, which can differ from the resulting
    // one: if entry 1 of three is bad, authored entry 2 ends up at index 1.
    std::vector<SubLevel> Entries(const json& v, const std::string& field) const {
        std::vector<SubLevel> out;
        for (size_t i = 0; i < v.size(); ++i)
            if (auto entry = Entry(v[i], field + "[" + std::to_string(i) + "]"))
                out.push_back(std::move(*entry));
        return out;
    }

    // A world without a usable list is dropped and the later ones move up by one, whereas a list
    // whose entries all fail still gives a world, with no steps.
    std::optional<WorldLevel> WorldEntry(const json& v, const std::string& field) const {
        if (!v.is_object()) {
            Warn(field, "expected an object with \"subLevels\"");
            return std::nullopt;
        }
        ReportUnknownKeys(v, field, {"subLevels"});
        const auto steps = v.find("subLevels");
        if (steps == v.end()) {
            Warn(field + ".subLevels", "missing");
            return std::nullopt;
        }
        if (!steps->is_array()) {
            Warn(field + ".subLevels", "expected a list of levels");
            return std::nullopt;
        }
        return WorldLevel{Entries(*steps, field + ".subLevels")};
    }

    // Starts from the defaults and replaces a field only when its value is accepted, so one bad
    // field does not stop the others from loading.
    LevelSettings Read(const json& doc) const {
        LevelSettings s;
        ReportUnknownKeys(
            doc, "",
            {"forceLevel", "levelProgressionTypeOnStartScreen", "levelProgressionTypeOnGameplay",
             "levelProgressionType", "hasChangingBackgrounds", "simpleLevels", "worldLevels",
             "worldEnvironmentSprites"});

        if (const auto v = doc.find("forceLevel"); v != doc.end()) {
            if (v->is_number_integer() && v->get<long long>() >= INT_MIN &&
                v->get<long long>() <= INT_MAX)
                s.forceLevel = v->get<int>();
            else
                Warn("forceLevel",
                     "expected a whole number, got " + Engine::ContentReader::Preview(*v));
        }
        // Writes `out` only when the key is present and its value parses; otherwise the default
        // stays.
        const auto progressionType = [&](const char* key, LevelProgressionType& out) {
            const auto v = doc.find(key);
            if (v == doc.end()) return;
            if (auto t =
                    Enum<LevelProgressionType>(*v, key, kProgressionTypeNames, "progression type"))
                out = *t;
        };
        progressionType("levelProgressionTypeOnStartScreen", s.levelProgressionTypeOnStartScreen);
        progressionType("levelProgressionTypeOnGameplay", s.levelProgressionTypeOnGameplay);
        progressionType("levelProgressionType", s.levelProgressionType);
        if (const auto v = doc.find("hasChangingBackgrounds"); v != doc.end()) {
            if (v->is_boolean())
                s.hasChangingBackgrounds = v->get<bool>();
            else
                Warn("hasChangingBackgrounds",
                     "expected true or false, got " + Engine::ContentReader::Preview(*v));
        }
        if (const auto v = doc.find("simpleLevels"); v != doc.end()) {
            if (v->is_array())
                s.simpleLevels = Entries(*v, "simpleLevels");
            else
                Warn("simpleLevels", "expected a list of levels");
        }
        if (const auto v = doc.find("worldLevels"); v != doc.end()) {
            if (!v->is_array()) {
                Warn("worldLevels", "expected a list of worlds");
            } else {
                for (size_t i = 0; i < v->size(); ++i)
                    if (auto world = WorldEntry((*v)[i], "worldLevels[" + std::to_string(i) + "]"))
                        s.worldLevels.push_back(std::move(*world));
            }
        }
        if (const auto v = doc.find("worldEnvironmentSprites"); v != doc.end()) {
            if (!v->is_array()) {
                Warn("worldEnvironmentSprites", "expected a list of picture paths");
            } else {
                for (size_t i = 0; i < v->size(); ++i) {
                    const json& p = (*v)[i];
                    // Only the kind of value is checked, so a path that names no file is kept. A
                    // skipped picture moves the later ones up, which shifts their pairing with the
                    // worlds.
                    if (p.is_string())
                        s.worldEnvironmentSprites.push_back(p.get<std::string>());
                    else
                        Warn("worldEnvironmentSprites[" + std::to_string(i) + "]",
                             "expected a picture path, got " + Engine::ContentReader::Preview(p));
                }
            }
        }
        return s;
    }

private:
    std::string file_;
};

}  // namespace

std::optional<LevelSettings> LevelSettings::FromJson(const nlohmann::json& document,
                                                     const std::string& fileName) {
    // Has to come before Read, which looks up and lists keys by name and so needs an object.
    if (!document.is_object()) {
        Engine::Debug::LogWarning(fileName + ": expected an object holding the level catalogue");
        return std::nullopt;
    }
    return CatalogueReader(fileName).Read(document);
}

std::optional<LevelSettings> LevelSettings::FromFile(const std::string& path) {
    std::string why;
    // `why` carries the reason for a failed read into the warning; `path` then also serves as the
    // file name in the warnings about the content.
    const std::optional<nlohmann::json> document = Engine::ContentReader::ReadJson(path, why);
    if (!document) {
        Engine::Debug::LogWarning(path + ": " + why);
        return std::nullopt;
    }
    return FromJson(*document, path);
}

}  // namespace Brisk
