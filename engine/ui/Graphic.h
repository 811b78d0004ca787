#pragma once
// Base of the widgets that draw (Image, Text): a colour, whether pointers hit it, and the tint
// a Selectable sets for its pressed and disabled states. The canvas system calls Draw once per
// frame for each enabled graphic on an active object, in hierarchy order.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/render/Rect.h"

namespace Engine::UI {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Takes pointers: the topmost raycast target under a pointer receives its events, and the
    // pointer counts as over a widget there.
    bool raycastTarget = true;

    // The object's RectTransform, added when missing.
    RectTransform* rectTransform();

    // Multiplies `color`; set by selectables so the authored colour is left alone.
    const Color& stateTint() const { return stateTint_; }
    void SetStateTint(const Color& tint) { stateTint_ = tint; }
    // color x state tint, with the alpha of the enclosing canvas groups.
    Color drawColor(float groupAlpha) const;

    struct DrawArgs {
        Rect rect;        // canvas units, press feedback included
        Vector2 scale;    // canvas units per layout unit (1 unless scaled)
        float alpha = 1;  // product of the enclosing canvas groups' alpha
    };
    virtual void Draw(const DrawArgs& args) = 0;
    // Whether `point` (canvas units) hits this graphic drawn over `rect`.
    virtual bool Raycast(const Vector2& point, const Rect& rect) const {
        return rect.Contains(point);
    }
    // Draws nothing outside its rect, so it can be skipped when the rect is clipped away.
    virtual bool StaysInsideRect() const { return true; }

    void Awake() override;

private:
    Color stateTint_ = Color::white();
};

}  // namespace Engine::UI
