// The top HUD as the game lays it out: the bar's fill and head icon, the world-steps view and
// its pins, the view chosen on the start screen and during play, the world label, the
// environment pictures, the virtual stick's placement and tutorial, and the twin sticks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/GameManager.h"
#include "framework/LanguageManager.h"
#include "framework/LevelManager.h"
#include "framework/SaveManager.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/ScreenHUDHigh.h"
#include "ui/ScreenLayouts.h"
#include "ui/layouts/HUDHighPictures.h"

namespace {

using namespace Engine;
using Brisk::LevelProgressionType;
using Brisk::LevelType;
using Brisk::ScreenHUDHigh;

// A part counts as shown only when its whole chain of parents is active, so a part under a hidden
// view reads as hidden even if its own flag is on. A null pointer counts as hidden.
bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
// Takes a reference to a component and asks about the object that carries it; an empty reference
// reads as hidden.
template <class T>
bool Shown(const Ref<T>& part) {
    return part && Shown(part->gameObject());
}
// Overload resolution prefers this one to the template for a Ref<GameObject>, which already holds
// the object itself.
bool Shown(const Ref<GameObject>& go) { return Shown(go.get()); }

// Row 74 is the world label with its placeholder; every other id n reads "T<n>".
std::string Table() {
    // The world row uses {0} twice, so the single number put in shows up in both places: world 3
    // reads "World 3 of 3".
    std::string table = "Key,English\n";
    for (int id = 1; id <= 80; ++id)
        table +=
            "k" + std::to_string(id) + "," +
            (id == ScreenHUDHigh::worldTextId ? "World {0} of {0}" : "T" + std::to_string(id)) +
            "\n";
    return table;
}

// A catalogue of one world with a level for each given type, in that order, and the step view in
// both phases. The prefabs stay empty because no test here builds a level. A test that wants
// another view changes the types on the returned copy.
Brisk::LevelSettings Steps(std::vector<LevelType> types) {
    Brisk::LevelSettings s;
    s.levelProgressionTypeOnStartScreen = LevelProgressionType::Step;
    s.levelProgressionTypeOnGameplay = LevelProgressionType::Step;
    Brisk::WorldLevel world;
    for (LevelType t : types) world.subLevels.push_back({Prefab(), t});
    s.worldLevels = {world};
    s.CheckHasLevels();
    return s;
}

// Builds the top HUD through the game's own layout code and drives it directly, without the screen
// manager. Tests set the world and step numbers on `levels` and the level number on the save
// record, then call Init or ShowScreen to make the HUD read them. Build must come first: the
// accessors below dereference `hud`, which is empty until then.
class HUDHighTest : public ::testing::Test {
public:
    HUDHighTest() { Application::SetPersistentDataPath(dir.path().string()); }
    // Path and screen size are global, so both are put back for the next test; one test here
    // changes the resolution.
    ~HUDHighTest() override {
        Application::SetPersistentDataPath("");
        Screen::Reset();
    }

    // The hub, save, texts, a level manager carrying `catalogue` (it builds nothing) and the
    // HUD from the game's layout.
    void Build(const Brisk::LevelSettings& catalogue, const Brisk::GameSettings& game = {}) {
        // Using the current world rather than the member lets a loop declare a fresh world for
        // each case and call Build again, so nothing shown in one case carries over to the next.
        World::BuildScope scope(Engine::World::current());  // a case may run in a world of its own
        GameObject::Create("Hub")->AddComponent<Brisk::GameManager>();
        GameObject::Create("Save")->AddComponent<Brisk::SaveManager>();
        GameObject::Create("Language")->AddComponent<Brisk::LanguageManager>()->localizationText =
            Table();
        GameObject* go = GameObject::Create("Levels");
        // Switched off before the component is added, so the manager only serves as a holder of
        // numbers. Instance is therefore set by hand below, ahead of the HUD's construction.
        go->SetActive(false);
        levels = go->AddComponent<Brisk::LevelManager>();
        levels->levelSettings = catalogue;
        Brisk::LevelManager::Instance = levels.get();
        Brisk::InterfaceSettings s;
        s.game = game;
        hud = Brisk::Layouts::BuildHUDHigh(UI::Canvas::Create("Interface")->rectTransform(), s);
    }

    ScreenHUDHigh::ProgressionBar& bar() { return hud->progressionBar; }
    ScreenHUDHigh::ProgressionSteps& steps() { return hud->progressionSteps; }
    ScreenHUDHigh::VirtualStick& stick() { return hud->virtualStick; }
    // Uses at(), so a wrong index throws instead of reading past the pins.
    Brisk::LevelProgressionStep& pin(int i) { return *steps().stepLevelList.at(i); }

