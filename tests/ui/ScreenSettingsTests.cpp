// The settings screen and its rating pop-up, built by their real builders and operated by
// taps: the switches start from the save record (and the global volume with them), change it
// at once with throttled writes, the haptics stop as soon as vibrations go off, and the rate
// button opens the authored store link and closes the pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/platform/ServicesRecorder.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/HapticManager.h"
#include "framework/SaveContainer.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/ScreenLayouts.h"
#include "ui/ScreenSettings.h"
#include "ui/ToggleSwitch.h"

namespace {

using namespace ScreenTest;
using Brisk::SaveManager;
using Brisk::ScreenNotation;
using Brisk::ScreenSettings;
using Brisk::ToggleSwitch;
using Brisk::UIManager;
using Brisk::Haptic::HapticManager;
using Brisk::Haptic::HapticTypes;

constexpr const char* kStoreLink = "market://details?id=com.example.darts";

class ScreenSettingsTest : public ScreenFixture {
public:
    ScreenSettingsTest() {
        Screen::Reset();
        Services::SetBackend(nullptr);
        Haptics::SetClient(nullptr);
        AudioListener::SetVolume(0.5f);  // neither value the screen sets
        auto source = std::make_unique<TouchScript>();
        touches = source.get();
        TouchInput::Install(world, std::move(source));
    }
    ~ScreenSettingsTest() override {
        Services::SetBackend(nullptr);
        Haptics::SetClient(nullptr);
        AudioListener::SetVolume(1);
        Screen::Reset();
    }

    // The stored record the save manager will find at start.
    void StoreSettings(bool sounds, bool vibrations) {
        Brisk::SaveContainer record;
        record.settings.isSoundsOn = sounds;
        record.settings.isVibrationsOn = vibrations;
        ASSERT_TRUE(record.Save(dir / "Save.s"));
    }

    // The game frame with both screens on the manager's list, then the first frame.
    void BuildScreens(const std::string& storeLink = kStoreLink) {
        Build([&](ScreenFixture& f) {
            Brisk::InterfaceSettings s;
            s.build.storeURL = storeLink;
            auto* canvas = UI::Canvas::Create("Interface", 10)->rectTransform();
            settings = Brisk::Layouts::BuildSettingsScreen(canvas, s);
            notation =
                dynamic_cast<ScreenNotation*>(Brisk::Layouts::BuildNotationScreen(canvas, s));
            f.manager->screens.push_back(settings.get());
            f.manager->screens.push_back(notation.get());
        });
        ASSERT_TRUE(notation);
        world.Step();
    }

    // Shows the screen and lets its buttons pop in.
    void Open(const char* screenName) {
        UIManager::Instance->ShowScreen(screenName);
        Settle();
    }
    void Settle() {
        for (int frame = 0; frame < 60; ++frame) world.Step();
    }
    // A finger down and up on the middle of `widget`, one frame each.
    void Tap(const Component* widget) {
        const Vector2 at = UI::RectTransform::Find(widget->gameObject())->worldRect().center();
        touches->Down(0, UI::Canvas::CanvasToScreenPoint(at));
        world.Step();
        touches->Up(0, UI::Canvas::CanvasToScreenPoint(at));
        world.Step();
    }
    // Moves real time on in one frame of no game time.
    void AdvanceRealTime(double seconds) {
        world.manualClock()->Advance(seconds);
        world.Frame(0.0);
    }
    Brisk::SaveContainer::Settings OnDisk() const {
        auto record = Brisk::SaveContainer::Load(dir / "Save.s");
        EXPECT_TRUE(record);
        return record ? record->settings : Brisk::SaveContainer::Settings{};
    }
    static const Brisk::SaveContainer::Settings& InMemory() {
        return SaveManager::saveContainer().settings;
    }
    static std::size_t Haptic() {
        HapticManager::CallHaptic(HapticTypes::LightImpact);
        return HapticsRecorder::current()->played().size();
    }
    static ToggleSwitch* Look(const UI::Toggle* toggle) {
        return toggle->gameObject()->GetComponentInChildren<ToggleSwitch>();
    }

