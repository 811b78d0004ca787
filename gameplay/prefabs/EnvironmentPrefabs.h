#pragma once
// Prefabs of the world the shooter plays in, registered by name:
//   "Ground"           a 1 x 1 x 1 box (scaled by the level) with a collider, tagged "Ground"
//   "Platform"         the same, for the raised stages enemies wait on, tagged "Ground"
//   "ZoneTargetGroup"  a CameraTargetGroup framing a zone's enemies
//   "MainCamera"       the main camera (tagged "MainCamera") with the rig's CameraBrain
//   "ShooterCamera"    the game's virtual camera with ShootGameCam: eye height above the
//                      thrower, light damping, group framing
// The level loader scales ground and platforms and colours them (SetColor).
#include <string_view>

#include "engine/Color.h"

namespace Engine {
class GameObject;
}  // namespace Engine

class EnvironmentPrefabs {
public:
    static constexpr std::string_view kGround = "Ground";
    static constexpr std::string_view kPlatform = "Platform";
    static constexpr std::string_view kZoneTargetGroup = "ZoneTargetGroup";
    static constexpr std::string_view kMainCamera = "MainCamera";
    static constexpr std::string_view kShooterCamera = "ShooterCamera";
    // Tag of everything an enemy can stand on and a projectile can stick into.
    static constexpr std::string_view kGroundTag = "Ground";
    // Eye above the thrower's origin (which stands 0.932 above the ground), world units.
    static constexpr float kEyeHeight = 0.7f;

    // Registers the five prefabs (again: the latest builders win).
    static void Register();

    static void BuildGround(Engine::GameObject& root);
    static void BuildPlatform(Engine::GameObject& root);
    static void BuildZoneTargetGroup(Engine::GameObject& root);
    static void BuildMainCamera(Engine::GameObject& root);
    static void BuildShooterCamera(Engine::GameObject& root);

    // Gives the object's renderer its own material of that base colour.
    static void SetColor(Engine::GameObject& go, const Engine::Color& color);
};
