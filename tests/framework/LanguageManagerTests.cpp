// The localisation table: language columns from the header, ids as row numbers, rows that
// lack a cell, the choice of language from the override and the device locale, ids outside
// the table; the label client; and the shipped table.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/LanguageClient.h"
#include "framework/LanguageManager.h"

namespace {

using Brisk::LanguageClient;
using Brisk::LanguageManager;
using Brisk::SystemLanguage;

// A text label of the interface, as the widgets will register theirs.
class TestLabel : public Engine::Behaviour {
public:
    // The start value tells a label that was never written from one that was given an empty text.
    std::string text = "(unset)";
};
// A type of its own, because labels are registered by type and each kind needs its own setter.
class TestRichLabel : public Engine::Behaviour {
public:
    std::string text = "(unset)";
};

// Override, locale provider and label types are static, so every test sets them up anew and clears
// them afterwards. The helpers build managers whose Awake sees the table already in place.
class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LanguageManager::SetLanguageOverride("");
        // The lambda reads the member on each call, so a test can change locale later. It captures
        // this fixture, so TearDown has to remove it before the fixture is destroyed.
        LanguageManager::SetDeviceLocaleProvider([this] { return locale; });
        LanguageClient::ClearLabelTypes();
        LanguageClient::RegisterLabelType<TestLabel>(
            LanguageClient::eLabelKind::Plain,
            [](TestLabel& l, const std::string& s) { l.text = s; });
        LanguageClient::RegisterLabelType<TestRichLabel>(
            LanguageClient::eLabelKind::Rich,
            [](TestRichLabel& l, const std::string& s) { l.text = s; });
    }
    void TearDown() override {
        LanguageManager::SetLanguageOverride("");
        LanguageManager::SetDeviceLocaleProvider(nullptr);
        LanguageClient::ClearLabelTypes();
    }

    // A manager over `table` whose language is left at `languageID`.
    static LanguageManager* Make(const std::string& table, int languageID = 0) {
        auto* go = Engine::GameObject::Create("Languages");
        // Awake is held back until the scope closes at the return. Without it, AddComponent would
        // run Awake before the table is assigned; with it, the caller receives a manager that has
        // already parsed its table.
        Engine::World::BuildScope scope(Engine::World::current());  // fields before Awake
        auto* m = go->AddComponent<LanguageManager>();
        m->localizationText = table;
        m->languageID = languageID;
        // Otherwise the device locale could replace the languageID given by the caller.
        m->chooseLanguageFromDevice = false;
        return m;
    }
    // A manager that chooses its language as the game's does.
    static LanguageManager* MakeChoosing(const std::string& table) {
        // Neither languageID nor chooseLanguageFromDevice is touched, so their defaults decide.
        // Override and locale must be set before this call, since the choice is made by the time
        // it returns.
        auto* go = Engine::GameObject::Create("Languages");
        Engine::World::BuildScope scope(Engine::World::current());
        auto* m = go->AddComponent<LanguageManager>();
        m->localizationText = table;
        return m;
    }
    static std::vector<std::string> Texts(const LanguageManager& m, std::size_t i) {
        return m.languagesSupported.at(i).texts;
    }

    std::string locale;
};

// Three rows, so the valid ids are 0 to 2. The underscores serve the label client tests, and the
// bytes C3 B4 are the UTF-8 form of an accented o, which must come through unchanged.
const std::string kTable =
    "KEY,English,French\n"
    "hello,Hello,Bonjour\n"
    "bye,Bye_for_now,A_bient\xC3\xB4t\n";

TEST_F(LanguageManagerTest, HeaderWithKeyEnglishFrenchGivesTwoLanguagesEnglishFirst) {
    Engine::World world;
    LanguageManager* m = Make(kTable);
    ASSERT_EQ(m->languagesSupported.size(), 2u);
    EXPECT_EQ(m->languagesSupported[0].language, SystemLanguage::English);
    EXPECT_EQ(m->languagesSupported[1].language, SystemLanguage::French);
    EXPECT_EQ(LanguageManager::GetText(0), "English");  // the header row is id 0
    EXPECT_EQ(LanguageManager::GetText(1), "Hello");
    // The index is read at each GetText, so a change takes effect at once without parsing again.
    m->languageID = 1;
    EXPECT_EQ(LanguageManager::GetText(0), "French");
    EXPECT_EQ(LanguageManager::GetText(2), "A_bient\xC3\xB4t");
}

