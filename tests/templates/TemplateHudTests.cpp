// A template's player reaches the top HUD through the framework: with the game's interface
// built over the runner, a finger going down, dragging and lifting moves the HUD's virtual
// stick; without an interface the calls do nothing.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/CameraController.h"
#include "framework/CameraManager.h"
#include "framework/HUDLink.h"
#include "tests/templates/RunnerFixture.h"
#include "ui/GameInterface.h"
#include "ui/ScreenHUDHigh.h"
#include "ui/UIManager.h"

namespace runner_test {
namespace {

class TemplateHudTest : public RunnerFixture {};

TEST_F(TemplateHudTest, TheRunnersFingerMovesTheHudsStick) {
    // Without an interface the stick calls go nowhere.
    Brisk::HUDLink::ActiveVirtualStick({0.5f, 0.5f});
    EXPECT_EQ(Brisk::HUDLink::TwinStick(false), Vector2::zero());

    Brisk::InterfaceSettings settings = Brisk::InterfaceSettingsFromContent();
    settings.game.showVirtualStick = true;
    Prefab::Register("HudTrack", [](GameObject& root) { PlainTrack().Build(root); });
    TouchInput::Install(world, std::make_unique<TouchScript>());
    {
        World::BuildScope scope(world);
        GameObject* rig = Instantiate(Prefab::Find(Brisk::RunnerPrefabs::kCamera));
        Brisk::BuildTemplateSpine(Brisk::TemplateCatalogue({"HudTrack"}),
                                  rig->GetComponentInChildren<Camera>());
        Brisk::BuildGameInterface(settings);
    }
    world.StepFrames(3);
    // The interface publishes the scene's camera as the current one, for its coin flights.
    ASSERT_TRUE(Brisk::CameraManager::CurrentCameraController());
    EXPECT_EQ(Brisk::CameraManager::CurrentCamera(), Camera::main());
    EXPECT_EQ(Brisk::CameraManager::CurrentCameraController()->gameObject(),
              Camera::main()->gameObject());
    auto* hud =
        dynamic_cast<Brisk::ScreenHUDHigh*>(Brisk::UIManager::Instance->hudHighScreen.get());
    ASSERT_TRUE(hud);
    Brisk::ScreenHUDHigh::VirtualStick& stick = hud->virtualStick;
    ASSERT_TRUE(stick.virtualStick->activeSelf());
    EXPECT_FLOAT_EQ(stick.canvasGroup->alpha, 0.5f);

    Brisk::GameManager::Instance->StartGame();
    world.Step();
    script().Down(0, Px({0.3f, 0.5f}));
    world.Step();
    EXPECT_TRUE(runner().input);
    EXPECT_FLOAT_EQ(stick.canvasGroup->alpha, 1.0f);
    const Vector2 base = stick.virtualStickTransform->anchoredPosition;
    EXPECT_NEAR(base.y, 0.5f * 1920.0f, 1.0f);
    script().Move(0, Px({0.32f, 0.5f}));
    world.Step();
    EXPECT_GT(stick.stickTransform->anchoredPosition.x, 0.0f);
    script().Up(0, Px({0.32f, 0.5f}));
    world.Step();
    EXPECT_FLOAT_EQ(stick.canvasGroup->alpha, 0.5f);
    EXPECT_EQ(stick.stickTransform->anchoredPosition, Vector2::zero());
}

}  // namespace
}  // namespace runner_test