    // Which pins show which parts, one letter each: '-' hidden, else
    // 'C' current, 'F' filled, 'o' empty, followed by 'B' boss / 'b' bonus when flagged.
    std::string Pins() {
        // With five levels, eight pins and level 2 current the result looks like "F F Cb ob oB - -
        // -": two finished, the current bonus, a coming bonus and boss, and three unused pins.
        std::string out;
        for (int i = 0; i < static_cast<int>(steps().stepLevelList.size()); ++i) {
            Brisk::LevelProgressionStep& p = pin(i);
            if (!out.empty()) out += ' ';
            // An unused pin is a lone dash; its flags are not looked at.
            if (!Shown(p.gameObject())) {
                out += '-';
                continue;
            }
            // Current is tested before complete, so a pin showing both pictures would read as 'C'.
            out += Shown(p.levelStepCurrentLvlImage)    ? 'C'
                   : Shown(p.levelStepCompleteLvlImage) ? 'F'
                                                        : 'o';
            if (Shown(p.bossPinObject)) out += 'B';
            if (Shown(p.bonusPinObject)) out += 'b';
        }
        return out;
    }

    // Members are destroyed in reverse order, so the world and its objects go before the log
    // capture and the save folder they may still use.
    save_test::TempDir dir;
    LogCapture log;
    Engine::World world;
    Ref<Brisk::LevelManager> levels;
    Ref<ScreenHUDHigh> hud;
};

}  // namespace

TEST_F(HUDHighTest, ProgressionFillsTheBarAndSlidesTheHeadBetweenItsEndPoints) {
    Build(Brisk::LevelSettings{});
    world.Step();
    bar().Init();
    const Vector2 s = bar().startTransform->worldRect().center();
    const Vector2 e = bar().endTransform->worldRect().center();
    // Guards the checks below: if the two end points nearly coincided, the head would match at any
    // progression.
    ASSERT_GT(e.x - s.x, 100);
    struct Case {
        float progression, fill;
    };
    // Values outside 0 to 1 are clamped: -0.2 gives an empty bar and 1.4 a full one. The head's
    // expected place is computed from the clamped fill, so it must stop at the end points too.
    for (const Case c :
         {Case{-0.2f, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.4f, 1}}) {
        SCOPED_TRACE(c.progression);
        hud->SetProgression(c.progression);
        EXPECT_FLOAT_EQ(bar().progressBarImage->fillAmount, c.fill);
        const Vector2 head = bar().playerHeadImage->rectTransform()->worldRect().center();
        EXPECT_NEAR(head.x, s.x + (e.x - s.x) * c.fill, 1e-3f);
        EXPECT_NEAR(head.y, s.y, 1e-3f);
    }
    // The end points are read at every call: the icon follows one that moves.
    bar().endTransform->anchoredPosition += Vector2(0, 40);
    // At full progression the head sits exactly on the end point, so its height has to include the
    // 40 units just added.
    hud->SetProgression(1);
    EXPECT_NEAR(bar().playerHeadImage->rectTransform()->worldRect().center().y,
                bar().endTransform->worldRect().center().y, 1e-3f);
    // Init restarts the fill.
    bar().Init();
    // The fill was 1 a moment ago, so zero here can only come from Init.
    EXPECT_EQ(bar().progressBarImage->fillAmount, 0);
}

