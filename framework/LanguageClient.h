#pragma once
// Fills a static label with its localised text just before its first frame.
//
// The client writes to text labels of two kinds: plain labels (txt) and rich-text labels
// (TMProTxt). Which components are labels is told by the interface layer, once at start-up,
// with RegisterLabelType, so the framework needs no knowledge of the widgets:
//
//   LanguageClient::RegisterLabelType<UI::Text>(LanguageClient::eLabelKind::Plain,
//                                               [](UI::Text& t, const std::string& s) { t.text = s;
//                                               });
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Brisk {

class LanguageClient : public Engine::Behaviour {
public:
    enum class eLabelKind { Plain, Rich };

    // Optional; when not set, the first label of that kind on this object or its active
    // children is used.
    Engine::Ref<Engine::Component> txt;       // a plain label
    Engine::Ref<Engine::Component> TMProTxt;  // a rich-text label
    int id = 0;                               // text id in the localisation table
    bool isReplaceUnderscores = false;        // each "_" of the text becomes a line break

    template <class T>
    static void RegisterLabelType(eLabelKind kind, void (*setText)(T&, const std::string&)) {
        AddLabelType(
            kind, [](const Engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            [setText](Engine::Component& c, const std::string& s) {
                setText(static_cast<T&>(c), s);
            });
    }
    // Forgets every registered label type (tests).
    static void ClearLabelTypes();
    static bool IsLabel(const Engine::Component& component, eLabelKind kind);

    // The text of `id`, with the underscores replaced when asked.
    std::string Text() const;

    void Start() override;

private:
    using Matcher = std::function<bool(const Engine::Component&)>;
    using Setter = std::function<void(Engine::Component&, const std::string&)>;
    static void AddLabelType(eLabelKind kind, Matcher matches, Setter set);
    // Sets the text on a registered label; false when the component is not one of that kind.
    static bool SetLabel(Engine::Component& component, eLabelKind kind, const std::string& text);
    Engine::Component* FindLabel(eLabelKind kind) const;
    void Fill(Engine::Ref<Engine::Component>& label, eLabelKind kind, const char* field,
              const std::string& text);
};

}  // namespace Brisk
