#pragma once
// Something that rewrites an interface graphic's mesh each time it is made, before it is drawn
// (BaseMeshEffect and the effects built on it). The canvas system asks the ones on a graphic's
// object, in component order.
#include "engine/ui/VertexHelper.h"

namespace Engine::UI {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    // Whether it is to be asked at all (a disabled effect is skipped by the canvas system).
    virtual bool meshModifierActive() const = 0;
};

}  // namespace Engine::UI
