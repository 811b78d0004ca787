/*
 * Builds a jointed human figure in code and registers it as a prefab during static initialisation.
 * The table kLimbs drives the build: each row becomes an object with a collider, a rigidbody, its
 * own material and a mesh, joined to its parent's body, while the root gets the components that
 * control the whole figure. Limbs start kinematic, and SetRagdoll later hands control from the
 * animator and character controller to the bodies, or back. The colour methods work on the
 * materials and base colours that the build stored in parts_.
 */
#include "engine/characters/Humanoid.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/animation/Animator.h"
#include "engine/characters/RagdollBodies.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace Engine {

namespace {

// Decides how LimbSpec::size is read, both for the collider and for the mesh, so a new shape needs
// a case in AddVisual and in Build.
enum class Shape { Box, Sphere, Capsule };

// One limb: where it sits on its parent (units), its collider (in its own space), mass (kg),
// colour, and the joint to its parent.
struct LimbSpec {
    // Gives the limb's object its name and picks its slot in parts_.
    HumanBone bone;
    // Must refer to an earlier row: Build creates limbs in table order, and a later one would
    // still be null when its transform is read.
    int parent;  // index into the table, -1 for the hips (child of the root)
    Vector3 position;
    Shape shape;
    // The capsule height includes the rounded ends.
    Vector3 size;  // box: edges; sphere: (radius); capsule: (radius, height)
    // Relative to the limb's own origin. An upper arm is 0.32 tall with its centre at -0.15, so it
    // spans +0.01 to -0.31 and just overlaps the lower arm, which starts at -0.3.
    Vector3 center;
    // The rows add up to 57 kg.
    float mass;
    Color color;
    // Joint: twist axis, swing axis, twist low/high, swing1, swing2 (degrees).
    Vector3 axis, swingAxis;
    // The zeros in the hips row are not read, because a limb without a parent row gets no joint.
    float lowTwist, highTwist, swing1, swing2;
};

constexpr Color kSkin{0.93f, 0.72f, 0.58f};
constexpr Color kShirt{0.85f, 0.25f, 0.2f};
constexpr Color kPants{0.2f, 0.27f, 0.5f};

// In hierarchy order, which is also the order of RagdollBodies.
const LimbSpec kLimbs[kHumanBoneCount] = {
    {HumanBone::Hips,
     -1,
     {0, 0.95f, 0},
     Shape::Box,
     {0.34f, 0.2f, 0.2f},
     {0, 0, 0},
     10.0f,
     kPants,
     {},
     {},
     0,
     0,
     0,
     0},
    {HumanBone::Spine,
     0,
     {0, 0.1f, 0},
     Shape::Box,
     {0.38f, 0.45f, 0.22f},
     {0, 0.25f, 0},
     12.0f,
     kShirt,
     {0, 1, 0},
     {0, 0, 1},
     -20,
     20,
     20,
     25},
    {HumanBone::Head,
     1,
     {0, 0.55f, 0},
     Shape::Sphere,
     {0.13f, 0, 0},
     {0, 0.12f, 0},
     4.0f,
     kSkin,
     {0, 1, 0},
     {0, 0, 1},
     -40,
     40,
     30,
     35},
    {HumanBone::UpperArmL,
     1,
     {-0.26f, 0.45f, 0},
     Shape::Capsule,
     {0.06f, 0.32f, 0},
     {0, -0.15f, 0},
     2.0f,
     kShirt,
     {0, -1, 0},
     {0, 0, 1},
     -40,
     40,
     80,
     80},
    {HumanBone::LowerArmL,
     3,
     {0, -0.3f, 0},
     Shape::Capsule,
     {0.05f, 0.32f, 0},
     {0, -0.15f, 0},
     1.5f,
     kSkin,
     {0, -1, 0},
     {1, 0, 0},
     -20,
     20,
     10,
     70},
    {HumanBone::UpperArmR,
     1,
     {0.26f, 0.45f, 0},
     Shape::Capsule,
     {0.06f, 0.32f, 0},
     {0, -0.15f, 0},
     2.0f,
     kShirt,
     {0, -1, 0},
     {0, 0, 1},
     -40,
     40,
     80,
     80},
    {HumanBone::LowerArmR,
     5,
     {0, -0.3f, 0},
     Shape::Capsule,
     {0.05f, 0.32f, 0},
     {0, -0.15f, 0},
     1.5f,
     kSkin,
     {0, -1, 0},
     {1, 0, 0},
     -20,
     20,
     10,
     70},
    {HumanBone::UpperLegL,
     0,
     {-0.11f, -0.05f, 0},
     Shape::Capsule,
     {0.08f, 0.45f, 0},
     {0, -0.21f, 0},
     7.0f,
     kPants,
     {0, -1, 0},
     {1, 0, 0},
     -20,
     20,
     60,
     30},
    {HumanBone::LowerLegL,
     7,
     {0, -0.43f, 0},
     Shape::Capsule,
     {0.07f, 0.45f, 0},
     {0, -0.22f, 0},
     5.0f,
     kPants,
     {0, -1, 0},
     {1, 0, 0},
     -5,
     5,
     70,
     5},
    {HumanBone::UpperLegR,
     0,
     {0.11f, -0.05f, 0},
     Shape::Capsule,
     {0.08f, 0.45f, 0},
     {0, -0.21f, 0},
     7.0f,
     kPants,
     {0, -1, 0},
     {1, 0, 0},
     -20,
     20,
     60,
     30},
    {HumanBone::LowerLegR,
     9,
     {0, -0.43f, 0},
     Shape::Capsule,
     {0.07f, 0.45f, 0},
     {0, -0.22f, 0},
     5.0f,
     kPants,
     {0, -1, 0},
     {1, 0, 0},
     -5,
     5,
     70,
     5},
};

// Ragdoll tuning: damping that lets a thrown body tumble for a moment and then settle, a
// spin cap high enough for the throw, and sleep thresholds that end the last slow creep.
constexpr float kDrag = 0.1f;
constexpr float kAngularDrag = 1.5f;
// About four turns per second.
constexpr float kMaxSpin = 25.0f;      // rad/s
// Kinetic energy per kg is v * v / 2, so 0.03 gives v = sqrt(0.06), about 0.245 m/s.
constexpr float kSleepEnergy = 0.03f;  // J per kg: sleeps below ~0.25 m/s
constexpr int kJointIterations = 0;

// The mesh of one limb, scaled to its collider, with the limb's own material.
void AddVisual(GameObject& limb, const LimbSpec& s, std::shared_ptr<Material> material) {
    // The mesh gets a child object of its own so that its scale doesn't reach the limb's collider
    // or the limbs below. The suffix keeps its name from matching a bone name in Humanoid::bone.
    GameObject* v = GameObject::Create(limb.name + ".Mesh", limb.transform());
    v->transform()->SetLocalPosition(s.center);
    auto* r = v->AddComponent<MeshRenderer>();
    switch (s.shape) {
        case Shape::Box:
            r->SetMesh(Primitives::Get(PrimitiveType::Cube));
            v->transform()->SetLocalScale(s.size);
            break;
        case Shape::Sphere:
            r->SetMesh(Primitives::Get(PrimitiveType::Sphere));
            // The scale is a diameter: the head's radius of 0.13 becomes 0.26.
            v->transform()->SetLocalScale(Vector3::one() * (2.0f * s.size.x));
            break;
        case Shape::Capsule:
            // The primitive capsule is 2 tall and 1 wide.
            r->SetMesh(Primitives::Get(PrimitiveType::Capsule));
            // An upper arm of radius 0.06 and height 0.32 gets the scale (0.12, 0.16, 0.12).
            v->transform()->SetLocalScale({2.0f * s.size.x, 0.5f * s.size.y, 2.0f * s.size.x});
            break;
    }
    r->SetSharedMaterial(std::move(material));
}

// The constructor runs before any explicit setup call, so Prefab has to be usable during static
// initialisation. Defined below kLimbs, it also runs after the table is initialised.
struct Registrar {
    Registrar() { Humanoid::RegisterPrefab(); }
} g_registrar;

}  // namespace

