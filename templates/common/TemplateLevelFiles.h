#pragma once
// The level files of a template's content folder, shared by the runner's tracks, the joystick's
// grounds and the demo's levels: which files they are, how one is read, and how each becomes a
// prefab named after its level.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"

namespace Brisk {

// Every *.json of `dir` but its catalogue.json, sorted by path.
std::vector<std::string> TemplateLevelFiles(const std::string& dir);

// The text of the level file at `path`, or nullopt with "<file name>: <why>" added to
// `problems` (when given). Through the content reader: a folder or a pipe under the name is a
// reason, not a hang.
std::optional<std::string> ReadTemplateLevelText(const std::string& path,
                                                 std::vector<std::string>* problems);

// Reads every level file of `dir` with `Level::FromFile`, logs each problem as a warning, and
// registers each level read as a prefab named `name` that its `Build` fills. The names, in file
// order.
template <class Level>
std::vector<std::string> RegisterTemplateLevels(const std::string& dir) {
    std::vector<std::string> names;
    for (const std::string& path : TemplateLevelFiles(dir)) {
        std::vector<std::string> problems;
        std::optional<Level> level = Level::FromFile(path, &problems);
        for (const std::string& p : problems) Engine::Debug::LogWarning(p);
        if (!level) continue;
        auto shared = std::make_shared<const Level>(std::move(*level));
        Engine::Prefab::Register(shared->name,
                                 [shared](Engine::GameObject& root) { shared->Build(root); });
        names.push_back(shared->name);
    }
    return names;
}

}  // namespace Brisk
