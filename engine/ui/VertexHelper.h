#pragma once
// The mesh of one interface graphic while effects work on it: a triangle list (three vertices
// per triangle) of UIVertex. The canvas system fills it with what the graphic drew, lets each
// enabled mesh effect of the object rewrite it in component order, and draws the result.
#include <vector>

#include "engine/ui/UIVertex.h"

namespace Engine::UI {

class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    // Empties the mesh; its storage is kept for the next rebuild.
    void Clear() { vertices_.clear(); }
    // Copies the mesh's triangle list into `out` (replacing what it held).
    void GetUIVertexStream(std::vector<UIVertex>& out) const;
    // Appends a triangle list (a count that is not a multiple of 3 drops the remainder).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    const std::vector<UIVertex>& vertices() const { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
};

}  // namespace Engine::UI
