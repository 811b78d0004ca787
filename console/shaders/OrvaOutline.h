#pragma once
// A shadow or outline for interface texts and images: each time the graphic's mesh is made it
// gets one (Shadow), four (OutlineLowRes: the diagonals) or eight (OutlineHighRes: diagonals
// and sides) copies of itself behind it, in the effect colour, shifted by effectDistance
// (each axis mirrored per copy) plus `offset`. Copies carry uv1 = (1, 0, 0, 1) so a material
// can tell them from the graphic, which keeps its own uv1 and is drawn last, on top.
//
// The copies are made in place in a pooled list whose capacity is reserved up front, so a
// rebuild allocates nothing once the pool's list has grown to the graphic's size.
#include "engine/Vector2.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UIVertex.h"

namespace OrvaGames::Internal::Shaders {

enum class OutlineMode { Shadow = 0, OutlineLowRes = 1, OutlineHighRes = 2 };

class OrvaOutline : public Engine::UI::Shadow {
public:
    OutlineMode outlineMode = OutlineMode::Shadow;
    // Added to every copy's shift (canvas units).
    Engine::Vector2 offset;

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

    // One copy pass: vertices [start, end) of `vertices` become copies shifted by (x, y) plus
    // `offset` in `colour` (alpha times each vertex's own when useGraphicAlpha), and their
    // untouched originals are appended at the end of the list.
    void CustomApplyShadowZeroAlloc(std::vector<Engine::UI::UIVertex>& vertices,
                                    Engine::UI::Color32 colour, int start, int end, float x,
                                    float y) const;
};

}  // namespace OrvaGames::Internal::Shaders