struct HumanoidBuilder {
    static void Build(GameObject& root) {
        auto* humanoid = root.AddComponent<Humanoid>();
        // Indexed by table row, as LimbSpec::parent is, whereas parts_ is indexed by the HumanBone
        // value.
        GameObject* limbs[kHumanBoneCount] = {};
        auto* ragdoll = root.AddComponent<RagdollBodies>();
        for (int i = 0; i < kHumanBoneCount; ++i) {
            const LimbSpec& s = kLimbs[i];
            Transform* parent = s.parent < 0 ? root.transform() : limbs[s.parent]->transform();
            // Humanoid::bone finds limbs by this name, so renaming one makes its lookup fail.
            GameObject* limb = GameObject::Create(std::string(HumanBoneName(s.bone)), parent);
            limbs[i] = limb;
            limb->transform()->SetLocalPosition(s.position);
            switch (s.shape) {
                case Shape::Box: {
                    auto* c = limb->AddComponent<BoxCollider>();
                    c->SetSize(s.size);
                    c->SetCenter(s.center);
                    break;
                }
                case Shape::Sphere: {
                    auto* c = limb->AddComponent<SphereCollider>();
                    c->SetRadius(s.size.x);
                    c->SetCenter(s.center);
                    break;
                }
                case Shape::Capsule: {
                    auto* c = limb->AddComponent<CapsuleCollider>();
                    c->SetRadius(s.size.x);
                    c->SetHeight(s.size.y);
                    c->SetCenter(s.center);
                    break;
                }
            }
            auto* rb = limb->AddComponent<Rigidbody>();
            rb->SetMass(s.mass);
            rb->SetDrag(kDrag);
            rb->SetAngularDrag(kAngularDrag);
            rb->SetMaxAngularVelocity(kMaxSpin);
            rb->SetSleepThreshold(kSleepEnergy);
            // Thin limbs thrown hard would otherwise sink into the ground on impact.
            rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
            // A kinematic body goes where its transform is put and ignores forces, so the limbs
            // hold their pose until the ragdoll is switched on.
            rb->SetIsKinematic(true);
            rb->SetUseGravity(false);
            ragdoll->bodies.emplace_back(rb);
            // The hips are the base of the joint tree and hang on nothing.
            if (s.parent >= 0) {
                auto* joint = limb->AddComponent<CharacterJoint>();
                joint->SetConnectedBody(limbs[s.parent]->GetComponent<Rigidbody>());
                joint->SetAxis(s.axis);
                joint->SetSwingAxis(s.swingAxis);
                joint->SetTwistLimits(s.lowTwist, s.highTwist);
                joint->SetSwingLimits(s.swing1, s.swing2);
                joint->SetSolverIterations(kJointIterations);
            }
            auto material = Material::Create(limb->name, s.color);
            // The renderer shares this same material, so recolouring it through parts_ shows on
            // the mesh at once. The colour is stored beside it as the base GreyOut starts from.
            humanoid->parts_[static_cast<size_t>(s.bone)] = {{material}, s.color};
            AddVisual(*limb, s, material);
        }
        root.AddComponent<Animator>();
        auto* cc = root.AddComponent<CharacterController>();
        // Height and centre belong together: 0.9 plus or minus half of 1.8 spans 0 to 1.8 above
        // the root. The lower legs end just inside, at 0.95 - 0.05 - 0.43 - 0.22 - 0.225 = 0.025.
        cc->SetHeight(1.8f);
        cc->SetRadius(0.3f);
        cc->SetCenter({0, 0.9f, 0});
        cc->SetStepOffset(0.3f);
    }
};

