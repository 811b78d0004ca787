#pragma once
// Gives a label its text from the localisation table (a LanguageClient with that id), so it
// follows the chosen language. The interface's Text is registered as a label kind on first
// use (and again should the registry have been cleared).
#include "engine/ui/Text.h"

namespace Brisk::Layouts {

// Registers Text as a plain label kind unless `probe` already counts as one.
void RegisterInterfaceLabels(const Engine::UI::Text& probe);
// `label` shows text `id`; underscores become line breaks when asked.
void Localise(Engine::UI::Text* label, int id, bool replaceUnderscores = false);

}  // namespace Brisk::Layouts
