// Recorded throws at the props of the shipped second level, replayed at 540x960 through the
// whole game (screens, touch path, thrower, knife, props): the knife sticks into the crate or
// barrel it was thrown at and the prop breaks, the barrel going off, at the frame rates of a
// phone as well as at 60 fps. At 30 fps and below one frame of flight is longer than the
// knife's forward probe, which once let the knife stop on the prop's surface without sticking.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "framework/SaveContainer.h"
#include "gameplay/KBZ_DestructibleModule.h"
#include "gameplay/KBZ_ExplosiveBarrel.h"
#include "gameplay/SimpleProjectile.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"

namespace {

using namespace Engine;

struct PropThrow {
    const char* prop;  // prefab name of the prop aimed at
    float x, z;        // where the level places it
    int touchX, touchY;
    int fps;
};

void PrintTo(const PropThrow& c, std::ostream* os) {
    *os << c.prop << " at (" << c.touchX << ", " << c.touchY << ") " << c.fps << " fps";
}

class PropReplayTest : public ::testing::TestWithParam<PropThrow> {
protected:
    PropReplayTest() : previous_(Application::persistentDataPath()) {}
    ~PropReplayTest() override {
        Application::SetPersistentDataPath(previous_);
        Screen::Reset();
    }

    save_test::TempDir dir;
    LogCapture log;
    World world;

private:
    std::string previous_;
};

// The prop the thrown knife hangs in, once it has stuck.
KBZ_DestructibleModule* StuckIn(const SimpleProjectile& knife) {
    if (knife.enabled()) return nullptr;
    return knife.GetComponentInParent<KBZ_DestructibleModule>();
}

TEST_P(PropReplayTest, TheKnifeSticksInThePropAndBreaksIt) {
    const PropThrow c = GetParam();
    Random::InitState(1);
    world.frameSeconds = 1.0 / c.fps;
    Screen::Reset();
    Screen::SetResolution(540, 960);
    Application::SetPersistentDataPath(dir.path().string());
    Brisk::SaveContainer save;
    save.progression.level = 2;
    ASSERT_TRUE(save.Save((dir.path() / "Save.s").string()));
    // A tap on the start screen, then a quick tap on the prop.
    const std::string at = std::to_string(c.touchX) + " " + std::to_string(c.touchY);
    const std::string text =
        "20 down 0 0.5n 0.5n\n21 up 0 0.5n 0.5n\n60 down 0 " + at + "\n62 up 0 " + at + "\n";
    std::string error;
    TouchInput::Install(
        world, std::make_unique<TouchScript>(TouchScript::FromText(text, "replay", &error)));
    ASSERT_EQ(error, "");
    ShooterSceneOptions options;
    Brisk::RegisterGameScenes(world, options, Brisk::InterfaceSettingsFromContent());
    world.LoadScene(0);

    // The knife's flight is about 1.5 s; a frame after it sticks the prop has broken.
    KBZ_DestructibleModule* prop = nullptr;
    for (int frame = 0; frame < 60 + 3 * c.fps && !prop; ++frame) {
        world.StepFrames(1);
        for (SimpleProjectile* knife : FindObjectsOfType<SimpleProjectile>(true))
            if (KBZ_DestructibleModule* in = StuckIn(*knife)) prop = in;
    }
    ASSERT_NE(prop, nullptr) << "the knife never stuck in a prop";
    EXPECT_EQ(prop->gameObject()->name, c.prop);
    const Vector3 base = prop->transform()->position();
    EXPECT_NEAR(base.x, c.x, 0.05f);
    EXPECT_NEAR(base.z, c.z, 0.05f);
    world.StepFrames(2);
    EXPECT_TRUE(prop->destructed);
    if (auto* barrel = prop->GetComponent<KBZ_ExplosiveBarrel>()) {
        EXPECT_TRUE(barrel->exploded);
    }
}

// The barrel's front at mid height and near its top, and the right-hand crate under its loose
// one, each at 60 fps and at a phone's lower rates; the left edge of the loose crate, which the
// knife touches on its way past rather than probes.
INSTANTIATE_TEST_SUITE_P(Level2, PropReplayTest,
                         ::testing::Values(PropThrow{"Barrel", 0.2f, 15.5f, 279, 455, 60},
                                           PropThrow{"Barrel", 0.2f, 15.5f, 275, 478, 30},
                                           PropThrow{"Barrel", 0.2f, 15.5f, 285, 466, 20},
                                           PropThrow{"Crate", 3.6f, 13.0f, 471, 455, 60},
                                           PropThrow{"Crate", 3.6f, 13.0f, 471, 470, 30},
                                           PropThrow{"Crate", 3.6f, 13.0f, 471, 455, 20},
                                           PropThrow{"LooseCrate", 3.6f, 13.0f, 435, 500, 60}));

}  // namespace
