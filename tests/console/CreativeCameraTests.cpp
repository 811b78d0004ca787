// The free camera: made once with the console, inactive; taking over from the main camera and
// giving the screen back; following the main camera's motion whichever way it moves; per-frame
// pan, dolly and turn rates about its own axes (also on a frozen clock); the green background;
// Reset; and the controls the debug panel shows for it.
#include <gtest/gtest.h>

#include <string>

#include "console/DebuggableActionGUI.h"
#include "console/DebuggableBoolGUI.h"
#include "console/DebuggableColorGUI.h"
#include "console/DebuggableFloatGUI.h"
#include "console/DebuggableIntGUI.h"
#include "console/DebuggableJoystickGUI.h"
#include "console/DebuggableStringGUI.h"
#include "console/DebuggableVector3GUI.h"
#include "console/DebuggableZoomSliderGUI.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "tests/console/CreativeFixture.h"

namespace ConsoleTesting {
namespace {

using Engine::Camera;
using Engine::CameraClearFlags;
using Engine::Color;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

class CreativeCameraTest : public CreativeFixture {
protected:
    // The cameras the renderer would draw this frame, in order.
    std::vector<const Camera*> Drawn() {
        Engine::RenderFrame frame;
        Engine::RenderSystem::BuildFrame(frame);
        std::vector<const Camera*> out;
        for (const auto& pass : frame.passes) out.push_back(pass.camera);
        return out;
    }
    Camera* Own() const { return Creative()->cameraComponent.get(); }
};

TEST_F(CreativeCameraTest, MadeOnceWithTheConsoleInactiveOnTheMainCamerasPose) {
    ASSERT_NE(Creative(), nullptr);
    ASSERT_NE(Picker(), nullptr);
    EXPECT_EQ(Creative()->gameObject()->name, "Orva Creative Camera");
    EXPECT_EQ(Picker()->gameObject()->name, "Orva Creative Object Picker");
    EXPECT_EQ(Creative()->gameObject()->scene(), &world.keepAliveScene());
    EXPECT_EQ(Picker()->gameObject()->scene(), &world.keepAliveScene());

    EXPECT_FALSE(Creative()->IsActive());
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_EQ(Camera::current(), mainCamera);
    EXPECT_EQ(Drawn(), (std::vector<const Camera*>{mainCamera}));
    EXPECT_EQ(Creative()->PreviousCamera(), mainCamera);
    EXPECT_TRUE(Near(Free()->position(), {0, 1, -10}));
    EXPECT_FLOAT_EQ(Creative()->FieldOfView(), 55);
    EXPECT_TRUE(Creative()->FollowMainCamera);
    EXPECT_FALSE(Creative()->GreenBackground());

    // A second start-up, and a scene load, keep the same two tools.
    CreativeCamera* first = Creative();
    ConsoleBootStrap::OnRuntimeMethodLoad(false);
    world.LoadScene(0);
    world.Step();
    EXPECT_EQ(Creative(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<CreativeCamera>(true).size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<CreativeObjectPicker>(true).size(), 1u);
}

TEST_F(CreativeCameraTest, ActivatingTwiceChangesNothingAndDeactivatingGivesTheScreenBack) {
    Creative()->SetIsActive(true);
    EXPECT_TRUE(Creative()->IsActive());
    EXPECT_FALSE(mainCamera->enabled());
    EXPECT_EQ(Camera::current(), Own());
    EXPECT_EQ(Drawn(), (std::vector<const Camera*>{Own()}));
    // Game code asking for the main camera keeps the game's own.
    EXPECT_EQ(Camera::main(), mainCamera);
    EXPECT_EQ(Creative()->previousClearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(Own()->clearFlags, CameraClearFlags::Skybox);
    EXPECT_FLOAT_EQ(Own()->fieldOfView, 55);

    // The second activation neither takes the pose again nor saves the background again.
    Creative()->SetAbsolutePosition({5, 5, 5});
    mainCamera->clearFlags = CameraClearFlags::SolidColor;
    Creative()->SetIsActive(true);
    EXPECT_TRUE(Near(Free()->position(), {5, 5, 5}));
    EXPECT_EQ(Creative()->previousClearFlags, CameraClearFlags::Skybox);
    EXPECT_FALSE(mainCamera->enabled());

    Creative()->SetIsActive(false);
    EXPECT_FALSE(Creative()->IsActive());
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_EQ(Camera::current(), mainCamera);
    EXPECT_EQ(Drawn(), (std::vector<const Camera*>{mainCamera}));
    Creative()->SetIsActive(false);
    EXPECT_TRUE(mainCamera->enabled());

    // Removed while on screen, it gives the screen back too.
    Creative()->SetIsActive(true);
    Engine::DestroyImmediate(Creative()->gameObject());
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_EQ(Camera::current(), mainCamera);
    EXPECT_EQ(Drawn(), (std::vector<const Camera*>{mainCamera}));
}

TEST_F(CreativeCameraTest, FollowsTheMainCamerasWorldMotionHoweverItIsMoved) {
    enum class How { BetweenFrames, RigBeforeTheTool, RigAfterTheTool };
    struct Case {
        const char* label;
        How how;
        bool active;
    };
    const Case cases[] = {
        {"moved between frames", How::BetweenFrames, false},
        {"moved between frames, free camera on screen", How::BetweenFrames, true},
        {"moved by a rig updated before the tool", How::RigBeforeTheTool, true},
        {"moved by a rig updated after the tool", How::RigAfterTheTool, true},
    };
    MainMover* rigAfter = mainCamera->gameObject()->AddComponent<MainMover>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Creative()->SetIsActive(c.active);
        // Turned a quarter to the right and elsewhere: the follow is in world space, not along
        // the free camera's own axes.
        Free()->SetPositionAndRotation({3, 4, 5}, Quaternion::Euler(0, 90, 0));
        world.Step();
        const Vector3 mainStart = Main()->position();
        const Vector3 freeStart = Free()->position();
        const Vector3 forward = Main()->forward();  // one unit
        if (c.how == How::BetweenFrames) {
            for (int i = 0; i < 3; ++i) {
                Main()->SetPosition(Main()->position() + forward);
                world.Step();
            }
        } else {
            MainMover* rig = c.how == How::RigBeforeTheTool ? rigBefore : rigAfter;
            rig->step = forward;
            rig->frames = 3;
            world.StepFrames(3);
        }
        world.Step();  // a still frame: a rig that moves after the tool is caught up by now
        EXPECT_TRUE(Near(Main()->position() - mainStart, forward * 3));
        EXPECT_TRUE(Near(Free()->position() - freeStart, forward * 3));
        EXPECT_NEAR(Free()->eulerAngles().y, 90, 1e-3f);
    }

    // A turn of the main camera turns the free camera by the same angles.
    Main()->SetRotation(Quaternion::Euler(0, 10, 0));
    world.Step();
    EXPECT_NEAR(Free()->eulerAngles().y, 100, 1e-2f);
    // Not following: the main camera's moves leave it where it is.
    Creative()->FollowMainCamera = false;
    const Vector3 still = Free()->position();
    Main()->SetPosition(Main()->position() + Vector3(0, 0, 7));
    world.StepFrames(2);
    EXPECT_TRUE(Near(Free()->position(), still));
}

TEST_F(CreativeCameraTest, RatesArePerFrameAboutTheCamerasOwnAxesAlsoOnAFrozenClock) {
    struct Case {
        const char* label;
        Vector2 offset;
        float zoom, yaw, roll, pitch;
        // Expected after one frame, in the starting camera's own axes.
        Vector3 moved;        // (right, up, forward) units
        Vector3 forward, up;  // the new view and up directions
    };
    const Vector3 R{1, 0, 0}, U{0, 1, 0}, F{0, 0, 1};
    const Case cases[] = {
        {"pan right", {3, 0}, 0, 0, 0, 0, R, F, U},
        {"pan up", {0, 3}, 0, 0, 0, 0, U, F, U},
        {"pan diagonally at half rate", {1.5f, -1.5f}, 0, 0, 0, 0, {0.5f, -0.5f, 0}, F, U},
        {"dolly in", {0, 0}, 3, 0, 0, 0, F, F, U},
        {"dolly out", {0, 0}, -1.5f, 0, 0, 0, F * -0.5f, F, U},
        // Looking straight down, a yaw still turns the view about the camera's own up.
        {"yaw", {0, 0}, 0, 90, 0, 0, {}, R, U},
        {"pitch", {0, 0}, 0, 0, 0, 90, {}, U * -1, F},
        {"roll", {0, 0}, 0, 0, 90, 0, {}, F, R * -1},
    };
    Creative()->FollowMainCamera = false;
    const Quaternion start = Quaternion::Euler(90, 30, 0);  // looking down, turned 30 degrees
    for (bool frozen : {false, true}) {
        CreativeDefaultDebugs::SetTimeStop(frozen);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (frozen ? ", clock frozen" : ""));
            Free()->SetPositionAndRotation({1, 2, 3}, start);
            Creative()->offset = c.offset;
            Creative()->zoom = c.zoom;
            Creative()->yaw = c.yaw;
            Creative()->roll = c.roll;
            Creative()->pitch = c.pitch;
            world.Step();
            Creative()->offset = {};
            Creative()->zoom = Creative()->yaw = Creative()->roll = Creative()->pitch = 0;
            const Vector3 moved = start * c.moved;
            EXPECT_TRUE(Near(Free()->position(), Vector3(1, 2, 3) + moved));
            EXPECT_TRUE(Near(Free()->forward(), start * c.forward));
            EXPECT_TRUE(Near(Free()->up(), start * c.up));
            // Let go, the camera stays.
            world.Step();
            EXPECT_TRUE(Near(Free()->position(), Vector3(1, 2, 3) + moved));
        }
    }
    // Two frames held: two steps.
    Free()->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
    Creative()->offset = {3, 0};
    world.StepFrames(2);
    EXPECT_TRUE(Near(Free()->position(), {2, 0, 0}));
}

TEST_F(CreativeCameraTest, GreenBackgroundKeysOnItsOwnColourAndResetGoesBackToTheGame) {
    Creative()->SetIsActive(true);
    Creative()->SetGreenBackground(true);
    EXPECT_TRUE(Creative()->GreenBackground());
    EXPECT_EQ(Own()->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(Own()->backgroundColor, Color(0, 1, 0, 1));

    Creative()->SetGreenBackground(false);
    EXPECT_FALSE(Creative()->GreenBackground());
    EXPECT_EQ(Own()->clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(Own()->backgroundColor, mainCamera->backgroundColor);
    // Switched on again it is green again, not the game's colour it was reset to.
    Creative()->SetGreenBackground(true);
    EXPECT_EQ(Own()->backgroundColor, Color(0, 1, 0, 1));
    // A new keying colour shows at once while on, and is kept for the next time.
    Creative()->SetGreenBackgroundColor(Color(0, 0, 1, 1));
    EXPECT_EQ(Own()->backgroundColor, Color(0, 0, 1, 1));
    Creative()->SetGreenBackground(false);
    Creative()->SetGreenBackgroundColor(Color(1, 0, 1, 1));
    EXPECT_EQ(Own()->clearFlags, CameraClearFlags::Skybox);
    Creative()->SetGreenBackground(true);
    EXPECT_EQ(Own()->backgroundColor, Color(1, 0, 1, 1));
    EXPECT_EQ(Creative()->GreenBackgroundColor(), Color(1, 0, 1, 1));

    Creative()->FollowMainCamera = false;
    Creative()->SetFieldOfView(30);
    Creative()->SetFieldOfView(0);  // no lens: ignored
    EXPECT_FLOAT_EQ(Creative()->FieldOfView(), 30);
    Free()->SetPositionAndRotation({9, 9, 9}, Quaternion::Euler(10, 20, 30));
    Creative()->Reset();
    EXPECT_TRUE(Near(Free()->position(), Main()->position()));
    EXPECT_NEAR(Quaternion::Angle(Free()->rotation(), Main()->rotation()), 0, 1e-2f);
    EXPECT_TRUE(Creative()->FollowMainCamera);
    EXPECT_FALSE(Creative()->GreenBackground());
    EXPECT_FLOAT_EQ(Creative()->FieldOfView(), 55);
    EXPECT_TRUE(Creative()->IsActive());
}

TEST_F(CreativeCameraTest, APanelWidgetShowsEachControlOfTheThreeGroups) {
    using Kind = DebugType::Kind;
    using L = LayoutOption;
    struct Item {
        const char* name;
        Kind kind;
        L layout;
        bool isStatic, readOnly;
        bool (*widget)(DebuggableItemBaseGUI*);
    };
    auto is = []<class W>(W*) {
        return +[](DebuggableItemBaseGUI* w) { return !!dynamic_cast<W*>(w); };
    };
    const auto joystick = is((DebuggableJoystickGUI*)nullptr);
    const auto zoom = is((DebuggableZoomSliderGUI*)nullptr);
    const auto toggle = is((DebuggableBoolGUI*)nullptr);
    const auto colour = is((DebuggableColorGUI*)nullptr);
    const auto vector3 = is((DebuggableVector3GUI*)nullptr);
    const auto number = is((DebuggableFloatGUI*)nullptr);
    const auto integer = is((DebuggableIntGUI*)nullptr);
    const auto text = is((DebuggableStringGUI*)nullptr);
    const auto button = is((DebuggableActionGUI*)nullptr);
    const std::pair<const char*, std::vector<Item>> groups[] = {
        {"CreativeCamera",
         {{"offset", Kind::Vector2, L::Joystick, false, false, joystick},
          {"zoom", Kind::Float, L::ZoomSlider, false, false, zoom},
          {"yaw", Kind::Float, L::ZoomSlider, false, false, zoom},
          {"roll", Kind::Float, L::ZoomSlider, false, false, zoom},
          {"pitch", Kind::Float, L::ZoomSlider, false, false, zoom},
          {"FollowMainCamera", Kind::Bool, L::Default, false, false, toggle},
          {"IsActive", Kind::Bool, L::Default, false, false, toggle},
          {"GreenBackgroundColor", Kind::Color, L::Default, false, false, colour},
          {"GreenBackground", Kind::Bool, L::Default, false, false, toggle},
          {"AbsolutePosition", Kind::Vector3, L::Default, false, false, vector3},
          {"FieldOfView", Kind::Float, L::Default, false, false, number},
          {"Reset", Kind::Action, L::Default, false, false, button}}},
        {"General",
         {{"TimeStop", Kind::Bool, L::Default, true, false, toggle},
          {"FpsTarget", Kind::Int, L::Default, true, false, integer},
          {"ResetAllSavedData", Kind::Action, L::Default, true, false, button},
          {"ReloadFirstScene", Kind::Action, L::Default, true, false, button},
          {"StartCapture", Kind::Action, L::Default, true, false, button},
          {"StopCapture", Kind::Action, L::Default, true, false, button}}},
        {"CreativeObjectPicker",
         {{"ObjectPicker", Kind::Bool, L::Default, false, false, toggle},
          {"PickedObjectName", Kind::String, L::Default, false, true, text},
          {"PickedObjectColor", Kind::Color, L::Default, false, false, colour},
          {"PickedObjectScale", Kind::Vector3, L::Default, false, false, vector3},
          {"PickedObjectVisible", Kind::Bool, L::Default, false, false, toggle}}},
    };
    // The three groups come in this order, after every group of the game's layers.
    std::vector<std::string> order;
    for (const auto& [name, group] : DebugConsole::DebugGroups())
        if (name.rfind("Creative", 0) == 0 || name == "General") order.push_back(name);
    EXPECT_EQ(order,
              (std::vector<std::string>{"CreativeCamera", "General", "CreativeObjectPicker"}));
    console->SetIsOpen(true);
    world.Step();
    for (const auto& [group, items] : groups) {
        const DebugConsole::Group* records = DebugConsole::DebugGroups().Find(group);
        ASSERT_NE(records, nullptr) << group;
        ASSERT_EQ(records->size(), items.size()) << group;
        std::size_t i = 0;
        for (const auto& [name, meta] : *records) {
            const Item& want = items[i++];
            SCOPED_TRACE(std::string(group) + "/" + want.name);
            EXPECT_EQ(name, want.name);
            EXPECT_EQ(meta.propertyType->kind, want.kind);
            EXPECT_EQ(meta.layoutOption, want.layout);
            EXPECT_EQ(meta.isStatic, want.isStatic);
            EXPECT_EQ(meta.IsReadOnly(), want.readOnly);
            DebuggableItemBaseGUI* w = Widget(group, want.name);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(want.widget(w));
            // Bound to the tool, so shown.
            EXPECT_TRUE(w->gameObject()->activeSelf());
        }
    }
    // The panel edits the tool: its switch turns the free camera on.
    Widget<DebuggableBoolGUI>("CreativeCamera", "IsActive")->toggle->SetIsOn(true);
    EXPECT_TRUE(Creative()->IsActive());
}

}  // namespace
}  // namespace ConsoleTesting

namespace ConsoleTesting {
namespace {

// A scene without a camera when the tools are made (the console's own test scene).
class CreativeCameraWithoutMainTest : public ConsoleFixture {
protected:
    void TearDown() override {
        Engine::Camera::SetupCurrent(nullptr);
        ConsoleFixture::TearDown();
    }
};

TEST_F(CreativeCameraWithoutMainTest, WorksAloneAndTakesOverFromAMainCameraThatComesLater) {
    CreativeCamera* free = CreativeDefaultDebugs::Camera();
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(free->IsActive());
    EXPECT_EQ(free->PreviousCamera(), nullptr);
    EXPECT_EQ(Camera::main(), nullptr);
    // On its own it renders from where it is.
    free->SetIsActive(true);
    EXPECT_EQ(Camera::current(), free->cameraComponent.get());
    free->SetAbsolutePosition({0, 5, 0});
    world.Step();
    EXPECT_TRUE(Near(free->AbsolutePosition(), {0, 5, 0}));

    // A scene's main camera arrives: it stands aside while the free camera is on, and the free
    // camera follows it from where both are now.
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    Camera* main = go->AddComponent<Camera>();
    world.Step();
    EXPECT_EQ(free->PreviousCamera(), main);
    EXPECT_FALSE(main->enabled());
    EXPECT_EQ(Camera::main(), main);
    EXPECT_TRUE(Near(free->AbsolutePosition(), {0, 5, 0}));
    go->transform()->SetPosition({2, 0, 0});
    world.Step();
    EXPECT_TRUE(Near(free->AbsolutePosition(), {2, 5, 0}));
    free->SetIsActive(false);
    EXPECT_TRUE(main->enabled());
    EXPECT_EQ(Camera::current(), main);
}

}  // namespace
}  // namespace ConsoleTesting
