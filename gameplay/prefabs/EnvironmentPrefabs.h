#pragma once
// Prefabs of the world the shooter plays in, registered by name:
//   "Ground"           a 1 x 1 x 1 box (scaled by the level) with a collider, tagged "Ground"
//   "Platform"         a raised stage enemies wait on, tagged "Ground": a unit box whose top
//                      (material slot 1) is planked by PlatformTiling, 5 planks per unit of
//                      length, and whose sides and bottom (slot 0) are its edge
//   "PlainPlatform"    the same without planks (one material)
//   "ZoneTargetGroup"  a CameraTargetGroup framing a zone's enemies
//   "MainCamera"       the main camera (tagged "MainCamera") with the rig's CameraBrain
//   "ShooterCamera"    the game's virtual camera with ShootGameCam: eye height above the
//                      thrower, light damping, group framing
// The level loader scales ground and platforms and colours them (SetColor, SetColors); the
// ground gets its look, whose tiles keep their size in world units (ApplyGroundLook).
#include <memory>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace Engine {
class GameObject;
class Mesh;
class Texture2D;
}  // namespace Engine

class EnvironmentPrefabs {
public:
    static constexpr std::string_view kGround = "Ground";
    static constexpr std::string_view kPlatform = "Platform";
    static constexpr std::string_view kPlainPlatform = "PlainPlatform";
    // Ground tiles, world units a side, and tiles across the ground's texture.
    static constexpr float kGroundTile = 2.0f;
    static constexpr int kGroundTilesPerTexture = 4;
    static constexpr float kKerbWidth = 0.35f;  // world units, the ground kerb's top
    // Edge colour of a platform whose edge is not given: its colour times this.
    static constexpr float kEdgeShade = 0.62f;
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
    static void BuildPlainPlatform(Engine::GameObject& root);
    static void BuildZoneTargetGroup(Engine::GameObject& root);
    static void BuildMainCamera(Engine::GameObject& root);
    static void BuildShooterCamera(Engine::GameObject& root);

    // Gives the object's renderer its own material of that base colour; a platform's top gets
    // the colour and its edge a darker shade of it.
    static void SetColor(Engine::GameObject& go, const Engine::Color& color);
    // The edge colour of a platform of that colour when none is given.
    static Engine::Color EdgeColor(const Engine::Color& top);
    // A platform's top and edge colours (one material: the top colour).
    static void SetColors(Engine::GameObject& go, const Engine::Color& top,
                          const Engine::Color& edge);
    // Tiles the ground's texture so a tile stays kGroundTile wide whatever the ground's size.
    static void SetGroundSize(Engine::GameObject& ground, float sizeX, float sizeZ);
    // The ground's look once it is sized: its colour (SetColor), its tiles (SetGroundSize), and
    // a kerb of a darker shade along the edges of its top, as siblings of the ground so they
    // are not stretched with it.
    static void ApplyGroundLook(Engine::GameObject& ground, const Engine::Color& color,
                                const Engine::Vector2& size);

    // The shared mesh of the planked platform (sub-mesh 0 sides and bottom, 1 the top) and the
    // shared textures: planks along u (one row), ground tiles (kGroundTilesPerTexture across,
    // light grey tiles of varied shades, 0.84..0.98, with joints of 0.62 between them).
    static const std::shared_ptr<Engine::Mesh>& PlatformMesh();
    static const std::shared_ptr<Engine::Texture2D>& PlankTexture();
    static const std::shared_ptr<Engine::Texture2D>& GroundTexture();
};
