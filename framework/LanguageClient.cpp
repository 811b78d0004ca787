/*
 * Writes one localised text into up to two labels on Start: Text fetches it, and Fill finds each
 * label and sets it through a class-wide table of label types. Each table entry pairs a type test
 * with a setter, so label types must be registered before Start runs.
 */
#include "framework/LanguageClient.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "framework/LanguageManager.h"

namespace Brisk {
namespace {

struct LabelType {
    LanguageClient::eLabelKind kind;
    std::function<bool(const Engine::Component&)> matches;
    std::function<void(Engine::Component&, const std::string&)> set;
};

std::vector<LabelType>& LabelTypes() {
    static std::vector<LabelType> types;
    return types;
}

}  // namespace

void LanguageClient::AddLabelType(eLabelKind kind, Matcher matches, Setter set) {
    LabelTypes().push_back({kind, std::move(matches), std::move(set)});
}

void LanguageClient::ClearLabelTypes() { LabelTypes().clear(); }

bool LanguageClient::IsLabel(const Engine::Component& component, eLabelKind kind) {
    const auto& types = LabelTypes();
    return std::any_of(types.begin(), types.end(),
                       [&](const LabelType& t) { return t.kind == kind && t.matches(component); });
}

bool LanguageClient::SetLabel(Engine::Component& component, eLabelKind kind,
                              const std::string& text) {
    // Entries are tried in registration order and the first match wins, which matters when a type
    // and its base are both registered. The test must come first, because the setter made by
    // RegisterLabelType casts without checking.
    for (const LabelType& t : LabelTypes())
        if (t.kind == kind && t.matches(component)) {
            t.set(component, text);
            return true;
        }
    return false;
}

std::string LanguageClient::Text() const {
    std::string s = LanguageManager::GetText(id);
    if (isReplaceUnderscores) std::replace(s.begin(), s.end(), '_', '\n');
    return s;
}

Engine::Component* LanguageClient::FindLabel(eLabelKind kind) const {
    for (Engine::Component* c : GetComponentsInChildren<Engine::Component>())
        if (IsLabel(*c, kind)) return c;
    return nullptr;
}

void LanguageClient::Fill(Engine::Ref<Engine::Component>& label, eLabelKind kind, const char* field,
                          const std::string& text) {
    // A label found by search is stored in the field. Finding none is silent; a field set to a
    // component of another kind is logged.
    if (!label) label = FindLabel(kind);
    Engine::Component* target = label.get();
    if (!target) return;
    if (!SetLabel(*target, kind, text))
        Engine::Debug::LogError("LanguageClient on '" + name() + "': " + field +
                                " is not a registered text label; text " + std::to_string(id) +
                                " is not shown there");
}

void LanguageClient::Start() {
    // Fetched once for both labels, so a bad id logs one error, not two.
    const std::string s = Text();
    Fill(txt, eLabelKind::Plain, "txt", s);
    Fill(TMProTxt, eLabelKind::Rich, "TMProTxt", s);
}

}  // namespace Brisk
