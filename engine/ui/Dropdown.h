#pragma once
// A choice from a list of options. The closed dropdown shows the chosen option in
// captionText (and its image in captionImage); a tap opens the list on a canvas of its own above
// everything else (listSortingOrder): one row per option below the dropdown (above it when
// there is no room below), scrolling when taller than maxListHeight, over a transparent blocker
// that closes the list when tapped elsewhere. Tapping a row chooses it and closes the list.
//
// onValueChanged is raised with the new index whenever the choice changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Font;
}

namespace Engine::UI {

class Image;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Event<int> onValueChanged;

    // The list's look, in canvas units.
    float itemHeight = 110.0f;
    float maxListHeight = 660.0f;
    float itemFontSize = 52.0f;
    float itemTextInset = 30.0f;
    std::shared_ptr<Font> itemFont;  // null: the caption's font
    Color listColor{0.12f, 0.12f, 0.14f, 1.0f};
    Color itemColor{0.20f, 0.20f, 0.23f, 1.0f};
    Color selectedItemColor{0.30f, 0.45f, 0.80f, 1.0f};
    Color itemTextColor = Color::white();
    int listSortingOrder = 30000;

    int value() const { return value_; }
    // Clamped to the options (-1 when there are none).
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option in the caption (the canvas pass does it every frame).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return list_.get() != nullptr; }
    // The open list's root object (its canvas), or null.
    GameObject* list() const { return list_.get(); }

    void OnPointerClick(const PointerEventData& eventData) override;
    void CanvasUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class DropdownItem;
    void Set(int index, bool notify);
    void OnItemChosen(int index);

    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace Engine::UI
