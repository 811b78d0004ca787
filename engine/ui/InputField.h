#pragma once
// A one-line text field. A tap focuses it (it becomes the event system's selected object); a
// press anywhere else, Submit, or DeactivateInputField ends the edit and raises onEndEdit.
// The platform feeds typing to the focused field (InputField::focused()) through TypeText,
// Backspace and Submit; text always goes at the end.
//
// The content type filters what is typed: Standard takes any printable character;
// IntegerNumber digits and a leading '-'; DecimalNumber digits, a leading '-' and one decimal
// point ('.' or ',', stored as '.'). characterLimit (0: none) counts characters, not bytes.
// onValueChanged is raised with the text after every change.
//
// textComponent shows the text (with a blinking caret while focused); placeholder, a hint
// graphic, is shown only while the text is empty.
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    // Caret blinks per second (0: always shown while focused).
    float caretBlinkRate = 1.0f;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // The field being edited in the current world, or null.
    static InputField* focused();

    const std::string& text() const { return text_; }
    // Replaces the text; characters the content type refuses are dropped.
    void SetText(std::string_view value) { Replace(value, true); }
    void SetTextWithoutNotify(std::string_view value) { Replace(value, false); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Appends what the content type and limit accept.
    void TypeText(std::string_view utf8);
    // Removes the last character.
    void Backspace();
    // Ends the edit (onEndEdit) and gives up focus.
    void Submit();

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;
    void CanvasUpdate() override;

private:
    void Replace(std::string_view value, bool notify);
    // Appends the accepted characters of `utf8` to `out` (whose length is `count` characters).
    void Filter(std::string_view utf8, std::string& out, int& count) const;
    void Refresh();

    std::string text_;
    bool focused_ = false;
    float focusTime_ = 0;  // unscaled time when focused, for the blink
};

}  // namespace Engine::UI
