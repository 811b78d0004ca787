/*
 * Moves the module's own rectangle to the place for the requested display mode through MoveTo.
 */
#include "console/LiveDebugModule.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace OrvaGames::OrvaConsole {

void LiveDebugModule::SetDisplayMode(DisplayMode mode) {
    MoveTo(Engine::UI::RectTransform::Of(gameObject()), mode);
}

}  // namespace OrvaGames::OrvaConsole
