// The screen base and the pop-in: a screen shows and hides only its "Parent" node, its bouncy
// buttons drop to zero and pop in one after another on each showing, and a pop follows the
// manager's curve over real time and ends at exactly scale 1.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/ScreenFixture.h"

namespace {

using namespace ScreenTest;

class ScreenUITest : public ScreenFixture {
public:
    // A screen with `count` bouncy buttons, on the fixture's list under `name`.
    Brisk::ScreenUI* BouncyScreen(int count, const std::string& name = "Bouncy") {
        auto* screen = MakeScreen<Brisk::ScreenUI>(name, name);
        Transform* content = screen->transform()->Find("Parent");
        for (int i = 0; i < count; ++i)
            screen->bouncyButtons.push_back(
                GameObject::Create("Button" + std::to_string(i), content)->transform());
        manager->screens.push_back(screen);
        return screen;
    }
    static float ScaleOf(const Ref<Transform>& t) { return t->localScale().x; }
};

TEST_F(ScreenUITest, ShowingSwitchesOnlyTheContentNodeAndTheScreenObjectStaysActive) {
    Build();
    world.Step();
    end->ShowScreen(true);
    EXPECT_TRUE(end->parentGO->activeSelf());
    end->ShowScreen(false);
    EXPECT_FALSE(end->parentGO->activeSelf());
    EXPECT_TRUE(end->gameObject()->activeSelf());
    EXPECT_TRUE(end->isActiveAndEnabled());
}

TEST_F(ScreenUITest, AScreenWithoutParentChildReportsItAndShowingDoesNothing) {
    Build();
    GameObject* go = GameObject::Create("Bare");
    auto* bare = go->AddComponent<Brisk::ScreenUI>();
    EXPECT_TRUE(log.Contains(LogType::Error, "Parent"));
    bare->ShowScreen(true);
    EXPECT_FALSE(bare->isShown());
}

TEST_F(ScreenUITest, BouncyButtonsPopOneAfterAnotherOnTheCurveAndEndAtExactlyOne) {
    Build();
    manager->animationPop = AnimationCurve::Linear(0, 0, 1, 1);
    Brisk::ScreenUI* screen = nullptr;
    screen = BouncyScreen(2);
    world.Step();  // the manager's first frame hides it (and pops on hide too): let that finish
    world.StepSeconds(1.0);
    const auto a = screen->bouncyButtons[0], b = screen->bouncyButtons[1];
    ASSERT_FLOAT_EQ(ScaleOf(a), 1.0f);

    Brisk::UIManager::StaticShowScreen(true, "Bouncy");
    EXPECT_TRUE(screen->isShown());
    // The first pop begins at once at zero; the second waits at zero.
    EXPECT_FLOAT_EQ(ScaleOf(a), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(b), 0.0f);
    world.StepSeconds(0.15);
    EXPECT_NEAR(ScaleOf(a), 0.5f, 1.5f / 60 / 0.3f);
    EXPECT_FLOAT_EQ(ScaleOf(b), 0.0f);
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ScaleOf(a), 1.0f);
    EXPECT_GT(ScaleOf(b), 0.0f);
    EXPECT_LT(ScaleOf(b), 1.0f);
    world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(b), 1.0f);
}

TEST_F(ScreenUITest, ShowingAShownScreenRestartsItsPopFromZero) {
    Build();
    Brisk::ScreenUI* screen = BouncyScreen(2);
    world.Step();
    Brisk::UIManager::StaticShowScreen(true, "Bouncy");
    world.StepSeconds(0.45);  // first done, second half way
    const auto a = screen->bouncyButtons[0], b = screen->bouncyButtons[1];
    ASSERT_FLOAT_EQ(ScaleOf(a), 1.0f);
    ASSERT_GT(ScaleOf(b), 0.0f);

    Brisk::UIManager::StaticShowScreen(true, "Bouncy");
    EXPECT_FLOAT_EQ(ScaleOf(a), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf(b), 0.0f);
    // Only the new sequence drives the scales: the second button stays down while the first pops.
    for (int frame = 0; frame < 17; ++frame) {
        world.Step();
        EXPECT_FLOAT_EQ(ScaleOf(b), 0.0f) << "frame " << frame;
    }
    world.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(ScaleOf(a), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(b), 1.0f);
}

TEST_F(ScreenUITest, PopWithOvershootCurveShowsTheOvershootAndEndsAtOne) {
    Build();
    world.Step();
    manager->animationPop =
        AnimationCurve({{0.0f, 0.0f, 0, 0}, {0.6f, 1.2f, 0, 0}, {1.0f, 1.0f, 0, 0}});
    Ref<Transform> node = GameObject::Create("Pop")->transform();
    node->gameObject()->SetActive(false);
    manager->StartCoroutine(manager->ObjectPop(0.3f, node.get()));
    EXPECT_TRUE(node->gameObject()->activeSelf());
    float highest = 0;
    std::vector<float> scales;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        highest = std::max(highest, ScaleOf(node));
        scales.push_back(ScaleOf(node));
    }
    EXPECT_GT(highest, 1.15f);
    EXPECT_LE(highest, 1.2f + 1e-5f);
    EXPECT_EQ(scales.back(), 1.0f);
}

TEST_F(ScreenUITest, PopRunsOnRealTimeWhateverTheTimeScale) {
    const float scales[] = {1.0f, 0.1f, 0.0f};
    for (float timeScale : scales) {
        SCOPED_TRACE(timeScale);
        World caseWorld;
        Build();
        caseWorld.Step();
        Time::SetTimeScale(timeScale);
        Ref<Transform> node = GameObject::Create("Pop")->transform();
        manager->StartCoroutine(manager->ObjectPop(0.5f, node.get()));
        caseWorld.StepSeconds(0.25);
        EXPECT_NEAR(ScaleOf(node), 0.5f, 1.5f / 60 / 0.5f);
        caseWorld.StepSeconds(0.3);
        EXPECT_EQ(ScaleOf(node), 1.0f);
    }
}

TEST_F(ScreenUITest, APopOfZeroLengthOrOfADestroyedNodeEndsQuietly) {
    Build();
    world.Step();
    Ref<Transform> node = GameObject::Create("Pop")->transform();
    node->SetLocalScale(Vector3::zero());
    manager->StartCoroutine(manager->ObjectPop(0.0f, node.get()));
    EXPECT_EQ(ScaleOf(node), 1.0f);

    Ref<Transform> gone = GameObject::Create("Gone")->transform();
    manager->StartCoroutine(manager->ObjectPop(0.3f, gone.get()));
    DestroyImmediate(gone->gameObject());
    world.StepSeconds(0.5);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

}  // namespace
