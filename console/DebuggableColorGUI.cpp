/*
 * Subscribes the widget to its picker while enabled; `bound_` keeps the handler from being added
 * twice and names the picker to remove it from.
 */
#include "console/DebuggableColorGUI.h"

namespace OrvaGames::OrvaConsole {

void DebuggableColorGUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    if (colorPicker && !bound_) {
        colorPicker->onValueChanged.Add(this, &DebuggableColorGUI::OnColorChange);
        bound_ = colorPicker.get();
    }
}

void DebuggableColorGUI::OnDisable() {
    if (bound_) bound_->onValueChanged.Remove(this, &DebuggableColorGUI::OnColorChange);
    bound_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
