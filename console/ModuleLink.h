#pragma once
// One entry of the console's module menu: a toggle in the menu's exclusive group and the
// module's name as its title.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace OrvaGames::OrvaConsole {

class OrvaConsoleModule;

class ModuleLink : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Toggle> toggle;
    Engine::Ref<Engine::UI::Text> title;

    // Joins `group`, subscribes `callback` to the toggle's changes, calls it once now with the
    // toggle's state and shows the module's name.
    void Initialise(Engine::UI::ToggleGroup* group, std::function<void(bool)> callback,
                    OrvaConsoleModule* module);
    void OnDestroy() override;

private:
    void OnToggle(bool isOn);
    std::function<void(bool)> callback_;
    Engine::Ref<Engine::UI::Toggle> bound_;
};

}  // namespace OrvaGames::OrvaConsole
