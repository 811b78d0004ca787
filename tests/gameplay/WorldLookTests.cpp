// The world's look made in code: the ground's tiles, joints and kerb, and the sky and sun each
// world of the worlds catalogue has (a flat catalogue keeps each level's own sky).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "framework/LevelManager.h"
#include "framework/SaveManager.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/ShooterScene.h"
#include "gameplay/WorldLook.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using namespace Engine;

float Shade(const Texture2D& t, int x, int y) { return t.GetPixel(x, y).r; }

// The texture is kGroundTilesPerTexture tiles across: every tile has a shade of its own (they
// are not all alike), every joint is darker than every tile's middle, and the joints run along
// the texture's borders so that it repeats without a seam.
TEST(GroundLookTest, TheTextureHasVariedTilesWithDarkerJointsAndRepeatsSeamlessly) {
    const auto& tex = EnvironmentPrefabs::GroundTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->wrapMode, TextureWrapMode::Repeat);
    const int n = EnvironmentPrefabs::kGroundTilesPerTexture;
    const int tile = tex->width() / n;
    ASSERT_EQ(tex->width(), tex->height());

    std::set<int> shades;  // tile middles, in 1/100
    float darkestMiddle = 1;
    for (int ty = 0; ty < n; ++ty)
        for (int tx = 0; tx < n; ++tx) {
            const float s = Shade(*tex, tx * tile + tile / 2, ty * tile + tile / 2);
            shades.insert(static_cast<int>(std::lround(s * 100)));
            darkestMiddle = std::min(darkestMiddle, s);
        }
    EXPECT_GE(shades.size(), static_cast<std::size_t>(n * n / 2)) << "tiles vary in shade";

    // Joints: the first and last pixel lines of every tile, sampled across the tiles' middles.
    float lightestJoint = 0;
    const int size = tex->width();
    for (int k = 0; k < n; ++k)
        for (int line : {k * tile, (k * tile + size - 1) % size})
            for (int m = 0; m < n; ++m) {
                const int middle = m * tile + tile / 2;
                lightestJoint =
                    std::max({lightestJoint, Shade(*tex, line, middle), Shade(*tex, middle, line)});
            }
    EXPECT_LT(lightestJoint, darkestMiddle - 0.1f);
    // Opposite borders match, so the repeat shows no seam.
    for (int i = 0; i < tex->width(); i += 7) {
        EXPECT_NEAR(Shade(*tex, 0, i), Shade(*tex, tex->width() - 1, i), 0.06f);
        EXPECT_NEAR(Shade(*tex, i, 0), Shade(*tex, i, tex->height() - 1), 0.06f);
    }
}

// A sized ground takes its colour, the tiles repeated at kGroundTile units, and a kerb of a
// darker shade on the four edges of its top, beside it (not stretched with it).
TEST(GroundLookTest, AGroundIsTintedTiledAndEdgedBySize) {
    struct Case {
        Vector2 size, centre;
    };
    for (const Case& c : {Case{{40, 120}, {0, 30}}, Case{{12, 20}, {-3, 5}}}) {
        World world;
        GameObject* level = GameObject::Create("Level");
        GameObject* ground = GameObject::Create("Ground", level->transform());
        EnvironmentPrefabs::BuildGround(*ground);
        ground->transform()->SetLocalScale({c.size.x, 1, c.size.y});
        ground->transform()->SetLocalPosition({c.centre.x, -0.5f, c.centre.y});
        const Color colour(0.4f, 0.7f, 0.3f, 1);
        EnvironmentPrefabs::ApplyGroundLook(*ground, colour, c.size);

        Material* m = ground->GetComponent<MeshRenderer>()->material();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->color(), colour);
        EXPECT_EQ(m->mainTexture(), EnvironmentPrefabs::GroundTexture());
        const float span =
            EnvironmentPrefabs::kGroundTile * EnvironmentPrefabs::kGroundTilesPerTexture;
        EXPECT_NEAR(m->mainTextureScale().x, c.size.x / span, 1e-4f);
        EXPECT_NEAR(m->mainTextureScale().y, c.size.y / span, 1e-4f);

        // The kerb strips lie on the top's edges, all within the ground's rectangle.
        int strips = 0;
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (Transform* t : level->transform()->children()) {
            if (t->gameObject()->name.rfind("GroundKerb", 0) != 0) continue;
            ++strips;
            const Vector3 p = t->localPosition(), s = t->localScale();
            EXPECT_GT(p.y - s.y / 2, -1e-4f) << "on top of the ground";
            minX = std::min(minX, p.x - s.x / 2), maxX = std::max(maxX, p.x + s.x / 2);
            minZ = std::min(minZ, p.z - s.z / 2), maxZ = std::max(maxZ, p.z + s.z / 2);
            auto km = t->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial();
            ASSERT_NE(km, nullptr);
            EXPECT_LT(km->color().g, colour.g) << "darker than the ground";
        }
        EXPECT_EQ(strips, 4);
        EXPECT_NEAR(minX, c.centre.x - c.size.x / 2, 1e-3f);
        EXPECT_NEAR(maxX, c.centre.x + c.size.x / 2, 1e-3f);
        EXPECT_NEAR(minZ, c.centre.y - c.size.y / 2, 1e-3f);
        EXPECT_NEAR(maxZ, c.centre.y + c.size.y / 2, 1e-3f);
    }
}

