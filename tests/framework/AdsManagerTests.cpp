// The advert gate: intervals in real time, the four switches, the delay from creation, one
// gate per game, game time stopped by full-screen adverts, its authored settings; and the
// advert service's deployment settings with their shapes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "framework/AdsManager.h"
#include "framework/DebuggableConsoleEvents.h"
#include "framework/DebuggableReflectionCore.h"
#include "framework/MonetizationManager.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using Brisk::AdsManager;
using Brisk::Monetization::MonetizationManager;

// Needs a live World in the caller, since the object is created in the current one. The world owns
// the gate, so tests drop it through DestroyImmediate on its object rather than by deleting the
// pointer. A test that wants a second, working gate must destroy the first before calling this
// again.
AdsManager* MakeGate(float minInterstitial, float minRewarded, float delayFromAwake = 0.0f) {
    auto* go = Engine::GameObject::Create("Ads");
    Engine::World::BuildScope scope(Engine::World::current());  // fields before Awake
    auto* ads = go->AddComponent<AdsManager>();
    // The build scope stays open until the return, so Awake runs after all three fields are set.
    // Woken inside AddComponent, the gate would not yet see the delay that Awake acts on.
    ads->minTimeBetweenInterstitials = minInterstitial;
    ads->minTimeBetweenRewarded = minRewarded;
    ads->interstitialAdsDelayFromAwake = delayFromAwake;
    return ads;
}

TEST(AdsManagerTest, InterstitialsKeepTheirMinimumIntervalOfRealTime) {
    Engine::World world;
    AdsManager* ads = MakeGate(30.0f, 0.0f);
    world.StepSeconds(1.0);
    EXPECT_TRUE(ads->TryShowInterstitial("start"));  // the first always passes
    EXPECT_FALSE(ads->TryShowInterstitial("start"));
    Engine::Time::SetTimeScale(0.0f);  // real time goes on while the game is paused
    // 29.9 s after the first show is just short of the 30 s interval; the 0.2 s added below brings
    // it to 30.1 s, which passes.
    world.StepSeconds(29.9);
    EXPECT_FALSE(ads->CanDisplayInterstitial());
    world.StepSeconds(0.2);
    EXPECT_TRUE(ads->TryShowInterstitial("start"));
    // The show accepted one line above has restarted the interval, so the gate is shut again at
    // the same instant.
    EXPECT_FALSE(ads->CanDisplayInterstitial());
    // Rewarded videos have their own interval; with 0 s, any time at all must pass.
    EXPECT_TRUE(ads->TryShowRewardVideo("coins", "p"));
    // No time has passed since the last show, and an elapsed 0 s does not satisfy an interval of 0
    // s. One frame is enough to reopen the gate, even with the time scale still at 0.
    EXPECT_FALSE(ads->TryShowRewardVideo("coins", "p"));
    world.Step();
    EXPECT_TRUE(ads->TryShowRewardVideo("coins", "p"));
}

TEST(AdsManagerTest, SwitchesGateEachKindAndTheMasterSwitchGatesAll) {
    struct Case {
        bool ads, interstitial, rewarded, banners;
        bool canInterstitial, canRewarded, canBanner;
    };
    // Each row holds the four switches, then the three expected answers. The second row turns off
    // only the master switch and loses everything; the last three turn off one kind each and must
    // leave the other two working.
    const Case cases[] = {
        {true, true, true, true, true, true, true},
        {false, true, true, true, false, false, false},
        {true, false, true, true, false, true, true},
        {true, true, false, true, true, false, true},
        {true, true, true, false, true, true, false},
    };
    Engine::World world;
    world.StepSeconds(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ads << c.interstitial << c.rewarded << c.banners);
        // The interval is kept per gate, so a new gate for each row starts with no show noted. A
        // reused one would still be waiting out the 30 s from the first row.
        AdsManager* ads = MakeGate(30.0f, 30.0f);
        ads->AdsEnabled = c.ads;
        ads->InterstitialEnabled = c.interstitial;
        ads->RewardedEnabled = c.rewarded;
        ads->BannersEnabled = c.banners;
        // The Can queries come before the TryShow calls because they note no time, while an
        // accepted show would turn the later answers false.
        EXPECT_EQ(ads->CanDisplayInterstitial(), c.canInterstitial);
        EXPECT_EQ(ads->CanDisplayRewarded(), c.canRewarded);
        EXPECT_EQ(ads->CanDisplayBanner(), c.canBanner);
        EXPECT_EQ(ads->LoadBanner(Engine::Color::black()), c.canBanner);
        EXPECT_EQ(ads->TryShowInterstitial("p"), c.canInterstitial);
        EXPECT_EQ(ads->TryShowRewardVideo("n", "p"), c.canRewarded);
        // A refused show notes no time: switching back on lets the next one through.
        ads->AdsEnabled = ads->InterstitialEnabled = ads->RewardedEnabled = true;
        // The clock has not moved within the row, so the answer is the reverse of the first one.
        // In the first row the show went through and its 30 s now block; in the second it was
        // refused, so nothing blocks once the switches are on.
        EXPECT_EQ(ads->CanDisplayInterstitial(), !c.canInterstitial);
        EXPECT_EQ(ads->CanDisplayRewarded(), !c.canRewarded);
        // No frame is stepped in this loop, so the gate has to go at once; otherwise the next
        // row's gate would be a duplicate beside a living one.
        Engine::DestroyImmediate(ads->gameObject());
    }
}

