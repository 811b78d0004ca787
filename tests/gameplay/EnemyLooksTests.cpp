// The enemy prefabs' looks: each enemy shows exactly one look's parts (plus its extras) and
// wears its skin on the body, hands, nose and drawn face; a zone's enemies differ; every
// shown part greys out on death; bosses are big, crowned or armoured, and bonus enemies wear
// gold and party hats. A boss's larger ragdoll still flies.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/FaceSkinTextureSetter.h"
#include "gameplay/VictimCustomization.h"
#include "gameplay/prefabs/EnemyLooks.h"
#include "tests/gameplay/EnemyFixture.h"

namespace GameplayTest {
namespace {

// Enemies here are made straight from a named prefab and judged by what their customization
// component chose, read through its lists of parts, skins and renderers.
class EnemyLooksTest : public EnemyFixture {
protected:
    // Unlike SpawnEnemy, this takes any enemy prefab, does not turn the enemy to the thrower, and
    // adds it neither to the level's zone nor to the camera group.
    Enemy* Spawn(std::string_view prefab, const Vector3& at) {
        GameObject* holder = GameObject::Create("Holder", level->transform());
        holder->transform()->SetPosition(at);
        GameObject* go = Instantiate(Prefab::Find(std::string(prefab)), holder->transform());
        return go->GetComponent<Enemy>();
    }
    static VictimCustomization* Looks(Enemy* e) { return e->GetComponent<VictimCustomization>(); }
    // Collects the optional parts that are switched on, skipping empty references. As a set it can
    // be searched by pointer, which is how a part is matched to its look.
    static std::set<GameObject*> ShownOptionalParts(VictimCustomization* vc) {
        std::set<GameObject*> out;
        for (const auto& go : vc->allSkinGameObjects)
            if (go && go->activeSelf()) out.insert(go.get());
        return out;
    }
    static bool Contains(const std::vector<Ref<GameObject>>& list, GameObject* go) {
        for (const auto& g : list)
            if (g.get() == go) return true;
        return false;
    }
};

TEST_F(EnemyLooksTest, EachEnemyShowsOneLookAndWearsItsSkinEverywhere) {
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        Enemy* e = Spawn(EnemyPrefab::kName, {static_cast<float>(i) * 2 - 12, 0, 15});
        VictimCustomization* vc = Looks(e);
        ASSERT_NE(vc, nullptr);
        // Checked before the cast below, since a negative index would turn into a huge unsigned
        // one.
        ASSERT_GE(vc->randomID, 0);
        const Skins& skin = vc->skins[static_cast<size_t>(vc->randomID)];
        const std::set<GameObject*> shown = ShownOptionalParts(vc);
        // The look's own parts, and otherwise only the extras of its sex.
        for (const auto& go : skin.gameObjects) EXPECT_TRUE(shown.count(go.get())) << go->name;
        for (GameObject* go : shown) {
            // Parts listed by the look itself are already accounted for. What remains must be an
            // extra, which only a randomizing look may have, taken from the hair, face or
            // top-of-head list of its own sex.
            if (Contains(skin.gameObjects, go)) continue;
            ASSERT_TRUE(skin.randomizing) << go->name;
            const bool f = skin.female;
            EXPECT_TRUE(Contains(f ? vc->femaleHairs : vc->maleHairs, go) ||
                        Contains(f ? vc->femaleFaceAccessories : vc->maleFaceAccessories, go) ||
                        Contains(f ? vc->femaleTopHeadAccessories : vc->maleTopHeadAccessories, go))
                << go->name;
        }
        EXPECT_EQ(vc->maleNose->activeSelf(), !skin.female);
        EXPECT_EQ(vc->femaleEyebrows->activeSelf(), skin.female);

        // Slot 3 of the body's materials holds the skin, while slot 0 holds the shirt. Blend shape
        // 2 is fully on for a female look and off for a male one.
        EXPECT_EQ(vc->characterSkinnedMeshRenderer->sharedMaterials()[3], skin.bodySkinMat);
        EXPECT_EQ(vc->characterSkinnedMeshRenderer->GetBlendShapeWeight(2),
                  skin.female ? 100.0f : 0.0f);
        for (const auto& r : vc->skinRenderers) EXPECT_EQ(r->sharedMaterial(), skin.bodySkinMat);
        FaceSkinTextureSetter* face = vc->face.get();
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->faceTexture, nullptr);
        // The drawn face must show on the material in use, not just be stored in the component.
        EXPECT_EQ(face->Target()->sharedMaterial()->mainTexture(), face->faceTexture);
    }
}

TEST_F(EnemyLooksTest, AZonesEnemiesLookDifferent) {
    std::set<int> looks;
    std::set<Material*> skins;
    std::set<std::string> shirts;
    for (int i = 0; i < 8; ++i) {
        Enemy* e = Spawn(EnemyPrefab::kName, {static_cast<float>(i) * 2 - 8, 0, 15});
        VictimCustomization* vc = Looks(e);
        looks.insert(vc->randomID);
        skins.insert(vc->skins[static_cast<size_t>(vc->randomID)].bodySkinMat.get());
        // Shirts are compared by colour value, because two materials may be separate objects and
        // still look the same.
        shirts.insert(vc->characterSkinnedMeshRenderer->sharedMaterials()[0]->color().ToHex());
    }
    // The sets drop duplicates, so of eight enemies two may repeat a look already seen and the
    // count is still 6.
    EXPECT_GE(looks.size(), 6u);
    EXPECT_GE(skins.size(), 3u);
    EXPECT_GE(shirts.size(), 3u);
}

