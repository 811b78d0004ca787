// The humanoid demo: drags that steer and pace the humanoid, its turn rate, the ease-out after
// release, the enemy that loses the game once, the finish that wins it, the progress bar, the
// follow camera, and the skins: types and skins shown and hidden, labels, the space shortcut.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/Controller.h"
#include "framework/HUDLink.h"
#include "templates/demo/DemoEnemy.h"
#include "templates/demo/SkinnedMesh.h"
#include "tests/templates/DemoFixture.h"

namespace demo_test {
namespace {

class DemoTest : public DemoFixture {
protected:
    // A finger down at `anchor`, then held `offset` from it (normalised) for `frames` frames.
    void Drag(Vector2 anchor, Vector2 offset, int frames) {
        script().Down(0, Px(anchor));
        world.Step();
        for (int i = 0; i < frames; ++i) {
            script().Move(0, Px(anchor + offset));
            world.Step();
        }
    }
    void Clear() {
        std::vector<GameObject*> roots = world.activeScene()->GetRootGameObjects();
        for (GameObject* go : roots) DestroyImmediate(go);
        world.Step();
    }
};

TEST_F(DemoTest, TheFingersDistanceFromTheAnchorSetsTheSpeedWhenProportional) {
    struct Case {
        float distance;  // normalised, straight up from the anchor
        bool proportional;
        float speed;  // units per second
    };
    const Case cases[] = {
        {0.02f, true, 1.5f}, {0.04f, true, 3.0f}, {0.055f, true, 3.0f}, {0.01f, false, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        DemoLevelData level = PlainLevel();
        level.hasStickProportionalSpeed = c.proportional;
        Boot(level);
        StartGame();
        Drag({0.5f, 0.45f}, {0, c.distance}, 10);
        EXPECT_NEAR(player().curSpeed, c.speed, 1e-3f);
        EXPECT_NEAR(player().GetJoystickDistanceRatio(), std::min(c.distance / 0.04f, 1.0f), 1e-3f);
        EXPECT_TRUE(player().skin->animator->GetBool("isWalking"));
        EXPECT_NEAR(player().skin->animator->GetFloat("walkingSpeed"), c.speed / 3.0f, 1e-3f);
        Clear();
    }
}

TEST_F(DemoTest, ItTurnsTowardsTheDragAtItsRateAndKeepsGoingAfterRelease) {
    Boot(PlainLevel());
    StartGame();
    // Facing +x first, then a drag straight up: it turns towards +z, closing about a sixtieth
    // of the angle left each frame at rotation speed 1.
    player().transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    script().Down(0, Px({0.5f, 0.45f}));
    world.Step();
    float before = Vector3::Angle(player().transform()->forward(), Vector3::forward());
    for (int i = 0; i < 10; ++i) {
        script().Move(0, Px({0.5f, 0.5f}));
        world.Step();
        const float now = Vector3::Angle(player().transform()->forward(), Vector3::forward());
        EXPECT_NEAR(now, before * (1.0f - 1.0f / 60.0f), 0.05f);
        before = now;
    }
    EXPECT_FLOAT_EQ(player().direction.z, 1.0f);
    EXPECT_FLOAT_EQ(player().direction.x, 0.0f);

    // Released: it walks on along its facing while its speed eases out.
    script().Up(0, Px({0.5f, 0.5f}));
    world.Step();
    EXPECT_FALSE(player().isMoving);
    EXPECT_FALSE(player().skin->animator->GetBool("isWalking"));
    const Vector3 from = at();
    const float speed = player().curSpeed;
    world.Step();
    EXPECT_NEAR(player().curSpeed, speed * (1.0f - 10.0f / 60.0f), 1e-3f);
    EXPECT_GT((at() - from).magnitude(), 0.01f);
    world.StepSeconds(2.0);
    EXPECT_LT(player().curSpeed, 0.01f);

    // With a rotation speed of 0 or less it turns at once.
    player().rotationSpeed = 0.0f;
    player().RotateTo({-1, 0, 0});
    EXPECT_LT(Vector3::Angle(player().transform()->forward(), Vector3::left()), 0.1f);
    player().RotateTo(Vector3::zero());
    EXPECT_LT(Vector3::Angle(player().transform()->forward(), Vector3::left()), 0.1f);
}

TEST_F(DemoTest, AnEnemyLosesTheGameOnceAndTheFinishWinsIt) {
    DemoLevelData level = PlainLevel();
    level.enemies = {{0, 8, 0, 0}};
    level.rotationSpeed = 0.0f;
    Boot(level);
    StartGame();
    Drag({0.5f, 0.45f}, {0, 0.06f}, 1);
    ASSERT_TRUE(runner_test::StepUntilIn(
        world, [&] { return player().isDefeated; }, 6.0));
    EXPECT_EQ(recorder->ends, std::vector<bool>{false});
    EXPECT_FALSE(player().controller->enabled());
    // Game over: no longer driven, and a second bump ends nothing.
    EXPECT_FALSE(player().DoAction);
    player().Defeat();
    player().CompleteLevel();
    EXPECT_EQ(recorder->ends.size(), 1u);
    Clear();

    Boot(PlainLevel());
    StartGame();
    player().transform()->SetPosition({0, 0, 47});
    Drag({0.5f, 0.45f}, {0, 0.06f}, 1);
    ASSERT_TRUE(runner_test::StepUntilIn(
        world, [&] { return !recorder->ends.empty(); }, 4.0));
    EXPECT_EQ(recorder->ends, std::vector<bool>{true});
    EXPECT_FALSE(player().controller->enabled());
    player().Defeat();
    EXPECT_EQ(recorder->ends.size(), 1u);
}

TEST_F(DemoTest, TheBarShowsTheEasedShareOfTheWayAndTheCameraFollows) {
    float shown = -1.0f;
    Brisk::HUDLink::SetProgressionSink([&](float p) { shown = p; });
    Boot(PlainLevel());
    LevelDemo& level = *LevelDemo::Instance.get();
    EXPECT_NEAR(level.startArrivalDistance, 50.0f, 1e-3f);
    player().controller->SetEnabled(false);
    player().transform()->SetPosition({0, 0, 25});
    world.Step();
    // A sixth of the way to the true share (0.5) each frame at 60 frames a second.
    EXPECT_NEAR(level.progression, 0.5f / 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(shown, level.progression);
    world.StepSeconds(2.0);
    EXPECT_NEAR(level.progression, 0.5f, 1e-3f);
    Brisk::HUDLink::ClearProgressionSink();

    GameCamera& cam = *GameCamera::Instance.get();
    EXPECT_EQ(cam.target.get(), player().transform());
    EXPECT_EQ(cam.transform()->position(), at() + cam.defaultPositionOffset);
    EXPECT_FALSE(player().fpsHands->activeSelf());
}

TEST_F(DemoTest, SkinsShowOneTypeAndOneSkinWithTheirLabels) {
    Boot(PlainLevel());
    CharacterSkinsSelection& s = skins();
    ASSERT_EQ(s.skins.size(), static_cast<std::size_t>(DemoPrefabs::kSkinTypes));
    EXPECT_EQ(s._characterSkinsTypes,
              (std::vector<std::string>{"Casual", "Robot", "Knight", "Sporty"}));
    auto shown = [&](int type) {
        return s.skins[static_cast<std::size_t>(type)].parent->gameObject()->activeSelf();
    };
    auto outfits = [&](int type) {
        return CharacterSkinsSelection::SkinnedMeshesUnder(
            s.skins[static_cast<std::size_t>(type)].parent.get());
    };

    // Separate outfits: one shown, its name a label.
    s.selectedSkinType = 0;
    s.selectedSkin = 1;
    s.SetUpSkins();
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1) || shown(2) || shown(3));
    EXPECT_EQ(s._characterSkins, (std::vector<std::string>{"Hoodie", "Vest", "Backpack"}));
    std::vector<SkinnedMesh*> o = outfits(0);
    EXPECT_FALSE(o[0]->gameObject()->activeSelf());
    EXPECT_TRUE(o[1]->gameObject()->activeSelf());
    EXPECT_EQ(player().skin->animator.get(), s.skins[0].parent->GetComponent<Animator>());
    // The first skin mesh draws just after the opaque geometry.
    EXPECT_EQ(o[0]->renderer()->sharedMaterial()->renderQueue, 2001);

    // One mesh in several looks: numbered labels, and the mesh takes the look chosen.
    s.selectedSkinType = 1;
    s.selectedSkin = 2;
    s.SetUpSkins();
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(0));
    EXPECT_EQ(s._characterSkins,
              (std::vector<std::string>{"0 Dome", "1 Block", "2 Can", "3 Pill"}));
    EXPECT_EQ(outfits(1).front()->renderer()->mesh(), Primitives::Get(PrimitiveType::Cylinder));
    EXPECT_EQ(player().skin->animator.get(), s.skins[1].parent->GetComponent<Animator>());

