// The localisation table's parse on wide tables: every language column, repeated names
// included, gets exactly its own cells, rows short of a column add nothing to it, and the
// parse splits the table once (its cost is measured in bench/ContentBench.cpp).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/LanguageManager.h"

namespace {

using Brisk::LanguageManager;
using Brisk::SystemLanguage;

constexpr std::array<const char*, 3> kNames = {"English", "French", "German"};
constexpr std::array<SystemLanguage, 3> kLanguages = {
    SystemLanguage::English, SystemLanguage::French, SystemLanguage::German};

// Column 0 holds keys, columns 1..columns cycle through kNames; row 2 stops halfway; rows end
// in "\r\n".
std::string WideTable(int columns) {
    std::string header = "key", row1 = "greeting", row2 = "farewell", row3 = "thanks";
    for (int c = 1; c <= columns; ++c) {
        header += std::string(",") + kNames[(c - 1) % 3];
        row1 += ",a" + std::to_string(c);
        if (c <= columns / 2) row2 += ",b" + std::to_string(c);
        row3 += ",c" + std::to_string(c);
    }
    return header + "\r\n" + row1 + "\r\n" + row2 + "\r\n" + row3;
}

TEST(LanguageTableTest, EveryColumnOfAWideTableGetsItsOwnCells) {
    Engine::World world;
    Engine::LogCapture log;
    constexpr int kColumns = 3000;
    auto* go = Engine::GameObject::Create("Languages");
    LanguageManager* m = nullptr;
    {
        Engine::World::BuildScope scope(world);
        m = go->AddComponent<LanguageManager>();
        m->localizationText = WideTable(kColumns);
        m->chooseLanguageFromDevice = false;
    }
    ASSERT_EQ(m->languagesSupported.size(), static_cast<std::size_t>(kColumns));
    for (int c = 1; c <= kColumns; ++c) {
        const Brisk::LanguageSupported& l = m->languagesSupported[static_cast<std::size_t>(c - 1)];
        const std::string n = std::to_string(c);
        std::vector<std::string> expected = {kNames[(c - 1) % 3], "a" + n};
        if (c <= kColumns / 2) expected.push_back("b" + n);
        expected.push_back("c" + n);
        ASSERT_EQ(l.language, kLanguages[(c - 1) % 3]) << c;
        ASSERT_EQ(l.texts, expected) << c;
    }

    // Filling one column on its own gives the same cells.
    Brisk::LanguageSupported alone;
    m->SetUpLanguage(alone, kColumns);
    EXPECT_EQ(alone.texts, m->languagesSupported.back().texts);
    Brisk::LanguageSupported none;
    m->SetUpLanguage(none, kColumns + 1);
    m->SetUpLanguage(none, -1);
    EXPECT_TRUE(none.texts.empty());
}

}  // namespace
