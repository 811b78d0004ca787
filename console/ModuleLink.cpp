/*
 * Passes a menu toggle's state to the callback given to Initialise, once at that moment and then
 * on each change.
 */
#include "console/ModuleLink.h"

#include "console/OrvaConsoleModule.h"

namespace OrvaGames::OrvaConsole {

void ModuleLink::Initialise(Engine::UI::ToggleGroup* group, std::function<void(bool)> callback,
                            OrvaConsoleModule* module) {
    if (!toggle) return;
    toggle->SetGroup(group);
    callback_ = std::move(callback);
    // bound_ keeps a second Initialise from subscribing twice, while the new callback still
    // replaces the old.
    if (!bound_) {
        toggle->onValueChanged.Add(this, &ModuleLink::OnToggle);
        bound_ = toggle.get();
    }
    OnToggle(toggle->isOn());
    if (title && module) title->text = module->moduleName;
}

void ModuleLink::OnToggle(bool isOn) {
    if (callback_) callback_(isOn);
}

void ModuleLink::OnDestroy() {
    if (bound_) bound_->onValueChanged.Remove(this, &ModuleLink::OnToggle);
}

}  // namespace OrvaGames::OrvaConsole