// Each case gives a table, the languages expected from its header and the texts expected for each.
// A text's id is its position in its own language's list, not its row in the table.
TEST_F(LanguageManagerTest, ParseCases) {
    struct Case {
        const char* what;
        std::string table;
        std::vector<SystemLanguage> languages;
        std::vector<std::vector<std::string>> texts;
        // The separators come last with defaults, so only the case that changes them has to name
        // them.
        char row = '\n', column = ',';
    };
    using L = SystemLanguage;
    // In the short-row case, row "a,Hi" has no French cell, so "Salut" from the next row becomes
    // French id 1 while its English partner "Yo" is id 2. A final newline yields one more row with
    // a single empty cell in column 0: harmless under a key column, but an extra text if that
    // column is a language. The names "english" and " French" make no column because case and
    // spaces count.
    const Case cases[] = {
        {"a final empty line adds nothing past column 0",
         "k,English,French\na,Hi,Salut\n",
         {L::English, L::French},
         {{"English", "Hi"}, {"French", "Salut"}}},
        {"a final empty line is a text of a language in column 0",
         "English,French\nHi,Salut\n",
         {L::English, L::French},
         {{"English", "Hi", ""}, {"French", "Salut"}}},
        {"a short row shifts the later ids of the languages it lacks",
         "k,English,French\na,Hi\nb,Yo,Salut",
         {L::English, L::French},
         {{"English", "Hi", "Yo"}, {"French", "Salut"}}},
        {"empty cells are texts",
         "k,English,French\na,,\nb,B,C",
         {L::English, L::French},
         {{"English", "", "B"}, {"French", "", "C"}}},
        {"only exact language names make columns",
         "k,english,Notes,German, French\na,x,y,z,w",
         {L::German},
         {{"German", "z"}}},
        {"carriage returns of Windows line ends are dropped",
         "k,English,French\r\na,Hi,Salut\r\n",
         {L::English, L::French},
         {{"English", "Hi"}, {"French", "Salut"}}},
        {"other separators",
         "k\tSpanish\tEnglish;a\tHola, amigo\tHi, friend",
         {L::Spanish, L::English},
         {{"Spanish", "Hola, amigo"}, {"English", "Hi, friend"}},
         ';',
         '\t'},
        {"an empty table has no language", "", {}, {}},
    };
    Engine::World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::LogCapture log;  // the empty table is reported
        auto* go = Engine::GameObject::Create("Languages");
        // Declared outside the inner block, because the checks need the manager after the build
        // scope has closed and Awake has parsed the table.
        Engine::Ref<LanguageManager> m;
        {
            Engine::World::BuildScope scope(world);
            m = go->AddComponent<LanguageManager>();
            m->localizationText = c.table;
            m->rowSeparator = c.row;
            m->columnSeparator = c.column;
            m->chooseLanguageFromDevice = false;
        }
        // A wrong size has to stop the test here, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(m->languagesSupported.size(), c.languages.size());
        for (std::size_t i = 0; i < c.languages.size(); ++i) {
            EXPECT_EQ(m->languagesSupported[i].language, c.languages[i]);
            EXPECT_EQ(m->languagesSupported[i].texts, c.texts[i]);
        }
        // Removes this case's manager at once, so the next case does not meet it.
        Engine::DestroyImmediate(go);
    }
}

TEST_F(LanguageManagerTest, IdsAndLanguageIndexOutsideTheTableGiveEmptyTextAndAnError) {
    Engine::World world;
    LanguageManager* m = Make(kTable);
    struct Case {
        int languageID, id;
        const char* error;
    };
    // An id is checked against the texts of the current language: with three texts, 3 is the first
    // id too high. The last two cases pair a valid id with a bad languageID, so their error can
    // only come from the language index.
    const Case cases[] = {
        {0, 3, "text id 3 is outside the 3 texts of English"},
        {0, -1, "text id -1 is outside"},
        {1, 1000, "text id 1000 is outside the 3 texts of French"},
        {2, 1, "languageID 2 is outside the table's 2 languages (English, French)"},
        {-1, 0, "languageID -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        m->languageID = c.languageID;
        // A new capture for each case, so the count of one error covers this call alone.
        Engine::LogCapture log;
        EXPECT_EQ(LanguageManager::GetText(c.id), "");
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.error));
    }
    // GetText is static and can be called when no manager exists; it then gives the empty text and
    // an error too, rather than failing.
    Engine::DestroyImmediate(m->gameObject());
    Engine::LogCapture log;
    EXPECT_EQ(LanguageManager::GetText(15), "");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "GetText(15): there is no language manager"));
}