TEST_F(HUDHighTest, StepsMarkFinishedCurrentAndComingLevelsOnTheirPins) {
    struct Case {
        int current;
        const char* pins;
    };
    // Levels: Normal, Boss, Bonus, Bonus, Boss; eight pins.
    const Case cases[] = {
        {2, "F F Cb ob oB - - -"},  // the finished boss loses its flag, the current keeps its own
        {0, "C oB ob ob oB - - -"},
        {4, "F F F F CB - - -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        Engine::World caseWorld;
        Build(Steps({LevelType::Normal, LevelType::Boss, LevelType::Bonus, LevelType::Bonus,
                     LevelType::Boss}));
        // The world number counts from 1 and goes into the label, while the step index counts from
        // 0 and picks the pin.
        levels->currentWorldNumber = 1;
        levels->currentStepLevelWorldIndex = c.current;
        caseWorld.Step();
        ASSERT_EQ(steps().stepLevelList.size(), 8u);
        steps().Init();
        EXPECT_TRUE(Shown(steps().progressStep));
        EXPECT_EQ(Pins(), c.pins);
        EXPECT_EQ(steps().currentStep.get(), &pin(c.current));
        // The line's width is the same in all three cases: it does not depend on which of the five
        // levels is current.
        EXPECT_FLOAT_EQ(steps().lineTransform->size().x, 350);
        EXPECT_EQ(steps().worldText->text, "World 1 of 1");

        // Completing the step swaps the current picture for the complete one on the same pin.
        hud->SetCompleteCurrentStep();
        EXPECT_TRUE(Shown(pin(c.current).levelStepCompleteLvlImage));
        EXPECT_FALSE(Shown(pin(c.current).levelStepCurrentLvlImage));
    }
}

TEST_F(HUDHighTest, AWorldLargerThanThePinsIsReportedAndLeavesTheViewAsItWas) {
    // Nine levels against the eight pins of the layout, one more than fits.
    Build(Steps(std::vector<LevelType>(9, LevelType::Normal)));
    levels->currentWorldIndex = 0;
    levels->currentStepLevelWorldIndex = 3;
    world.Step();
    // Taken before Init, so the comparison below shows that the refused world did not resize the
    // line.
    const float lineBefore = steps().lineTransform->size().x;
    steps().Init();
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "World 0 has more step levels (9) than can be displayed on UI "
                             "Screen HUD HIGH (8)"));
    EXPECT_TRUE(Shown(steps().progressStep));
    EXPECT_FALSE(steps().currentStep);
    EXPECT_EQ(steps().lineTransform->size().x, lineBefore);
    hud->SetCompleteCurrentStep();  // no pin chosen yet: nothing is marked
    for (const auto& p : steps().stepLevelList) EXPECT_FALSE(Shown(p->levelStepCompleteLvlImage));
}

TEST_F(HUDHighTest, EnvironmentPicturesWrapAroundTheCataloguesList) {
    Brisk::LevelSettings catalogue = Steps({LevelType::Normal, LevelType::Normal});
    const auto drawn = Brisk::HUDHighPictures::Environments();
    // The picture indices in the cases assume a list of three; another count would make them
    // meaningless.
    ASSERT_EQ(drawn.size(), 3u);
    // Names go in by the order of `drawn`, so an index into the catalogue's list is also an index
    // into `drawn`.
    for (const auto& [name, picture] : drawn) catalogue.worldEnvironmentSprites.push_back(name);
    struct Case {
        int worldNumber, current, next;
    };
    Build(catalogue);
    world.Step();
    // World n shows picture (n - 1) mod 3, and the next one is n mod 3. World 3 gives 2 and then
    // wraps to 0; world 5 gives 1 and 2.
    for (const Case c : {Case{1, 0, 1}, Case{3, 2, 0}, Case{5, 1, 2}}) {
        SCOPED_TRACE(c.worldNumber);
        levels->currentWorldNumber = c.worldNumber;
        steps().Init();
        EXPECT_EQ(steps().currentEnvironmentImage->sprite.texture, drawn[c.current].second.texture);
        EXPECT_EQ(steps().nextEnvironmentImage->sprite.texture, drawn[c.next].second.texture);
    }
    // With no pictures in the catalogue the last ones stay.
    levels->levelSettings.worldEnvironmentSprites.clear();
    // World 1 would choose picture 0, but world 5 left picture 1 on screen, so finding picture 1
    // afterwards proves that Init replaced nothing.
    levels->currentWorldNumber = 1;
    steps().Init();
    EXPECT_EQ(steps().currentEnvironmentImage->sprite.texture, drawn[1].second.texture);
}

