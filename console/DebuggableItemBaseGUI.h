#pragma once
// Base of every widget of the debug panel: the bound record and its group, the label that
// shows the record's name made readable, input blocking (a read-only record lets pointers
// pass and cannot be edited), and visibility (shown only when the record is static or an
// owning object exists). The owner is looked up once among the loaded scenes, inactive objects
// included, and kept while it lives.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DebuggablePropertyMeta.h"

namespace OrvaGames::OrvaConsole {

class DebuggableItemBaseGUI : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> label;
    std::string groupName;
    // Takes the whole row of its group box rather than half of it.
    bool fullWidth = false;

    const PropertyMeta& Property() const { return _property; }
    void SetProperty(const PropertyMeta& property);
    const std::string& Group() const { return groupName; }
    void SetGroup(const std::string& group);
    // The member's owner for the registry's reads and writes (null for static records, and
    // while no owner exists).
    void* Target();
    Engine::Object* SelectedObject();

    virtual const DebugType& DataType() const = 0;
    virtual LayoutOption layoutOption() const { return LayoutOption::Default; }
    virtual void RefreshUI();

    // "FollowMainCamera" -> "Follow Main Camera": a space before each upper-case letter that
    // follows a character that is not upper case; nothing else changes.
    static std::string NicifyVariableName(std::string_view name);

    void OnEnable() override;

protected:
    PropertyMeta _property;
    Engine::Ref<Engine::Object> _selectedObject;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::UI::Image> _backgroundImage;
};

}  // namespace OrvaGames::OrvaConsole
