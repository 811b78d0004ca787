#pragma once
// A headless screen frame for the screen tests: the hub, the save record in a folder of its
// own, a small localisation table ("T<n>" for id n), and the five screens of the game with the
// screen manager, built in one scope so the manager's first frame sees them all. The coin HUD
// and top HUD are test doubles that record what the manager asks of them. Frames are 1/60 s
// and the seed is fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AnalyticsManager.h"
#include "framework/GameManager.h"
#include "framework/LanguageManager.h"
#include "framework/LevelManager.h"
#include "framework/SaveManager.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/CoinHUD.h"
#include "ui/ProgressionHUD.h"
#include "ui/ScreenEnd.h"
#include "ui/ScreenFade.h"
#include "ui/ScreenUI.h"
#include "ui/StartScreen.h"
#include "ui/UIManager.h"

namespace ScreenTest {

using namespace Engine;

// What each of the four game screens shows at one moment.
struct ScreenStates {
    bool start = false, hudLow = false, hudHigh = false, end = false;
    bool operator==(const ScreenStates&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ScreenStates& s) {
    return os << "{start " << s.start << ", hudLow " << s.hudLow << ", hudHigh " << s.hudHigh
              << ", end " << s.end << "}";
}

// Ordered notes of what happened, shared by the doubles and recorders of one test.
using Journal = std::vector<std::string>;

// The coin HUD's flight lasts flightSeconds of game time.
class TestCoinHUD : public Brisk::CoinHUD {
public:
    float flightSeconds = 0.4f;
    Journal* journal = nullptr;
    int flights = 0;

    Coroutine CoinMoveAnimation() override {
        ++flights;
        if (journal) journal->push_back("flight start");
        co_await WaitForSeconds(flightSeconds);
        if (journal) journal->push_back("flight end");
    }
};

// Notes each step completion with whether the top HUD was still shown then.
class TestProgressionHUD : public Brisk::ProgressionHUD {
public:
    Journal* journal = nullptr;
    int completed = 0;

    std::vector<float> progressions;
    void SetProgression(float p) override { progressions.push_back(p); }

    void SetCompleteCurrentStep() override {
        ++completed;
        if (journal) journal->push_back(isShown() ? "step complete, shown" : "step complete");
    }
};

// An analytics client that notes each progression event with the screens at that moment.
class ScreenAnalytics : public Brisk::Analytics::AnalyticsClient {
public:
    struct Sent {
        Brisk::Analytics::ProgressionStatus status;
        ScreenStates screens;
    };
    std::function<ScreenStates()> screens;
    std::vector<Sent> sent;

    void Initialize() override {}
    void NewProgressionEvent(Brisk::Analytics::ProgressionStatus status, const std::string&,
                             int) override {
        sent.push_back({status, screens ? screens() : ScreenStates{}});
    }
    void NewDesignEvent(const std::string&) override {}
};

// Notes the game events, and the fade's alpha when the reset arrives.
class HubRecorder : public Behaviour {
public:
    Journal* journal = nullptr;
    Ref<Brisk::ScreenFade> fade;
    ScreenStates* statesAtReset = nullptr;
    std::function<ScreenStates()> screens;
    float alphaAtReset = -1;

    void Awake() override {
        Brisk::GameManager::OnGameStart.Add(this, &HubRecorder::Started);
        Brisk::GameManager::OnGameEnd.Add(this, &HubRecorder::Ended);
        Brisk::GameManager::OnGameReset.Add(this, &HubRecorder::Reset);
    }
    void OnDestroy() override {
        Brisk::GameManager::OnGameStart.Remove(this, &HubRecorder::Started);
        Brisk::GameManager::OnGameEnd.Remove(this, &HubRecorder::Ended);
        Brisk::GameManager::OnGameReset.Remove(this, &HubRecorder::Reset);
    }
    void Started() { journal->push_back("start"); }
    void Ended(bool success) { journal->push_back(success ? "win" : "loss"); }
    void Reset(bool success) {
        journal->push_back(success ? "reset win" : "reset loss");
        if (fade && fade->fadeImage) alphaAtReset = fade->fadeImage->color.a;
        if (statesAtReset && screens) *statesAtReset = screens();
    }
};

// Creates a screen of type T named `screenName` with its "Parent" content node.
template <class T>
T* MakeScreen(const std::string& objectName, const std::string& screenName,
              Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(objectName, parent);
    GameObject::Create(Brisk::ScreenUI::parentName, go->transform());
    T* screen = go->AddComponent<T>();
    screen->screenName = screenName;
    return screen;
}

// A text label under `parent`.
inline UI::Text* MakeLabel(const std::string& name, Component* parent) {
    return GameObject::Create(name, parent->transform())->AddComponent<UI::Text>();
}

inline std::string LocalisationTable() {
    std::string table = "Key,English\n";
    for (int id = 1; id <= 80; ++id)
        table += "k" + std::to_string(id) + ",T" + std::to_string(id) + "\n";
    return table;
}

class ScreenFixture : public ::testing::Test {
public:
    ScreenFixture() {
        Application::SetPersistentDataPath(dir.path().string());
        Random::InitState(1234);
        analytics = std::make_shared<ScreenAnalytics>();
        analytics->screens = [this] { return States(); };
        Brisk::Analytics::AnalyticsManager::SetClient(analytics);
    }
    ~ScreenFixture() override {
        Brisk::Analytics::AnalyticsManager::SetClient(nullptr);
        Application::SetPersistentDataPath("");
    }