TEST_F(HUDHighTest, ShowingAndStartingPickTheViewOfTheirProgressionType) {
    using T = LevelProgressionType;
    struct Case {
        T onStart, onGameplay;
        const char* shown;     // view after ShowScreen: "bar", "steps" or "none"
        const char* playing;   // view after the game starts
        // Read only in the cases that play with the bar. Step on the start screen with Bar in play
        // still counts as Step, so the bar then carries the world label instead of the two level
        // numbers.
        bool worldLabelOnBar;  // the effective type is Step
    };
    const Case cases[] = {
        {T::Bar, T::Bar, "bar", "bar", false},   {T::Step, T::Step, "steps", "steps", true},
        {T::Step, T::Bar, "steps", "bar", true}, {T::Bar, T::Step, "bar", "steps", true},
        {T::None, T::Bar, "none", "bar", false}, {T::Bar, T::None, "bar", "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.onStart) << "/" << static_cast<int>(c.onGameplay));
        Engine::World caseWorld;
        Brisk::LevelSettings catalogue = Steps({LevelType::Normal, LevelType::Boss});
        catalogue.levelProgressionTypeOnStartScreen = c.onStart;
        catalogue.levelProgressionTypeOnGameplay = c.onGameplay;
        // Repeated because the types were changed after Steps had already run it.
        catalogue.CheckHasLevels();
        Build(catalogue);
        // World 3 and level 4 differ on purpose: a label fed from the wrong number would not
        // match.
        levels->currentWorldNumber = 3;
        Brisk::SaveManager::saveContainer().progression.level = 4;
        caseWorld.Step();
        // Reports "both" when the two views overlap, so a case passes only if the other view was
        // hidden as well.
        auto view = [&] {
            const bool b = Shown(bar().progressBar), s = Shown(steps().progressStep);
            return std::string(b && s ? "both" : b ? "bar" : s ? "steps" : "none");
        };
        hud->ShowScreen(true);
        EXPECT_TRUE(hud->isShown());
        EXPECT_EQ(view(), c.shown);
        // The HUD is not called here; it changes view because it listens for the game's start.
        Brisk::GameManager::Instance->StartGame();
        EXPECT_EQ(view(), c.playing);
        if (std::string(c.playing) == "bar") {
            EXPECT_EQ(Shown(bar().worldText), c.worldLabelOnBar);
            EXPECT_EQ(Shown(bar().currentLevel), !c.worldLabelOnBar);
            EXPECT_EQ(Shown(bar().nextLevel), !c.worldLabelOnBar);
            if (c.worldLabelOnBar)
                EXPECT_EQ(bar().worldText->text, "World 3 of 3");
            else {
                EXPECT_EQ(bar().currentLevel->text, "4");
                EXPECT_EQ(bar().nextLevel->text, "5");
            }
        }
        hud->ShowScreen(false);
        EXPECT_FALSE(hud->isShown());
    }
}

TEST_F(HUDHighTest, BarNamesTheLevelAndTheNextOneUpToTheHighestNumber) {
    struct Case {
        int level;
        const char* current;
        const char* next;
    };
    // The last case is the largest 32-bit int. Adding one would overflow, so the next label
    // repeats the current number.
    const Case cases[] = {
        {1, "1", "2"},
        {2147483646, "2147483646", "2147483647"},
        {2147483647, "2147483647", "2147483647"},  // no level after the last number
    };
    Brisk::LevelSettings catalogue;
    catalogue.levelProgressionTypeOnStartScreen = LevelProgressionType::Bar;
    catalogue.levelProgressionTypeOnGameplay = LevelProgressionType::Bar;
    catalogue.simpleLevels = {{Prefab(), LevelType::Normal}};
    catalogue.CheckHasLevels();
    Build(catalogue);
    world.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Brisk::SaveManager::saveContainer().progression.level = c.level;
        // Init reads the saved level afresh, which is why one world serves all the cases.
        bar().Init();
        EXPECT_EQ(bar().currentLevel->text, c.current);
        EXPECT_EQ(bar().nextLevel->text, c.next);
    }
}

TEST_F(HUDHighTest, StickRestsAtItsPointAndTheKnobStaysInsideTheBase) {
    // Set before Build so the canvas is laid out for this shape: 2340 pixels of height map to 1920
    // units, and 1080 of width to 1080 * 1920 / 2340 = 886.15. The resting x of 443.08 is half of
    // that.
    Screen::SetResolution(1080, 2340);
    Brisk::GameSettings game;
    game.showVirtualStick = true;
    Build(Brisk::LevelSettings{}, game);
    world.Step();
    hud->ShowScreen(true);
    EXPECT_TRUE(Shown(stick().virtualStick));
    EXPECT_FLOAT_EQ(stick().canvasGroup->alpha, 0.5f);
    EXPECT_NEAR(stick().virtualStickTransform->anchoredPosition.x, 443.08f, 0.01f);
    EXPECT_NEAR(stick().virtualStickTransform->anchoredPosition.y, 528, 0.01f);
    // The base is laid out from the canvas's lower-left corner, so it stands there on screen.
    EXPECT_NEAR(stick().virtualStickTransform->worldRect().center().x, 443.08f, 0.01f);
    EXPECT_NEAR(stick().virtualStickTransform->worldRect().center().y, 528, 0.01f);

    // A base 200 units wide lets the knob travel 100 units from its centre, which makes the
    // expected numbers below easy to follow.
    stick().virtualStickTransform->sizeDelta = {200, 200};
    const Vector2 canvas = UI::Canvas::size();  // 886.15 x 1920
    // The HUD takes finger positions as fractions of the canvas, while the cases are written in
    // canvas units.
    auto normalised = [&](Vector2 units) {
        return Vector2(units.x / canvas.x, units.y / canvas.y);
    };
    const Vector2 base{300, 700};
    hud->ActiveVirtualStick(normalised(base));
    EXPECT_FLOAT_EQ(stick().canvasGroup->alpha, 1);
    EXPECT_NEAR(stick().virtualStickTransform->anchoredPosition.x, base.x, 0.01f);
    EXPECT_NEAR(stick().virtualStickTransform->anchoredPosition.y, base.y, 0.01f);
    struct Case {
        Vector2 finger, knob;  // from the base centre
    };
    // A finger beyond the radius keeps its direction and is pulled back to the rim: (-180, 240) is
    // 300 long, so it is scaled by a third to (-60, 80). (36, -48) is 60 long and stays as it is.
    for (const Case c :
         {Case{{0, 300}, {0, 100}}, Case{{-180, 240}, {-60, 80}}, Case{{36, -48}, {36, -48}}}) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        hud->MoveVirtualStick(normalised(base + c.finger));
        EXPECT_NEAR(stick().stickTransform->anchoredPosition.x, c.knob.x, 0.01f);
        EXPECT_NEAR(stick().stickTransform->anchoredPosition.y, c.knob.y, 0.01f);
    }
    // Letting go undoes all three effects of a touch: the stick dims, the base returns to its
    // resting point and the knob to its centre.
    hud->InactiveVirtualStick();
    EXPECT_FLOAT_EQ(stick().canvasGroup->alpha, 0.5f);
    EXPECT_NEAR(stick().virtualStickTransform->anchoredPosition.y, 528, 0.01f);
    EXPECT_EQ(stick().stickTransform->anchoredPosition, Vector2::zero());
}

