/*
 * Builds the module menu, switches modules between the console and in-game layouts, and slides the
 * body aside for the menu. A link's toggle leads to OnLink, which shows or hides its module and
 * makes it the current one; SetIsOpen applies the open state to all modules and raises the events.
 * Start builds the menu before the first SetIsOpen, because opening reads visibility from the
 * links. _isOpen is shared by all instances, so on destruction only the one held in Instance
 * resets it.
 */
#include "console/OrvaConsole.h"

#include "console/AnimationUtils.h"
#include "console/LogsModule.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace OrvaGames::OrvaConsole {

namespace {
constexpr float kMenuWidth = 400;       // canvas units the body slides aside for the menu
constexpr float kMenuSlideTime = 0.1f;  // seconds of game time
}  // namespace

void OrvaConsole::Awake() {
    Instance = this;
    Engine::DontDestroyOnLoad(gameObject());
    if (versionFooter) versionFooter->text = Version;
    if (modulePinToggle) {
        modulePinToggle->onValueChanged.Add(this, &OrvaConsole::OnModulePinToggle);
        boundPin_ = modulePinToggle.get();
    }
}

void OrvaConsole::Start() {
    BuildMenu();
    // Closing first puts every module in its in-game state, even when the console opens right
    // after.
    SetIsOpen(false);
    if (openOnStart) SetIsOpen(true);
}

void OrvaConsole::OnDestroy() {
    if (boundPin_) boundPin_->onValueChanged.Remove(this, &OrvaConsole::OnModulePinToggle);
    if (Instance.get() == this) {
        Instance = nullptr;
        _isOpen = false;
    }
}

void OrvaConsole::BuildMenu() {
    if (!moduleLinksTemplate || !moduleLinksRoot) return;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        OrvaConsoleModule* module = modules[i].get();
        if (!module) continue;
        Engine::GameObject* go =
            Engine::Instantiate(moduleLinksTemplate, moduleLinksRoot->transform());
        ModuleLink* link = go->GetComponent<ModuleLink>();
        if (!link) continue;
        // Set silently before Initialise, whose immediate callback then already carries the right
        // state. The index counts empty slots in modules too.
        if (link->toggle) link->toggle->SetIsOnWithoutNotify(static_cast<int>(i) == initialModule);
        Engine::Ref<OrvaConsoleModule> ref = module;
        link->Initialise(
            moduleLinksToggleGroup.get(),
            [this, ref](bool isOn) {
                if (ref) OnLink(ref.get(), isOn);
            },
            module);
        _moduleLinkToModule.emplace_back(link, module);
    }
    // Each link's handler ran once above, the last one last; the header, the current module
    // and the pin toggle then describe the module shown, not the last module of the menu.
    for (auto& [link, module] : _moduleLinkToModule)
        if (link && module && link->toggle && link->toggle->isOn()) {
            if (moduleHeader) moduleHeader->text = module->moduleName;
            _currentModule = module;
            if (modulePinToggle) {
                modulePinToggle->gameObject()->SetActive(module->CanBeLocked());
                modulePinToggle->SetIsOnWithoutNotify(module->KeepInGame);
            }
        }
}

void OrvaConsole::OnLink(OrvaConsoleModule* module, bool isOn) {
    module->SetIsVisible(isOn);
    if (moduleHeader) moduleHeader->text = module->moduleName;
    _currentModule = module;
    if (modulePinToggle) {
        modulePinToggle->gameObject()->SetActive(module->CanBeLocked());
        modulePinToggle->SetIsOnWithoutNotify(module->KeepInGame);
    }
    module->SetDisplayMode(_isOpen ? DisplayMode::InConsole : DisplayMode::InGame);
    if (isOn) SetIsMenuOpen(false);
}

void OrvaConsole::OnModulePinToggle(bool isOn) {
    // Takes effect at the next close, when SetIsOpen reads KeepInGame.
    if (_currentModule) _currentModule->KeepInGame = isOn;
}

void OrvaConsole::SetIsOpen(bool value) {
    _isOpen = value;
    if (consoleRoot) consoleRoot->gameObject()->SetActive(value);
    const DisplayMode mode = value ? DisplayMode::InConsole : DisplayMode::InGame;
    // Layout comes before visibility: LogsModule hides its window on entering the in-game layout,
    // and only the later SetIsVisible(true) brings a pinned one back.
    for (auto& m : modules)
        if (m) m->SetDisplayMode(mode);
    if (value) {
        // A module without a link keeps the visibility it had.
        for (auto& [link, module] : _moduleLinkToModule)
            if (link && module && link->toggle) module->SetIsVisible(link->toggle->isOn());
    } else {
        for (auto& m : modules)
            if (m) m->SetIsVisible(m->KeepInGame);
    }
    bool anyPinned = false;
    for (auto& m : modules)
        if (m && m->KeepInGame) anyPinned = true;
    if (!anyPinned) OnModuleVisibilityChanged.Raise(value);
    OnConsoleVisibilityChanged.Raise(value);
}

void OrvaConsole::SetIsMenuOpen(bool value) {
    _isMenuOpen = value;
    if (_currentAnimation) {
        StopCoroutine(_currentAnimation);
        _currentAnimation = {};
    }
    if (!consoleRoot) return;
    Engine::Ref<Engine::UI::RectTransform> root = consoleRoot;
    // The slide starts from where the body is, so a menu closed at x = 150 goes from 150 back to 0
    // instead of jumping to 400 first. Both offsets get the same x, so the body keeps its width
    // while it moves.
    _currentAnimation = AnimationUtils::Animate(
        this,
        [root](float x) {
            if (!root) return;
            root->SetOffsetMin({x, root->offsetMin().y});
            root->SetOffsetMax({x, root->offsetMax().y});
        },
        &AnimationUtils::Lerp, kMenuSlideTime, consoleRoot->offsetMin().x,
        value ? kMenuWidth : 0.0f);
}

ModuleLink* OrvaConsole::LinkOf(const OrvaConsoleModule* module) const {
    for (auto& [link, m] : _moduleLinkToModule)
        if (m.get() == module) return link.get();
    return nullptr;
}

void OrvaConsole::Show(OrvaConsoleModule* module) {
    // The link goes on before opening, since SetIsOpen shows the modules whose links are on.
    if (ModuleLink* link = LinkOf(module); link && link->toggle) link->toggle->SetIsOn(true);
    if (!_isOpen) SetIsOpen(true);
}

}  // namespace OrvaGames::OrvaConsole

namespace OrvaGames::OrvaConsole {

void OrvaConsole::ShowLogs() {
    // The first LogsModule in the list is used; without one nothing opens.
    for (auto& m : modules)
        if (auto* logs = dynamic_cast<LogsModule*>(m.get())) {
            Show(logs);
            return;
        }
}

}  // namespace OrvaGames::OrvaConsole
