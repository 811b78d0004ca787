#include "console/ConsoleBootStrap.h"

#include <algorithm>
#include <vector>

#include "console/CreativeDefaultDebugs.h"
#include "console/OrvaConsole.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/World.h"

namespace OrvaGames::OrvaConsole {

namespace {
std::vector<std::string>& Templates() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void ConsoleBootStrap::MarkConsoleTemplate(const std::string& name) {
    auto& t = Templates();
    if (std::find(t.begin(), t.end(), name) == t.end()) t.push_back(name);
}

OrvaConsole* ConsoleBootStrap::OnRuntimeMethodLoad(bool open) {
    // The creative tools come in the same start-up phase, before the console's panel lists
    // their controls.
    CreativeDefaultDebugs::Init();
    if (OrvaConsole::Instance) return nullptr;
    // The catalogue's order decides which template is first.
    for (const std::string& name : Engine::Prefab::Names()) {
        const auto& t = Templates();
        if (std::find(t.begin(), t.end(), name) == t.end()) continue;
        Engine::GameObject* go = nullptr;
        {
            Engine::World::BuildScope scope(Engine::World::current());
            go = Engine::Instantiate(Engine::Prefab::Find(name));
            if (auto* console = go->GetComponent<OrvaConsole>()) console->openOnStart = open;
        }
        return go->GetComponent<OrvaConsole>();
    }
    return nullptr;
}

}  // namespace OrvaGames::OrvaConsole