TEST_F(HUDHighTest, StickTutorialPlaysOnTheStartScreenAndStopsAtGameStart) {
    Brisk::GameSettings game;
    game.showVirtualStick = true;
    game.tutoOnStartScreen = Brisk::eTutoOnScreen::VirtualStickTuto;
    Build(Brisk::LevelSettings{}, game);
    world.Step();
    hud->ShowScreen(true);
    // Fully opaque although nobody touches it, unlike the plain stick, which rests at 0.5.
    EXPECT_FLOAT_EQ(stick().canvasGroup->alpha, 1);
    EXPECT_TRUE(Shown(stick().handTuto));
    EXPECT_TRUE(stick().animator->enabled());
    // The animation needs some frames to carry the knob away from the centre.
    for (int i = 0; i < 20; ++i) world.Step();
    EXPECT_NE(stick().stickTransform->anchoredPosition, Vector2::zero());  // the hand drags it

    Brisk::GameManager::Instance->StartGame();
    EXPECT_FALSE(Shown(stick().handTuto));
    EXPECT_FALSE(stick().animator->enabled());
    EXPECT_FLOAT_EQ(stick().canvasGroup->alpha, 0.5f);
    // The knob is checked one frame after the start, so a last move by the stopped animation would
    // be caught.
    world.Step();
    EXPECT_EQ(stick().stickTransform->anchoredPosition, Vector2::zero());
}

TEST_F(HUDHighTest, ControlsFollowTheGameSettingsAtEachShowing) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        Engine::World caseWorld;
        Brisk::GameSettings game;
        game.showVirtualStick = on;
        game.forceFpsCamera = on;
        Build(Brisk::LevelSettings{}, game);
        caseWorld.Step();
        // Both controls are first forced to the opposite of the setting, so the checks pass only
        // if ShowScreen itself applies the settings.
        hud->fpsTwinSticks.EnableTwinSticks(!on);
        hud->ShowVirtualStick(!on);
        hud->ShowScreen(true);
        EXPECT_EQ(Shown(stick().virtualStick), on);
        EXPECT_EQ(Shown(hud->fpsTwinSticks.fpsTwinSticksParent), on);
        // The tutorial setting is left at its default here, so the hand stays hidden even when the
        // stick is shown.
        EXPECT_FALSE(Shown(stick().handTuto));
    }
}

TEST_F(HUDHighTest, ADestroyedScreenNoLongerHearsTheGameStart) {
    Brisk::LevelSettings catalogue = Steps({LevelType::Normal});
    catalogue.levelProgressionTypeOnStartScreen = LevelProgressionType::Bar;
    Build(catalogue);
    world.Step();
    // Counted after a frame has run, when the HUD is already subscribed. Other listeners may be in
    // the list, so the test looks for a drop of exactly one rather than an empty list.
    const std::size_t listening = Brisk::GameManager::OnGameStart.count();
    Engine::Destroy(hud->gameObject());
    world.Step();
    EXPECT_EQ(Brisk::GameManager::OnGameStart.count(), listening - 1);
    Brisk::GameManager::Instance->StartGame();  // reaches no destroyed screen
}