    TouchScript* touches = nullptr;
    Ref<ScreenSettings> settings;
    Ref<ScreenNotation> notation;
};

struct StoredSettings {
    bool sounds, vibrations;
};
void PrintTo(const StoredSettings& s, std::ostream* os) {
    *os << "sounds " << s.sounds << ", vibrations " << s.vibrations;
}

class ScreenSettingsStartTest : public ScreenSettingsTest,
                                public ::testing::WithParamInterface<StoredSettings> {};

// The first frame shows the stored values and sets the global volume, without asking for a
// write; the switch looks match once the screen is opened.
TEST_P(ScreenSettingsStartTest, SwitchesAndVolumeFollowTheRecordFromTheFirstFrame) {
    const StoredSettings stored = GetParam();
    StoreSettings(stored.sounds, stored.vibrations);
    const std::string before = save_test::ReadBytes(dir / "Save.s");
    BuildScreens();

    EXPECT_FLOAT_EQ(AudioListener::volume(), stored.sounds ? 1.0f : 0.0f);
    EXPECT_EQ(settings->toggleSound->isOn(), stored.sounds);
    EXPECT_EQ(settings->toggleVibration->isOn(), stored.vibrations);
    EXPECT_FALSE(settings->isShown());

    Open("Settings");
    for (const UI::Toggle* toggle : {settings->toggleSound.get(), settings->toggleVibration.get()})
        EXPECT_FLOAT_EQ(Look(toggle)->position(), toggle->isOn() ? 1.0f : 0.0f);
    EXPECT_EQ(save_test::ReadBytes(dir / "Save.s"), before);
}

INSTANTIATE_TEST_SUITE_P(Stored, ScreenSettingsStartTest,
                         ::testing::Values(StoredSettings{true, true}, StoredSettings{false, true},
                                           StoredSettings{true, false},
                                           StoredSettings{false, false}));

// Both switch changes land in memory at once (volume and haptics obey them before any write);
// inside the 10-second window nothing reaches the disk, and the next change after it writes
// the earlier one too.
TEST_F(ScreenSettingsTest, SwitchesChangeTheRecordAtOnceAndWriteWhenTheWindowAllows) {
    BuildScreens();
    SaveManager::Save(true);  // a win's forced write: the window starts now
    Open("Settings");
    ASSERT_EQ(Haptic(), 1u);

    Tap(settings->toggleVibration.get());
    EXPECT_FALSE(InMemory().isVibrationsOn);
    EXPECT_EQ(Haptic(), 1u) << "a haptic played after vibrations went off";
    Tap(settings->toggleSound.get());
    EXPECT_FALSE(InMemory().isSoundsOn);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(OnDisk().isVibrationsOn);
    EXPECT_TRUE(OnDisk().isSoundsOn);

    // The first frame after the window ends writes the changes held back.
    AdvanceRealTime(10.5);
    EXPECT_FALSE(OnDisk().isVibrationsOn) << "the change held back was not written";
    EXPECT_FALSE(OnDisk().isSoundsOn);
    Tap(settings->toggleSound.get());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(OnDisk().isSoundsOn) << "written inside the window of the last write";
    AdvanceRealTime(10.5);
    EXPECT_TRUE(OnDisk().isSoundsOn);
    EXPECT_EQ(Haptic(), 1u);
}

// The reduce-motion switch shows the stored value, changes the record at once (shakes and
// flashes read it each time) and is written with the other settings.
TEST_F(ScreenSettingsTest, ReduceMotionSwitchStartsFromTheRecordAndIsSavedWithTheOthers) {
    Brisk::SaveContainer record;
    record.settings.isReduceMotionOn = true;
    ASSERT_TRUE(record.Save(dir / "Save.s"));
    BuildScreens();
    ASSERT_TRUE(settings->toggleReduceMotion);
    EXPECT_TRUE(settings->toggleReduceMotion->isOn());
    Open("Settings");

    // Each change reaches the disk by the end of the write window it falls in.
    Tap(settings->toggleReduceMotion.get());
    EXPECT_FALSE(InMemory().isReduceMotionOn);
    AdvanceRealTime(10.5);
    EXPECT_FALSE(OnDisk().isReduceMotionOn);
    Tap(settings->toggleVibration.get());
    AdvanceRealTime(10.5);
    EXPECT_FALSE(OnDisk().isReduceMotionOn);
    EXPECT_FALSE(OnDisk().isVibrationsOn);
    Tap(settings->toggleReduceMotion.get());
    EXPECT_TRUE(InMemory().isReduceMotionOn);
    AdvanceRealTime(10.5);
    EXPECT_TRUE(OnDisk().isReduceMotionOn);
}

// The knob slides over a fraction of a second of unscaled time, so it moves in a paused game.
TEST_F(ScreenSettingsTest, SwitchKnobSlidesToTheNewValueWhileTheGameIsPaused) {
    BuildScreens();
    Open("Settings");
    Time::SetTimeScale(0);
    UI::Toggle* sound = settings->toggleSound.get();
    ToggleSwitch* look = Look(sound);
    const float onX = look->knob->anchoredPosition.x;
    ASSERT_GT(onX, 0);

    Tap(sound);
    EXPECT_GT(look->position(), 0.0f);
    EXPECT_LT(look->position(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return look->position() == 0.0f; }, 1.0));
    EXPECT_FLOAT_EQ(look->knob->anchoredPosition.x, -onX);
    EXPECT_EQ(look->track->color, look->offColor);
    Time::SetTimeScale(1);
}

