/*
 * Attaches the text listener on enable and detaches it on disable, with bound_ preventing a second
 * subscription if OnEnable runs again.
 */
#include "console/DebuggableStringGUI.h"

namespace OrvaGames::OrvaConsole {

void DebuggableStringGUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    if (text && !bound_) {
        text->onValueChanged.Add(this, &DebuggableStringGUI::OnTextChanged);
        bound_ = text.get();
    }
}

void DebuggableStringGUI::OnDisable() {
    if (bound_) bound_->onValueChanged.Remove(this, &DebuggableStringGUI::OnTextChanged);
    bound_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
