// Sound effects by name through the recording audio backend: every entry of a name plays at
// its volume, nothing plays with sounds off, one manager at a time; the sound list's
// authoring problems; and the shipped effects themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "framework/SoundSettings.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using Brisk::SaveManager;
using Brisk::SoundEffect;
using Brisk::SoundManager;
using Brisk::SoundSettings;
using nlohmann::json;

// Makes managers with known sound lists, asks for effects by name, and compares what the recording
// backend noted with what should have sounded. The backend and the save record are shared by the
// whole process, so the fixture resets both before each of its tests, and the record again
// afterwards. A fixture test declares its world first and creates the manager inside it. The
// SoundSettings tests work without the fixture: they read sound lists from JSON, from files and
// from the shipped content, and check the entries and warnings that result.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::AudioBackend::SetCurrent(nullptr);
        // The tests that expect plays count on a fresh record having sounds switched on.
        SaveManager::NewContainer();
        button = Engine::AudioClip::Load("sounds/button.wav");
        hit = Engine::AudioClip::Load("sounds/hit.wav");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null
        // clip it did not ask for.
        ASSERT_TRUE(button && hit);
    }
    // One test leaves sounds off in the shared record; without this, later tests in the same
    // process would inherit that.
    void TearDown() override { SaveManager::NewContainer(); }

    // Gives each play as clip@volume, in the order recorded. std::to_string writes six decimals
    // and the first four characters are kept, so 0.25 becomes "0.250000" and then "0.25". Digits
    // are cut, not rounded, and the form holds only for volumes from 0 to below 10.
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& p : Engine::RecordingAudioBackend::current()->plays())
            out.push_back(p.clip + "@" + std::to_string(p.volumeScale).substr(0, 4));
        return out;
    }

    SoundManager* MakeManager() {
        auto* go = Engine::GameObject::Create("Sounds");
        auto* manager = go->AddComponent<SoundManager>();
        // "Button" matches three entries but only two have a clip, so one request for it gives two
        // plays: button at 0.5, then hit at 0.25.
        manager->soundSettings.Li_SoundEffects = {
            {"Button", button, 0.5f},
            {"Hit", hit, 1.0f},
            {"Button", hit, 0.25f},     // a second layer under the same name
            {"Button", nullptr, 1.0f},  // an entry whose clip could not be loaded
        };
        return manager;
    }

    std::shared_ptr<Engine::AudioClip> button, hit;
};

TEST_F(SoundManagerTest, EveryEntryOfTheNamePlaysAtItsVolumeInListOrder) {
    Engine::World world;
    MakeManager();
    SoundManager::PlaySoundEffect("Button");
    EXPECT_EQ(Played(), (std::vector<std::string>{"button@0.50", "hit@0.25"}));

    // Without clearing, the plays from the first request would still be listed and the check for
    // silence below would fail.
    Engine::RecordingAudioBackend::current()->Clear();
    SoundManager::PlaySoundEffect("button");  // names match exactly
    SoundManager::PlaySoundEffect("Missing");
    EXPECT_TRUE(Played().empty());

    // No frame passes since the first "Button" request, so this also shows that entries with
    // default limits may repeat at once.
    SoundManager::Instance->PlaySoundUIButton();
    EXPECT_EQ(Played(), (std::vector<std::string>{"button@0.50", "hit@0.25"}));
}

TEST_F(SoundManagerTest, SoundsOffPlaysNothingAndChangesNothing) {
    Engine::World world;
    MakeManager();
    SaveManager::saveContainer().settings.isSoundsOn = false;
    // A copy, taken after the switch is turned off, so the comparison below sees only what the two
    // requests change.
    const Brisk::SaveContainer before = SaveManager::saveContainer();
    Engine::LogCapture log;
    SoundManager::PlaySoundEffect("Button");
    SoundManager::Instance->PlaySoundUIButton();
    EXPECT_TRUE(Engine::RecordingAudioBackend::current()->plays().empty());
    EXPECT_EQ(SaveManager::saveContainer(), before);
    // Silence with sounds off is a normal outcome, unlike a missing manager, which warns.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAtTheEndOfTheFrame) {
    Engine::World world;
    SoundManager* first = MakeManager();
    // The Ref turns false once the component is destroyed, so it can be tested after the step,
    // where a raw pointer would dangle.
    Engine::Ref<SoundManager> second =
        Engine::GameObject::Create("More sounds")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance.get(), first);
    EXPECT_TRUE(second);  // still there during this frame ...
    world.Step();
    EXPECT_FALSE(second);                                         // ... and gone after it
    EXPECT_NE(Engine::GameObject::Find("More sounds"), nullptr);  // its object stays
    EXPECT_EQ(SoundManager::Instance.get(), first);
}