// The screen manager opens the settings in front of the other screens; the X closes them,
// "Rate us" opens the pop-up over them.
TEST_F(ScreenSettingsTest, OpensByNameAndClosesWithItsButtons) {
    BuildScreens();
    Open("Settings");
    ASSERT_TRUE(settings->isShown());
    EXPECT_EQ(settings->transform()->GetSiblingIndex(),
              settings->transform()->parent()->childCount() - 1);
    EXPECT_EQ(settings->transform()
                  ->Find("Parent/Safe/Card/Heading")
                  ->gameObject()
                  ->GetComponent<UI::Text>()
                  ->text,
              "T5");

    Tap(settings->rateUsButton.get());
    Settle();
    EXPECT_TRUE(notation->isShown());
    EXPECT_TRUE(settings->isShown());
    Tap(notation->laterButton.get());
    EXPECT_FALSE(notation->isShown());
    EXPECT_TRUE(ServicesRecorder::current()->openedURLs().empty());

    Tap(settings->closeButton.get());
    EXPECT_FALSE(settings->isShown());
}

// The pop-up's rate button opens the authored link (a refused one opens nothing) and closes
// the pop-up either way.
TEST_F(ScreenSettingsTest, RateOpensTheStoreLinkAndClosesThePopUp) {
    struct Case {
        std::string link;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {kStoreLink, {kStoreLink}},
        {"intent://details?id=x", {}},  // not a scheme the platform opens
    };
    BuildScreens();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        Services::SetBackend(nullptr);
        settings->buildSettings.storeURL = c.link;
        UIManager::Instance->ShowScreen("Settings");
        world.Step();
        Tap(settings->rateUsButton.get());
        Settle();
        ASSERT_TRUE(notation->isShown());
        Tap(notation->rateButton.get());
        EXPECT_EQ(ServicesRecorder::current()->openedURLs(), c.opened);
        EXPECT_FALSE(notation->isShown());
        EXPECT_TRUE(settings->isShown());
    }
}

}  // namespace
