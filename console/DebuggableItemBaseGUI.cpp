/*
 * Connects a debug record to the scene object that owns it and keeps the widget's label, input
 * blocking and visibility in step with both. SetProperty, SetGroup and OnEnable all end in
 * RefreshUI, which looks up the owner through SelectedObject to decide whether the widget is
 * shown. Target turns that owner into the pointer used to reach the member. The helpers at the top
 * decode UTF-8 so that names outside ASCII are split into words too.
 */
#include "console/DebuggableItemBaseGUI.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/DebuggableConsole.h"

namespace OrvaGames::OrvaConsole {

namespace {

// Decodes one UTF-8 character at `i`, advancing `i`; malformed bytes read as themselves.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes, and the mask keeps its payload bits.
    // For D0 96, extra is 1, D0 & 1F is 10, and adding the six bits 16 gives U+0416.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    ++i;
    // The size check stops at the end of the string when a sequence is cut short.
    for (; extra > 0 && i < s.size(); --extra, ++i) c = (c << 6) | (s[i] & 0x3F);
    return c;
}

// Upper-case letters: ASCII, Latin-1 and Latin Extended-A, Greek and Cyrillic capitals.
bool IsUpper(char32_t c) {
    if (c >= 'A' && c <= 'Z') return true;
    // The range is split around 0xD7, the multiplication sign.
    if ((c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xDE)) return true;
    if (c >= 0x100 && c <= 0x17F) return c % 2 == 0 && c != 0x138;
    if (c >= 0x391 && c <= 0x3AB) return c != 0x3A2;
    if (c >= 0x400 && c <= 0x42F) return true;
    return false;
}

}  // namespace

std::string DebuggableItemBaseGUI::NicifyVariableName(std::string_view name) {
    std::string result;
    result.reserve(name.size() + 8);
    bool previousUpper = false;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t start = i;
        const char32_t c = NextCodePoint(name, i);
        const bool upper = IsUpper(c);
        // Only the first capital of a run gets a space, so "maxHP" becomes "max HP", and a leading
        // capital gets none.
        if (start > 0 && upper && !previousUpper) result += ' ';
        result.append(name.substr(start, i - start));
        previousUpper = upper;
    }
    return result;
}

void DebuggableItemBaseGUI::SetProperty(const PropertyMeta& property) {
    _property = property;
    RefreshUI();
}

void DebuggableItemBaseGUI::SetGroup(const std::string& group) {
    groupName = group;
    RefreshUI();
}

Engine::Object* DebuggableItemBaseGUI::SelectedObject() {
    const DebugType* t = DebugConsole::GetTargetType(groupName, _property.propertyName);
    // Searches only while no owner is held, so a failed search is tried again on the next call.
    if (!_selectedObject && t && t->isSceneObject())
        if (Engine::Component* found = t->findInstance()) _selectedObject = found;
    return _selectedObject.get();
}

void* DebuggableItemBaseGUI::Target() {
    Engine::Object* o = SelectedObject();
    const DebugType* t = _property.targetType;
    // Null when there is no owner, no target type, or no targetOf conversion for that type.
    if (!o || !t || !t->targetOf) return nullptr;
    return t->targetOf(static_cast<Engine::Component*>(o));
}

void DebuggableItemBaseGUI::OnEnable() {
    _canvasGroup = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Built once and reused when the widget is enabled again.
    if (!_backgroundImage) {
        auto* rt = Engine::UI::RectTransform::Create("Background",
                                                     Engine::UI::RectTransform::Of(gameObject()));
        rt->StretchToParent();
        rt->transform()->SetAsFirstSibling();
        auto* image = rt->gameObject()->AddComponent<Engine::UI::Image>();
        image->color = {0, 0, 0, 0.1f};
        image->raycastTarget = false;
        _backgroundImage = image;
    }
    // Comes after the canvas group is set, because RefreshUI skips input blocking without one.
    RefreshUI();
}

void DebuggableItemBaseGUI::RefreshUI() {
    if (label) label->text = NicifyVariableName(_property.propertyName);
    if (_canvasGroup) _canvasGroup->blocksRaycasts = !_property.IsReadOnly();
    const bool shown = _property.isStatic || SelectedObject() != nullptr;
    // SetActive is called only on a real change, which matters because OnEnable itself calls
    // RefreshUI.
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

}  // namespace OrvaGames::OrvaConsole
