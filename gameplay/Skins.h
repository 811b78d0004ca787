#pragma once
// One look of a character (VictimCustomization): the parts shown with it, its body skin, its
// body shape and whether random extras (hair or hat, face accessory) are added.
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace Engine {
class GameObject;
class Material;
}  // namespace Engine

struct Skins {
    // Names the look in content and logs (e.g. "Suit/Tan").
    std::string name;
    // Parts shown with this look.
    std::vector<Engine::Ref<Engine::GameObject>> gameObjects;
    // Body skin material of this look (slot 3 of the body mesh).
    std::shared_ptr<Engine::Material> bodySkinMat;
    // Blend shape 2 at 100; female nose, eyebrows, hairs and accessories.
    bool female = false;
    // Blend shape 3 at 100.
    bool big = false;
    // Blend shape 4 at 100.
    bool muscled = false;
    // Adds a random hair or top-of-head item and a face accessory.
    bool randomizing = false;
};