TEST_F(EnemyLooksTest, EveryShownPartGreysOutOnDeath) {
    for (int i = 0; i < 6; ++i) {
        Enemy* e = Spawn(EnemyPrefab::kName, {static_cast<float>(i) * 2 - 6, 0, 15});
        world.Step();
        // Without slow motion, so the global time scale is left alone while the grey-out is
        // checked.
        e->SendFlying(false);
        for (auto* r : e->GetComponentsInChildren<MeshRenderer>()) {
            // Goes through all materials of a renderer, as one slot left in colour would show on a
            // dead enemy.
            for (const auto& m : r->sharedMaterials())
                EXPECT_FLOAT_EQ(m->GetFloat("_HSV_S"), EnemyPrefab::kDeadSaturation)
                    << r->gameObject()->name;
        }
    }
    // The customization's own grey-out reaches the same renderers.
    Enemy* other = Spawn(EnemyPrefab::kName, {0, 0, 25});
    world.Step();
    Looks(other)->Desaturation();
    for (auto* r : other->GetComponentsInChildren<MeshRenderer>())
        for (const auto& m : r->sharedMaterials())
            EXPECT_FLOAT_EQ(m->GetFloat("_HSV_S"), EnemyPrefab::kDeadSaturation)
                << r->gameObject()->name;
    // Greying one enemy leaves the others' shared materials alone.
    Enemy* alive = Spawn(EnemyPrefab::kName, {0, 0, 20});
    // This enemy was created after the others were greyed. If they had written to the shared
    // materials instead of their own copies, it would start out grey.
    for (auto* r : alive->GetComponentsInChildren<MeshRenderer>())
        for (const auto& m : r->sharedMaterials()) EXPECT_FLOAT_EQ(m->GetFloat("_HSV_S"), 1.0f);
}

TEST_F(EnemyLooksTest, BossesAreBigAndDressedAsBossesAndBonusEnemiesWearGold) {
    for (int i = 0; i < 4; ++i) {
        Enemy* boss = Spawn(EnemyPrefab::kBossName, {static_cast<float>(i) * 3 - 6, 0, 15});
        EXPECT_FLOAT_EQ(boss->transform()->localScale().x, EnemyLooks::kBossScale);
        VictimCustomization* vc = Looks(boss);
        const Skins& skin = vc->skins[static_cast<size_t>(vc->randomID)];
        EXPECT_TRUE(skin.big && skin.muscled);
        // A boss's look takes no random extras, so its outfit is exactly what the look lists.
        EXPECT_FALSE(skin.randomizing);
        bool caped = false;
        // The cape is found by object name among the parts that are shown, so one that exists but
        // is switched off does not count.
        for (GameObject* go : ShownOptionalParts(vc)) caped |= go->name == "Cape";
        EXPECT_TRUE(caped);
    }
    for (int i = 0; i < 4; ++i) {
        Enemy* bonus = Spawn(EnemyPrefab::kBonusName, {static_cast<float>(i) * 3 - 6, 0, 25});
        // Bonus enemies keep normal size; only their outfit sets them apart.
        EXPECT_FLOAT_EQ(bonus->transform()->localScale().x, 1.0f);
        bool partyHat = false;
        for (GameObject* go : ShownOptionalParts(Looks(bonus))) partyHat |= go->name == "Hat.Party";
        EXPECT_TRUE(partyHat);
        const Color shirt =
            Looks(bonus)->characterSkinnedMeshRenderer->sharedMaterials()[0]->color();
        EXPECT_GT(shirt.r, 0.9f);  // gold
        EXPECT_GT(shirt.g, 0.7f);
        EXPECT_LT(shirt.b, 0.4f);
    }
}

TEST_F(EnemyLooksTest, ABossesRagdollFliesAwayAndSettles) {
    Enemy* boss = Spawn(EnemyPrefab::kBossName, {0, 0, 12});
    // Spawn leaves the enemy unturned, and the launch goes backwards from where it faces. Turned
    // to face the thrower at the origin, it must fly towards positive z.
    boss->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    world.Step();
    const Vector3 start = boss->rb->position();
    // With no slow motion, the three seconds below are also three seconds of game time, enough to
    // fly and come down.
    boss->SendFlying(false);
    world.StepSeconds(3.0);
    const Vector3 end = boss->rb->position();
    // Checked separately because an infinite z would pass the distance check below.
    EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.y) && std::isfinite(end.z));
    // Thrown backwards, away from the thrower, and lying on the ground.
    EXPECT_GT(end.z - start.z, 1.0f);
    // The height range rules out both a body that sank through the ground and one still in the
    // air.
    EXPECT_GT(end.y, -0.5f);
    EXPECT_LT(end.y, 1.5f);
}

}  // namespace
}  // namespace GameplayTest
