/*
 * Holds an index into options and builds the list's objects anew at each opening. A click leads to
 * Show, and OnItemChosen stores the choice and closes. list_ is the sole record of being open, and
 * disabling or destroying the dropdown goes through Hide as well, so the list does not outlive it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

void Dropdown::Set(int index, bool notify) {
    int count = static_cast<int>(options.size());
    // With three options, 7 becomes 2 and -4 becomes 0.
    index = count == 0 ? -1 : Mathf::Clamp(index, 0, count - 1);
    // An unchanged index ends here, with no caption refresh and no event.
    if (index == value_) return;
    value_ = index;
    RefreshShownValue();
    if (notify) onValueChanged.Raise(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, Sprite()});
    // After ClearOptions the first option added becomes the choice, without raising
    // onValueChanged.
    if (value_ < 0 && !options.empty()) value_ = 0;
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = -1;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and may shrink without value_ following, so the index is checked before
    // each use.
    bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* t = captionText.get()) {
        if (!valid)
            t->text.clear();
        else if (const std::string& shown = options[static_cast<std::size_t>(value_)].text;
                 t->text != shown)
            t->text = shown;
    }
    if (Image* img = captionImage.get()) {
        img->sprite = valid ? options[static_cast<std::size_t>(value_)].image : Sprite();
        // Turns the image component off when the option has no texture.
        img->SetEnabled(img->sprite.texture != nullptr);
    }
}

void Dropdown::CanvasUpdate() {
    Selectable::CanvasUpdate();
    RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Show();
}

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable() || options.empty()) return;
    auto* self = RectTransform::Find(gameObject());
    if (!self) return;
    Rect anchor = self->worldRect();
    Vector2 canvas = Canvas::size();

    // Its own canvas above the rest; all canvases share canvas units, so the list can be placed
    // by the dropdown's canvas rect.
    Canvas* root = Canvas::Create(gameObject()->name + " List", listSortingOrder);
    list_ = root->gameObject();

    auto* blocker = RectTransform::Create("Blocker", root);
    blocker->StretchToParent();
    blocker->gameObject()->AddComponent<Image>()->color = Color::clear();
    auto* close = blocker->gameObject()->AddComponent<Button>();
    close->transition = Transition::None;
    // Hide then runs inside this button's own click, so the list's objects must stay alive until
    // that call returns.
    close->onClick.Add(this, &Dropdown::Hide);

    int count = static_cast<int>(options.size());
    float contentHeight = itemHeight * static_cast<float>(count);
    float height = Mathf::Min(contentHeight, maxListHeight);
    // Below wins when neither side has room. With yMin 300, yMax 400 and a height of 660 on a 1920
    // canvas, 300 - 660 is negative and 400 + 660 fits, so the list opens above, with its bottom
    // at 400.
    bool below = anchor.yMin() - height >= 0 || anchor.yMax() + height > canvas.y;
    float bottom = below ? anchor.yMin() - height : anchor.yMax();

    auto* view = RectTransform::Create("List", root);
    // With anchors and pivot at the bottom left, anchoredPosition is simply the list's lower left
    // corner in canvas units.
    view->SetAnchors({0, 0}, {0, 0});
    view->pivot = {0, 0};
    view->anchoredPosition = {anchor.x, bottom};
    view->sizeDelta = {anchor.width, height};
    view->gameObject()->AddComponent<Image>()->color = listColor;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();

    auto* content = RectTransform::Create("Content", view);
    // Stretches across the view and hangs from its top edge, so a positive y moves the content up
    // and reveals later rows.
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->anchoredPosition = Vector2::zero();
    content->sizeDelta = {0, contentHeight};
    scroll->content = content;
    // The chosen row as near the top as the list allows.
    float hidden = contentHeight - height;
    // Ten rows of 110 in a 660 view hide 440. Option 2 scrolls by 220; option 8 would need 880 and
    // is held to 440, which keeps the last row at the bottom.
    if (hidden > 0)
        content->anchoredPosition.y =
            Mathf::Min(static_cast<float>(Mathf::Max(value_, 0)) * itemHeight, hidden);

    // Without an item font or a caption this is null, and the rows get a null font.
    const std::shared_ptr<Font>& font =
        itemFont ? itemFont : (captionText ? captionText->font : itemFont);
    for (int i = 0; i < count; ++i) {
        auto* row = RectTransform::Create("Item " + std::to_string(i), content);
        row->SetAnchors({0, 1}, {1, 1});
        row->pivot = {0.5f, 1};
        // Rows hang from the content's top: row 2 sits at -220 with the default height.
        row->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        row->sizeDelta = {0, itemHeight};
        auto* bg = row->gameObject()->AddComponent<Image>();
        bg->color = i == value_ ? selectedItemColor : itemColor;
        auto* item = row->gameObject()->AddComponent<DropdownItem>();
        item->targetGraphic = bg;
        item->dropdown = this;
        item->index = i;

        auto* label = RectTransform::Create("Label", row);
        label->StretchToParent({itemTextInset, 0}, {itemTextInset, 0});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->text = options[static_cast<std::size_t>(i)].text;
        text->font = font;
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->alignment = TextAlignment::MiddleLeft;
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
    }
}

void Dropdown::Hide() {
    GameObject* l = list_.get();
    // Cleared first, so isExpanded() is false at once and a repeated call, such as OnDestroy after
    // OnDisable, returns early.
    list_.reset();
    if (!l) return;
    // Inactive at once, so no later event of this frame reaches it; gone at the frame's end.
    l->SetActive(false);
    Destroy(l);
}

void Dropdown::OnItemChosen(int index) {
    // Listeners run while the list is still open. Choosing the current option raises nothing but
    // still closes the list.
    SetValue(index);
    Hide();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace Engine::UI
