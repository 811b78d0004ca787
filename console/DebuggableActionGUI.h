#pragma once
// A button that calls a registered parameterless action on its owner.
#include "console/DebuggableItemBaseGUI.h"
#include "engine/ui/Button.h"

namespace OrvaGames::OrvaConsole {

class DebuggableActionGUI : public DebuggableItemBaseGUI {
public:
    Engine::Ref<Engine::UI::Button> button;

    const DebugType& DataType() const override { return DebugType::Of<DebugAction>(); }
    void OnClick();
    void RefreshUI() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Button> bound_;
};

}  // namespace OrvaGames::OrvaConsole
