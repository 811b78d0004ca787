/*
 * Translates between dropdown positions and enumeration values. RefreshUI fills the options from
 * the bound type, the base class shows the member by finding its name among them, and a selection
 * is written back through the type's entries.
 */
#include "console/DebuggableEnumGUI.h"

namespace OrvaGames::OrvaConsole {

DebugEnumValue DebuggableEnumGUI::DisplayedValue() {
    const DebugType* type = _property.propertyType;
    if (!dropdown || !type || !type->isEnum()) return {};
    const int i = dropdown->value();
    // An empty dropdown has no valid position, so the result is then an empty value.
    if (i < 0 || i >= static_cast<int>(dropdown->options.size())) return {};
    std::int64_t v = 0;
    if (!type->ValueOf(dropdown->options[static_cast<std::size_t>(i)].text, v)) return {};
    return {type, v};
}

void DebuggableEnumGUI::SetDisplayedValue(const DebugEnumValue& value) {
    // The empty value passed by the base class's Awake has no type and stops here.
    if (!dropdown || !value.type) return;
    const std::string_view name = value.name();
    // If no option has the name, the selection stays as it was.
    for (std::size_t i = 0; i < dropdown->options.size(); ++i)
        if (dropdown->options[i].text == name) {
            dropdown->SetValue(static_cast<int>(i));
            return;
        }
}

void DebuggableEnumGUI::OnDropDownValueChange(int index) {
    const DebugType* type = _property.propertyType;
    if (!type || !type->isEnum() || index < 0 ||
        index >= static_cast<int>(type->enumEntries.size()))
        return;
    // The position can index the entries directly because RefreshUI adds the options in the same
    // order. In the gallery's Shape, position 2 writes Triangle's value, 2.
    UpdateValue({type, type->enumEntries[static_cast<std::size_t>(index)].value});
}

void DebuggableEnumGUI::RefreshUI() {
    DebuggableItemBaseGUI::RefreshUI();
    const DebugType* type = _property.propertyType;
    if (!dropdown || !type || !type->isEnum()) return;
    std::vector<std::string> names;
    for (const DebugEnumEntry& e : type->enumEntries) names.emplace_back(e.name);
    // Clearing first keeps a repeated refresh from adding the names twice.
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
}

void DebuggableEnumGUI::OnEnable() {
    DebuggableItemBaseGUI::OnEnable();
    if (dropdown && !bound_) {
        dropdown->onValueChanged.Add(this, &DebuggableEnumGUI::OnDropDownValueChange);
        bound_ = dropdown.get();
    }
}

void DebuggableEnumGUI::OnDisable() {
    if (bound_) bound_->onValueChanged.Remove(this, &DebuggableEnumGUI::OnDropDownValueChange);
    bound_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
