// Choosing the language: English when the table lacks the device's language, wherever the
// English column is; and the authored language kept, whatever the device says, when the choice
// from the device is off.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "framework/LanguageManager.h"

namespace {

using Brisk::LanguageManager;
using Brisk::SystemLanguage;

// English last, so falling back to the first column is told apart from falling back to English.
const std::string kEnglishLast =
    "KEY,French,German,English\n"
    "hello,Bonjour,Hallo,Hello\n";

class LanguageChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        LanguageManager::SetLanguageOverride("");
        LanguageManager::SetDeviceLocaleProvider([this] { return locale; });
    }
    void TearDown() override {
        LanguageManager::SetLanguageOverride("");
        LanguageManager::SetDeviceLocaleProvider(nullptr);
    }
    LanguageManager* Make(const std::string& table, bool fromDevice, int languageID = 0) {
        auto* go = Engine::GameObject::Create("Languages");
        Engine::World::BuildScope scope(world);  // fields before Awake
        auto* m = go->AddComponent<LanguageManager>();
        m->localizationText = table;
        m->chooseLanguageFromDevice = fromDevice;
        m->languageID = languageID;
        return m;
    }

    Engine::World world;
    std::string locale;
};

}  // namespace

TEST_F(LanguageChoiceTest, EnglishWhereverItsColumnIsWhenTheTableLacksTheDevicesLanguage) {
    // English first, with another language authored: English is still chosen over it.
    const std::string englishFirst = "KEY,English,Spanish\nhello,Hello,Hola\n";
    struct Case {
        const std::string& table;
        std::string locale;
        SystemLanguage expected;
        const char* hello;
    } cases[] = {
        {kEnglishLast, "it_IT.UTF-8", SystemLanguage::English, "Hello"},
        {kEnglishLast, "ja", SystemLanguage::English, "Hello"},
        {kEnglishLast, "", SystemLanguage::English, "Hello"},
        {kEnglishLast, "C", SystemLanguage::English, "Hello"},
        {kEnglishLast, "de_AT", SystemLanguage::German, "Hallo"},  // the device's, if there
        {kEnglishLast, "fr", SystemLanguage::French, "Bonjour"},
        {englishFirst, "it_IT", SystemLanguage::English, "Hello"},
        {englishFirst, "es_MX", SystemLanguage::Spanish, "Hola"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("locale \"" + c.locale + "\"");
        locale = c.locale;
        Engine::LogCapture log;
        LanguageManager* m = Make(c.table, true, 1);  // authored: a language that is not English
        EXPECT_EQ(m->currentLanguage(), c.expected);
        EXPECT_EQ(LanguageManager::GetText(1), c.hello);
        Engine::DestroyImmediate(m->gameObject());
    }
}

TEST_F(LanguageChoiceTest, TheAuthoredLanguageStaysWhenTheChoiceFromTheDeviceIsOff) {
    struct Case {
        int languageID;
        std::string locale;
        SystemLanguage expected;
    } cases[] = {
        {0, "de_DE", SystemLanguage::French},  // the device's language is in the table
        {1, "fr_FR", SystemLanguage::German},
        {2, "de_DE", SystemLanguage::English},
        {0, "it_IT", SystemLanguage::French},  // the device's is not, nor is English chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.languageID) + " / " + c.locale);
        locale = c.locale;
        Engine::LogCapture log;
        LanguageManager* m = Make(kEnglishLast, false, c.languageID);
        EXPECT_EQ(m->languageID, c.languageID);
        EXPECT_EQ(m->currentLanguage(), c.expected);
        Engine::DestroyImmediate(m->gameObject());
    }
}
