/*
 * Subscribes the widget to its check box while enabled; `bound_` prevents a second subscription
 * and remembers which toggle to leave, even if `toggle` is reassigned.
 */
#include "console/DebuggableBoolGUI.h"

namespace OrvaGames::OrvaConsole {

void DebuggableBoolGUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    if (toggle && !bound_) {
        toggle->onValueChanged.Add(this, &DebuggableBoolGUI::OnToggleChanged);
        bound_ = toggle.get();
    }
}

void DebuggableBoolGUI::OnDisable() {
    if (bound_) bound_->onValueChanged.Remove(this, &DebuggableBoolGUI::OnToggleChanged);
    bound_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
