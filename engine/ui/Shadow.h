#pragma once
// A drop shadow for the graphic on the same object: one copy of its mesh in effectColor,
// shifted by effectDistance (canvas units; (1, -1) is down-right), drawn behind it.
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace Engine::UI {

class Shadow : public BaseMeshEffect {
public:
    Color effectColor = Color(0, 0, 0, 0.5f);
    Vector2 effectDistance = Vector2(1, -1);
    // Multiplies the copies' alpha by each vertex's own alpha (fading texts fade their shadows).
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace Engine::UI
