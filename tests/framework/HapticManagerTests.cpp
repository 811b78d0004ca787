// Haptics by kind through the haptics recorder: the vibration setting, the kinds passed on
// unchanged, and the repeat filter of CallHapticOnRepeat on the 60 frames-per-second clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "framework/HapticManager.h"
#include "framework/SaveManager.h"

namespace {

using Brisk::SaveManager;
using Brisk::Haptic::HapticManager;
using Brisk::Haptic::HapticTypes;
using Engine::HapticKind;

// Haptics client, save container and lastTimeUsed are class-wide state, so SetUp resets all three.
// Each test makes its own World and counts frames from that world's start.
class HapticManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Haptics::SetClient(nullptr);
        SaveManager::NewContainer();
        // A time left by an earlier test, say 0.5, would lie ahead of a new world's clock and hold
        // back its first repeats.
        HapticManager::lastTimeUsed = 0.0f;
        log_ = std::make_unique<Engine::LogCapture>();  // the recorder logs each haptic
    }
    void TearDown() override {
        SaveManager::NewContainer();
        HapticManager::lastTimeUsed = 0.0f;
    }
    static const std::vector<Engine::HapticsRecorder::Played>& Played() {
        return Engine::HapticsRecorder::current()->played();
    }
    // The setting lives in the save container, so the NewContainer call in SetUp also undoes it.
    static void SetVibrations(bool on) {
        SaveManager::saveContainer().settings.isVibrationsOn = on;
    }

    std::unique_ptr<Engine::LogCapture> log_;
};

// Both enums are cast from the same numbers, which pins values 0 to 7 of HapticTypes to those of
// HapticKind. No setting is made first, so a new container must have vibrations on.
TEST_F(HapticManagerTest, EveryKindPassesUnchangedWhileVibrationsAreOn) {
    Engine::World world;
    for (int kind = 0; kind <= 7; ++kind) HapticManager::CallHaptic(static_cast<HapticTypes>(kind));
    ASSERT_EQ(Played().size(), 8u);
    for (int kind = 0; kind <= 7; ++kind)
        EXPECT_EQ(Played()[kind].kind, static_cast<HapticKind>(kind));

    SetVibrations(false);
    HapticManager::CallHaptic(HapticTypes::Success);
    EXPECT_EQ(Played().size(), 8u);
}

TEST_F(HapticManagerTest, RepeatFilterAtSixtyFramesPerSecondLetsEverySeventhFrameThrough) {
    Engine::World world;  // 1/60 s per frame
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        HapticManager::CallHapticOnRepeat(HapticTypes::LightImpact, 0.1f);
    }
    // 0.1 s is six frames, and the filter wants strictly more.
    ASSERT_GE(Played().size(), 16u);
    // With lastTimeUsed at 0, frame 6 is at 0.1 s and is refused; frame 7, at about 0.117 s,
    // passes. In 120 frames that gives 17 haptics, at 7, 14 and so on to 119.
    EXPECT_EQ(Played().front().frame, 7);
    for (std::size_t i = 1; i < Played().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Played()[i].frame - Played()[i - 1].frame, 7);
        EXPECT_EQ(Played()[i].kind, HapticKind::LightImpact);
    }
}

TEST_F(HapticManagerTest, FilterIsSharedByAllKinds) {
    Engine::World world;
    // Ten frames are about 0.167 s, enough for the first repeat call to pass; the Selection one
    // frame later is then refused although its kind differs.
    world.StepFrames(10);
    HapticManager::CallHapticOnRepeat(HapticTypes::LightImpact, 0.1f);
    world.Step();
    HapticManager::CallHapticOnRepeat(HapticTypes::Selection, 0.1f);
    HapticManager::CallHaptic(HapticTypes::Success);  // the plain call has no filter
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[0].kind, HapticKind::LightImpact);
    EXPECT_EQ(Played()[1].kind, HapticKind::Success);
}

TEST_F(HapticManagerTest, VibrationsOffStillMovesLastTimeUsedSoNoBurstFollows) {
    Engine::World world;
    SetVibrations(false);
    world.StepSeconds(0.5);
    HapticManager::CallHapticOnRepeat(HapticTypes::LightImpact, 0.1f);
    EXPECT_FLOAT_EQ(HapticManager::lastTimeUsed, Engine::Time::time());
    EXPECT_TRUE(Played().empty());

    SetVibrations(true);
    world.Step();
    HapticManager::CallHapticOnRepeat(HapticTypes::LightImpact, 0.1f);
    EXPECT_TRUE(Played().empty());  // still within 0.1 s of the silent one

    // This is seven frames after the silent call but six after the refused one, so it passes only
    // if a refused call leaves lastTimeUsed alone.
    world.StepFrames(6);
    HapticManager::CallHapticOnRepeat(HapticTypes::LightImpact, 0.1f);
    EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
