#include "ui/CoinPrefab.h"

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "ui/Coin.h"

namespace Brisk {

using namespace Engine;

namespace {
std::shared_ptr<Material> GoldMaterial() {
    static auto m = [] {
        auto gold = Material::Create("CoinGold", Color(1.0f, 0.76f, 0.18f));
        // A faint glow keeps coins readable in the shade of props.
        gold->SetColor(ShaderID::EmissionColor, Color(0.25f, 0.16f, 0.0f));
        return gold;
    }();
    return m;
}
}  // namespace

void CoinPrefab::Register() { Prefab::Register(std::string(kName), Build); }

void CoinPrefab::Build(GameObject& root) {
    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(kMass);
    // A box as thin as the disc: it comes to rest flat, as a coin does.
    auto* box = root.AddComponent<BoxCollider>();
    box->SetSize({kDiameter, kThickness, kDiameter});

    GameObject* model = GameObject::Create("Model", root.transform());
    // The unit cylinder is 1 wide and 2 high.
    model->transform()->SetLocalScale({kDiameter, kThickness * 0.5f, kDiameter});
    model->AddComponent<MeshRenderer>(Primitives::Get(PrimitiveType::Cylinder), GoldMaterial());

    auto* coin = root.AddComponent<Coin>();
    coin->rb = body;
    coin->coll = box;
    // Full size for most of the flight, then shrinking into the corner.
    coin->scaleCurve = AnimationCurve(
        {{0.0f, 1.0f, 0.0f, 0.0f}, {0.6f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.3f, -1.75f, -1.75f}});
}

}  // namespace Brisk
