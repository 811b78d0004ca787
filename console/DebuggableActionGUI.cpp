/*
 * Turns a click on the button into a DebugConsole::Invoke, which gets the group name, the action's
 * name and the current target. The subscription lasts from OnEnable to OnDisable.
 */
#include "console/DebuggableActionGUI.h"

#include "framework/DebuggableConsole.h"

namespace OrvaGames::OrvaConsole {

void DebuggableActionGUI::OnClick() {
    DebugConsole::Invoke(groupName, _property.propertyName, Target());
}

void DebuggableActionGUI::RefreshUI() {
    DebuggableItemBaseGUI::RefreshUI();
    // The caption is the label: the whole widget is the button.
}

void DebuggableActionGUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    if (button && !bound_) {
        button->onClick.Add(this, &DebuggableActionGUI::OnClick);
        bound_ = button.get();
    }
}

void DebuggableActionGUI::OnDisable() {
    // Uses the remembered button, so the handler leaves the one it was added to even if `button`
    // has changed.
    if (bound_) bound_->onClick.Remove(this, &DebuggableActionGUI::OnClick);
    bound_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
