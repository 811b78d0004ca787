/*
 * Looks up the renderer on the same object at each use and puts a look's mesh and material on it,
 * skipping whichever is null.
 */
#include "templates/demo/SkinnedMesh.h"

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Brisk::Demo {

Engine::MeshRenderer* SkinnedMesh::renderer() const { return GetComponent<Engine::MeshRenderer>(); }

void SkinnedMesh::SetLook(const SkinMeshAsset& look) {
    // Recorded before the renderer check, so the name changes even with nothing to dress.
    lookName_ = look.name;
    Engine::MeshRenderer* r = renderer();
    if (!r) return;
    if (look.mesh) r->SetMesh(look.mesh);
    if (look.material) r->SetSharedMaterial(look.material);
}

}  // namespace Brisk::Demo