TEST(WorldLookTableTest, PicturesFindTheirWorldWithOrWithoutTheirFolder) {
    for (const char* name : {"meadow", "desert", "snow"}) {
        const WorldLook::Entry* e = WorldLook::Find(std::string("environments/") + name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->environment, name);
        EXPECT_EQ(WorldLook::Find(name), e);
        EXPECT_GT(e->sunIntensity, 0.3f);
    }
    EXPECT_EQ(WorldLook::Find("environments/moon"), nullptr);
    // Each world is its own: no two entries share a sky.
    std::set<std::string> skies;
    for (const WorldLook::Entry& e : WorldLook::Table())
        skies.insert(std::to_string(e.skyTop.r) + std::to_string(e.skyTop.g) +
                     std::to_string(e.skyHorizon.b));
    EXPECT_EQ(skies.size(), WorldLook::Table().size());
}

// The shooter scene on the real catalogues: in the worlds catalogue each world's levels show
// the world's sky and sun (world 1 meadow, world 2 desert, the third picture for world 3);
// the flat catalogue keeps the level file's sky and the scene's sun.
class WorldLookSceneTest : public ::testing::Test {
protected:
    WorldLookSceneTest() : previous_(Application::persistentDataPath()) {}
    ~WorldLookSceneTest() override { Application::SetPersistentDataPath(previous_); }

    void Boot(const std::string& catalogue) {
        Random::InitState(3);
        Screen::Reset();
        Application::SetPersistentDataPath(dir.path().string());
        ShooterSceneOptions options;
        options.autoStartDelay = -1;
        options.catalogueFile = catalogue;
        world.RegisterScene("Game", [options](Scene& s) { BuildShooterScene(s, options); });
        world.LoadScene(0);
        world.Step();
        sun = GameObject::Find("Sun")->GetComponent<Light>();
    }
    // Builds level `n` (1-based) as a reset after a loss does.
    void BuildLevel(int n) {
        Brisk::SaveManager::saveContainer().progression.level = n;
        Brisk::LevelManager::Instance->CreateCurrentLevel(false);
        world.Step();
    }

    save_test::TempDir dir;
    LogCapture log;
    World world;
    Light* sun = nullptr;

private:
    std::string previous_;
};

TEST_F(WorldLookSceneTest, EachWorldOfTheWorldsCatalogueHasItsSkyAndSun) {
    Boot("levels/catalogue-worlds.json");
    ASSERT_NE(sun, nullptr);
    struct Case {
        int level;
        const char* world;
    };
    // Six levels a world; three pictures for two worlds, so the third world wraps to world 1's
    // levels with the third picture.
    for (const Case& c : {Case{1, "meadow"}, Case{6, "meadow"}, Case{7, "desert"},
                          Case{12, "desert"}, Case{13, "snow"}}) {
        BuildLevel(c.level);
        const WorldLook::Entry* e = WorldLook::Find(c.world);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(RenderSettings::skyTopColor, e->skyTop) << "level " << c.level;
        EXPECT_EQ(RenderSettings::skyHorizonColor, e->skyHorizon) << "level " << c.level;
        EXPECT_EQ(RenderSettings::ambientLight, e->ambient) << "level " << c.level;
        EXPECT_EQ(sun->color, e->sunColor);
        EXPECT_FLOAT_EQ(sun->intensity, e->sunIntensity);
        const Vector3 d = sun->direction(),
                      want = Quaternion::Euler(e->sunEuler) * Vector3::forward();
        EXPECT_NEAR(Vector3::Distance(d, want), 0, 1e-4f) << "level " << c.level;
    }
}

TEST_F(WorldLookSceneTest, TheFlatCatalogueKeepsEachLevelsOwnSky) {
    Boot("levels/catalogue.json");
    ASSERT_NE(sun, nullptr);
    const Vector3 sceneSun = sun->direction();
    for (int level : {1, 3}) {
        BuildLevel(level);
        const std::string file =
            Application::ContentFile("levels/Level0" + std::to_string(level) + ".json");
        std::vector<LevelLoader::Problem> problems;
        auto data = LevelLoader::ParseFile(file, problems);
        ASSERT_TRUE(data) << file;
        EXPECT_EQ(RenderSettings::skyTopColor, data->colors.skyTop) << file;
        EXPECT_EQ(RenderSettings::ambientLight, data->colors.ambient) << file;
        EXPECT_NEAR(Vector3::Distance(sun->direction(), sceneSun), 0, 1e-5f);
    }
}

}  // namespace
