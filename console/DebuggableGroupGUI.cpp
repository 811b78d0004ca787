/*
 * Manages one group box: it takes in widgets, shares the box's width among them and folds them
 * with the header toggle. AddElement needs the rectangle found in Awake and ignores calls made
 * before it. FitWidth covers just the elements present, so it has to run again after more are
 * added.
 */
#include "console/DebuggableGroupGUI.h"

#include "console/DebuggableItemBaseGUI.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace OrvaGames::OrvaConsole {

void DebuggableGroupGUI::Awake() { _rectTransform = Engine::UI::RectTransform::Of(gameObject()); }

void DebuggableGroupGUI::SetGroupName(const std::string& name) {
    groupName = name;
    RefreshUI();
}

void DebuggableGroupGUI::RefreshUI() {
    if (label) label->text = groupName;
}

void DebuggableGroupGUI::SetUseToggle(bool value) {
    if (toggle) {
        toggle->SetIsOnWithoutNotify(!value);
        toggle->gameObject()->SetActive(!value);
    }
    if (foldout) foldout->transform()->SetLocalEulerAngles({0, 0, value ? -90.0f : 0.0f});
    // The header row itself is the named group's 60 units of room for its title.
    if (layout) layout->padding.top = value ? 0.0f : 12.0f;
}

void DebuggableGroupGUI::AddElement(Engine::UI::RectTransform* element) {
    if (!element || !_rectTransform) return;
    element->transform()->SetParent(_rectTransform->transform(), true);
    elements.emplace_back(element);
}

void DebuggableGroupGUI::FitWidth(float width) {
    if (!_rectTransform) return;
    _rectTransform->sizeDelta.x = width;
    // For the prefab's 1000 wide box this is 1000 - 24 = 976. Half of that less the gap of 12 is
    // 482, below 490, so each widget takes a whole row. At 1100 the half is 532 and two fit.
    const float inner = width - (layout ? layout->padding.left + layout->padding.right : 0);
    const float gap = layout ? layout->spacing.x : 0;
    if (toggle) Engine::UI::RectTransform::Of(toggle->gameObject())->sizeDelta.x = inner;
    for (auto& e : elements) {
        // An element may be gone while its entry remains in the list.
        if (!e) continue;
        auto* item = e->gameObject()->GetComponent<DebuggableItemBaseGUI>();
        // Two to a row while each keeps 490 units (a label, a field and two step buttons).
        const bool whole = (item && item->fullWidth) || (inner - gap) * 0.5f < 490.0f;
        e->sizeDelta.x = whole ? inner : (inner - gap) * 0.5f;
    }
}

void DebuggableGroupGUI::OnEnable() {
    // Guards against a second subscription when enabled again, and does nothing while no toggle is
    // assigned.
    if (toggle && !bound_) {
        toggle->onValueChanged.Add(this, &DebuggableGroupGUI::OnToggle);
        bound_ = toggle.get();
    }
}

void DebuggableGroupGUI::OnDisable() {
    if (bound_) bound_->onValueChanged.Remove(this, &DebuggableGroupGUI::OnToggle);
    bound_ = nullptr;
}

// Folding deactivates the widgets but not the header, so the toggle stays available to open the
// group again. Inactive widgets also stop polling their members.
void DebuggableGroupGUI::OnToggle(bool isOn) {
    if (foldout) foldout->transform()->SetLocalEulerAngles({0, 0, isOn ? 0.0f : -90.0f});
    for (auto& e : elements)
        if (e) e->gameObject()->SetActive(isOn);
}

}  // namespace OrvaGames::OrvaConsole
