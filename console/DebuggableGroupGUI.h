#pragma once
// One group box of the debug panel: a header toggle with a fold arrow and the group's name,
// and the group's widgets laid out left to right in rows (a flow layout). Switching the
// header off hides every widget of the group; on shows them again (each widget then hides
// itself again when its owner does not exist). The unnamed group "" has no header.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/FlowLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace OrvaGames::OrvaConsole {

class DebuggableGroupGUI : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::UI::Toggle> toggle;
    Engine::Ref<Engine::UI::RectTransform> foldout;  // the arrow, turned with the toggle
    Engine::Ref<Engine::UI::FlowLayoutGroup> layout;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> elements;

    const std::string& GroupName() const { return groupName; }
    void SetGroupName(const std::string& name);
    // True only for the unnamed group: no header toggle, no room for a title.
    void SetUseToggle(bool value);
    void AddElement(Engine::UI::RectTransform* element);
    void RefreshUI();
    // Sizes the widgets for a box `width` units wide (half or whole rows).
    void FitWidth(float width);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnToggle(bool isOn);
    std::string groupName;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::Toggle> bound_;
};

}  // namespace OrvaGames::OrvaConsole