TEST_F(SoundManagerTest, UsesTheSourceOnItsObjectWhenNoneIsAuthored) {
    Engine::World world;
    auto* go = Engine::GameObject::Create("Sounds");
    // The source has to be on the object before the manager: the check below runs without a step,
    // so the manager must have found it while being added.
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->volume = 0.5f;
    auto* manager = go->AddComponent<SoundManager>();
    EXPECT_EQ(manager->AuS_SoundsEffects.get(), source);
}

TEST_F(SoundManagerTest, NoManagerWarnsOnceAndPlaysNothing) {
    Engine::World world;
    Engine::LogCapture log;
    SoundManager::PlaySoundEffect("Button");
    SoundManager::PlaySoundEffect("Hit");
    // Two requests with different names share one warning, and it names the first of them.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "\"Button\""));
    EXPECT_TRUE(Engine::RecordingAudioBackend::current()->plays().empty());
}

// A clip asked for in a burst does not stack on itself: requests within an entry's minInterval
// of its last start, or while maxVoices of its plays still sound, are dropped; without limits
// every request plays, as before.
TEST_F(SoundManagerTest, RepeatLimitsDropRequestsThatWouldStackTheClip) {
    struct Case {
        const char* what;
        float minInterval;
        int maxVoices;
        int frames;  // one request a frame, 1/60 s apart
        int played;
    };
    // hit.wav lasts 0.22 s: 13 frames.
    const Case cases[] = {
        {"no limit", 0.0f, 0, 6, 6},
        {"interval of 0.06 s", 0.06f, 0, 6, 2},           // frames 0 and 4
        {"two voices", 0.0f, 2, 12, 2},                   // both still sounding at frame 11
        {"two voices, then free again", 0.0f, 2, 16, 4},  // the first two end at frame 13
        {"interval and voices", 0.05f, 1, 30, 3},         // the clip's length decides: 0, 14, 28
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty list of plays and a world of its own. The world ends with the
        // loop body; if it lived on, the next case's manager would be a second one and remove
        // itself.
        Engine::AudioBackend::SetCurrent(nullptr);
        Engine::World world;
        auto* manager = Engine::GameObject::Create("Sounds")->AddComponent<SoundManager>();
        SoundEffect effect{"Hit", hit, 1.0f};
        effect.minInterval = c.minInterval;
        effect.maxVoices = c.maxVoices;
        manager->soundSettings.Li_SoundEffects = {effect};
        for (int i = 0; i < c.frames; ++i) {
            // The request comes before the step, so request i is made exactly i frames after the
            // first.
            SoundManager::PlaySoundEffect("Hit");
            world.Step();
        }
        EXPECT_EQ(static_cast<int>(Played().size()), c.played);
    }
}

