/*
 * Turns the authored table text into one list of texts per language and picks which list GetText
 * reads. Awake drives it: CheckAvailableLocalizations splits the table and fills
 * languagesSupported, then ChooseLanguage sets languageID, an index into that list, so the parse
 * has to come first. Language names and locale codes meet in the SystemLanguage enum: header cells
 * are matched by exact name, the device's locale through a code table, and the override by either.
 * The override and the locale provider are static, shared by all managers, and are read while a
 * manager chooses its language, so a later change leaves languageID as it is.
 */
#include "framework/LanguageManager.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/ContentReader.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace Brisk {
namespace {

// Indexed by the enum's value, so the order here must be that of SystemLanguage: Arabic is 1 and
// finds "Arabic". A name left out or swapped would give other languages the wrong header name. The
// size is taken from Unknown, which therefore has to stay the last enumerator.
constexpr std::array<const char*, static_cast<std::size_t>(SystemLanguage::Unknown) + 1>
    kLanguageNames = {
        "Afrikaans",
        "Arabic",
        "Basque",
        "Belarusian",
        "Bulgarian",
        "Catalan",
        "Chinese",
        "Czech",
        "Danish",
        "Dutch",
        "English",
        "Estonian",
        "Faroese",
        "Finnish",
        "French",
        "German",
        "Greek",
        "Hebrew",
        "Hungarian",
        "Icelandic",
        "Indonesian",
        "Italian",
        "Japanese",
        "Korean",
        "Latvian",
        "Lithuanian",
        "Norwegian",
        "Polish",
        "Portuguese",
        "Romanian",
        "Russian",
        "SerboCroatian",
        "Slovak",
        "Slovenian",
        "Spanish",
        "Swedish",
        "Thai",
        "Turkish",
        "Ukrainian",
        "Vietnamese",
        "ChineseSimplified",
        "ChineseTraditional",
        "Hindi",
        "Unknown",
};

// ISO 639 codes (two letters, and the old ones some systems still report).
struct LocaleCode {
    std::string_view code;
    SystemLanguage language;
};
// Codes are lower-case because the lookup compares them with a lowered locale. Several codes may
// share a language, as "no", "nb" and "nn" do. Chinese has no row: "zh" needs the script or region
// as well, and SystemLanguageFromLocale handles it before this table is searched.
constexpr LocaleCode kLocaleCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a byte above 127 becomes where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A static inside a function is built at its first use, so the override can be set before any
// manager exists and whatever the order in which other globals are initialised. Provider below
// works the same way.
std::string& LanguageOverride() {
    static std::string name;
    return name;
}
LanguageManager::LocaleProvider& Provider() {
    static LanguageManager::LocaleProvider provider;
    return provider;
}

// The override as a language: a name in any case, else a locale code.
SystemLanguage OverrideLanguage(const std::string& name) {
    const std::string lower = Lower(name);
    // The bound stops one short of the end, so the word "Unknown" is not taken as a language name.
    // "FRENCH" is lowered and matches entry 14, French; "pt-BR" matches no name and goes on to the
    // locale lookup, which gives Portuguese.
    for (std::size_t i = 0; i + 1 < kLanguageNames.size(); ++i)
        if (Lower(kLanguageNames[i]) == lower) return static_cast<SystemLanguage>(i);
    return SystemLanguageFromLocale(name);
}

std::string LanguageList(const std::vector<LanguageSupported>& languages) {
    std::string list;
    for (const LanguageSupported& l : languages)
        list += (list.empty() ? "" : ", ") + std::string(ToString(l.language));
    return list.empty() ? "none" : list;
}

}  // namespace

