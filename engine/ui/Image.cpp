/*
 * Draws a sprite, whole or partly filled, into a layout rect. Draw fits the picture into the rect
 * when the aspect is to be kept, then trims the rect and the texture coordinates by the same
 * fraction, so a partial fill reveals the picture instead of squeezing it. A radial fill short of
 * a full turn goes to DrawRadial as a fan of triangles; other visible fills end as one quad.
 */
#include "engine/ui/Image.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/render/Canvas2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = rectTransform();
    // Brings both anchors to one point, where sizeDelta is the whole size and not an addition to a
    // stretched one.
    rt->SetAnchors(rt->anchorMin, rt->anchorMin);
    rt->sizeDelta = sprite.pixelSize();
}

Rect Image::PictureRect(const Rect& rect) const {
    // Returning early for empty rects also keeps the division by height below from meeting a zero.
    if (!preserveAspect || !sprite || rect.width <= 0 || rect.height <= 0) return rect;
    float want = sprite.aspect();
    Vector2 pivot{0.5f, 0.5f};
    if (auto* rt = RectTransform::Find(gameObject())) pivot = rt->pivot;
    Rect r = rect;
    // The rect is wider than the picture, so height is the limit: a square picture in a 200 by 100
    // rect becomes 100 by 100, and a pivot x of 0.5 moves it 50 in.
    if (rect.width / rect.height > want) {
        r.width = rect.height * want;
        r.x = rect.x + (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / want;
        r.y = rect.y + (rect.height - r.height) * pivot.y;
    }
    return r;
}

void Image::Draw(const DrawArgs& args) {
    Color c = drawColor(args.alpha);
    Rect r = PictureRect(args.rect);
    Rect uv = sprite.uv;
    if (type == ImageType::Filled) {
        float a = Mathf::Clamp01(fillAmount);
        if (a <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            // A full turn covers the whole rect, so it falls through to the plain quad.
            if (a < 1) {
                DrawRadial(r, c, a);
                return;
            }
        } else if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == FillOrigin::Right) {
                // Keeps the right edge fixed: a rect 100 wide at a fill of 0.25 starts 75 further
                // along and is 25 wide.
                r.x += r.width * (1 - a);
                uv.x += uv.width * (1 - a);
            }
            r.width *= a;
            uv.width *= a;
        } else {
            if (fillOrigin == FillOrigin::Top) {
                r.y += r.height * (1 - a);
                uv.y += uv.height * (1 - a);
            }
            r.height *= a;
            uv.height *= a;
        }
    }
    Canvas2D::DrawQuad(r, sprite.texture, c, uv);
}

void Image::DrawRadial(const Rect& rect, const Color& color, float amount) const {
    // Work in the square [-1, 1]^2 around the centre: directions are angles there, and a
    // direction meets the square's edge at d / max(|dx|, |dy|).
    float start = fillOrigin == FillOrigin::Right  ? 0.0f
                  : fillOrigin == FillOrigin::Top  ? 90.0f
                  : fillOrigin == FillOrigin::Left ? 180.0f
                                                   : 270.0f;
    float turn = fillClockwise ? -1.0f : 1.0f;  // degrees grow counter-clockwise
    float sweep = amount * 360.0f;
    auto edgePoint = [](float degrees) {
        Vector2 d(Mathf::Cos(degrees * Mathf::Deg2Rad), Mathf::Sin(degrees * Mathf::Deg2Rad));
        return d / Mathf::Max(Mathf::Abs(d.x), Mathf::Abs(d.y));
    };

    // Outline: the start point, the corners passed on the way, the end point. Starting from
    // an edge's middle, the corners come 45, 135, 225 and 315 degrees along.
    std::array<Vector2, 6> outline;
    int n = 0;
    outline[n++] = edgePoint(start);
    // Half a turn sweeps 180 degrees and passes the corners at 45 and 135, giving four points and
    // three triangles. Below a full turn at most four corners are passed, hence room for 6 points
    // and 15 vertices. The strict comparison avoids adding a corner twice when the sweep ends on
    // it.
    for (float along = 45.0f; along < sweep; along += 90.0f)
        outline[n++] = edgePoint(start + turn * along);
    outline[n++] = edgePoint(start + turn * sweep);

    const Rect& uv = sprite.uv;
    auto vertex = [&](const Vector2& q) {
        Vector2 f = (q + Vector2::one()) * 0.5f;  // 0..1 across the rect
        return CanvasVertex{{rect.x + f.x * rect.width, rect.y + f.y * rect.height},
                            {uv.x + f.x * uv.width, uv.y + f.y * uv.height},
                            color};
    };
    // A fan from the centre, wound counter-clockwise whichever way it sweeps.
    std::array<CanvasVertex, 15> tris;
    int v = 0;
    CanvasVertex centre = vertex(Vector2::zero());
    for (int k = 0; k + 1 < n; ++k) {
        CanvasVertex a = vertex(outline[k]), b = vertex(outline[k + 1]);
        tris[v++] = centre;
        tris[v++] = fillClockwise ? b : a;
        tris[v++] = fillClockwise ? a : b;
    }
    // Passes the count v, since a short sweep fills only the front of the array.
    Canvas2D::DrawTriangles(tris.data(), v, sprite.texture);
}

}  // namespace Engine::UI
