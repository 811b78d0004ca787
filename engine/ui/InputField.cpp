/*
 * Turns typed UTF-8 into a field's stored text and keeps the shown text, caret and hint in step
 * with it. Typing and programmatic replacement both pass through Filter, and an edit that alters
 * the text goes through Refresh before listeners are told, so a handler sees the widgets already
 * updated. Focus is held twice, in focused_ and as the event system's selected object, and the
 * code clears or sets focused_ before touching the selection.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

namespace {
// Steps by whole characters, relying on NextCodepoint to advance i, so that characterLimit can be
// compared with characters rather than bytes.
int CountCharacters(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        Font::NextCodepoint(s, i);
        ++n;
    }
    return n;
}

// Splits the code point into six-bit groups behind a lead byte that tells the length. For example
// 0xE9 takes the two-byte branch: 0xC0 | 3 gives 0xC3, then 0x80 | 0x29 gives 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

// Starts from the selected object and also requires focused_, so a field that is selected but not
// being edited gives null.
InputField* InputField::focused() {
    EventSystem* es = EventSystem::current();
    GameObject* go = es ? es->currentSelectedGameObject() : nullptr;
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (auto* f = dynamic_cast<InputField*>(c.get()); f && f->focused_) return f;
    return nullptr;
}

// Judges each character against everything already in `out`, which is why TypeText passes the
// existing text in: a '-' passes only while `out` is empty and a point only while it holds none.
// With DecimalNumber, "1,5.2" becomes "1.52".
void InputField::Filter(std::string_view utf8, std::string& out, int& count) const {
    for (std::size_t i = 0; i < utf8.size();) {
        if (characterLimit > 0 && count >= characterLimit) return;
        std::uint32_t cp = Font::NextCodepoint(utf8, i);
        if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) continue;  // controls and broken bytes
        if (contentType != ContentType::Standard) {
            bool digit = cp >= '0' && cp <= '9';
            bool minus = cp == '-' && out.empty();
            bool point = contentType == ContentType::DecimalNumber && (cp == '.' || cp == ',') &&
                         out.find('.') == std::string::npos;
            if (!digit && !minus && !point) continue;
            if (point) cp = '.';
        }
        AppendUtf8(out, cp);
        ++count;
    }
}

// Filters from an empty string, so old text does not count towards the limit. It does not ask
// IsInteractable, so code can set the text of a disabled field.
void InputField::Replace(std::string_view value, bool notify) {
    std::string next;
    int count = 0;
    Filter(value, next, count);
    if (next == text_) return;
    text_ = std::move(next);
    Refresh();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::TypeText(std::string_view utf8) {
    if (!IsInteractable()) return;
    std::string next = text_;
    int count = CountCharacters(next);
    Filter(utf8, next, count);
    if (next == text_) return;
    text_ = std::move(next);
    Refresh();
    onValueChanged.Raise(text_);
}

void InputField::Backspace() {
    if (!IsInteractable() || text_.empty()) return;
    // Back over continuation bytes (10xxxxxx) to the start of the last character.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
    Refresh();
    onValueChanged.Raise(text_);
}

void InputField::Submit() {
    // Cleared before the selection changes: if deselecting calls OnDeselect, DeactivateInputField
    // then returns at once and onEndEdit is raised only here.
    focused_ = false;
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Raise(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Set before selecting, so an OnSelect arriving from that call finds the field focused and
    // stops.
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        if (t->text != text_) t->text = text_;
        // Counting from focusTime_ makes the caret visible right after focusing. At a rate of 2 it
        // shows for 0.25 s, then hides for 0.25 s.
        bool blinkOn = caretBlinkRate <= 0 ||
                       std::fmod((Time::unscaledTime() - focusTime_) * caretBlinkRate, 1.0f) < 0.5f;
        t->showCaret = focused_ && blinkOn;
    }
    if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty())
        p->SetEnabled(text_.empty());
}

void InputField::CanvasUpdate() {
    Selectable::CanvasUpdate();
    Refresh();
}

}  // namespace Engine::UI
