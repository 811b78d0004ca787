/*
 * Multiplies the graphic's triangles to form a shadow or outline. ModifyMesh takes the vertex
 * stream into a pooled list, runs one copy pass per shift and puts the result back. Each pass
 * turns a range into copies and appends the originals, so the next pass must start exactly where
 * those were appended.
 */
#include "console/shaders/OrvaOutline.h"

#include "engine/ui/ListPool.h"

namespace OrvaGames::Internal::Shaders {

using Engine::UI::Color32;
using Engine::UI::ListPool;
using Engine::UI::UIVertex;

void OrvaOutline::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex>* list = ListPool<UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    const int n = static_cast<int>(list->size());
    // Enough for the shadow and the coarse outline; the fine one grows it once.
    if (list->capacity() < static_cast<std::size_t>(n) * 5)
        list->reserve(static_cast<std::size_t>(n) * 5);

    const Color32 c = Color32::From(effectColor);
    const float dx = effectDistance.x, dy = effectDistance.y;
    CustomApplyShadowZeroAlloc(*list, c, 0, n, dx, dy);
    if (outlineMode == OutlineMode::OutlineLowRes || outlineMode == OutlineMode::OutlineHighRes) {
        // With n = 6 the first pass left copies in 0 to 5 and the originals in 6 to 11, so this
        // one works on 6 to 11 and the originals move on to 12 to 17.
        CustomApplyShadowZeroAlloc(*list, c, n, 2 * n, dx, -dy);
        CustomApplyShadowZeroAlloc(*list, c, 2 * n, 3 * n, -dx, dy);
        CustomApplyShadowZeroAlloc(*list, c, 3 * n, 4 * n, -dx, -dy);
    }
    if (outlineMode == OutlineMode::OutlineHighRes) {
        CustomApplyShadowZeroAlloc(*list, c, 4 * n, 5 * n, 0, -dy);
        CustomApplyShadowZeroAlloc(*list, c, 5 * n, 6 * n, 0, dy);
        CustomApplyShadowZeroAlloc(*list, c, 6 * n, 7 * n, -dx, 0);
        CustomApplyShadowZeroAlloc(*list, c, 7 * n, 8 * n, dx, 0);
    }
    // The list already holds the graphic as well as its copies, so the old mesh must go or the
    // graphic would be there twice.
    vh.Clear();
    vh.AddUIVertexTriangleStream(*list);
    ListPool<UIVertex>::Release(list);
}

void OrvaOutline::CustomApplyShadowZeroAlloc(std::vector<UIVertex>& vertices, Color32 colour,
                                             int start, int end, float x, float y) const {
    if (start < 0 || end <= start || end > static_cast<int>(vertices.size())) return;
    const std::size_t needed = vertices.size() + static_cast<std::size_t>(end - start);
    if (vertices.capacity() < needed) vertices.reserve(needed);
    for (int i = start; i < end; ++i) {
        UIVertex v = vertices[static_cast<std::size_t>(i)];
        // Appended before v is changed, so the end of the list keeps the untouched vertex.
        vertices.push_back(v);
        v.position.x += offset.x + x;
        v.position.y += offset.y + y;
        Color32 vc = colour;
        // Two alphas of 128 give 128 * 128 / 255 = 64.
        if (useGraphicAlpha) vc.a = static_cast<std::uint8_t>(colour.a * v.color.a / 255);
        v.color = vc;
        v.uv1 = Engine::Vector4{1, 0, 0, 1};
        vertices[static_cast<std::size_t>(i)] = v;
    }
}

}  // namespace OrvaGames::Internal::Shaders
