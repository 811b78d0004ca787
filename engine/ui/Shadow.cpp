/*
 * Doubles a graphic's triangle list in a pooled buffer, turning the first half into the tinted,
 * shifted shadow and leaving the appended half as the original.
 */
#include "engine/ui/Shadow.h"

#include "engine/ui/ListPool.h"

namespace Engine::UI {

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex>* list = ListPool<UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    const std::size_t n = list->size();
    list->reserve(n * 2);
    const Color32 c = Color32::From(effectColor);
    // The copies first, so the graphic itself is drawn over them.
    for (std::size_t i = 0; i < n; ++i) {
        list->push_back((*list)[i]);
        UIVertex& v = (*list)[i];
        v.position.x += effectDistance.x;
        v.position.y += effectDistance.y;
        Color32 vc = c;
        // Reads the vertex's own alpha before the colour is overwritten; 128 with 128 gives 128 *
        // 128 / 255 = 64.
        if (useGraphicAlpha) vc.a = static_cast<std::uint8_t>(c.a * v.color.a / 255);
        v.color = vc;
    }
    // Adding a stream appends, so without this the graphic would be in the mesh twice.
    vh.Clear();
    vh.AddUIVertexTriangleStream(*list);
    ListPool<UIVertex>::Release(list);
}

}  // namespace Engine::UI
