#pragma once
// The live-stream overlay's authored words, read from content/overlay/live-stream.json: the
// viewer names and, per language, the messages of each comment kind.
//
//   {
//     "viewers": ["pixel_pam", "throwking88", ...],
//     "messages": {
//       "English": { "good": ["What a throw!"], "neutral": ["hi from Lyon"], "bad": ["lol"] },
//       "French":  { "good": [...], "neutral": [...], "bad": [...] }
//     }
//   }
//
// Messages follow the language the LanguageManager chose; a language the file lacks reads
// English. A missing or malformed file, or a missing, empty or malformed list, logs one
// warning naming the file and the field, and that part falls back to built-in words so the
// stream still talks. Entries that are not strings are skipped with a warning.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "framework/LanguageManager.h"

namespace Brisk {

struct LiveStreamContent {
    static constexpr const char* contentFile = "overlay/live-stream.json";

    std::vector<std::string> viewers;
    std::vector<std::string> good;     // praise
    std::vector<std::string> neutral;  // chatter
    std::vector<std::string> bad;      // friendly mockery

    // The built-in words (French for French, English otherwise).
    static LiveStreamContent Defaults(SystemLanguage language);
    static LiveStreamContent FromJson(const nlohmann::json& document, const std::string& fileName,
                                      SystemLanguage language);
    static LiveStreamContent FromFile(const std::string& path, SystemLanguage language);
    // The content file in the current LanguageManager's language (English without one).
    static LiveStreamContent FromContent();
};

}  // namespace Brisk
