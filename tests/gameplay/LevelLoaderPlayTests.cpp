// Authored levels played through their zone flow: every enemy is let walk right up to the
// thrower before it falls (bodies then lie where the next travel may pass: they must be no
// threat), the travel follows the file's path, and on arrival the camera has the zone's
// enemies in frame. A travel straight over a body is won too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/gameplay/LevelLoaderFixture.h"

namespace loader_test {
namespace {

constexpr float kH = LevelLoader::kThrowerHeight;
// Horizontal distance to the thrower at which the test fells an enemy: just outside its reach.
constexpr float kFellAt = 3.4f;

struct PlayCase {
    const char* name;
    bool fromContent;  // else built below
    bool playable;
};

LevelLoader::LevelData StraightOverABody() {
    LevelLoader::LevelData d;
    d.name = "StraightOverABody";
    d.speed = 8;
    LevelLoader::Zone first;
    first.enemies.push_back({});
    first.enemies.back().position = {0, 0, 15};
    LevelLoader::Zone second;
    second.enemies.push_back({});
    second.enemies.back().position = {0, 0, 45};
    second.path = {{0, kH, 10}, {0, kH, 30}};
    d.zones = {first, second};
    return d;
}

class LevelPlayTest : public LoaderFixture, public ::testing::WithParamInterface<PlayCase> {
protected:
    // Feet and head of every live enemy of the zone are on screen, in front of the camera.
    void ExpectZoneInView(std::size_t zone) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        for (Enemy* e : level().PlatformZones[zone].LiveEnemies())
            for (float up : {0.05f, 1.75f}) {
                Vector3 v =
                    camera().WorldToViewportPoint(e->transform()->position() + Vector3(0, up, 0));
                EXPECT_GT(v.z, 0.0f);
                EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << v.ToString();
            }
    }
};

TEST_P(LevelPlayTest, ZonesPlayThroughWithBodiesLeftAtTheThrowersFeet) {
    const PlayCase& c = GetParam();
    std::vector<LevelLoader::Problem> problems;
    LevelLoader::LevelData data =
        c.fromContent ? *LevelLoader::ParseFile(kContent + "/" + c.name + ".json", problems)
                      : StraightOverABody();
    LevelLoader::Check(data, data.name, problems);
    EXPECT_EQ(problems.empty(), c.playable);
    Prefab::Register(data.name, [data](GameObject& root) { LevelLoader::Build(data, root); });
    Boot(data.name);

    // Quick walkers, so each zone is over in a few seconds.
    for (PlatformZone& z : level().PlatformZones)
        for (auto& e : z.enemies) e->walkSpeed = 6.0f;
    world.StepSeconds(1.5);  // the camera settles on the first zone
    ExpectZoneInView(0);
    Brisk::GameManager::Instance->StartGame();

    int checkedZone = 0;
    int zonesEntered = 0;
    auto done = [&] {
        if (!Outcomes::ends.empty()) return true;
        Transform* t = thrower().transform();
        const int id = level().currentPlatformID;
        if (thrower().canShoot && id != checkedZone) {  // just arrived
            checkedZone = id;
            ++zonesEntered;
            if (!level().PlatformZones[static_cast<size_t>(id)].endZone)
                ExpectZoneInView(static_cast<size_t>(id));
        }
        for (Enemy* e : level().PlatformZones[static_cast<size_t>(id)].LiveEnemies()) {
            Vector3 d = e->transform()->position() - t->position();
            if (std::sqrt(d.x * d.x + d.z * d.z) < kFellAt) e->Death();
        }
        return false;
    };
    ASSERT_TRUE(StepUntil(done, 120.0));
    ASSERT_EQ(Outcomes::ends.size(), 1u);
    EXPECT_EQ(Outcomes::ends[0], c.playable);
    if (c.playable) {
        EXPECT_EQ(zonesEntered, static_cast<int>(data.zones.size()) - 1);
        EXPECT_FALSE(thrower().isDefeated);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlayTest,
                         ::testing::Values(PlayCase{"Level05", true, true},  // cubic Bezier
                                           PlayCase{"Level09", true, true},  // arcs, end zone
                                           PlayCase{"Level12", true, true},  // 4 zones of 5-6
                                           PlayCase{"StraightOverABody", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace loader_test
