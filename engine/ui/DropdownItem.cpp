/*
 * Passes the row's index to its dropdown, unless the dropdown is gone or the row is not
 * interactable.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace Engine::UI {

void DropdownItem::OnPointerClick(const PointerEventData&) {
    if (Dropdown* d = dropdown.get(); d && IsInteractable()) d->OnItemChosen(index);
}

}  // namespace Engine::UI