TEST_F(LanguageManagerTest, LanguageComesFromTheOverrideTheDeviceOrEnglish) {
    struct Case {
        std::string override, locale;
        std::string table;
        SystemLanguage expected;
        bool warns = false;
    };
    using L = SystemLanguage;
    const std::string germanFrench = "k,German,French\na,Hallo,Salut";
    // The order is override, device locale, English, and last the language already set. With only
    // German and French columns, an Italian device finds neither its own language nor English, so
    // index 0, German, stays. "Klingon" names no language, so it is warned about and the device's
    // French is used.
    const Case cases[] = {
        {"", "fr_FR.UTF-8", kTable, L::French},
        {"", "fr_CA", kTable, L::French},
        {"", "de_DE.UTF-8", kTable, L::English},  // no German column
        {"", "", kTable, L::English},
        {"", "C", kTable, L::English},
        {"english", "fr_FR", kTable, L::English},  // names in any case
        {"fr", "en_US", kTable, L::French},        // or locale codes
        {"Klingon", "fr_FR", kTable, L::French, true},
        {"", "it_IT", germanFrench, L::German},  // neither the device's nor English: kept
        {"", "fr_BE", germanFrench, L::French},
    };
    Engine::World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.override + " / " + c.locale);
        LanguageManager::SetLanguageOverride(c.override);
        // Both settings are in place before the manager is made, because it chooses its language
        // as it wakes.
        locale = c.locale;
        Engine::LogCapture log;
        LanguageManager* m = MakeChoosing(c.table);
        EXPECT_EQ(m->currentLanguage(), c.expected);
        // The warning has to quote the rejected override, so an unrelated warning does not count.
        EXPECT_EQ(log.Contains(Engine::LogType::Warning, "\"" + c.override + "\""), c.warns);
        Engine::DestroyImmediate(m->gameObject());
    }
}

TEST(LanguageLocaleTest, LocalesMapToLanguages) {
    using L = SystemLanguage;
    // The language code is matched in any case and ends at an underscore, hyphen, dot or at sign.
    // Chinese needs more than the code: TW or Hant gives the traditional form, CN or a bare zh the
    // simplified one. C and POSIX are locales that name no language.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"fr_FR.UTF-8", L::French},
        {"pt-BR", L::Portuguese},
        {"EN_us", L::English},
        {"de@euro", L::German},
        {"nb_NO.UTF-8", L::Norwegian},
        {"zh_CN.GB2312", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional},
        {"zh-Hant-HK", L::ChineseTraditional},
        {"zh", L::ChineseSimplified},
        {"C", L::Unknown},
        {"C.UTF-8", L::Unknown},
        {"POSIX", L::Unknown},
        {"", L::Unknown},
        {"xx_XX", L::Unknown},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(Brisk::SystemLanguageFromLocale(locale), expected) << locale;
    EXPECT_EQ(Brisk::SystemLanguageFromName("French"), L::French);
    // The name lookup itself is exact; the override accepts "english" in lower case, so that
    // tolerance has to come from elsewhere.
    EXPECT_EQ(Brisk::SystemLanguageFromName("french"), std::nullopt);
    EXPECT_STREQ(Brisk::ToString(L::SerboCroatian), "SerboCroatian");
}

// LC_ALL goes before LC_MESSAGES, which goes before LANG. The environment belongs to the whole
// process, so the old values are put back at the end; the checks are EXPECTs, which do not leave
// the function, so a failure does not skip that.
TEST(LanguageLocaleTest, EnvironmentFollowsPosixPrecedence) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // empty optional marks a variable that was not set, as opposed to one set to an empty
        // string.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    setenv("LC_ALL", "", 1);  // set but empty counts as unset
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(LanguageManager::EnvironmentLocale(), "fr_FR.UTF-8");
    setenv("LC_ALL", "es_ES", 1);
    EXPECT_EQ(LanguageManager::EnvironmentLocale(), "es_ES");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(LanguageManager::EnvironmentLocale(), "de_DE.UTF-8");
    // Without a provider, DeviceLocale falls back to the environment.
    LanguageManager::SetDeviceLocaleProvider(nullptr);
    EXPECT_EQ(LanguageManager::DeviceLocale(), "de_DE.UTF-8");
    for (const Saved& s : saved)
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
}

