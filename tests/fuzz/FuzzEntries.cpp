/*
 * Turns raw bytes into the input of one parser after another and then uses whatever was parsed, so
 * faults in later steps show up too. Input that a parser rejects is an ordinary outcome, and every
 * entry that returns gives 0. All entries share one world that lives as long as the process. What
 * an entry creates there it destroys before returning, except the language manager, which is kept
 * and refilled for each input.
 */
#include "tests/fuzz/FuzzEntries.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/ContentReader.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/TouchScript.h"
#include "framework/AdsManager.h"
#include "framework/BuildSettings.h"
#include "framework/GameSettings.h"
#include "framework/LanguageManager.h"
#include "framework/LevelSettings.h"
#include "framework/MonetizationManager.h"
#include "framework/SaveContainer.h"
#include "framework/SoundSettings.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/ShooterScene.h"
#include "ui/GameInterface.h"
#include "ui/LiveStreamContent.h"

namespace FuzzEntries {

namespace {

using nlohmann::json;

// The size is passed along, so zero bytes inside the input are kept and do not end the text.
std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// One world for every entry of the process, with the game's prefabs and levels registered
// (so catalogues can name them) and the log kept off stderr: millions of inputs each
// warning about something would drown the fuzzer's own output.
Engine::World& Setup() {
    // Runs once, on the first call from any entry. Logging is switched off first so that
    // registration is quiet as well, and the world is never deleted, so references to it stay
    // valid until the process ends.
    static Engine::World* world = [] {
        Engine::Debug::SetStderrEnabled(false);
        auto* w = new Engine::World();
        RegisterGameplayPrefabs();
        LevelLoader::RegisterLevels();
        return w;
    }();
    return *world;
}

// Writes to stderr directly because the engine's own log output is off there. The abort is what
// makes libFuzzer record the input as a crash.
[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// A file holding the input, for readers that only take a path.
std::string AsFile(const std::string& text) {
    // The process id keeps fuzzers running side by side from overwriting each other's file. Within
    // a process the same file is reused, so its content lasts only until the next call.
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("brisk-fuzz-" + std::to_string(::getpid()) + ".json"))
                                        .string();
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before a reader opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

}  // namespace

int SaveXml(const std::uint8_t* data, std::size_t size) {
    Setup();
    const auto first = Brisk::SaveContainer::FromXml(Text(data, size));
    if (!first) return 0;
    // The comparison starts from this text, not from the input, which may be a valid record laid
    // out differently.
    const std::string written = first->ToXml();
    std::string error;
    const auto second = Brisk::SaveContainer::FromXml(written, &error);
    // Failing to parse the input is fine, but failing to parse our own output is not.
    if (!second) Broken("a record written does not read back", error + "\n" + written);
    if (second->ToXml() != written) Broken("a record reads back different", written);
    // NaN durations compare unequal to themselves; the documents above already agreed.
    if (!std::isnan(first->progression.levelDuration) && !(*first == *second))
        Broken("a record reads back different", written);
    return 0;
}

int Level(const std::uint8_t* data, std::size_t size) {
    Setup();
    std::string why;
    const auto document = Engine::ContentReader::ParseJson(Text(data, size), why);
    if (!document) return 0;
    std::vector<LevelLoader::Problem> problems;
    const auto level = LevelLoader::Parse(*document, "fuzz.json", problems);
    if (!level) return 0;
    // Reported problems do not stop the run: a level that parses is built even if this check
    // objects to it.
    LevelLoader::Check(*level, "fuzz.json", problems);
    for (const LevelLoader::Problem& p : problems) (void)p.ToString();
    Engine::GameObject* root = Engine::GameObject::Create("FuzzLevel");
    LevelLoader::Build(*level, *root);
    // No entry steps the world, so the level is removed at once instead of at the end of a frame.
    // Everything was built under this root.
    Engine::DestroyImmediate(root);
    return 0;
}

int Catalogue(const std::uint8_t* data, std::size_t size) {
    Setup();
    std::string why;
    const auto document = Engine::ContentReader::ParseJson(Text(data, size), why);
    if (!document) return 0;
    auto catalogue = Brisk::LevelSettings::FromJson(*document, "catalogue.json");
    if (!catalogue) return 0;
    // The current level is looked up only when there are levels to choose from, and the step
    // queries run only for catalogues of the Step type.
    if (catalogue->CheckHasLevels()) {
        (void)catalogue->GetLevel();
        (void)catalogue->GetCurrentLevelType();
        if (catalogue->levelProgressionType == Brisk::LevelProgressionType::Step) {
            (void)catalogue->GetCurrentWorldNumber();
            (void)catalogue->GetCurrentWorldIndex();
            (void)catalogue->GetCurrentStepLevelWorldIndex();
            // Goes from -1 to 3, so an index below the first is tried too.
            for (int i = -1; i < 4; ++i) (void)catalogue->GetLevelTypeOnStepLevel(i);
        }
    }
    return 0;
}

int Settings(const std::uint8_t* data, std::size_t size) {
    Engine::World& world = Setup();
    const std::string text = Text(data, size);
    std::string why;
    if (const auto document = Engine::ContentReader::ParseJson(text, why)) {
        (void)Brisk::BuildSettings::FromJson(*document, "build.json");
        (void)Brisk::GameSettings::FromJson(*document, "game.json");
        (void)Brisk::SoundSettings::FromJson(*document, "sounds.json");
    }
    // The advert services read their files themselves.
    const std::string path = AsFile(text);
    // Declared outside the block because the object is destroyed only after the build scope has
    // closed.
    Engine::GameObject* go = nullptr;
    {
        Engine::World::BuildScope scope(world);
        go = Engine::GameObject::Create("FuzzServices");
        go->AddComponent<Brisk::AdsManager>()->LoadSettings(path);
        go->AddComponent<Brisk::Monetization::MonetizationManager>()->LoadSettings(path);
    }
    Engine::DestroyImmediate(go);
    return 0;
}

int Localisation(const std::uint8_t* data, std::size_t size) {
    Engine::World& world = Setup();
    // The first two bytes are read unconditionally below.
    if (size < 2) return 0;
    static Brisk::LanguageManager* manager = [&world] {
        Engine::World::BuildScope scope(world);
        auto* m =
            Engine::GameObject::Create("FuzzLanguages")->AddComponent<Brisk::LanguageManager>();
        m->chooseLanguageFromDevice = false;
        return m;
    }();
    // For example, the input ";,a,b;c,d" sets ';' between rows and ',' between columns, and leaves
    // "a,b;c,d" as the table.
    manager->rowSeparator = static_cast<char>(data[0]);
    manager->columnSeparator = static_cast<char>(data[1]);
    manager->localizationText = Text(data + 2, size - 2);
    manager->CheckAvailableLocalizations();
    // At most eight languages are tried, which bounds the time spent on a table with very many.
    // The ids run from -1 to 7, so they can fall outside the table on both sides.
    for (std::size_t l = 0; l < manager->languagesSupported.size() && l < 8; ++l) {
        manager->languageID = static_cast<int>(l);
        for (int id = -1; id < 8; ++id) (void)Brisk::LanguageManager::GetText(id);
    }
    // The manager outlives this call, so the next input must not start on a language left over
    // from this one.
    manager->languageID = 0;
    return 0;
}

int TouchScript(const std::uint8_t* data, std::size_t size) {
    Setup();
    std::string error;
    Engine::TouchScript script = Engine::TouchScript::FromText(Text(data, size), "fuzz", &error);
    std::vector<Engine::TouchEvent> touches;
    std::vector<Engine::MouseEvent> mouse;
    // Polled whether or not parsing reported an error, so a script from bad text has to be usable
    // as well.
    script.Poll(touches, mouse);
    return 0;
}

int LiveStream(const std::uint8_t* data, std::size_t size) {
    Setup();
    std::string why;
    const auto document = Engine::ContentReader::ParseJson(Text(data, size), why);
    if (!document) return 0;
    for (Brisk::SystemLanguage language :
         {Brisk::SystemLanguage::English, Brisk::SystemLanguage::French})
        (void)Brisk::LiveStreamContent::FromJson(*document, "live-stream.json", language);
    return 0;
}

int Curves(const std::uint8_t* data, std::size_t size) {
    Setup();
    const std::string text = Text(data, size);
    const Engine::AnimationCurve fallback = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    for (const char* name : {"pop", "fade"}) {
        const Engine::AnimationCurve curve = Brisk::InterfaceCurveFromText(text, name, fallback);
        // The fallback spans 0 to 1, so these times fall before, on, between and after its keys,
        // with two extremes for overflow.
        for (float t : {-1e30f, -1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 1.5f, 7.0f, 1e30f})
            (void)curve.Evaluate(t);
    }
    return 0;
}

}  // namespace FuzzEntries
