#include "ui/layouts/Localised.h"

#include <string>

#include "engine/GameObject.h"
#include "framework/LanguageClient.h"

namespace Brisk::Layouts {

void RegisterInterfaceLabels() {
    static bool done = false;
    if (done) return;
    done = true;
    LanguageClient::RegisterLabelType<Engine::UI::Text>(
        LanguageClient::eLabelKind::Plain,
        [](Engine::UI::Text& t, const std::string& s) { t.text = s; });
}

void Localise(Engine::UI::Text* label, int id, bool replaceUnderscores) {
    if (!label) return;
    RegisterInterfaceLabels();
    auto* client = label->gameObject()->AddComponent<LanguageClient>();
    client->txt = label;
    client->id = id;
    client->isReplaceUnderscores = replaceUnderscores;
}

}  // namespace Brisk::Layouts
