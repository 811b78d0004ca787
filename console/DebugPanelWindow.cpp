/*
 * Builds the live debug panel from the registry and keeps it current. Awake scans the registration
 * tables and subscribes to changes, Start does the first build, and later registrations call
 * RefreshUI, which throws all boxes away and makes them anew. For each record InstantiateUI finds
 * a template, clones it and binds the widget to the record. Between rebuilds LateUpdate fits the
 * boxes to the list's width and has widgets without an owner look for it again.
 */
#include "console/DebugPanelWindow.h"

#include "console/DebuggableGroupGUI.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/DebuggableConsole.h"
#include "framework/DebuggableReflectionCore.h"

namespace OrvaGames::OrvaConsole {

void DebugPanelWindow::Awake() {
    ReflectionCore::LoadDebuggableData();
    // Subscribed after the scan, so its own registrations do not rebuild this panel.
    DebugConsole::OnDebugItemChanged.Add(this, &DebugPanelWindow::RefreshUI);
}

void DebugPanelWindow::OnDestroy() {
    // Pairs with the Add in Awake; without it a later registration would call a destroyed panel.
    DebugConsole::OnDebugItemChanged.Remove(this, &DebugPanelWindow::RefreshUI);
}

// The scan in Awake ran before the subscription and so built nothing; this makes the first boxes.
void DebugPanelWindow::Start() { RefreshUI(); }

void DebugPanelWindow::OnEnable() { FindMissingOwners(); }

void DebugPanelWindow::FindMissingOwners() {
    // Reset here and not in LateUpdate, so a check made on opening the panel also puts the next
    // timed one off by a full second.
    sinceOwnerCheck_ = 0;
    if (!contentRoot) return;
    for (Engine::Transform* child : contentRoot->transform()->children()) {
        auto* box = child->gameObject()->GetComponent<DebuggableGroupGUI>();
        if (!box || !child->gameObject()->activeSelf()) continue;
        if (box->toggle && box->toggle->gameObject()->activeSelf() && !box->toggle->isOn())
            continue;  // folded: its widgets stay hidden
        for (auto& e : box->elements)
            if (e && !e->gameObject()->activeSelf())
                if (auto* w = e->gameObject()->GetComponent<DebuggableItemBaseGUI>())
                    w->RefreshUI();
    }
}

void DebugPanelWindow::RefreshUI() {
    if (!contentRoot) return;
    ++rebuilds_;
    // No real width is negative, so the next LateUpdate fits the new boxes even when the list's
    // width has not changed.
    fittedWidth_ = -1;
    Engine::Transform* root = contentRoot->transform();
    // A copy, because destroying the children may change the root's own list during the loop.
    const std::vector<Engine::Transform*> old = root->children();
    for (Engine::Transform* child : old) {
        child->gameObject()->SetActive(false);  // gone from the layout at once
        Engine::Destroy(child->gameObject());
    }
    for (const auto& [group, records] : DebugConsole::DebugGroups()) {
        if (!debuggableGroupGUI) break;
        Engine::GameObject* go = Engine::Instantiate(debuggableGroupGUI, root);
        go->transform()->SetLocalScale({1, 1, 1});
        auto* box = go->GetComponent<DebuggableGroupGUI>();
        if (!box) continue;
        box->SetUseToggle(group.empty());
        box->SetGroupName(group);
        for (const auto& [name, record] : records) {
            // The widget is made under the content root first and then handed to its group's box.
            // A null result skips this record only; the rest of the group is still built.
            if (DebuggableItemBaseGUI* widget = InstantiateUI(group, record)) {
                box->AddElement(Engine::UI::RectTransform::Of(widget->gameObject()));
            } else {
                Engine::Debug::LogWarning(
                    "Unsupported debug item type " +
                    (record.propertyType ? record.propertyType->fullName : std::string("?")) +
                    " for field \"" + record.propertyName + "\". Skipping.");
            }
        }
    }
}

bool DebugPanelWindow::GetUITemplateFromDataType(const PropertyMeta& property,
                                                 const DebugWidgetTemplate*& found) const {
    if (!property.propertyType) return false;
    // The list's order decides: a template for a base type also accepts derived types, so a more
    // specific one with the same layout option must stand before it.
    for (const DebugWidgetTemplate& t : debuggableItemBaseGUI)
        if (t.dataType && t.dataType->IsAssignableFrom(*property.propertyType) &&
            t.layoutOption == property.layoutOption) {
            // Points into the template list, so it holds only until that list is changed. When
            // nothing fits, `found` is left as it was.
            found = &t;
            return true;
        }
    return false;
}

DebuggableItemBaseGUI* DebugPanelWindow::InstantiateUI(const std::string& group,
                                                       const PropertyMeta& property) {
    const DebugWidgetTemplate* t = nullptr;
    if (!GetUITemplateFromDataType(property, t) || !contentRoot) return nullptr;
    Engine::GameObject* go = Engine::Instantiate(t->prefab, contentRoot->transform());
    go->transform()->SetLocalScale({1, 1, 1});
    auto* widget = go->GetComponent<DebuggableItemBaseGUI>();
    if (!widget) return nullptr;
    widget->SetProperty(property);
    widget->SetGroup(group);
    return widget;
}

void DebugPanelWindow::LateUpdate() {
    if (!contentRoot) return;
    // Levels come and go under an open panel: once a second, look for the owners missing.
    sinceOwnerCheck_ += Engine::Time::unscaledDeltaTime();
    // Counted in unscaled time, so the check goes on while the game clock is frozen.
    if (sinceOwnerCheck_ >= 1.0f) FindMissingOwners();
    // Group boxes span the list's width, which follows the screen.
    const float width = contentRoot->size().x;
    // An exact comparison is enough, as the stored value is an earlier reading of the same size;
    // the boxes are laid out again only when it changes.
    if (width == fittedWidth_) return;
    fittedWidth_ = width;
    for (Engine::Transform* child : contentRoot->transform()->children())
        if (auto* box = child->gameObject()->GetComponent<DebuggableGroupGUI>())
            box->FitWidth(width);
}

}  // namespace OrvaGames::OrvaConsole
