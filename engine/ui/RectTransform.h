#pragma once
// The rectangle of a widget, laid out inside its parent's rectangle in canvas units (origin at
// the bottom-left, y up; 1920 units are the screen's height).
//
// The anchors are points of the parent's rectangle, as fractions of its size (0..1). The
// widget's lower-left corner lies offsetMin away from the anchorMin point, its upper-right
// corner offsetMax away from the anchorMax point. With both anchors at one point the widget has
// a fixed size, sizeDelta, and its pivot lies anchoredPosition away from that point; with the
// anchors apart it stretches with its parent and sizeDelta says how much larger it is than the
// anchored area. anchoredPosition and sizeDelta are what is stored; the offsets are derived.
//
//   rt->SetAnchors({0, 1}, {0, 1});   // upper-left corner of the parent
//   rt->pivot = {0, 1};
//   rt->anchoredPosition = {40, -40}; // 40 units in from that corner
//   rt->sizeDelta = {300, 120};
//
// The object's Transform acts on top, so the usual position and scale tweens animate widgets:
// localPosition (x, y) moves the rectangle and its children, localScale scales them about the
// pivot. Rotation is not supported. An object with a Canvas fills the whole canvas.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/render/Rect.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class CanvasGroup;
class Graphic;
class ICanvasElement;
class IMeshModifier;

class RectTransform final : public Component {
public:
    // A new active object with a RectTransform under `parent`'s object (any component of it,
    // a Canvas or another RectTransform), or at the root of the active scene.
    static RectTransform* Create(std::string name, Component* parent = nullptr);
    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* go);
    // The object's RectTransform or null; cheaper than GetComponent, which the canvas walks
    // would otherwise call for every widget several times a frame.
    static RectTransform* Find(const GameObject* go);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    // Multiplies the scale for drawing only. Selectables use it for press feedback, so it
    // neither disturbs scale tweens nor moves the rect that pointers hit.
    float visualScale = 1.0f;

    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2::one() - pivot); }
    // Moves one corner, keeping the other where it is.
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners; the corners `insetMin` (from the lower-left) and
    // `insetMax` (from the upper-right) inside the parent's edges.
    void StretchToParent(const Vector2& insetMin = {}, const Vector2& insetMax = {});
    // Fixed size with both anchors and the pivot at `point` (fractions of the parent).
    void PlaceAt(const Vector2& point, const Vector2& position, const Vector2& size);

    // Where the widget is on the canvas, scales included (press feedback excluded).
    Rect worldRect() const;
    // Width and height before any scale: the size layout works with.
    Vector2 size() const;

    // How a rectangle sits on the canvas: its rect in layout space (parents' layout, no
    // scales) and the scale-and-offset mapping layout space to the canvas, once with and once
    // without press feedback.
    struct Placement {
        Rect layout;
        Vector2 scale{1, 1}, offset;              // canvas = layout * scale + offset
        Vector2 visualScale{1, 1}, visualOffset;  // the same with press feedback

        Rect world() const;
        Rect visualWorld() const;
    };
    // The whole canvas, unscaled.
    static Placement CanvasPlacement();
    // The placement of `child` inside a parent with placement `parent`.
    static Placement ChildPlacement(const Placement& parent, const RectTransform& child);
    Placement placement() const;
    // The placement this rect is laid out in (its parent's, or the canvas).
    Placement parentPlacement() const;

    // The interface components of this object, for the canvas system's walks (which would
    // otherwise search every component of every widget several times a frame). Found again
    // whenever the object's components change; enabled or not, in component order.
    struct Parts {
        bool canvas = false;
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
        std::vector<std::pair<ICanvasElement*, Behaviour*>> elements;
        std::vector<IMeshModifier*> meshModifiers;  // effects on the graphics' meshes
    };
    const Parts& parts() const;
    // Whether the components changed since parts() was last taken (a hook added or removed
    // one): walks over the parts stop then.
    bool partsChanged() const;

private:
    mutable Parts parts_;
    mutable std::size_t partsCount_ = 0;
    mutable std::uint64_t partsLastId_ = 0;
};

}  // namespace Engine::UI
