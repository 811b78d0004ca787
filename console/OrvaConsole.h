#pragma once
// The debug console's shell: one instance over the game, created once the first scene has
// loaded (ConsoleBootStrap) and kept across scene loads. Closed, it shows only its summoning
// button (and any pinned module in its in-game layout) and takes no other pointer; open, it
// shows a header with the current module's name, the module, a version footer and a menu
// that slides in from the left with one link per module.
//
// Opening and closing put every module in the matching layout, restore the menu's selection
// (open) or show only the pinned modules (closed), raise OnModuleVisibilityChanged when no
// module is pinned, and always raise OnConsoleVisibilityChanged.
#include <utility>
#include <vector>

#include "console/Activator.h"
#include "console/ModuleLink.h"
#include "console/OrvaConsoleModule.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/DebuggableConsoleEvents.h"

namespace OrvaGames::OrvaConsole {

class OrvaConsole : public Engine::Behaviour {
public:
    static constexpr const char* Version = "v0.1.7";
    static inline Engine::Event<bool>& OnConsoleVisibilityChanged =
        DebuggableConsoleEvents::OnConsoleVisibilityChanged;
    static inline Engine::Event<bool>& OnModuleVisibilityChanged =
        DebuggableConsoleEvents::OnModuleVisibilityChanged;
    // The live console, or null.
    static inline Engine::Ref<OrvaConsole> Instance;

    // Authoring.
    Engine::Ref<Engine::UI::Text> versionFooter;
    Engine::Ref<Engine::UI::RectTransform> consoleRoot;
    Engine::Prefab moduleLinksTemplate;
    Engine::Ref<Engine::UI::RectTransform> moduleLinksRoot;
    Engine::Ref<Engine::UI::Text> moduleHeader;
    Engine::Ref<Engine::UI::Toggle> modulePinToggle;
    Engine::Ref<Engine::UI::ToggleGroup> moduleLinksToggleGroup;
    std::vector<Engine::Ref<OrvaConsoleModule>> modules;
    // Index of the module whose link starts switched on.
    int initialModule = 0;
    // Open at once when first active (--console).
    bool openOnStart = false;

    static bool IsOpen() { return _isOpen; }
    void SetIsOpen(bool value);
    void ToggleConsole() { SetIsOpen(!_isOpen); }
    bool IsMenuOpen() const { return _isMenuOpen; }
    void SetIsMenuOpen(bool value);
    void ToggleMenu() { SetIsMenuOpen(!_isMenuOpen); }
    void OnModulePinToggle(bool isOn);
    OrvaConsoleModule* CurrentModule() const { return _currentModule.get(); }
    const std::vector<std::pair<Engine::Ref<ModuleLink>, Engine::Ref<OrvaConsoleModule>>>&
    moduleLinks() const {
        return _moduleLinkToModule;
    }
    // The link of `module`, or null.
    ModuleLink* LinkOf(const OrvaConsoleModule* module) const;
    // Opens the console on `module` (switching its link on).
    void Show(OrvaConsoleModule* module);
    // Opens the console on the log viewer's module (its error badge was tapped).
    void ShowLogs();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildMenu();
    void OnLink(OrvaConsoleModule* module, bool isOn);

    Engine::CoroutineHandle _currentAnimation;
    static inline bool _isOpen = false;
    std::vector<std::pair<Engine::Ref<ModuleLink>, Engine::Ref<OrvaConsoleModule>>>
        _moduleLinkToModule;
    bool _isMenuOpen = false;
    Engine::Ref<OrvaConsoleModule> _currentModule;
    Engine::Ref<Engine::UI::Toggle> boundPin_;
};

}  // namespace OrvaGames::OrvaConsole
