#include "gameplay/WorldLook.h"

#include <set>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"

using Engine::Color;

namespace {

Color Hex(const char* hex) { return Color::FromHex(hex).value_or(Color::white()); }

}  // namespace

const std::vector<WorldLook::Entry>& WorldLook::Table() {
    // Sun angles: the first is how high it stands (degrees below the horizontal it shines
    // at), the second where it comes from (0: from behind the thrower).
    static const std::vector<Entry> table = {
        // Spring meadow: a clear blue sky, a warm white sun high behind the left shoulder.
        {"meadow",
         Hex("#4A8FE0"),
         Hex("#CDE6FA"),
         Hex("#5F7A4C"),
         Hex("#5A6070"),
         {52, -30, 0},
         Hex("#FFF6E6"),
         1.0f},
        // Desert: a pale hot sky, an orange horizon, a strong sun lower and from the right.
        {"desert",
         Hex("#5A96D8"),
         Hex("#F6D7A4"),
         Hex("#A8835A"),
         Hex("#6A5C50"),
         {38, 35, 0},
         Hex("#FFE2B0"),
         1.15f},
        // Snow: a white-blue sky, a cool soft sun; more ambient light off the snow.
        {"snow",
         Hex("#8FB4DE"),
         Hex("#EEF3F8"),
         Hex("#C0CAD6"),
         Hex("#7C8698"),
         {30, -55, 0},
         Hex("#E6F0FF"),
         0.85f},
        // Dusk: a violet sky with a peach horizon, a low orange sun ahead on the left.
        {"dusk",
         Hex("#3B2E6B"),
         Hex("#F4A878"),
         Hex("#4A3A5A"),
         Hex("#5A4A66"),
         {14, -140, 0},
         Hex("#FFB27A"),
         0.9f},
        // Night: a deep blue sky, a dim cold moon high overhead.
        {"night",
         Hex("#0C1230"),
         Hex("#3A4A80"),
         Hex("#1A2038"),
         Hex("#3A4470"),
         {65, 20, 0},
         Hex("#B8C8FF"),
         0.55f},
    };
    return table;
}

const WorldLook::Entry* WorldLook::Find(std::string_view picture) {
    const std::size_t slash = picture.find_last_of('/');
    const std::string_view name =
        slash == std::string_view::npos ? picture : picture.substr(slash + 1);
    for (const Entry& e : Table())
        if (e.environment == name) return &e;
    return nullptr;
}

const WorldLook::Entry* WorldLook::ForCurrentWorld() {
    Brisk::LevelManager* manager = Brisk::LevelManager::Instance.get();
    if (!manager) return nullptr;
    const Brisk::LevelSettings& s = manager->levelSettings;
    if (s.levelProgressionType != Brisk::LevelProgressionType::Step) return nullptr;
    const auto& pictures = s.worldEnvironmentSprites;
    if (pictures.empty() || manager->currentWorldNumber < 1) return nullptr;
    const std::string& picture =
        pictures[static_cast<std::size_t>(manager->currentWorldNumber - 1) % pictures.size()];
    const Entry* entry = Find(picture);
    if (!entry) {
        static std::set<std::string> reported;
        if (reported.insert(picture).second)
            Engine::Debug::LogWarning(
                "level catalogue: worldEnvironmentSprites: no world look for \"" + picture +
                "\"; its levels keep their own sky");
    }
    return entry;
}

void WorldLook::Apply(const Entry& e, Engine::Light* sun) {
    Engine::RenderSettings::skyTopColor = e.skyTop;
    Engine::RenderSettings::skyHorizonColor = e.skyHorizon;
    Engine::RenderSettings::skyGroundColor = e.skyGround;
    Engine::RenderSettings::ambientLight = e.ambient;
    if (!sun) return;
    sun->transform()->SetRotation(Engine::Quaternion::Euler(e.sunEuler));
    sun->color = e.sunColor;
    sun->intensity = e.sunIntensity;
}

void WorldLook::Awake() {
    if (Engine::Light* sun = GetComponent<Engine::Light>()) {
        sunRotation_ = sun->transform()->rotation();
        sunColor_ = sun->color;
        sunIntensity_ = sun->intensity;
    }
    Brisk::GameManager::OnLevelCreated.Add(this, &WorldLook::GameManager_OnLevelCreated);
}

void WorldLook::OnDestroy() {
    Brisk::GameManager::OnLevelCreated.Remove(this, &WorldLook::GameManager_OnLevelCreated);
}

void WorldLook::GameManager_OnLevelCreated() {
    Engine::Light* sun = GetComponent<Engine::Light>();
    if (const Entry* e = ForCurrentWorld()) {
        Apply(*e, sun);
    } else if (sun) {
        sun->transform()->SetRotation(sunRotation_);
        sun->color = sunColor_;
        sun->intensity = sunIntensity_;
    }
}