    // A skin past the type's last one shows no outfit; a type past the last shows no type.
    s.selectedSkinType = 2;
    s.selectedSkin = 4;
    s.SetUpSkins();
    for (SkinnedMesh* m : outfits(2)) EXPECT_FALSE(m->gameObject()->activeSelf());
    s.selectedSkinType = 4;
    s.SetUpSkins();
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(shown(t));

    // A type with fewer than two outfit objects keeps empty labels.
    GameObject* lone = GameObject::Create("Lone", player().transform());
    Instantiate(Prefab::Find(DemoPrefabs::kEnemy), lone->transform());
    GameObject::Create("OnlyOne", lone->transform())->AddComponent<SkinnedMesh>();
    s.SetUpSpecificSkin({lone->transform(), {}, true});
    EXPECT_EQ(s._characterSkins, std::vector<std::string>{""});
}

TEST_F(DemoTest, SpaceDrawsATypeAndSkinAndARandomSkinStaysWithinTheLabels) {
    Boot(PlainLevel());
    CharacterSkinsSelection& s = skins();
    std::vector<int> types(5, 0);
    for (int i = 0; i < 40; ++i) {
        KeyboardInput::Of(&world)->Tap(KeyCode::Space);
        world.Step();
        ASSERT_GE(s.selectedSkinType, 0);
        ASSERT_LE(s.selectedSkinType, 3);
        ASSERT_GE(s.selectedSkin, 0);
        ASSERT_LE(s.selectedSkin, 4);
        ++types[static_cast<std::size_t>(s.selectedSkinType)];
        world.Step();
    }
    for (int t = 0; t < 4; ++t) EXPECT_GT(types[static_cast<std::size_t>(t)], 0) << t;

    s.selectedSkinType = 1;
    s.SetUpSkins();
    for (int i = 0; i < 20; ++i) {
        player().skin->SelectRandomSkin();
        ASSERT_GE(s.selectedSkin, 0);
        ASSERT_LT(s.selectedSkin, 4);
    }
}

TEST_F(DemoTest, ADestroyedHumanoidLeavesNoHandlerBehind) {
    const std::size_t anchor = Brisk::Controller::OnStartPosChanged.count(),
                      start = Brisk::GameManager::OnGameStart.count();
    {
        World own;
        GameObject* go = Instantiate(Prefab::Find(DemoPrefabs::kPlayer));
        own.Step();
        EXPECT_EQ(Brisk::Controller::OnStartPosChanged.count(), anchor + 1);
        DestroyImmediate(go);
    }
    EXPECT_EQ(Brisk::Controller::OnStartPosChanged.count(), anchor);
    EXPECT_EQ(Brisk::GameManager::OnGameStart.count(), start);
}

}  // namespace
}  // namespace demo_test

