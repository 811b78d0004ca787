#pragma once
// A demo level as authored in content/templates/demo/<Name>.json: walled ground, the player at
// the start, enemies patrolling across the way, and the "Finish" pad to reach. Every key is
// optional:
//
//   {
//     "width": 16, "length": 70,                 // ground, units; the start is at z = 0
//     "finish": 60,                               // z of the finish pad (within the ground)
//     "player": { "maxSpeed": 3, "rotationSpeed": 6, "hasStickProportionalSpeed": true },
//     "skin": { "type": 0, "skin": 1 },           // the skin worn at the start
//     "enemies": [ { "x": -3, "z": 15, "patrol": 4, "speed": 1.5 } ]
//   }
//
// A problem logs one warning naming the file and the field and keeps the default (a bad enemy
// is skipped).
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Brisk::Demo {

struct DemoLevelData {
    struct Enemy {
        float x = 0, z = 10, patrol = 3.0f, speed = 1.5f;
    };
    std::string name = "DemoLevel";
    float width = 16.0f, length = 70.0f, finish = 60.0f;
    float maxSpeed = 3.0f, rotationSpeed = 6.0f;
    bool hasStickProportionalSpeed = true;
    int skinType = 0, skin = 0;
    std::vector<Enemy> enemies;

    static std::optional<DemoLevelData> FromJson(const std::string& text, const std::string& file,
                                                 std::vector<std::string>* problems = nullptr);
    static std::optional<DemoLevelData> FromFile(const std::string& path,
                                                 std::vector<std::string>* problems = nullptr);
    static std::vector<std::string> RegisterLevels(const std::string& folder = "");

    void Build(Engine::GameObject& root) const;
};

}  // namespace Brisk::Demo
