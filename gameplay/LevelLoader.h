#pragma once
// Levels authored as JSON files in content/levels/. Each level file becomes a registered
// prefab named after the file ("Level01.json" -> "Level01") that builds the Level: its thrower,
// ground and platforms, zones with their enemies, camera groups and travel paths, and the
// level's colours. Files whose name contains "catalogue" are level catalogues (the
// LevelSettings format), not levels. The level checker (brisk-level-check) runs Check.
//
// Index: format below | LevelLoader records | parsing | checking | building | registering.
//
// Format (positions are [x, y, z] in the level's own space: +Z ahead of the thrower's start,
// the ground's top at y = 0; yaw in degrees about +Y; colours "#RRGGBB"). Keys marked * are
// required; an unknown key is a problem.
//
//   {
//     "speed": 3.0,                        // travel speed, world units per second (> 0)
//     "path": "CatmullRom",                // "Linear" | "CatmullRom" | "CubicBezier"
//     "projectile": "HandProjectile",      // prefab shown in the hand
//     "thrownProjectile": "ThrownProjectile",
//     "waitingNextOpponent": false,
//     "enemyPrefab": "Enemy",              // prefab of the enemies that name none: "BonusEnemy"
//                                          // and "BossEnemy" dress bonus and boss levels; when
//                                          // it is missing they are plain "Enemy"s
//     "colors": { "ground": "#..", "platform": "#..", "skyTop": "#..", "skyHorizon": "#..",
//                 "skyGround": "#..", "ambient": "#.." },    // each optional
//     "thrower": { "prefab": "Thrower", "position": [0, 0.932, 0], "yaw": 0 },
//     "ground": { "center": [0, 40], "size": [30, 100] },   // x, z; default: covers the level
//     "platforms": [ { "top": [x, y, z], "size": [w, h, d], "yaw": 0, "color": "#..",
//                      "edge": "#..",      // sides; default: a darker shade of the colour
//                      "tiled": true } ],  // planked top (false: one plain colour)
//     "zones"*: [
//       { "enemies": [ { "position"*: [x, y, z], "yaw": 180, "prefab": "Enemy",
//                        "walkSpeed": 2.5, "hp": 3,
//                        "scale": 1.0 } ],   // size against the prefab's own, 0.5 to 3
//         "camera": { "weight": 1, "radius": 1.2 },         // framing of the zone's enemies
//         "path": [[x, y, z], ...],  // waypoints into this zone (not for zone 0); the last
//                                    // one is where the thrower stands, at y = 0.932
//         "endZone": false,
//         "lookAt": [x, y, z] }      // end zones: where the camera looks
//     ],
//     "props": [ { "prefab"*: "Crate", "position"*: [x, y, z], "yaw": 0 } ],
//     "walls": [ { "center"*: [x, y, z], "size"*: [w, h, d], "yaw": 0 } ],
//     "victims": [ { "position"*: [x, y, z], "yaw": 180, "prefab": "Victim" } ]
//   }
//
// An enemy may also carry "knockBack": true (limbs knocked back by non-lethal hits). Props are
// breakable (see PropPrefabs: "Crate", "LooseCrate" that falls when what holds it breaks,
// "Barrel" that explodes); a prop's position is its base, on the ground, a platform or the top
// of another prop, and out of the thrower's way. Walls are invisible trigger boxes at the
// level's edges; victims are bystanders that are not fought.
//
// "top" is the centre of a platform's upper face; an enemy's position is its feet. An
// enemy's default yaw faces the point where the thrower stands in its zone. A cubic Bezier
// path lists whole (control, control, end) triples. Enemies wait in a holder object each, the
// holder being what the zone's camera group lists.
//
// Problems name the file and the field: `Level03.json: zones[1].path: no path into this zone`.
// When a level is registered, each problem is logged as a warning and the level falls back:
// a bad entry is skipped, a bad value keeps its default; a file that is not a JSON object with
// zones is not registered. Register the gameplay prefabs first: missing ones are problems.
// Building also sets the scene's sky and ambient colours (RenderSettings) to the level's.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/TweenPath.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"
#include "gameplay/prefabs/PropPrefabs.h"
#include "gameplay/prefabs/ThrowerPrefab.h"

namespace Engine {
class GameObject;
}  // namespace Engine

class LevelLoader {
public:
    // Height of the thrower's origin above the ground when it stands in a zone.
    static constexpr float kThrowerHeight = 0.932f;
    // Prefabs a level uses unless its file names others.
    static constexpr std::string_view kThrowerPrefab = ThrowerPrefab::kName;
    static constexpr std::string_view kEnemyPrefab = EnemyPrefab::kName;
    static constexpr std::string_view kHandProjectilePrefab = ProjectilePrefabs::kHandHeld;
    static constexpr std::string_view kThrownProjectilePrefab = ProjectilePrefabs::kThrown;
    static constexpr std::string_view kVictimPrefab = PropPrefabs::kVictim;

    // Sizes an enemy may be scaled to.
    static constexpr float kMinEnemyScale = 0.5f;
    static constexpr float kMaxEnemyScale = 3.0f;

    struct Problem {
        std::string file;   // file name, e.g. "Level03.json"
        std::string field;  // e.g. "zones[1].enemies[0].prefab"; empty for the whole file
        std::string message;
        // "file: field: message"
        std::string ToString() const;
    };

