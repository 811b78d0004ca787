#pragma once
// One row of an open Dropdown's list: tinted while pressed, and a tap chooses its option.
// Made by Dropdown::Show.
#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Dropdown;

class DropdownItem : public Selectable, public IPointerClickHandler {
public:
    Ref<Dropdown> dropdown;
    int index = 0;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Engine::UI
