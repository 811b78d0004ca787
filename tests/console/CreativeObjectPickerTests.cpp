// The object picker: a tap in picking mode picks the nearest visible object under the finger,
// through the camera on screen; nothing is picked with the mode off, with the live debug panel
// hidden, or by a tap on the panel or the rest of the console; turning the mode off forgets
// the pick but not its renderers.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "tests/console/CreativeFixture.h"

namespace ConsoleTesting {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Renderer;
using Engine::Vector2;
using Engine::Vector3;

class CreativeObjectPickerTest : public CreativeFixture {
protected:
    void SetUp() override {
        CreativeFixture::SetUp();
        // On the main camera's centre ray (it looks along +Z from (0, 1, -10)), far to near.
        wall = Solid("Wall", {0, 1, 20}, {200, 200, 1});
        far = Solid("Far", {0, 1, 5}, {1, 1, 1});
        near = Solid("Near", {0, 1, 0}, {1, 1, 1});
        // Nearest of all, but all it draws is far above the view.
        ghost = GameObject::Create("Ghost");
        ghost->transform()->SetPosition({0, 1, -5});
        ghost->AddComponent<Engine::BoxCollider>()->SetSize({1, 1, 1});
        Engine::CreatePrimitive(Engine::PrimitiveType::Cube, "Ghost Body", ghost->transform())
            ->transform()
            ->SetPosition({0, 400, -5});
        Pin();
        world.Step();
    }
    GameObject* Solid(const char* name, Vector3 at, Vector3 size) {
        GameObject* go = Engine::CreatePrimitive(Engine::PrimitiveType::Cube, name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(size);
        go->AddComponent<Engine::BoxCollider>();
        return go;
    }
    // The live debug panel stays over the game, docked at the bottom, with the console closed.
    void Pin() {
        Module<LiveDebugModule>()->KeepInGame = true;
        console->SetIsOpen(false);
    }
    Vector2 Centre() const {
        return {Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f};
    }
    std::string Picked() const { return Picker()->PickedObjectName(); }

    GameObject *wall = nullptr, *far = nullptr, *near = nullptr, *ghost = nullptr;
};

TEST_F(CreativeObjectPickerTest, ATapPicksTheNearestVisibleObjectAndAMissKeepsThePick) {
    // Nothing picked yet: the documented empty readings.
    EXPECT_EQ(Picked(), "");
    EXPECT_EQ(Picker()->PickedObjectScale(), Vector3::zero());
    EXPECT_EQ(Picker()->PickedObjectColor(), Color(0, 0, 0, 0));
    EXPECT_FALSE(Picker()->PickedObjectVisible());

    Picker()->SetObjectPicker(true);
    Tap(Centre());
    EXPECT_EQ(Picked(), "Near");  // the ghost is nearer, but nothing of it is on screen
    const auto& cache = CreativeObjectPicker::currentlyPickedRenderersCache;
    ASSERT_EQ(cache.size(), 2u);  // its renderer, then its own renderer once more
    EXPECT_EQ(cache[0].get(), near->GetComponent<Renderer>());
    EXPECT_EQ(cache[1].get(), near->GetComponent<Renderer>());
    EXPECT_EQ(Picker()->PickedObjectScale(), Vector3::one());
    EXPECT_TRUE(Picker()->PickedObjectVisible());

    // A disabled renderer is not visible either: the next one along the ray is picked.
    near->GetComponent<Renderer>()->SetEnabled(false);
    Tap(Centre());
    EXPECT_EQ(Picked(), "Far");
    near->GetComponent<Renderer>()->SetEnabled(true);

    // A tap on the sky above the wall hits nothing: the pick stays.
    wall->transform()->SetLocalScale({1, 1, 1});
    world.Step();
    Tap({Centre().x, Engine::Screen::height() * 0.9f});
    EXPECT_EQ(Picked(), "Far");

    // The tap is held: only the frame it went down in picks.
    Picker()->SetObjectPicker(false);
    Picker()->SetObjectPicker(true);
    Touches()->Down(0, Centre());
    world.Step();
    EXPECT_EQ(Picked(), "Near");
    near->transform()->SetPosition({50, 1, 0});
    world.StepFrames(3);
    Touches()->Up(0, Centre());
    world.Step();
    EXPECT_EQ(Picked(), "Near");
}

TEST_F(CreativeObjectPickerTest, PicksWhatTheFreeCameraShowsWhileItIsOnScreen) {
    // Right in front of the main camera, out of the free camera's view below.
    GameObject* close = Solid("Close", {0, 1, -8}, {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(CreativeObjectPicker::ObjectIsVisible(close));
    Picker()->SetObjectPicker(true);
    Creative()->SetIsActive(true);
    Creative()->FollowMainCamera = false;
    // From the side, looking along -X at the far box.
    Creative()->transform()->SetPositionAndRotation({20, 1, 5},
                                                    Engine::Quaternion::Euler(0, -90, 0));
    world.Step();
    Tap(Centre());
    EXPECT_EQ(Picked(), "Far");
    // The main camera is off meanwhile: what only it would show cannot be picked.
    EXPECT_FALSE(CreativeObjectPicker::ObjectIsVisible(close));
}

TEST_F(CreativeObjectPickerTest, NothingIsPickedOffModeWithThePanelHiddenOrThroughTheConsole) {
    struct Case {
        const char* label;
        bool picking;
        bool pinned;
        bool open;
        Vector2 at;  // as fractions of the screen
    };
    const Case cases[] = {
        {"picking off", false, true, false, {0.5f, 0.5f}},
        {"live debug panel hidden", true, false, false, {0.5f, 0.5f}},
        {"on the docked panel", true, true, false, {0.5f, 0.2f}},
        {"on the open console's panel", true, true, true, {0.5f, 0.5f}},
        {"on the console's summoning button", true, true, false, {0.0f, 1.0f}},
    };
    Activator* button = console->gameObject()->GetComponentInChildren<Activator>();
    const Vector2 corner = PixelOf(Engine::UI::RectTransform::Of(button->gameObject()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CreativeObjectPicker::currentlyPicked = nullptr;
        Picker()->SetObjectPicker(c.picking);
        Module<LiveDebugModule>()->KeepInGame = c.pinned;
        console->SetIsOpen(c.open);
        world.Step();
        EXPECT_EQ(Module<LiveDebugModule>()->IsVisible(), c.pinned || c.open);
        const Vector2 pixel = c.at == Vector2(0, 1) ? corner
                                                    : Vector2(c.at.x * Engine::Screen::width(),
                                                              c.at.y * Engine::Screen::height());
        Touches()->Down(0, pixel);
        world.Step();
        EXPECT_EQ(CreativeObjectPicker::IsPointerOverUIObject(),
                  c.pinned && (c.open || c.at.y < 0.45f));
        Touches()->Up(0, pixel);
        world.Step();
        EXPECT_EQ(Picked(), "");
        // Opening the console with three taps on its button would pick nothing either.
        if (c.open) console->SetIsOpen(false);
    }
    // The same scene picks once the tap is on the game with the panel docked.
    Picker()->SetObjectPicker(true);
    Pin();
    world.Step();
    Tap(Centre());
    EXPECT_EQ(Picked(), "Near");
}

TEST_F(CreativeObjectPickerTest, OffForgetsThePickButColourAndVisibilityStillReachItsRenderers) {
    Picker()->SetObjectPicker(true);
    Tap(Centre());
    ASSERT_EQ(Picked(), "Near");
    Picker()->SetPickedObjectScale({2, 3, 4});
    EXPECT_EQ(near->transform()->localScale(), Vector3(2, 3, 4));

    Picker()->SetObjectPicker(false);
    EXPECT_EQ(Picked(), "");
    EXPECT_EQ(Picker()->PickedObjectScale(), Vector3::zero());
    Picker()->SetPickedObjectScale({1, 1, 1});  // nothing picked: nothing scaled
    EXPECT_EQ(near->transform()->localScale(), Vector3(2, 3, 4));

    // Through the panel's records, as its colour picker and switch write them.
    Renderer* body = near->GetComponent<Renderer>();
    const auto shared = far->GetComponent<Renderer>()->sharedMaterial();
    const Color before = shared->color();
    DebugConsole::Set<Color>("CreativeObjectPicker", "PickedObjectColor", Color(1, 0, 0, 1),
                             Picker());
    EXPECT_EQ(body->sharedMaterial()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(Picker()->PickedObjectColor(), Color(1, 0, 0, 1));
    // Its own material: the other boxes keep theirs.
    EXPECT_EQ(shared->color(), before);
    DebugConsole::Set<bool>("CreativeObjectPicker", "PickedObjectVisible", false, Picker());
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(Picker()->PickedObjectVisible());
    Picker()->SetPickedObjectVisible(true);
    EXPECT_TRUE(body->enabled());

    // Once the picked object is gone its renderers read as none.
    Engine::DestroyImmediate(near);
    EXPECT_EQ(Picker()->PickedObjectColor(), Color(0, 0, 0, 0));
    EXPECT_FALSE(Picker()->PickedObjectVisible());
    Picker()->SetPickedObjectVisible(true);  // nothing left to show: no crash
}

}  // namespace
}  // namespace ConsoleTesting
