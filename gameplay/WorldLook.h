#pragma once
// The sky and the sun of each world of a catalogue of worlds. A world is known by the picture
// the catalogue gives it (worldEnvironmentSprites, "environments/meadow" is the world
// "meadow"); each entry of the table sets the sky's three colours, the ambient light, and the
// sun's direction, colour and intensity. WorldLook sits on the sun's object and applies the
// entry of the current world every time a level is built, over the colours of the level file
// (a world keeps one sky through its levels; each level keeps its ground and platforms). A flat
// catalogue (no worlds), or a world whose picture has no entry, keeps the level's own sky and
// the sun as the scene made it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine {
class Light;
}  // namespace Engine

class WorldLook : public Engine::Behaviour {
public:
    struct Entry {
        std::string environment;  // the picture's name without its folder
        Engine::Color skyTop, skyHorizon, skyGround, ambient;
        Engine::Vector3 sunEuler;  // degrees, the sun object's rotation (it shines along +Z)
        Engine::Color sunColor;
        float sunIntensity = 1;
    };

    // The worlds' looks: "meadow", "desert", "snow", "dusk", "night".
    static const std::vector<Entry>& Table();
    // The entry of a picture name, with or without its folder ("environments/desert"); null
    // for a name without an entry.
    static const Entry* Find(std::string_view picture);
    // The entry of the level manager's current world; null with a flat catalogue, no pictures,
    // or a picture without an entry (logged once per name).
    static const Entry* ForCurrentWorld();
    // Sets the sky and ambient colours, and the sun (when given).
    static void Apply(const Entry& entry, Engine::Light* sun);

    void Awake() override;
    void OnDestroy() override;

private:
    void GameManager_OnLevelCreated();

    // The sun as the scene made it, restored when a level has no world look.
    Engine::Quaternion sunRotation_ = Engine::Quaternion::identity();
    Engine::Color sunColor_;
    float sunIntensity_ = 1;
};