    // The whole frame; `configure` may change the screens before anything starts.
    void Build(const std::function<void(ScreenFixture&)>& configure = {}) {
        World::BuildScope scope(world);
        hub = GameObject::Create("Hub")->AddComponent<Brisk::GameManager>();
        save = GameObject::Create("Save")->AddComponent<Brisk::SaveManager>();
        auto* language = GameObject::Create("Language")->AddComponent<Brisk::LanguageManager>();
        language->localizationText = LocalisationTable();

        GameObject* canvas = GameObject::Create("Canvas");
        hudLow = MakeScreen<TestCoinHUD>("HUD Low", "HUDLow", canvas->transform());
        hudLow->journal = &journal;
        hudLow->totalCoinsText = MakeLabel("Coins", hudLow->transform()->Find("Parent"));

        start = MakeScreen<Brisk::StartScreen>("Start", "StartScreen", canvas->transform());
        Transform* startContent = start->transform()->Find("Parent");
        start->buildSettings.gameName = "Brisk Thrower";
        start->tapToPlayMessage = MakeLabel("Tap", startContent);
        start->startTimerText = MakeLabel("Timer", startContent);
        start->gameTitle = MakeLabel("Title", startContent);
        start->tutoTapSwerve = GameObject::Create("Swerve", startContent);
        start->tutoTapHold = GameObject::Create("Hold", startContent);
        start->tutoTapSlide = GameObject::Create("Slide", startContent);

        hudHigh = MakeScreen<TestProgressionHUD>("HUD High", "HUDHigh", canvas->transform());
        hudHigh->journal = &journal;

        end = MakeScreen<Brisk::ScreenEnd>("End", "EndScreen", canvas->transform());
        Transform* endContent = end->transform()->Find("Parent");
        end->titleText = MakeLabel("Title", endContent);
        end->collectedCoinsText = MakeLabel("Reward", endContent);
        GameObject* button = GameObject::Create("Collect", endContent);
        end->collectBtn = button->AddComponent<UI::Button>();
        end->buttonText = MakeLabel("Caption", button->transform());

        fade = MakeScreen<Brisk::ScreenFade>("Fade", "Fade", canvas->transform());
        fade->transform()->Find("Parent")->gameObject()->AddComponent<UI::Image>();

        manager = GameObject::Create("UI")->AddComponent<Brisk::UIManager>();
        manager->screens = {hudLow.get(), start.get(), hudHigh.get(), end.get(), fade.get()};

        recorder = GameObject::Create("Recorder")->AddComponent<HubRecorder>();
        recorder->journal = &journal;
        recorder->fade = fade.get();
        recorder->statesAtReset = &statesAtReset;
        recorder->screens = [this] { return States(); };

        if (configure) configure(*this);
    }

    bool Heard(const std::string& note) const {
        return std::find(journal.begin(), journal.end(), note) != journal.end();
    }

    ScreenStates States() const {
        auto shown = [](const auto& screen) { return screen && screen->isShown(); };
        return {shown(start), shown(hudLow), shown(hudHigh), shown(end)};
    }

    // A level manager that only carries the catalogue's progression types (no level is built).
    void SetGameplayProgression(Brisk::LevelProgressionType type) {
        GameObject* go = GameObject::Create("Levels");
        go->SetActive(false);
        auto* levels = go->AddComponent<Brisk::LevelManager>();
        levels->levelSettings.levelProgressionTypeOnGameplay = type;
        Brisk::LevelManager::Instance = levels;
    }

    // Frames until `done` holds, at most `seconds` of clock time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        World& w = World::current();  // a case may run in a world of its own
        for (double t = 0; t < seconds; t += w.frameSeconds) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }

    // Presses collect and runs the sequence to its end (the fade's content hidden again).
    void CollectAndFinish() {
        end->collectBtn->onClick.Raise();
        ASSERT_TRUE(StepUntil([&] { return Heard("reset win") || Heard("reset loss"); }));
        ASSERT_TRUE(StepUntil([&] { return !fade->isShown(); }));
    }

    save_test::TempDir dir;
    LogCapture log;
    World world;
    std::shared_ptr<ScreenAnalytics> analytics;
    Journal journal;
    ScreenStates statesAtReset;

    Ref<Brisk::GameManager> hub;
    Ref<Brisk::SaveManager> save;
    Ref<TestCoinHUD> hudLow;
    Ref<Brisk::StartScreen> start;
    Ref<TestProgressionHUD> hudHigh;
    Ref<Brisk::ScreenEnd> end;
    Ref<Brisk::ScreenFade> fade;
    Ref<Brisk::UIManager> manager;
    Ref<HubRecorder> recorder;
};

}  // namespace ScreenTest
