#pragma once
// The data bank's shared value slots: one value that several objects hold the same slot of,
// so a writer (the virtual joystick, a player publishing its position) and any number of
// readers meet without knowing each other. A slot is shared by holding the same
// std::shared_ptr (or naming the same Asset); Value is read and written in place (no copy,
// no allocation).
#include <map>
#include <memory>
#include <string>

namespace OrvaGames::Internal::DataBank {

template <class T>
class ScriptableData {
public:
    ScriptableData() = default;
    explicit ScriptableData(T initial) : Value(std::move(initial)) {}

    T Value{};

    // Sets the value back to a default-made one.
    void ResetValue() { Value = T{}; }

    // A new slot to hand to the writer and its readers.
    static std::shared_ptr<ScriptableData> Create() { return std::make_shared<ScriptableData>(); }

    // The slot of that name, made on first use and kept for the rest of the run: what an
    // authored reference to a data asset is, so prefabs built at different times share it.
    static std::shared_ptr<ScriptableData> Asset(const std::string& name) {
        static std::map<std::string, std::shared_ptr<ScriptableData>, std::less<>> assets;
        auto it = assets.find(name);
        if (it == assets.end()) it = assets.emplace(name, Create()).first;
        return it->second;
    }
};

}  // namespace OrvaGames::Internal::DataBank
