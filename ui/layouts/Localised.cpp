#include "ui/layouts/Localised.h"

#include <string>

#include "engine/GameObject.h"
#include "framework/LanguageClient.h"

namespace Brisk::Layouts {

void RegisterInterfaceLabels(const Engine::UI::Text& probe) {
    // Asked of the registry itself, so a registry cleared in between (tests) is filled again.
    if (LanguageClient::IsLabel(probe, LanguageClient::eLabelKind::Plain)) return;
    LanguageClient::RegisterLabelType<Engine::UI::Text>(
        LanguageClient::eLabelKind::Plain,
        [](Engine::UI::Text& t, const std::string& s) { t.text = s; });
}

void Localise(Engine::UI::Text* label, int id, bool replaceUnderscores) {
    if (!label) return;
    RegisterInterfaceLabels(*label);
    auto* client = label->gameObject()->AddComponent<LanguageClient>();
    client->txt = label;
    client->id = id;
    client->isReplaceUnderscores = replaceUnderscores;
}

}  // namespace Brisk::Layouts
