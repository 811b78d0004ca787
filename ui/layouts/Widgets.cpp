/*
 * Builds labels, pictures and pill buttons by creating a rect under the given parent, placing it,
 * then adding and filling its components. PillButton goes through Picture and AddImage for its
 * body and through Label for its caption, which Caption later finds again by child name. A label
 * with a shadow also gets a ShadowFollower, which keeps the dark copy matched to the returned text
 * after the builder has finished.
 */
#include "ui/layouts/Widgets.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Font.h"
#include "ui/Pictures.h"

namespace Brisk::Layouts {

using Engine::Vector2;
using Engine::UI::RectTransform;

namespace {

// Keeps a shadow label's text and alpha equal to its caster's (screens switch and rewrite the
// caster only).
class ShadowFollower : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> caster;
    Engine::UI::Text* self = nullptr;
    float alpha = 0.45f;

    // Copies only text and alpha, so a later change to the caster's font size or alignment does
    // not reach the shadow. A caster alpha of 0.5 gives 0.45 * 0.5 = 0.225.
    void LateUpdate() override {
        Engine::UI::Text* c = caster.get();
        if (!self) return;
        // A hidden caster hides its shadow too.
        bool shown = c && c->isActiveAndEnabled();
        if (shown) self->text = c->text;
        // A missing or hidden caster gives alpha 0 but leaves the old text in place; the next
        // frame with the caster shown restores both.
        self->color.a = shown ? alpha * c->color.a : 0.0f;
    }
};

}  // namespace

Engine::UI::Text* Label(RectTransform* parent, const std::string& name, const Vector2& anchor,
                        const Vector2& position, const Vector2& size, const std::string& text,
                        const LabelStyle& style) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->PlaceAt(anchor, position, size);
    Engine::UI::Text* label = nullptr;
    // With a shadow, the named rect holds no Text itself: it parents "Shadow" and then "Text", and
    // the returned label sits on "Text". Moving or disabling the returned object therefore leaves
    // the named rect as it was.
    if (style.shadow > 0) {
        // The shadow is drawn first: a sibling-order child would draw over its parent.
        RectTransform* back = RectTransform::Create("Shadow", rt);
        back->StretchToParent();
        back->anchoredPosition = {style.shadow, -style.shadow};
        auto* shadow = back->gameObject()->AddComponent<Engine::UI::Text>();
        RectTransform* front = RectTransform::Create("Text", rt);
        front->StretchToParent();
        label = front->gameObject()->AddComponent<Engine::UI::Text>();
        for (Engine::UI::Text* t : {shadow, label}) {
            t->text = text;
            t->fontSize = style.size;
            t->alignment = style.alignment;
            t->font = style.bold ? Engine::Font::Bold() : nullptr;
        }
        // Same 0.45 factor as ShadowFollower::alpha, so the shadow does not change strength when
        // the follower first runs; keep the two equal.
        shadow->color = {0, 0, 0, 0.45f * style.color.a};
        label->color = style.color;
        auto* follow = back->gameObject()->AddComponent<ShadowFollower>();
        follow->caster = label;
        follow->self = shadow;
        return label;
    }
    label = rt->gameObject()->AddComponent<Engine::UI::Text>();
    label->text = text;
    label->fontSize = style.size;
    label->alignment = style.alignment;
    label->color = style.color;
    label->font = style.bold ? Engine::Font::Bold() : nullptr;
    return label;
}

Engine::UI::Image* AddImage(RectTransform* rt, const Engine::UI::Sprite& sprite,
                            const Engine::Color& color, bool takesPointers) {
    auto* image = rt->gameObject()->AddComponent<Engine::UI::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = takesPointers;
    return image;
}

Engine::UI::Image* Picture(RectTransform* parent, const std::string& name, const Vector2& anchor,
                           const Vector2& position, const Vector2& size,
                           const Engine::UI::Sprite& sprite, const Engine::Color& color) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->PlaceAt(anchor, position, size);
    return AddImage(rt, sprite, color);
}

Engine::UI::Button* PillButton(RectTransform* parent, const std::string& name,
                               const Vector2& anchor, const Vector2& position, const Vector2& size,
                               const Engine::Color& color, const std::string& caption,
                               float captionSize) {
    // Half the shorter side as radius makes the short ends full half circles: a 300 by 80 button
    // gets 40.
    Engine::UI::Image* body =
        Picture(parent, name, anchor, position, size,
                Pictures::RoundedRect(size, std::min(size.x, size.y) / 2), color);
    // Picture leaves pointers passing through, so the body has to opt in for the button to receive
    // them.
    body->raycastTarget = true;
    auto* button = body->gameObject()->AddComponent<Engine::UI::Button>();
    RectTransform* rt = RectTransform::Find(body->gameObject());
    LabelStyle style;
    style.size = captionSize;
    style.bold = true;
    // The style keeps shadow at 0, which puts the Text on the "Caption" object itself, where
    // Caption() looks for it. With a shadow it would sit one level deeper and the lookup would
    // return null.
    Label(rt, "Caption", {0.5f, 0.5f}, {0, 0}, size, caption, style);
    return button;
}

// Returns null for a null button, or when no "Caption" child with a Text is found, so callers need
// to check.
Engine::UI::Text* Caption(Engine::UI::Button* button) {
    Engine::Transform* t = button ? button->transform()->Find("Caption") : nullptr;
    return t ? t->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
}

}  // namespace Brisk::Layouts