TEST(AdsManagerTest, DelayFromAwakeReplacesTheInterstitialInterval) {
    Engine::World world;
    // The value is read straight after creation, so the replacement has to happen in Awake: 30 s
    // with a delay of 45 s gives 45 s, while a delay of 0 below leaves the 30 s alone.
    EXPECT_EQ(MakeGate(30.0f, 0.0f, 45.0f)->minTimeBetweenInterstitials, 45.0f);
    // The first gate still holds Instance here. Without this the second would wake as a surplus
    // gate, and its interval would say nothing about the delay.
    Engine::DestroyImmediate(AdsManager::Instance->gameObject());
    EXPECT_EQ(MakeGate(30.0f, 0.0f, 0.0f)->minTimeBetweenInterstitials, 30.0f);
}

TEST(AdsManagerTest, OneGatePerGameKeptAcrossSceneLoads) {
    Engine::World world;
    world.RegisterScene("A", [](Engine::Scene&) { MakeGate(30.0f, 0.0f); });
    // Scene B builds nothing, so a gate found after loading it can only be the one carried over
    // from A.
    world.RegisterScene("B", [](Engine::Scene&) {});
    world.LoadScene(0);
    Engine::Ref<AdsManager> first = AdsManager::Instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->bannerBackgroundColor,
              Engine::Color::white());  // transparent stands for white
    world.LoadScene(1);
    EXPECT_TRUE(first);
    world.LoadScene(0);  // a second gate comes with the scene again ...
    // Gives the surplus gate's removal a frame to complete before the objects are counted.
    world.Step();
    EXPECT_EQ(AdsManager::Instance.get(), first.get());
    EXPECT_EQ(Engine::FindObjectsOfType<AdsManager>().size(), 1u);  // ... and removed its object
}

// The advert callbacks are called directly, with no advert shown. Each opening is paired with its
// closing, so the rewarded pair starts from a time scale of 1 and its stop is seen on its own.
TEST(AdsManagerTest, FullScreenAdvertsStopGameTime) {
    Engine::World world;
    AdsManager* ads = MakeGate(30.0f, 0.0f);
    ads->OnInterstitialAdOpened();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    ads->OnInterstitialAdClosed();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    ads->OnRewardedVideoAdStarted("coins");
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    ads->OnRewardedVideoAdClosed("coins");
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST(AdsManagerTest, SettingsFileShippedAndBroken) {
    Engine::World world;
    {
        // This capture ends with the block, before the one for the broken file starts, so the
        // three warnings counted later cannot include any from the shipped file.
        Engine::LogCapture log;
        AdsManager* ads = MakeGate(0.0f, 0.0f);
        ads->LoadSettings(Engine::Application::ContentFile(AdsManager::contentFile));
        EXPECT_TRUE(log.Entries().empty());
        // The gate was built with 0 s, so the 30 s can only have come from the file.
        EXPECT_EQ(ads->minTimeBetweenInterstitials, 30.0f);
        Engine::DestroyImmediate(ads->gameObject());
    }
    save_test::TempDir dir;
    // Three different mistakes, each worth one warning: a string where a bool belongs, a negative
    // interval and a key the gate does not know.
    save_test::WriteBytes(dir / "ads.json",
                          R"({"AdsEnabled": "no", "minTimeBetweenRewarded": -5, "Banners": true})");
    Engine::LogCapture log;
    AdsManager* ads = MakeGate(12.0f, 7.0f);
    ads->LoadSettings(dir / "ads.json");
    EXPECT_TRUE(ads->AdsEnabled);
    // A rejected value leaves the field as it was: the file's -5 is dropped and the 7 s given to
    // MakeGate stay.
    EXPECT_EQ(ads->minTimeBetweenRewarded, 7.0f);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "ads.json: AdsEnabled"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "ads.json: minTimeBetweenRewarded"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "ads.json: Banners: unknown key"));
}

TEST(MonetizationManagerTest, ShippedSettingsHaveTheServiceShapes) {
    Engine::World world;
    // Capturing starts before the component is added, so a message logged while it wakes fails the
    // test as well.
    Engine::LogCapture log;
    auto* m = Engine::GameObject::Create("Monetization")->AddComponent<MonetizationManager>();
    m->LoadSettings(Engine::Application::ContentFile(MonetizationManager::contentFile));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(MonetizationManager::IsValidSdkKey(m->sdkKey));
    for (const std::string* id :
         {&m->interstitialAdUnitId, &m->rewardedAdUnitId, &m->bannerAdUnitId})
        EXPECT_TRUE(MonetizationManager::IsValidAdUnitId(*id)) << *id;
}

