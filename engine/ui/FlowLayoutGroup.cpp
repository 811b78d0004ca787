/*
 * Breaks a group's children into rows and positions them. Flow alone decides where rows end and
 * how tall they are, and hands each child to a callback. An empty callback makes it a pure
 * measurement, which preferredHeight uses; ApplyLayout measures first and places in a second walk,
 * because vertical alignment needs the total height before the first child is placed.
 */
#include "engine/ui/FlowLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// Walks the children row by row; `place(child, x, rowTop, rowWidth, rowHeight)` gets each
// child's left edge and its row (x from the left padding, rowTop down from the top padding).
// Returns the rows' total height, spacing included.
template <class F>
float FlowLayoutGroup::Flow(float width, F&& place) const {
    float available = width - padding.left - padding.right;
    const auto& children = transform()->children();
    std::size_t rowBegin = 0;
    float y = 0, total = 0;
    while (rowBegin < children.size()) {
        // Gather one row.
        float rowWidth = 0, rowHeight = 0;
        std::size_t rowEnd = rowBegin;
        int inRow = 0;
        for (; rowEnd < children.size(); ++rowEnd) {
            GameObject* go = children[rowEnd]->gameObject();
            auto* rt = RectTransform::Find(go);
            if (!go->activeSelf() || !rt) continue;
            float w = rt->sizeDelta.x;
            float next = inRow ? rowWidth + spacing.x + w : w;
            // A row's first child is accepted at any width, so an oversized one gets a row to
            // itself and the walk still advances. With 100 available and spacing 10, children 40
            // wide reach 40, 90 and then 140, so the third starts a new row. The small slack
            // absorbs float rounding.
            if (inRow && next > available + 1e-3f) break;
            rowWidth = next;
            rowHeight = Mathf::Max(rowHeight, rt->sizeDelta.y);
            ++inRow;
        }
        // Only skipped children were left, so no empty row or extra spacing is counted.
        if (inRow == 0) break;
        float x = 0;
        for (std::size_t i = rowBegin; i < rowEnd; ++i) {
            GameObject* go = children[i]->gameObject();
            auto* rt = RectTransform::Find(go);
            if (!go->activeSelf() || !rt) continue;
            place(*rt, x, y, rowWidth, rowHeight);
            x += rt->sizeDelta.x + spacing.x;
        }
        total = y + rowHeight;
        y = total + spacing.y;
        rowBegin = rowEnd;
    }
    return total;
}

void FlowLayoutGroup::Awake() { RectTransform::Of(gameObject()); }

float FlowLayoutGroup::preferredHeight() const {
    const auto* rt = RectTransform::Find(gameObject());
    if (!rt) return 0;
    float rows = Flow(rt->size().x, [](RectTransform&, float, float, float, float) {});
    return padding.top + rows + padding.bottom;
}

void FlowLayoutGroup::ApplyLayout() {
    RectTransform* self = RectTransform::Of(gameObject());
    Vector2 size = self->size();
    if (fitHeight) {
        float want = preferredHeight();
        // Adds the difference instead of assigning, so any height that comes from the anchors is
        // kept.
        self->sizeDelta.y += want - size.y;
        size.y = want;
    }
    // Relies on the enum running left to right, then row by row, from 0: a value of 5 gives column
    // 1 and row 0.5, the right of the middle row.
    int a = static_cast<int>(childAlignment);
    float column = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    float row = static_cast<float>(a / 3) * 0.5f;     // 0 upper, 0.5 middle, 1 lower
    float available = size.x - padding.left - padding.right;
    float rows = Flow(size.x, [](RectTransform&, float, float, float, float) {});
    float blockTop = padding.top + (size.y - padding.top - padding.bottom - rows) * row;
    Flow(size.x, [&](RectTransform& rt, float x, float rowTop, float rowWidth, float rowHeight) {
        Vector2 s = rt.sizeDelta;
        float left = padding.left + (available - rowWidth) * column + x;
        float top = blockTop + rowTop + (rowHeight - s.y) * row;
        rt.SetAnchors({0, 1}, {0, 1});
        // Offsets run from the upper-left anchor to the child's pivot, with y pointing up. A 40 by
        // 20 child with a centred pivot, at left 10 and top 5, gets (30, -15).
        rt.anchoredPosition = {left + s.x * rt.pivot.x, -(top + s.y * (1 - rt.pivot.y))};
    });
}

}  // namespace Engine::UI