TEST(SoundSettingsTest, AuthoringProblemsNameTheFileAndField) {
    Engine::AudioBackend::SetCurrent(nullptr);
    struct Case {
        json entry;
        // Matched as a part of the logged text, so some cases leave out the file name in front.
        std::string warning;  // empty: none
        bool kept;
        bool hasClip;
        float volume;
    };
    const json clip = "sounds/hit.wav";
    // An entry without a usable name is dropped, since nothing could ask for it. Any other problem
    // keeps the entry: a bad clip leaves it null, and a volume of 2 ends up as 1. For dropped
    // entries hasClip and volume are not checked.
    const Case cases[] = {
        {{{"s_SoundEffectName", "Hit"}, {"Audio_Clip", clip}, {"volume", 0.3}},
         "",
         true,
         true,
         0.3f},
        {{{"Audio_Clip", clip}},
         "s.json: Li_SoundEffects[0].s_SoundEffectName: missing",
         false,
         false,
         1.0f},
        {{{"s_SoundEffectName", 3}, {"Audio_Clip", clip}},
         "Li_SoundEffects[0].s_SoundEffectName",
         false,
         false,
         1.0f},
        {{{"s_SoundEffectName", "Hit"}, {"Audio_Clip", "sounds/none.wav"}},
         "s.json: Li_SoundEffects[0].Audio_Clip: cannot load",
         true,
         false,
         1.0f},
        {{{"s_SoundEffectName", "Hit"}},
         "Li_SoundEffects[0].Audio_Clip: no clip",
         true,
         false,
         1.0f},
        {{{"s_SoundEffectName", "Hit"}, {"Audio_Clip", clip}, {"volume", 2}},
         "s.json: Li_SoundEffects[0].volume",
         true,
         true,
         1.0f},
        {{{"s_SoundEffectName", "Hit"}, {"Audio_Clip", clip}, {"pitch", 2}},
         "Li_SoundEffects[0].pitch: unknown key",
         true,
         true,
         1.0f},
        {"Hit", "s.json: Li_SoundEffects[0]: expected an object", false, false, 1.0f},
        {{{"s_SoundEffectName", "Hit"}, {"Audio_Clip", clip}, {"maxVoices", -1}},
         "s.json: Li_SoundEffects[0].maxVoices",
         true,
         true,
         1.0f},
        {{{"s_SoundEffectName", "Hit"}, {"Audio_Clip", clip}, {"minInterval", "soon"}},
         "s.json: Li_SoundEffects[0].minInterval",
         true,
         true,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.dump());
        Engine::LogCapture log;
        // The inner braces make a one-element array around the entry, which is why the expected
        // messages speak of index 0.
        const SoundSettings s = SoundSettings::FromJson({{"Li_SoundEffects", {c.entry}}}, "s.json");
        // Must be fatal: the checks below read element 0, which an empty list does not have. A
        // failure also ends the test, leaving the later cases unrun.
        ASSERT_EQ(s.Li_SoundEffects.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(s.Li_SoundEffects[0].Audio_Clip != nullptr, c.hasClip);
            EXPECT_FLOAT_EQ(s.Li_SoundEffects[0].volume, c.volume);
        }
        if (c.warning.empty())
            EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
        else
            EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.warning));
    }
}

TEST(SoundSettingsTest, MissingFileOrListGivesNoEffects) {
    save_test::TempDir dir;
    save_test::WriteBytes(dir / "nolist.json", "{}");
    save_test::WriteBytes(dir / "notalist.json", "{\"Li_SoundEffects\": {}}");
    // absent.json is never written; the other two are valid JSON, one without the list and one
    // with an object in its place. Each path must give exactly one warning that names it.
    for (const std::string& path :
         {dir / "absent.json", dir / "nolist.json", dir / "notalist.json"}) {
        SCOPED_TRACE(path);
        Engine::LogCapture log;
        EXPECT_TRUE(SoundSettings::FromFile(path).Li_SoundEffects.empty());
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, path));
    }
}

TEST(SoundSettingsTest, ShippedEffectsAreSmallMonoClips) {
    Engine::AudioBackend::SetCurrent(nullptr);
    Engine::LogCapture log;
    const SoundSettings s = SoundSettings::FromContent();
    // Any unknown key, bad value or unloadable clip in the shipped list would have logged a
    // warning by now.
    EXPECT_TRUE(log.Entries().empty());
    std::vector<std::string> names;
    for (const SoundEffect& e : s.Li_SoundEffects) {
        SCOPED_TRACE(e.s_SoundEffectName);
        names.push_back(e.s_SoundEffectName);
        // Fatal because the lines below dereference the clip.
        ASSERT_TRUE(e.Audio_Clip);
        EXPECT_EQ(e.Audio_Clip->frequency(), 22050);
        EXPECT_EQ(e.Audio_Clip->channels(), 1);
        EXPECT_GT(e.Audio_Clip->length(), 0.05f);
        EXPECT_LT(e.Audio_Clip->length(), 1.0f);
        // The limit is 61440 bytes on disk.
        EXPECT_LT(std::filesystem::file_size(e.Audio_Clip->path()), 60u * 1024u);
    }
    // Only presence is required: further names, or several entries under one name, pass. The
    // comparison is exact, as it is when an effect is played.
    for (const char* wanted :
         {"Button", "Throw", "Hit", "HeadHit", "Kill", "Win", "Lose", "CoinFlight", "Coin"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
}

}  // namespace
