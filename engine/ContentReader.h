#pragma once
// Reading authored files (JSON documents, text tables) so that no file can stop the game:
// a missing file, a folder or a pipe under a content file's name, a read error, a document
// nested deeper than any content needs, all become one reason text for the caller's warning.
// Messages about values use Preview(), which stays short whatever the value holds.
//
//   std::string why;
//   auto doc = ContentReader::ReadJson(path, why);   // nullopt: warn "<path>: <why>"
//   Warn(field, "expected a number, got " + ContentReader::Preview(value));
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ContentReader {
public:
    // Nesting levels (objects and lists) a document may have. Authored content uses fewer
    // than ten; the cap keeps every recursive walk of a document (copy, compare, dump) far
    // from the stack's end.
    static constexpr int kMaxDepth = 64;

    // The whole file as bytes. False, with `why` set ("cannot read the file", "is a folder,
    // not a file", ...), when `path` is not a readable regular file.
    static bool ReadText(const std::string& path, std::string& out, std::string& why);

    // JSON text (comments allowed) nested at most kMaxDepth deep. nullopt, with `why`
    // ("not valid JSON: ...", "nested deeper than 64 levels"), otherwise.
    static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& why);

    // ReadText then ParseJson.
    static std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& why);

    // The value as JSON text for a message, cut to about `maxChars` characters with "..."
    // (a long text, a big list or object), in time and memory bounded by `maxChars`.
    static std::string Preview(const nlohmann::json& value, std::size_t maxChars = 60);
};

}  // namespace Engine
