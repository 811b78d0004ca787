#pragma once
// The low-poly humanoid of the game, built from primitives: hips, spine (chest), head, upper and
// lower arms and legs, each a named child carrying its mesh, its own materials, a collider and
// a Rigidbody joined to its parent limb by a CharacterJoint. The root holds the Animator, the
// RagdollBodies, a walking CharacterController and this component.
//
// Animated (the default): bodies kinematic, following the Animator's pose. Ragdoll: controller
// and animator off, bodies dynamic with gravity, tuned to tumble and come to rest.
//
//   GameObject* enemy = Engine::Instantiate(Engine::Prefab::Find(Engine::Humanoid::kPrefab), pos,
//   rot); enemy->GetComponent<Engine::Humanoid>()->SetRagdoll(true);
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/animation/HumanoidPose.h"

namespace Engine {

class Animator;
class CharacterController;
class GameObject;
class Material;
class RagdollBodies;
class Transform;

class Humanoid : public Behaviour {
public:
    static constexpr const char* kPrefab = "Humanoid";
    // Registers the prefab (safe to call more than once).
    static void RegisterPrefab();
    // Builds a humanoid on `root` (feet at the root's origin, facing +Z, 1.8 units tall).
    static void Build(GameObject& root);

    void SetRagdoll(bool ragdoll);
    bool isRagdoll() const { return ragdoll_; }

    Transform* bone(HumanBone b) const;
    Animator* animator() const;
    RagdollBodies* ragdoll() const;
    CharacterController* controller() const;

    // The materials of one part (each humanoid has its own, so colour and grey-out are per
    // character and per part).
    const std::vector<std::shared_ptr<Material>>& PartMaterials(HumanBone b) const;
    void SetPartColor(HumanBone b, const Color& c);
    // Every part's base colour lerped towards its grey by `amount` (0..1).
    void GreyOut(float amount);

    void Awake() override;

private:
    struct Part {
        std::vector<std::shared_ptr<Material>> materials;
        Color baseColor;
    };
    std::vector<Part> parts_{kHumanBoneCount};
    bool ragdoll_ = false;
    friend struct HumanoidBuilder;
};

}  // namespace Engine
