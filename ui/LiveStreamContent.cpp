/*
 * Turns the overlay's JSON into viewer names and three message lists for one language. FromContent
 * picks the language and path, FromFile loads the document, and FromJson lays the authored lists
 * over the built-in ones from Defaults. Because FromJson begins with a complete set of words, it
 * can return at any failed check and still give usable content. Failures stay local: a bad list
 * loses only itself, and a bad entry only that entry.
 */
#include "ui/LiveStreamContent.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/ContentReader.h"
#include "framework/SettingsReader.h"

namespace Brisk {

namespace {

// A non-empty list of strings under `key`; false (with one warning) when absent, not a
// list, or without a single string, leaving `out` alone.
bool ReadList(const SettingsReader& r, const char* key, std::vector<std::string>& out) {
    const nlohmann::json* v = r.Find(key);
    if (!v) {
        r.Warn(key, "missing; using the built-in list");
        return false;
    }
    if (!v->is_array()) {
        r.Warn(key, "expected a list of texts, got " + Engine::ContentReader::Preview(*v) +
                        "; using the built-in list");
        return false;
    }
    // Gathered apart from `out`, so a list that turns out to have no usable text leaves the
    // built-in words whole. For example, ["hi", 3, ""] yields one text and two warnings, for
    // entries [1] and [2], while [3] alone yields none and returns false.
    std::vector<std::string> read;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& e = (*v)[i];
        if (e.is_string() && !e.get<std::string>().empty())
            read.push_back(e.get<std::string>());
        else
            r.Warn(std::string(key) + "[" + std::to_string(i) + "]",
                   "expected a non-empty text, got " + Engine::ContentReader::Preview(e) +
                       "; skipped");
    }
    if (read.empty()) {
        r.Warn(key, "has no texts; using the built-in list");
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace

LiveStreamContent LiveStreamContent::Defaults(SystemLanguage language) {
    LiveStreamContent c;
    // The viewer names are the same for both languages; only the messages differ.
    c.viewers = {"pixel_pam", "throwking88", "mila.rose", "captain_kev",
                 "lou_lou",   "dart_vader",  "sam_plays", "nina_k"};
    if (language == SystemLanguage::French) {
        c.good = {"Quel lancer !", "Trop fort !", "Incroyable !", "Champion !"};
        c.neutral = {"Coucou de Lyon", "Je viens d'arriver", "C'est quel niveau ?",
                     "Salut le live"};
        c.bad = {"Mdr raté", "Presque !", "Ma grand-mère vise mieux", "Oups"};
    } else {
        c.good = {"What a throw!", "So good!", "Insane aim!", "Champion!"};
        c.neutral = {"Hi from Leeds", "Just got here", "What level is this?", "Hello chat"};
        c.bad = {"lol missed", "So close!", "My grandma aims better", "Oops"};
    }
    return c;
}

LiveStreamContent LiveStreamContent::FromJson(const nlohmann::json& document,
                                              const std::string& fileName,
                                              SystemLanguage language) {
    LiveStreamContent c = Defaults(language);
    SettingsReader root(document, fileName);
    root.ReportUnknownKeys({"viewers", "messages"});
    // Read before the messages are checked, so authored viewers survive the early returns below.
    ReadList(root, "viewers", c.viewers);

    const nlohmann::json* messages = root.Find("messages");
    if (!messages || !messages->is_object()) {
        root.Warn("messages", "expected an object of languages; using the built-in messages");
        return c;
    }
    std::string name = ToString(language);
    // Only an absent language turns to English. One that is present but not an object keeps its
    // name, gets the warning below and leaves the requested language's built-in messages in place.
    if (!messages->contains(name)) name = ToString(SystemLanguage::English);
    const auto it = messages->find(name);
    if (it == messages->end() || !it->is_object()) {
        root.Warn("messages." + name,
                  "expected an object with good, neutral and bad; using the built-in messages");
        return c;
    }
    // Words from one language only: a list missing here falls back to the built-in list of
    // the language actually read, never to another language's authored words.
    const LiveStreamContent fallback =
        Defaults(name == "French" ? SystemLanguage::French : SystemLanguage::English);
    // With French requested and only English in the file, `c` still holds French words here.
    // Resetting all three lists first means that a missing "bad" list gives English mockery beside
    // the English praise.
    c.good = fallback.good;
    c.neutral = fallback.neutral;
    c.bad = fallback.bad;
    // The third argument places this reader at the language's own object within the document.
    SettingsReader r(*it, fileName, "messages." + name);
    r.ReportUnknownKeys({"good", "neutral", "bad"});
    ReadList(r, "good", c.good);
    ReadList(r, "neutral", c.neutral);
    ReadList(r, "bad", c.bad);
    return c;
}

LiveStreamContent LiveStreamContent::FromFile(const std::string& path, SystemLanguage language) {
    const auto document = SettingsReader::ReadFile(path);
    return document ? FromJson(*document, path, language) : Defaults(language);
}

LiveStreamContent LiveStreamContent::FromContent() {
    SystemLanguage language = SystemLanguage::English;
    // Without a LanguageManager instance the language stays English.
    if (const LanguageManager* manager = LanguageManager::Instance.get())
        language = manager->currentLanguage();
    return FromFile(Engine::Application::ContentFile(contentFile), language);
}

}  // namespace Brisk