void Humanoid::RegisterPrefab() {
    // The check lets RegisterPrefab be called again after the static registration without
    // registering twice.
    if (!Prefab::Exists(kPrefab)) Prefab::Register(kPrefab, &Humanoid::Build);
}

void Humanoid::Build(GameObject& root) { HumanoidBuilder::Build(root); }

void Humanoid::Awake() {}

Transform* Humanoid::bone(HumanBone b) const {
    // The literal has to equal HumanBoneName(HumanBone::Hips), which named the object in Build.
    if (b == HumanBone::Hips) return transform()->Find("Hips");
    Transform* hips = transform()->Find("Hips");
    if (!hips) return nullptr;
    // Walks the tree below the hips on each call and returns the first match, so keep the pointer
    // if it is needed often.
    for (Transform* t : hips->gameObject()->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name == HumanBoneName(b)) return t;
    return nullptr;
}

Animator* Humanoid::animator() const { return GetComponent<Animator>(); }
RagdollBodies* Humanoid::ragdoll() const { return GetComponent<RagdollBodies>(); }
CharacterController* Humanoid::controller() const { return GetComponent<CharacterController>(); }

// Switching on stops the animator and the controller before the bodies start, so they don't
// compete for the same transforms. A component that is absent is skipped.
void Humanoid::SetRagdoll(bool on) {
    ragdoll_ = on;
    if (Animator* a = animator()) a->SetEnabled(!on);
    if (CharacterController* cc = controller()) cc->SetEnabled(!on);
    if (RagdollBodies* r = ragdoll()) r->SetSimulated(on);
}

const std::vector<std::shared_ptr<Material>>& Humanoid::PartMaterials(HumanBone b) const {
    return parts_[static_cast<size_t>(b)].materials;
}

// Replaces the base colour too, so a later GreyOut fades from the new colour; any grey already on
// this part is overwritten.
void Humanoid::SetPartColor(HumanBone b, const Color& c) {
    Part& p = parts_[static_cast<size_t>(b)];
    p.baseColor = c;
    for (auto& m : p.materials) m->SetColor(c);
}

// Starts from baseColor rather than the current colour, so repeated calls don't add up and an
// amount of 0 restores the part.
void Humanoid::GreyOut(float amount) {
    for (Part& p : parts_) {
        // The weights sum to 1. The shirt (0.85, 0.25, 0.2) gives 0.4245, darkened by 0.6 to a
        // grey of about 0.255; alpha is kept.
        const float lum = 0.3f * p.baseColor.r + 0.59f * p.baseColor.g + 0.11f * p.baseColor.b;
        const Color grey(lum * 0.6f, lum * 0.6f, lum * 0.6f, p.baseColor.a);
        for (auto& m : p.materials) m->SetColor(Color::Lerp(p.baseColor, grey, amount));
    }
}

}  // namespace Engine
