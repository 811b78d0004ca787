// The push-the-crates game on the joystick body: the body is driven only during a game, the
// game is won when the last crate falls off, and lost when the body falls off or time runs out;
// each end happens once.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "framework/DataBank/JoystickData.h"
#include "templates/joystick/JoystickGround.h"
#include "templates/joystick/JoystickLevel.h"
#include "templates/joystick/JoystickPrefabs.h"
#include "templates/joystick/PlayerController.h"
#include "tests/templates/RunnerFixture.h"

namespace joystick_test {
namespace {

using namespace Engine;
using Brisk::JoystickLevel;
namespace DataBank = OrvaGames::Internal::DataBank;

// Boots a whole push-the-crates game in a headless world and lets each test drive it through the
// stick value alone. BootGround registers the ground as a prefab, builds the spine and an end
// recorder, then steps once; StartGame, from the base fixture, sets the game going. The stick is a
// named slot shared across worlds, so both BootGround and Clear set it back to zero.
class JoystickGameTest : public runner_test::RunnerFixture {
public:
    void BootGround(const Brisk::JoystickGround& ground) {
        Brisk::JoystickPrefabs::Register();
        // The lambda holds its own copy of the ground, so the prefab can still be built after the
        // caller's object has gone.
        Prefab::Register("JoystickTestGround", [ground](GameObject& root) { ground.Build(root); });
        TouchInput::Install(world, std::make_unique<TouchScript>());
        {
            World::BuildScope scope(world);
            GameObject* rig = Instantiate(Prefab::Find(Brisk::JoystickPrefabs::kCamera));
            Brisk::BuildTemplateSpine(Brisk::TemplateCatalogue({"JoystickTestGround"}),
                                      rig->GetComponentInChildren<Camera>());
            recorder = GameObject::Create("Recorder")->AddComponent<runner_test::EndRecorder>();
        }
        world.Step();
        stick().joystick = Vector2::zero();
    }
    // Dereferences the instance without a check, so call it, and body() below, only between
    // BootGround and Clear.
    JoystickLevel& level() { return *JoystickLevel::Instance.get(); }
    DataBank::JoystickInput& stick() {
        // The reference outlives the temporary pointer returned by Asset, so it relies on the slot
        // itself keeping the value alive.
        return DataBank::JoystickData::Asset(Brisk::JoystickPrefabs::kJoystickSlot)->Value;
    }
    Vector3 body() { return level().player->transform()->position(); }
    void Clear() {
        std::vector<GameObject*> roots = world.activeScene()->GetRootGameObjects();
        for (GameObject* go : roots) DestroyImmediate(go);
        world.Step();
        stick().joystick = Vector2::zero();
    }
};

TEST_F(JoystickGameTest, TheBodyMovesOnlyDuringAGame) {
    Brisk::JoystickGround g;
    g.crates = {{6, 6, 1.2f}};
    BootGround(g);
    stick().joystick = {1, 0};
    world.StepSeconds(0.5);
    EXPECT_NEAR(body().x, 0.0f, 1e-3f);
    StartGame();
    world.StepSeconds(1.0);
    EXPECT_GT(body().x, 3.0f);
    // It settles at the top speed the push holds against the body's drag (applied after each
    // 0.02 s step's push): speed x (1 + 0.02 x drag) / drag.
    world.StepSeconds(1.5);
    // With a push of 100 and a drag of 16 this is 100 x 1.32 / 16 = 8.25. The plain ratio, 6.25,
    // would fall outside the tolerance.
    EXPECT_NEAR(level().player->rb->velocity().magnitude(), 100.0f * (1 + 0.02f * 16) / 16, 0.1f);
    stick().joystick = Vector2::zero();
}

TEST_F(JoystickGameTest, PushingTheLastCrateOffWinsAndFallingOffOrTimeRunningOutLoses) {
    struct Case {
        const char* what;
        bool won;
        // A captureless lambda converts to this pointer. It reaches the fixture through a base
        // reference, which is why the fixture's helpers are public: protected ones would not
        // compile there.
        void (*act)(JoystickGameTest&);
    };
    const Case cases[] = {
        {"crates pushed off", true,
         [](JoystickGameTest& t) {
             // Both crates go to x = 30 and below the ground, well past the edge of a ground of
             // size 12.
             for (auto& c : t.level().crates) c->MovePosition({30, -5, 0});
         }},
        {"the body walks off", false,
         [](JoystickGameTest& t) {
             t.stick().joystick = {0, -1};
         }},
        {"time runs out", false, [](JoystickGameTest& t) { t.level().timeLimit = 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Brisk::JoystickGround g;
        g.size = 12;
        g.crates = {{3, 3, 1.2f}, {-3, -3, 1.2f}};
        BootGround(g);
        StartGame();
        // Acts after the start, so the time limit, for one, changes while the game is already
        // running.
        c.act(*this);
        ASSERT_TRUE(StepUntil([&] { return !recorder->ends.empty(); }, 8.0));
        // Runs on for a second after the end, so that a repeated end would show up as an extra
        // entry in the recorder.
        world.StepSeconds(1.0);
        EXPECT_EQ(recorder->ends, std::vector<bool>{c.won});
        EXPECT_FALSE(level().player->active);
        // All cases share one world, so the old level and recorder must go before the next boot.
        Clear();
    }
}

}  // namespace
}  // namespace joystick_test