const char* ToString(SystemLanguage language) {
    // A negative value becomes a very large index through this cast, so the one comparison below
    // covers both ends of the range.
    const auto i = static_cast<std::size_t>(language);
    return i < kLanguageNames.size() ? kLanguageNames[i] : "Unknown";
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (name == kLanguageNames[i]) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier" or "ll-Script-CC": the language is the part before the first
    // separator, the region or script after it.
    const std::size_t cut = locale.find_first_of("_-.@");
    // Without a separator cut is npos and substr takes the whole string. "fr_FR.UTF-8" is cut at 2
    // and gives "fr"; "C" gives "c", which has no entry and ends as Unknown.
    const std::string code = Lower(locale.substr(0, cut));
    if (code == "zh") {
        // Each rfind(..., 0) == 0 is a prefix test on what follows the first separator.
        // "zh_TW.UTF-8" leaves "tw.utf-8" and is traditional; "zh-Hans-HK" leaves "hans-hk" and is
        // simplified, because the script comes before the region. Plain "zh" is simplified too. No
        // locale yields SystemLanguage::Chinese, so a column headed "Chinese" is not chosen by
        // locale.
        const std::string rest = cut == std::string_view::npos ? "" : Lower(locale.substr(cut + 1));
        const bool traditional = rest.rfind("hant", 0) == 0 || rest.rfind("tw", 0) == 0 ||
                                 rest.rfind("hk", 0) == 0 || rest.rfind("mo", 0) == 0;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    for (const LocaleCode& c : kLocaleCodes)
        if (c.code == code) return c.language;
    return SystemLanguage::Unknown;
}

// ---------------------------------------------------------------- the table

LanguageManager::Cells LanguageManager::SplitTable() const {
    // The views point into localizationText, so the result must be used before that string changes
    // or goes away. Even an empty text gives one row with one empty cell, so rowEnds has at least
    // one entry.
    Cells table;
    const std::string_view text = localizationText;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(rowSeparator, start);
        const bool lastRow = end == std::string_view::npos;
        if (lastRow) end = text.size();
        std::string_view row = text.substr(start, end - start);
        // Left in place, the carriage return would stick to the last cell: a header ending in
        // "French\r" would match no language name and lose that column.
        if (rowSeparator == '\n' && !row.empty() && row.back() == '\r') row.remove_suffix(1);
        // A plain character split: n separators give n + 1 cells, empty ones included.
        std::size_t cellStart = 0;
        while (true) {
            const std::size_t cellEnd = row.find(columnSeparator, cellStart);
            table.cells.push_back(row.substr(cellStart, cellEnd == std::string_view::npos
                                                            ? std::string_view::npos
                                                            : cellEnd - cellStart));
            if (cellEnd == std::string_view::npos) break;
            cellStart = cellEnd + 1;
        }
        // Stores a running total of cells, not the row's own count. "id,English\n0,Hi\n" gives the
        // ends 2, 4 and 5: the final line feed opens a last row that holds one empty cell.
        table.rowEnds.push_back(table.cells.size());
        if (lastRow) return table;
        start = end + 1;
    }
}

void LanguageManager::CheckAvailableLocalizations() {
    // Cleared first, so a second call rebuilds the list instead of appending the same languages
    // again. languageID is not adjusted here.
    languagesSupported.clear();
    // Split once: re-splitting the table for every language column made a wide table's
    // parse grow with the square of its size.
    const Cells table = SplitTable();
    // The header row alone decides which columns are looked at; cells further right in longer rows
    // are ignored.
    const std::size_t headerCells = table.rowEnds.front();
    for (std::size_t column = 0; column < headerCells; ++column) {
        // The match is exact, so "french" or " French" is no language column. Two columns with the
        // same header both get an entry, and IndexOf then finds the left one.
        const auto language = SystemLanguageFromName(table.cells[column]);
        if (!language) continue;  // the key column, notes ...
        LanguageSupported entry;
        entry.language = *language;
        Fill(entry, column, table);
        languagesSupported.push_back(std::move(entry));
    }
}

void LanguageManager::SetUpLanguage(LanguageSupported& language, int column) const {
    // A negative column leaves the texts as they are, and one past the end of a row adds nothing
    // for that row.
    if (column < 0) return;
    Fill(language, static_cast<std::size_t>(column), SplitTable());
}

void LanguageManager::Fill(LanguageSupported& language, std::size_t column, const Cells& table) {
    std::size_t rowStart = 0;
    // Walks the rows by their end positions; rowEnd - rowStart is the row's cell count. With ends
    // 2 and 4, column 1 takes cells[1] and then cells[3]. Each view is copied into a string, so
    // the texts outlive the split table.
    for (const std::size_t rowEnd : table.rowEnds) {
        if (column < rowEnd - rowStart) language.texts.emplace_back(table.cells[rowStart + column]);
        rowStart = rowEnd;
    }
}

int LanguageManager::IndexOf(SystemLanguage language) const {
    for (std::size_t i = 0; i < languagesSupported.size(); ++i)
        if (languagesSupported[i].language == language) return static_cast<int>(i);
    return -1;
}

SystemLanguage LanguageManager::currentLanguage() const {
    if (languageID < 0 || static_cast<std::size_t>(languageID) >= languagesSupported.size())
        return SystemLanguage::Unknown;
    return languagesSupported[static_cast<std::size_t>(languageID)].language;
}

