// Levels from JSON: what a file builds (placed under a game container at any pose), the
// registration of content/levels, and the fallbacks when values are bad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/gameplay/LevelLoaderFixture.h"

namespace loader_test {
namespace {

// The height at which the tests expect the thrower's transform in level space, above a ground
// whose top is y = 0.
constexpr float kH = LevelLoader::kThrowerHeight;

// The entries are chosen in pairs, one with a value and one without, to show both the override and
// the default. The first platform has no color and takes "colors.platform", the second brings its
// own; the first enemy has only a position, the second sets yaw, walkSpeed and hp. The enemy of
// the second zone is placed exactly on the first platform's top, at y = 0.6.
const char* kSample = R"({
  "speed": 5, "path": "Linear", "waitingNextOpponent": true,
  "colors": { "ground": "#336699", "platform": "#AA8844", "skyTop": "#102030",
              "skyHorizon": "#405060", "skyGround": "#708090", "ambient": "#112233" },
  "thrower": { "yaw": 10 },
  "platforms": [ { "top": [-6, 0.6, 48], "size": [4, 0.6, 3] },
                 { "top": [12, 1.5, 20], "size": [2, 1.5, 2], "yaw": 30, "color": "#FF0000" } ],
  "zones": [
    { "enemies": [ { "position": [-2, 0, 15] },
                   { "position": [2, 0, 17], "yaw": 90, "walkSpeed": 2, "hp": 5 } ],
      "camera": { "weight": 0.5, "radius": 2 } },
    { "enemies": [ { "position": [-6, 0.6, 48] } ],
      "path": [[-5, 0.932, 1], [-8.5, 0.932, 12], [-8, 0.932, 24], [-4, 0.932, 30]] },
    { "endZone": true, "lookAt": [0, 1.6, 74],
      "path": [[1, 0.932, 31], [4.5, 2, 42], [4, 1.6, 54], [0, 0.932, 60]] }
  ]
})";

class LevelLoaderTest : public LoaderFixture {
protected:
    // Parses kSample (it must be clean) and boots it under a container at `at`, turned `yaw`.
    void BootSample(const Vector3& at, float yaw) {
        std::vector<LevelLoader::Problem> problems;
        auto data = LevelLoader::Parse(nlohmann::json::parse(kSample), "Sample.json", problems);
        ASSERT_TRUE(data);
        LevelLoader::Check(*data, "Sample.json", problems);
        ASSERT_TRUE(problems.empty()) << problems.front().ToString();
        // Kept so that tests can compare what was built with the authored values instead of
        // repeating the numbers. The prefab's lambda has a separate copy.
        sample = *data;
        Prefab::Register("Sample", [d = *data](GameObject& root) { LevelLoader::Build(d, root); });
        Boot("Sample", at, yaw);
    }
    // Level space to world space.
    Vector3 InWorld(const Vector3& local) { return level().transform()->TransformPoint(local); }

    LevelLoader::LevelData sample;
};

// Compares the length of the difference with the tolerance, not each axis on its own, and prints
// both vectors on failure.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_LT((a - b).magnitude(), tol) << a.ToString() << " vs " << b.ToString();
}

// Height is dropped before normalizing, so only the heading is left. Otherwise the raised thrower
// would tilt the direction seen from an enemy's holder on the ground.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v.normalized();
}

