/*
 * Copies the mesh out for effects and appends their triangles to whatever it already holds.
 */
#include "engine/ui/VertexHelper.h"

namespace Engine::UI {

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.assign(vertices_.begin(), vertices_.end());
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // Integer division drops a partial triangle: 8 vertices give 8 / 3 * 3 = 6.
    const std::size_t whole = stream.size() / 3 * 3;
    vertices_.insert(vertices_.end(), stream.begin(), stream.begin() + static_cast<long>(whole));
}

}  // namespace Engine::UI