    struct EnemySpot {
        std::string prefab{kEnemyPrefab};
        Engine::Vector3 position;
        std::optional<float> yaw;  // default: faces where the thrower stands in the zone
        std::optional<float> walkSpeed;
        std::optional<int> hp;
        std::optional<float> scale;
        // The file named the prefab (else the level's enemyPrefab applies).
        bool prefabAuthored = false;
        bool knockBack = false;
    };

    struct PropSpot {
        std::string prefab;
        Engine::Vector3 position;  // its base
        float yaw = 0;
    };

    struct Wall {
        Engine::Vector3 center;
        Engine::Vector3 size{1, 1, 1};
        float yaw = 0;
    };

    struct VictimSpot {
        std::string prefab{kVictimPrefab};
        Engine::Vector3 position;
        std::optional<float> yaw;  // default: faces where the thrower starts
    };

    struct Platform {
        Engine::Vector3 top;
        Engine::Vector3 size{4, 0.5f, 4};
        float yaw = 0;
        std::optional<Engine::Color> color;  // default: the level's platform colour
        std::optional<Engine::Color> edge;   // default: a darker shade of the colour
        bool tiled = true;
    };

    struct Zone {
        std::vector<EnemySpot> enemies;
        std::vector<Engine::Vector3> path;
        bool endZone = false;
        std::optional<Engine::Vector3> lookAt;
        float memberWeight = 1.0f;
        float memberRadius = 1.2f;
    };

    struct Colors {
        Engine::Color ground{0.47f, 0.71f, 0.40f};
        Engine::Color platform{0.85f, 0.79f, 0.64f};
        Engine::Color skyTop{0.30f, 0.55f, 0.90f};
        Engine::Color skyHorizon{0.78f, 0.88f, 0.98f};
        Engine::Color skyGround{0.42f, 0.45f, 0.40f};
        Engine::Color ambient{0.35f, 0.37f, 0.42f};
    };

    struct LevelData {
        std::string name;  // the prefab name: the file name without ".json"
        float speed = 3.0f;
        Engine::PathType pathType = Engine::PathType::CatmullRom;
        std::string projectile{kHandProjectilePrefab};
        std::string thrownProjectile{kThrownProjectilePrefab};
        bool waitingNextOpponent = false;
        std::string enemyPrefab{kEnemyPrefab};
        Colors colors;
        std::string throwerPrefab{kThrowerPrefab};
        Engine::Vector3 throwerPosition{0, kThrowerHeight, 0};
        float throwerYaw = 0;
        std::optional<Engine::Vector2> groundCenter;  // x, z
        std::optional<Engine::Vector2> groundSize;    // x, z
        std::vector<Platform> platforms;
        std::vector<Zone> zones;
        std::vector<PropSpot> props;
        std::vector<Wall> walls;
        std::vector<VictimSpot> victims;

        // Where the thrower stands in zone i: the end of its path, or the start for zone 0.
        Engine::Vector3 StandPoint(std::size_t zone) const;
        // The ground's centre and size (x, z): as authored, else covering every placed
        // thing with a margin.
        void GroundRect(Engine::Vector2& center, Engine::Vector2& size) const;
    };

    // ---- parsing: shape and values of the document. Problems are appended; nullopt when the
    // document is not an object with a list of zones.
    static std::optional<LevelData> Parse(const nlohmann::json& document, const std::string& file,
                                          std::vector<Problem>& problems);
    // Reads the file (comments allowed); the level is named after the file.
    static std::optional<LevelData> ParseFile(const std::string& path,
                                              std::vector<Problem>& problems);

    // ---- checking: what makes a parsed level unplayable or wrong with the prefabs registered
    // now: a missing prefab, an ordinary zone without enemies, a zone with no path into it, a
    // path that does not end at the thrower's height, an end zone that is not last or has
    // enemies or nothing to look at, an enemy with nothing to stand on or within reach of
    // where the thrower stands, and a travel that comes within the reach of an enemy still
    // waiting in its zone.
    static void Check(const LevelData& level, const std::string& file,
                      std::vector<Problem>& problems);
    // Parse and Check of one level file.
    static std::vector<Problem> CheckLevelFile(const std::string& path);
    // A catalogue file: read as the game reads it, every entry naming a known prefab, and
    // a level for its progression type.
    static std::vector<Problem> CheckCatalogueFile(const std::string& path);
    // Every level and catalogue file of the folder, in file-name order (the levels are
    // registered first, so catalogues can name them).
    static std::vector<Problem> CheckFolder(const std::string& folder);

    // ---- building: the level under `root` (which receives the Level component).
    static void Build(const LevelData& level, Engine::GameObject& root);

    // ---- registering: every level file of the folder (content/levels by default) as a
    // prefab named after the file; problems are logged as warnings. Returns the names.
    static std::vector<std::string> RegisterLevels(const std::string& folder = "");

    // Props, walls, victims and knock-back of one level: parsing, checking and building.
    static void ParseSetPieces(const nlohmann::json& document, const std::string& file,
                               LevelData& level, std::vector<Problem>& problems);
    static void CheckSetPieces(const LevelData& level, const std::string& file,
                               std::vector<Problem>& problems);
    static void BuildSetPieces(const LevelData& level, Engine::GameObject& root);

    static bool IsCatalogueFile(const std::string& path);
    // The level and catalogue files of the folder, sorted by name.
    static std::vector<std::string> LevelFiles(const std::string& folder);
    static std::vector<std::string> CatalogueFiles(const std::string& folder);
};