TEST_F(LevelLoaderTest, BuildsTheZonesEnemiesPathsAndCameraGroupsItAuthors) {
    // The container is moved and turned on purpose: a position or heading placed in world space
    // instead of level space would miss the expected spot here, while at the origin the two would
    // agree.
    BootSample({3, 0, -2}, 30);
    Level& lv = level();
    EXPECT_EQ(lv.name(), "Sample");
    EXPECT_FLOAT_EQ(lv.speed, 5);
    EXPECT_EQ(lv.pathSyst, PathType::Linear);
    EXPECT_TRUE(lv.waitingNextOpponent);
    EXPECT_EQ(lv.projectileOnLevel.name(), ProjectilePrefabs::kHandHeld);
    EXPECT_EQ(lv.projectileOnLevel2.name(), ProjectilePrefabs::kThrown);
    ASSERT_EQ(lv.PlatformZones.size(), 3u);

    // The thrower of the level, where the file puts it.
    ASSERT_TRUE(lv.player);
    EXPECT_TRUE(lv.player->IsChildOf(lv.transform()));
    ExpectNear(thrower().transform()->position(), InWorld({0, kH, 0}));

    // Zone 0: each enemy in a holder at its spot; the holders are the camera group's members.
    PlatformZone& z0 = lv.PlatformZones[0];
    ASSERT_EQ(z0.enemies.size(), 2u);
    auto* group = z0.targetGroup->GetComponent<CameraTargetGroup>();
    ASSERT_NE(group, nullptr);
    // Right after boot, before the game is started, the camera already has the first zone's group
    // as its target.
    EXPECT_EQ(ShootGameCam::instance->targetGroup.get(), group);
    for (int i = 0; i < 2; ++i) {
        Enemy* e = z0.enemies[static_cast<size_t>(i)].get();
        ASSERT_NE(e, nullptr);
        Transform* holder = e->transform()->parent();
        ExpectNear(holder->position(),
                   InWorld(sample.zones[0].enemies[static_cast<size_t>(i)].position));
        // A negative index means the holder is no member, so it is asserted before it is used to
        // index the targets. Weight 0.5 and radius 2 come from the zone's single "camera" entry
        // and apply to both of its enemies.
        const int m = group->FindMember(holder);
        ASSERT_GE(m, 0);
        EXPECT_FLOAT_EQ(group->targets()[static_cast<size_t>(m)].weight, 0.5f);
        EXPECT_FLOAT_EQ(group->targets()[static_cast<size_t>(m)].radius, 2.0f);
    }
    Enemy& plain = *z0.enemies[0].get();
    Enemy& tuned = *z0.enemies[1].get();
    // Without a yaw an enemy starts facing the thrower; with one it starts facing that way in
    // the level (its holder keeps the start; the enemy turns toward the thrower by itself).
    Transform* plainStart = plain.transform()->parent();
    // A dot product of unit vectors above 0.999 allows about 2.5 degrees between the holder's
    // forward and the heading to the thrower.
    EXPECT_GT(Vector3::Dot(plainStart->forward(),
                           Flat(thrower().transform()->position() - plainStart->position())),
              0.999f);
    // Yaws add up about the vertical axis: 30 from the container and 90 from the file give a world
    // heading of 120 degrees.
    ExpectNear(tuned.transform()->parent()->forward(),
               Quaternion::Euler(0, 30 + 90, 0) * Vector3::forward());
    // The first enemy has no hp in the file and gets the default of 3; the second one's 5 is
    // authored.
    EXPECT_EQ(plain.HP, 3);
    EXPECT_EQ(tuned.HP, 5);
    EXPECT_FLOAT_EQ(tuned.walkSpeed, 2.0f);

    // Zone 1: its path, in travel order, at the authored places.
    PlatformZone& z1 = lv.PlatformZones[1];
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(z1.pointsToCome.size(), sample.zones[1].path.size());
    for (size_t k = 0; k < z1.pointsToCome.size(); ++k)
        ExpectNear(z1.pointsToCome[k]->position(), InWorld(sample.zones[1].path[k]));
    EXPECT_FALSE(z1.endZone);

    // The end zone looks at a point and frames no group.
    PlatformZone& z2 = lv.PlatformZones[2];
    EXPECT_TRUE(z2.endZone);
    EXPECT_TRUE(z2.enemies.empty());
    ExpectNear(z2.targetGroup->position(), InWorld({0, 1.6f, 74}));
    EXPECT_EQ(z2.targetGroup->GetComponent<CameraTargetGroup>(), nullptr);
}

