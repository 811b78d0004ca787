#pragma once
// Marks a renderer of a skin's model as a swappable skin mesh: the skins selection shows, hides
// or re-dresses these objects (a whole outfit part, or the one mesh a skin type swaps).
#include <memory>
#include <string>

#include "engine/Component.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace Brisk::Demo {

// One look a single skin mesh can take: a mesh and, optionally, its material.
struct SkinMeshAsset {
    std::string name;
    std::shared_ptr<Engine::Mesh> mesh;
    std::shared_ptr<Engine::Material> material;  // none: the renderer keeps its own
};

class SkinnedMesh : public Engine::Behaviour {
public:
    // The renderer on the same object.
    Engine::MeshRenderer* renderer() const;
    // Dresses the renderer in the look.
    void SetLook(const SkinMeshAsset& look);
    // The name of the look last set (empty until then).
    const std::string& lookName() const { return lookName_; }

private:
    std::string lookName_;
};

}  // namespace Brisk::Demo
