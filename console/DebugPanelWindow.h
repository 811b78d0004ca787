#pragma once
// The live debug panel: one group box per registry group, each with one widget per record, in
// the registry's order, inside a scrolling list. Created, it scans the registration tables
// (ReflectionCore::LoadDebuggableData) and then rebuilds itself on every later registration.
//
// The widget for a record is the first template (in list order) whose type accepts the
// record's type and whose layout option is the record's; a record no template fits is skipped
// with a warning naming its type and name.
#include <string>
#include <vector>

#include "console/DebuggableItemBaseGUI.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "framework/DebuggablePropertyMeta.h"

namespace OrvaGames::OrvaConsole {

// A widget template: its prefab and the type and layout option it shows.
struct DebugWidgetTemplate {
    Engine::Prefab prefab;
    const DebugType* dataType = nullptr;
    LayoutOption layoutOption = LayoutOption::Default;
};

class DebugPanelWindow : public Engine::Behaviour {
public:
    std::vector<DebugWidgetTemplate> debuggableItemBaseGUI;
    Engine::Ref<Engine::UI::RectTransform> contentRoot;
    Engine::Prefab debuggableGroupGUI;

    void RefreshUI();
    DebuggableItemBaseGUI* InstantiateUI(const std::string& group, const PropertyMeta& property);
    bool GetUITemplateFromDataType(const PropertyMeta& property,
                                   const DebugWidgetTemplate*& found) const;
    // How many times the panel was rebuilt.
    int rebuildCount() const { return rebuilds_; }

    void Awake() override;
    void Start() override;
    // Shown again (the console opened on this module): widgets whose owner was missing look
    // for it again, since the game makes its objects after the console (enemies at every level).
    void OnEnable() override;
    // Shown widgets whose owner was missing look for it again (OnEnable does it too).
    void FindMissingOwners();
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int rebuilds_ = 0;
    float fittedWidth_ = -1;
    float sinceOwnerCheck_ = 0;  // unscaled seconds
};

}  // namespace OrvaGames::OrvaConsole