namespace demo_test {
namespace {

TEST_F(DemoTest, InFirstPersonTheTwinSticksWalkAndTurnTheHumanoid) {
    Vector2 left{0, 0}, right{0, 0};
    Brisk::HUDLink::SetStickSink(
        {nullptr, nullptr, nullptr, [&](bool r) { return r ? right : left; }});
    Boot(PlainLevel());
    HumanoidePlayer& p = player();
    p.gameSettings.forceFpsCamera = true;
    StartGame();
    // The left stick walks along the character's own axes; held still, a finger is down.
    script().Down(0, Px({0.5f, 0.45f}));
    world.Step();
    left = {0, 1};
    const Vector3 from = at();
    world.StepSeconds(1.0);
    EXPECT_NEAR(at().z - from.z, 3.0f, 0.3f);
    EXPECT_NEAR(at().x, from.x, 1e-2f);
    // The right stick turns it about its up axis at 120 degrees a second.
    left = {0, 0};
    right = {1, 0};
    world.StepSeconds(0.5);
    EXPECT_NEAR(p.transform()->eulerAngles().y, 60.0f, 1.5f);
    Brisk::HUDLink::ClearStickSink();

    // The rig of a first-person camera is flattened to an eye 2 units up.
    GameObject* rig = Instantiate(Prefab::Find(DemoPrefabs::kCamera));
    auto* cam = rig->GetComponent<GameCamera>();
    cam->gameSettings.forceFpsCamera = true;
    cam->Init();
    EXPECT_EQ(cam->defaultPositionOffset, Vector3(0, 2, 0));
    EXPECT_EQ(cam->parent->localPosition(), Vector3(0, 0, 0.23f));
    EXPECT_TRUE(Quaternion::Identical(cam->vert->localRotation(), Quaternion::identity()));
    cam->target = p.transform();
    world.Step();
    EXPECT_LT(Quaternion::Angle(rig->transform()->rotation(), p.transform()->rotation()), 0.1f);
}

}  // namespace
}  // namespace demo_test