std::string LanguageManager::GetText(int _id) {
    const LanguageManager* manager = Instance.get();
    if (!manager) {
        Engine::Debug::LogError("LanguageManager.GetText(" + std::to_string(_id) +
                                "): there is no language manager");
        return {};
    }
    const auto& languages = manager->languagesSupported;
    // An empty languagesSupported fails here even with the default languageID 0, so the indexing
    // below always has an entry to refer to.
    if (manager->languageID < 0 ||
        static_cast<std::size_t>(manager->languageID) >= languages.size()) {
        Engine::Debug::LogError("LanguageManager.GetText(" + std::to_string(_id) +
                                "): languageID " + std::to_string(manager->languageID) +
                                " is outside the table's " + std::to_string(languages.size()) +
                                " languages (" + LanguageList(languages) + ")");
        return {};
    }
    const LanguageSupported& language = languages[static_cast<std::size_t>(manager->languageID)];
    if (_id < 0 || static_cast<std::size_t>(_id) >= language.texts.size()) {
        Engine::Debug::LogError("LanguageManager.GetText: text id " + std::to_string(_id) +
                                " is outside the " + std::to_string(language.texts.size()) +
                                " texts of " + ToString(language.language));
        return {};
    }
    return language.texts[static_cast<std::size_t>(_id)];
}

bool LanguageManager::LoadTable(const std::string& path) {
    std::string why;
    // Only the raw text is replaced. To reach languagesSupported it must be loaded before Awake
    // runs, or be followed by CheckAvailableLocalizations.
    if (!Engine::ContentReader::ReadText(path, localizationText, why)) {
        Engine::Debug::LogWarning(path + ": " + why +
                                  " (the localisation table); every text is empty");
        localizationText.clear();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- choosing the language

void LanguageManager::SetLanguageOverride(std::string name) {
    LanguageOverride() = std::move(name);
}

const std::string& LanguageManager::languageOverride() { return LanguageOverride(); }

void LanguageManager::SetDeviceLocaleProvider(LocaleProvider provider) {
    Provider() = std::move(provider);
}

std::string LanguageManager::DeviceLocale() {
    // An empty std::function tests false, which selects the environment. When a provider is set
    // its answer is final: an empty string from it does not fall back to the environment.
    if (const LocaleProvider& provider = Provider()) return provider();
    return EnvironmentLocale();
}

// A variable that is set but empty counts as unset, so LC_ALL="" lets LC_MESSAGES decide.
std::string LanguageManager::EnvironmentLocale() {
    // The POSIX order of precedence for the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

void LanguageManager::ChooseLanguage() {
    const std::string& wanted = languageOverride();
    if (!wanted.empty()) {
        // An override that names no known language becomes Unknown; when the table has no such
        // column, IndexOf gives -1 and control falls through to the device's locale.
        const int index = IndexOf(OverrideLanguage(wanted));
        if (index >= 0) {
            languageID = index;
            Engine::Debug::Log(std::string("Language: ") + ToString(currentLanguage()) +
                               " (asked for)");
            return;
        }
        Engine::Debug::LogWarning("Language \"" + wanted + "\" is not in the localisation table (" +
                                  LanguageList(languagesSupported) +
                                  "); using the device's language");
    }
    const std::string locale = DeviceLocale();
    if (const int index = IndexOf(SystemLanguageFromLocale(locale)); index >= 0) {
        languageID = index;
        Engine::Debug::Log(std::string("Language: ") + ToString(currentLanguage()) +
                           " (the device's locale \"" + locale + "\")");
        return;
    }
    // The last resort. When the table has no English column either, languageID keeps its authored
    // value, which by default is the first language column.
    if (const int index = IndexOf(SystemLanguage::English); index >= 0) {
        languageID = index;
        Engine::Debug::Log("Language: English (the table lacks the device's locale \"" + locale +
                           "\")");
    }
}

void LanguageManager::Awake() {
    // A later manager replaces an earlier one here, and GetText then reads the later one's table.
    // The parse must precede ChooseLanguage, which searches languagesSupported.
    Instance = this;
    CheckAvailableLocalizations();
    if (chooseLanguageFromDevice) ChooseLanguage();
    if (languagesSupported.empty())
        Engine::Debug::LogWarning("LanguageManager on '" + name() +
                                  "': the localisation table has no language column; every "
                                  "text is empty");
    Engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Brisk