TEST_F(LanguageManagerTest, ClientFillsItsLabelsAndTurnsUnderscoresIntoLineBreaks) {
    Engine::World world;
    Make(kTable);
    auto* root = Engine::GameObject::Create("Button");
    auto* caption = Engine::GameObject::Create("Caption", root->transform());
    auto* plain = caption->AddComponent<TestLabel>();
    auto* rich = caption->AddComponent<TestRichLabel>();
    // The client sits on the parent and the labels on its child, so the search for labels has to
    // include children.
    auto* client = root->AddComponent<LanguageClient>();
    // The fields are set after AddComponent without a build scope, which works because the client
    // fills its labels during the Step below.
    client->id = 2;
    client->isReplaceUnderscores = true;

    auto* other = Engine::GameObject::Create("Other");
    auto* otherLabel = other->AddComponent<TestLabel>();
    // This client leaves isReplaceUnderscores at its default, so its label gets the text with the
    // underscores in it.
    auto* verbatim = other->AddComponent<LanguageClient>();
    verbatim->id = 2;
    world.Step();

    EXPECT_EQ(plain->text, "Bye\nfor\nnow");  // two underscores: three lines
    EXPECT_EQ(rich->text, "Bye\nfor\nnow");
    // The label that was found is also stored in the client's txt field.
    EXPECT_EQ(client->txt.get(), plain);
    EXPECT_EQ(otherLabel->text, "Bye_for_now");
}

TEST_F(LanguageManagerTest, ClientWritesToItsAuthoredLabelAndReportsOneThatIsNotALabel) {
    Engine::World world;
    Make(kTable);
    auto* go = Engine::GameObject::Create("Title");
    auto* first = go->AddComponent<TestLabel>();
    auto* second = go->AddComponent<TestLabel>();
    auto* client = go->AddComponent<LanguageClient>();
    client->id = 1;
    // Two labels of one type sit on the object; naming the second shows that a reference set
    // beforehand wins over the search. The bad TMProTxt beside it is reported but does not keep
    // the plain label from being written.
    client->txt = second;
    client->TMProTxt = go->transform();  // not a label
    Engine::LogCapture log;
    world.Step();
    EXPECT_EQ(first->text, "(unset)");
    EXPECT_EQ(second->text, "Hello");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "TMProTxt is not a registered text label"));
}

TEST_F(LanguageManagerTest, ShippedTableHasEveryTextTheGameUsesInEnglishAndFrench) {
    Engine::World world;
    Engine::LogCapture log;
    LanguageManager* m = Make("");
    // LoadTable comes first and CheckAvailableLocalizations second, because the languages are
    // built from the loaded text; Make was given an empty table.
    ASSERT_TRUE(m->LoadTable(Engine::Application::ContentFile(LanguageManager::contentFile)));
    m->CheckAvailableLocalizations();
    ASSERT_EQ(m->languagesSupported.size(), 2u);
    // The loop and the format checks below use 0 and 1 as language indexes, so the column order is
    // asserted first.
    ASSERT_EQ(m->IndexOf(SystemLanguage::English), 0);
    ASSERT_EQ(m->IndexOf(SystemLanguage::French), 1);
    // Every row has every cell, so ids line up in both languages.
    EXPECT_EQ(Texts(*m, 0).size(), Texts(*m, 1).size());
    // Id 74 is the highest one used here, and it needs at least 75 texts.
    EXPECT_GT(Texts(*m, 0).size(), 74u);
    for (int language : {0, 1}) {
        m->languageID = language;
        for (int id : {15, 19, 53, 54, 74}) {
            SCOPED_TRACE(std::to_string(language) + ": " + std::to_string(id));
            EXPECT_FALSE(LanguageManager::GetText(id).empty());
        }
    }
    m->languageID = 0;
    // Text 74 is a format pattern with a place for the world number. It is known only at run time,
    // so it needs fmt::runtime, and a malformed pattern in the table would throw here.
    EXPECT_EQ(fmt::format(fmt::runtime(LanguageManager::GetText(74)), 3), "World 3");
    m->languageID = 1;
    EXPECT_EQ(fmt::format(fmt::runtime(LanguageManager::GetText(74)), 3), "Monde 3");
    // The capture began before Make, so starting with an empty table must not log an error either.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

}  // namespace
