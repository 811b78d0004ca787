#pragma once
// Gives a label its text from the localisation table (a LanguageClient with that id), so it
// follows the chosen language. The interface's Text is registered as a label kind once.
#include "engine/ui/Text.h"

namespace Brisk::Layouts {

void RegisterInterfaceLabels();
// `label` shows text `id`; underscores become line breaks when asked.
void Localise(Engine::UI::Text* label, int id, bool replaceUnderscores = false);

}  // namespace Brisk::Layouts
