#pragma once
// A joystick level as authored in content/templates/joystick/<Name>.json: a square of open
// ground raised over the void, crates on it to push off its edges, and the body's tuning. The
// body starts in the middle; the game is won when every crate has fallen off, lost when the
// body falls off or the time runs out. Every key is optional:
//
//   {
//     "size": 20,                 // side of the square, units (8..80)
//     "timeLimit": 90,            // seconds of game time (10..600)
//     "body": { "speed": 100, "drag": 16 },   // top speed about speed / drag units/s
//     "crates": [ { "x": 4, "z": 2, "size": 1.2 } ]
//   }
//
// A problem logs one warning naming the file and the field and keeps the default (a bad
// crate is skipped).
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Brisk {

struct JoystickGround {
    struct Crate {
        float x = 0, z = 0, size = 1.2f;
    };
    std::string name = "JoystickGround";
    float size = 20.0f;
    float timeLimit = 90.0f;
    float speed = 100.0f;
    float drag = 16.0f;
    std::vector<Crate> crates;

    static std::optional<JoystickGround> FromJson(const std::string& text, const std::string& file,
                                                  std::vector<std::string>* problems = nullptr);
    static std::optional<JoystickGround> FromFile(const std::string& path,
                                                  std::vector<std::string>* problems = nullptr);
    // Registers a prefab per level file of the folder (content/templates/joystick by default),
    // named after the file; returns their names in file-name order.
    static std::vector<std::string> RegisterGrounds(const std::string& folder = "");

    void Build(Engine::GameObject& root) const;
};

}  // namespace Brisk
