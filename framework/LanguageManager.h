#pragma once
// Interface texts by number, from one authored table with a column per language
// (content/localisation/texts.csv).
//
// The table: rows separated by rowSeparator, cells by columnSeparator, no quoting or
// escaping (so texts hold no separator). Row 0 is the header; a header cell that is the name
// of a system language ("English", "French", as ToString(SystemLanguage) writes them) makes
// its column a language column, any other header cell (the key column) is ignored. The text
// with id n is row n's cell in the language's column, so id 0 is the language's own name.
// A row without a cell in a language's column adds nothing to that language, which shifts
// the ids of the later rows: author every cell. With the line-feed row separator, a carriage
// return ending a row is dropped, so a table saved with Windows line ends reads the same.
//
// The language is chosen once, when the manager is created: the override (--language), else
// the device's language when the table has it, else English. The device's language comes
// from its locale: a platform hook when one is set, else LC_ALL, LC_MESSAGES or LANG.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Brisk {

// The system languages, by the English names that table headers use.
enum class SystemLanguage : int {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

const char* ToString(SystemLanguage language);
// The language of that exact name (case matters, as in table headers); nothing otherwise.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
// The language of a POSIX or BCP 47 locale ("fr_FR.UTF-8", "pt-BR", "zh_TW", "de"); Unknown
// for "C", "POSIX", empty or unknown codes.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

struct LanguageSupported {
    SystemLanguage language = SystemLanguage::Unknown;
    std::vector<std::string> texts;  // index = text id
};

class LanguageManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<LanguageManager> Instance;  // the last one created
    static constexpr const char* contentFile = "localisation/texts.csv";

    std::string localizationText;  // authored: the whole table
    char rowSeparator = '\n';
    char columnSeparator = ',';
    // Index in languagesSupported of the language used. Chosen at creation unless
    // chooseLanguageFromDevice is false, in which case the authored value is kept.
    int languageID = 0;
    bool chooseLanguageFromDevice = true;
    std::vector<LanguageSupported> languagesSupported;  // one per language column, in order

    // The text of that id in the selected language. An id or languageID outside the table,
    // or no manager, logs an error naming it and gives an empty text.
    static std::string GetText(int _id);

    // The parse: one LanguageSupported per language column, filled by SetUpLanguage.
    void CheckAvailableLocalizations();
    // Appends column `column` of every row, header included, to language.texts.
    void SetUpLanguage(LanguageSupported& language, int column) const;

    // Index of that language in languagesSupported; -1 when the table lacks it.
    int IndexOf(SystemLanguage language) const;
    // The language at languageID; Unknown when languageID is outside the list.
    SystemLanguage currentLanguage() const;

    // Reads a table file into localizationText. False, with a warning naming the file, when
    // it cannot be read (the table then stays empty).
    bool LoadTable(const std::string& path);

    // A language for the next managers created, by name ("French", any case) or locale code
    // ("fr"). Empty: none. One the table lacks is reported and the device language is used.
    static void SetLanguageOverride(std::string name);
    static const std::string& languageOverride();

    // The platform's locale reader (e.g. its preferred-locales call); null: the environment.
    using LocaleProvider = std::function<std::string()>;
    static void SetDeviceLocaleProvider(LocaleProvider provider);
    static std::string DeviceLocale();
    // The first set of LC_ALL, LC_MESSAGES, LANG; empty when none is.
    static std::string EnvironmentLocale();

    // Claims Instance, parses the table, chooses the language and keeps the object across
    // scene loads.
    void Awake() override;

private:
    // The table cut into cells once: row r holds cells[rowEnds[r - 1] .. rowEnds[r]), views
    // into localizationText.
    struct Cells {
        std::vector<std::string_view> cells;
        std::vector<std::size_t> rowEnds;
    };
    Cells SplitTable() const;
    static void Fill(LanguageSupported& language, std::size_t column, const Cells& table);

    void ChooseLanguage();
};

}  // namespace Brisk