TEST_F(LevelLoaderTest, GroundAndPlatformsCarryTheLevelsColoursAndTheGroundTag) {
    // With the container unturned at the origin, level space and world space coincide, so world
    // positions can be compared with file values directly.
    BootSample({0, 0, 0}, 0);
    // The ground's one material; a platform's top (its last material).
    auto colourOf = [](GameObject& go) {
        return go.GetComponent<MeshRenderer>()->materials().back()->GetColor("_BaseColor");
    };
    Transform* root = level().transform();
    GameObject* ground = root->Find("Ground")->gameObject();
    EXPECT_TRUE(ground->CompareTag("Ground"));
    EXPECT_EQ(colourOf(*ground), *Color::FromHex("#336699"));
    // Its top is the level's y = 0, and it reaches past everything placed.
    const Vector3 gPos = ground->transform()->position(), gSize = ground->transform()->lossyScale();
    // The scale serves as the size of a box centred on its position, so half of it in y above the
    // centre is the top. The same sum in z gives the near and far edges; 74 is the z of the end
    // zone's lookAt, the farthest point in the sample.
    EXPECT_NEAR(gPos.y + gSize.y * 0.5f, 0.0f, 1e-5f);
    EXPECT_LT(gPos.z - gSize.z * 0.5f, 0.0f);
    EXPECT_GT(gPos.z + gSize.z * 0.5f, 74.0f);
    EXPECT_NE(ground->GetComponent<BoxCollider>(), nullptr);

    struct Case {
        const char* name;
        Vector3 top;
        Color colour;
    };
    // Platforms are named from 1 in file order. The first shows the level-wide colour, the second
    // its own "#FF0000".
    const Case cases[] = {{"Platform1", {-6, 0.6f, 48}, *Color::FromHex("#AA8844")},
                          {"Platform2", {12, 1.5f, 20}, Color::red()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* p = root->Find(c.name)->gameObject();
        EXPECT_TRUE(p->CompareTag("Ground"));
        EXPECT_EQ(colourOf(*p), c.colour);
        // Its sides: a darker shade of the top.
        EXPECT_EQ(p->GetComponent<MeshRenderer>()->materials().front()->GetColor("_BaseColor"),
                  EnvironmentPrefabs::EdgeColor(c.colour));
        // Local (0, 0.5, 0) is the centre of the box's top face, which is what "top" means in the
        // file. Taking it through the transform includes scale and rotation, and the second
        // platform's yaw of 30 leaves this point in place.
        ExpectNear(p->transform()->TransformPoint({0, 0.5f, 0}), c.top);
    }
    // Sky and ambient colours are static settings shared by the whole scene, so they are read
    // there and not from the level object.
    EXPECT_EQ(RenderSettings::skyTopColor, *Color::FromHex("#102030"));
    EXPECT_EQ(RenderSettings::skyHorizonColor, *Color::FromHex("#405060"));
    EXPECT_EQ(RenderSettings::skyGroundColor, *Color::FromHex("#708090"));
    EXPECT_EQ(RenderSettings::ambientLight, *Color::FromHex("#112233"));
}

TEST_F(LevelLoaderTest, EnemiesStayOnTheSurfacesTheyWereAuthoredOn) {
    BootSample({0, 0, 0}, 0);
    // Long enough for an enemy without support to fall well beyond the 0.05 allowed below. The
    // loop covers the first two zones, as the end zone has no enemies; in the second the expected
    // height is the platform's 0.6, not the ground's 0.
    world.StepSeconds(1.5);  // standing under gravity: nothing sinks, nothing drops
    for (size_t z = 0; z < 2; ++z)
        for (size_t i = 0; i < level().PlatformZones[z].enemies.size(); ++i) {
            SCOPED_TRACE("zone " + std::to_string(z) + " enemy " + std::to_string(i));
            EXPECT_NEAR(level().PlatformZones[z].enemies[i]->transform()->position().y,
                        sample.zones[z].enemies[i].position.y, 0.05f);
        }
}

TEST_F(LevelLoaderTest, RegistersEveryLevelFileUnderItsNameAndTheCataloguesNameThem) {
    const auto names = LevelLoader::RegisterLevels(kContent);
    std::vector<std::string> stems;
    for (const std::string& f : LevelLoader::LevelFiles(kContent))
        stems.push_back(std::filesystem::path(f).stem().string());
    // Compares order as well as content: the returned names must follow the order in which
    // LevelFiles lists the folder, each being the file name without its extension.
    EXPECT_EQ(names, stems);
    EXPECT_GE(names.size(), 12u);
    for (const std::string& n : names) {
        EXPECT_TRUE(Prefab::Exists(n)) << n;
        // The catalogues lie in the same folder and are JSON too, but they list levels and must
        // not be registered as one.
        EXPECT_EQ(n.find("catalogue"), std::string::npos);
    }
    // A single warning raised while registering the content folder fails the test, so authored
    // levels must pass the checker without any problem.
    EXPECT_EQ(log.Count(LogType::Warning), 0) << log.Entries().front().message;

    auto bar = Brisk::LevelSettings::FromFile(kContent + "/catalogue.json");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->simpleLevels.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        char name[16];
        // The index is padded to two digits and counted from 1: i = 0 gives "Level01" and i = 11
        // gives "Level12". Catalogue order must therefore be the numeric order.
        std::snprintf(name, sizeof name, "Level%02zu", i + 1);
        EXPECT_EQ(bar->simpleLevels[i].level.name(), name);
    }
    auto worlds = Brisk::LevelSettings::FromFile(kContent + "/catalogue-worlds.json");
    ASSERT_TRUE(worlds);
    ASSERT_EQ(worlds->worldLevels.size(), 2u);
    for (const auto& w : worlds->worldLevels) {
        // Tells whether the world has at least one sub-level of the given type. A boss must exist
        // and also be the last entry, which the check on `back()` adds.
        auto has = [&](Brisk::LevelType t) {
            return std::any_of(w.subLevels.begin(), w.subLevels.end(),
                               [&](const Brisk::SubLevel& s) { return s.levelType == t; });
        };
        EXPECT_TRUE(has(Brisk::LevelType::Bonus));
        EXPECT_TRUE(has(Brisk::LevelType::Boss));
        EXPECT_EQ(w.subLevels.back().levelType, Brisk::LevelType::Boss);
    }
}

