#pragma once
// Base of the components that change the mesh of the graphic on their object (Shadow and the
// effects built on it). The canvas system finds them among the object's components and asks
// each enabled one, in component order, after the graphic has made its mesh.
#include "engine/Component.h"
#include "engine/ui/IMeshModifier.h"

namespace Engine::UI {

class Graphic;

class BaseMeshEffect : public Behaviour, public IMeshModifier {
public:
    // The graphic on the same object, or null.
    Graphic* graphic() const;
    bool meshModifierActive() const override { return isActiveAndEnabled(); }
};

}  // namespace Engine::UI
