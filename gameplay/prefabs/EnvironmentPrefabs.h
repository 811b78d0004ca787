#pragma once
// Prefabs of the world the shooter plays in, registered by name:
//   "Ground"           a 1 x 1 x 1 box (scaled by the level) with a collider, tagged "Ground"
//   "Platform"         the same, for the raised stages enemies wait on, tagged "Ground"
//   "ZoneTargetGroup"  a CameraTargetGroup framing a zone's enemies
//   "MainCamera"       the main camera (tagged "MainCamera") with the rig's CameraBrain
//   "ShooterCamera"    the game's virtual camera with ShootGameCam: eye height above the
//                      thrower, light damping, group framing
// The level loader scales ground and platforms and colours them (SetColor), then gives the
// ground its look (ApplyGroundLook).
#include <memory>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace Engine {
class GameObject;
class Texture2D;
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

    // The ground's look, made in code: square tiles of kGroundTile world units whose shades vary
    // a little from tile to tile, with darker joints between them (groundTexture, tinted by the
    // ground's colour and repeated over the top of a ground `size` wide and deep), and a kerb of
    // a darker shade along the edges of the top, as siblings of the ground so they are not
    // stretched with it. Called once the ground is sized and coloured.
    static void ApplyGroundLook(Engine::GameObject& ground, const Engine::Color& color,
                                const Engine::Vector2& size);
    // World units a ground tile is wide, and tiles across the ground texture.
    static constexpr float kGroundTile = 2.0f;
    static constexpr int kGroundTilesPerTexture = 4;
    static constexpr float kKerbWidth = 0.35f;  // world units, the kerb's top
    // The ground's texture, made once: light grey tiles (0.84..0.98) and their joints (0.62).
    static const std::shared_ptr<Engine::Texture2D>& groundTexture();
};