TEST_F(LevelLoaderTest, BadValuesFallBackAndUnreadableFilesAreNotRegistered) {
    const std::string fixtures = BRISK_SOURCE_DIR "/tests/gameplay/fixtures/levels";
    // This folder holds broken files on purpose. Two kinds are told apart: a file that yields no
    // level is left out of the names, while one with bad values is reported and still registered,
    // so it can be booted below.
    const auto names = LevelLoader::RegisterLevels(fixtures);
    for (const char* unreadable : {"not-json", "no-zones"})
        EXPECT_EQ(std::find(names.begin(), names.end(), unreadable), names.end()) << unreadable;
    // Warnings name the file and the field.
    EXPECT_TRUE(log.Contains(LogType::Warning, "bad-values.json: speed: must be above 0"));
    // Indices count from 0, so this names the second enemy of the first zone. The missing prefab
    // is already reported at registration, before anything is built.
    EXPECT_TRUE(log.Contains(LogType::Warning, "missing-prefab.json: zones[0].enemies[1].prefab"));

    Boot("bad-values");
    Level& lv = level();
    // Expected fallbacks are read from default-constructed data, here and for the radius and
    // ground colour below, so the test follows a changed default.
    EXPECT_FLOAT_EQ(lv.speed, LevelLoader::LevelData{}.speed);
    EXPECT_EQ(lv.pathSyst, PathType::CatmullRom);
    // Of three enemies only the one with a usable position is built, with the default HP.
    ASSERT_EQ(lv.PlatformZones.size(), 1u);
    ASSERT_EQ(lv.PlatformZones[0].enemies.size(), 1u);
    EXPECT_EQ(lv.PlatformZones[0].enemies[0]->HP, 3);
    auto* group = lv.PlatformZones[0].targetGroup->GetComponent<CameraTargetGroup>();
    EXPECT_FLOAT_EQ(group->targets()[0].radius, LevelLoader::Zone{}.memberRadius);
    GameObject* ground = lv.transform()->Find("Ground")->gameObject();
    EXPECT_EQ(ground->GetComponent<MeshRenderer>()->material()->GetColor("_BaseColor"),
              LevelLoader::Colors{}.ground);
}

TEST_F(LevelLoaderTest, AMissingEnemyPrefabSkipsThatEnemyOnly) {
    LevelLoader::RegisterLevels(BRISK_SOURCE_DIR "/tests/gameplay/fixtures/levels");
    // Registration has already warned about this file. Clearing the log makes sure that the
    // warning found after Boot was raised while the level was being built.
    log.Clear();
    Boot("missing-prefab");
    EXPECT_TRUE(log.Contains(LogType::Warning, "missing prefab \"Goblin\""));
    ASSERT_EQ(level().PlatformZones[0].enemies.size(), 1u);
    // The skipped enemy is not counted either: the level's total matches the one enemy that was
    // built.
    EXPECT_FLOAT_EQ(level().enemiesCount, 1.0f);
}

}  // namespace
}  // namespace loader_test