TEST(MonetizationManagerTest, ValuesOfTheWrongShapeAreLeftEmptyWithAWarningNamingTheField) {
    // A key of 86 such characters is accepted; the rows that spoil another field rely on that when
    // they expect sdkKey to be filled.
    const std::string key(86, 'K');
    const std::string id = "0123456789abcdef";
    struct Case {
        std::string field;
        nlohmann::json value;
    };
    // One fault per row. The key is one character short, one too long, holds a plus sign, or is a
    // number; the ids have upper-case digits, 15 or 17 characters, or a letter beyond f.
    const Case cases[] = {
        {"sdkKey", key.substr(1)},
        {"sdkKey", key + "K"},
        {"sdkKey", key.substr(1) + "+"},
        {"sdkKey", 42},
        {"interstitialAdUnitId", "0123456789ABCDEF"},
        {"rewardedAdUnitId", id.substr(1)},
        {"bannerAdUnitId", id + "0"},
        {"bannerAdUnitId", "0123456789abcdeg"},
    };
    save_test::TempDir dir;
    Engine::World world;
    // The same component loads every row, so a bad value must clear what an earlier row left. The
    // interstitial id is valid through the first four rows, and the fifth expects it empty.
    auto* m = Engine::GameObject::Create("Monetization")->AddComponent<MonetizationManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " = " + c.value.dump());
        nlohmann::json doc = {{"sdkKey", key},
                              {"interstitialAdUnitId", id},
                              {"rewardedAdUnitId", id},
                              {"bannerAdUnitId", id}};
        // Spoils one field of a valid document, which is why exactly one warning is expected.
        doc[c.field] = c.value;
        save_test::WriteBytes(dir / "m.json", doc.dump());
        Engine::LogCapture log;
        m->LoadSettings(dir / "m.json");
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "m.json: " + c.field + ": "));
        // Only strings can be searched for in the log; get<std::string>() would throw on the
        // number 42.
        if (c.value.is_string()) {  // the credentials are not echoed
            EXPECT_FALSE(log.Contains(c.value.get<std::string>()));
        }
        const std::string& read = c.field == "sdkKey"                 ? m->sdkKey
                                  : c.field == "interstitialAdUnitId" ? m->interstitialAdUnitId
                                  : c.field == "rewardedAdUnitId"     ? m->rewardedAdUnitId
                                                                      : m->bannerAdUnitId;
        EXPECT_EQ(read, "");
        // The key is empty only in its own rows: a bad advert id must not cost the settings their
        // valid key.
        EXPECT_EQ(m->sdkKey.empty(), c.field == "sdkKey");
    }
}

}  // namespace

// The gate listens to the console's module visibility while it lives, and its four switches
// are registered for the console's panel under "Ads".
namespace {

TEST(AdsManagerConsoleTest, ListensToModuleVisibilityAndExposesItsSwitches) {
    using OrvaGames::OrvaConsole::DebugConsole;
    using OrvaGames::OrvaConsole::DebuggableConsoleEvents;
    Engine::World world;
    AdsManager* ads = MakeGate(30.0f, 0.0f);
    world.Step();
    auto& modules = DebuggableConsoleEvents::OnModuleVisibilityChanged;
    EXPECT_TRUE(modules.Contains(ads, &AdsManager::OnConsoleVisibilityChanged));
    // The gate's handler shares its name with this event but belongs to the module event, so being
    // subscribed here would be a mix-up of the two.
    EXPECT_FALSE(DebuggableConsoleEvents::OnConsoleVisibilityChanged.Contains(
        ads, &AdsManager::OnConsoleVisibilityChanged));
    modules.Raise(true);  // nothing to do, nothing breaks
    EXPECT_TRUE(ads->CanDisplayBanner());

    // Empties the console's shared registry, so the group examined below comes from this load
    // alone.
    DebugConsole::Clear();
    OrvaGames::OrvaConsole::ReflectionCore::LoadDebuggableData();
    const auto* group = DebugConsole::DebugGroups().Find("Ads");
    ASSERT_NE(group, nullptr);
    std::vector<std::string> names;
    for (const auto& [name, meta] : *group) {
        names.push_back(name);
        EXPECT_FALSE(meta.isStatic);
        EXPECT_EQ(meta.propertyType, &OrvaGames::OrvaConsole::DebugType::Of<bool>());
    }
    // Comparing vectors checks the order as well as the names: the master switch is listed last.
    EXPECT_EQ(names, (std::vector<std::string>{"InterstitialEnabled", "RewardedEnabled",
                                               "BannersEnabled", "AdsEnabled"}));
    // The switches are not static, so the console needs the instance to write to; the banner query
    // then shows that the value reached this gate.
    DebugConsole::Set<bool>("Ads", "AdsEnabled", false, ads);
    EXPECT_FALSE(ads->CanDisplayBanner());
    DebugConsole::Clear();

    // Counted relative to the present number, as the event is static and may have other listeners.
    // Destroying the gate must take away exactly one.
    const std::size_t subscribed = modules.count();
    Engine::DestroyImmediate(ads->gameObject());
    EXPECT_EQ(modules.count(), subscribed - 1);
}

}  // namespace
