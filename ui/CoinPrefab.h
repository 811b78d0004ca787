#pragma once
// The 3D coin, registered by name ("Coin"): a 1 kg body with a thin box collider and a gold
// disc (a flattened cylinder) as its model, carrying a Coin that shrinks it as it is collected.
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Brisk {

class CoinPrefab {
public:
    static constexpr std::string_view kName = "Coin";
    // World units: a disc this wide and this thick.
    static constexpr float kDiameter = 0.3f;
    static constexpr float kThickness = 0.04f;
    static constexpr float kMass = 1.0f;  // kg; the manager's throw impulses are sized for it

    // Registers the prefab (again: the latest builder wins).
    static void Register();
    static void Build(Engine::GameObject& root);
};

}  // namespace Brisk
