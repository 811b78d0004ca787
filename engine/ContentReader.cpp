#include "engine/ContentReader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {

using nlohmann::json;

// Thrown from the parser's callback to stop at the first object or list too deep.
struct TooDeep {};

void AppendString(std::string_view s, std::size_t room, std::string& out) {
    // One character past the room is enough to show that the text was cut.
    const json shown = std::string(s.substr(0, room + 1));
    out += shown.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Writes `v` as JSON into `out`, stopping soon after `limit` characters: every level of
// nesting writes a character before descending, so the recursion is bounded by `limit` too.
void Emit(const json& v, std::size_t limit, std::string& out) {
    if (out.size() > limit) return;
    switch (v.type()) {
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (out.size() > limit) return;
                if (!first) out += ", ";
                first = false;
                AppendString(it.key(), limit - std::min(limit, out.size()), out);
                out += ": ";
                Emit(it.value(), limit, out);
            }
            out += '}';
            return;
        }
        case json::value_t::array: {
            out += '[';
            bool first = true;
            for (const json& e : v) {
                if (out.size() > limit) return;
                if (!first) out += ", ";
                first = false;
                Emit(e, limit, out);
            }
            out += ']';
            return;
        }
        case json::value_t::string:
            AppendString(v.get_ref<const std::string&>(), limit - std::min(limit, out.size()), out);
            return;
        default:
            out += v.dump();
            return;
    }
}

}  // namespace

bool ContentReader::ReadText(const std::string& path, std::string& out, std::string& why) {
    out.clear();
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        why = "cannot read the file";
        return false;
    }
    // Opening a pipe would wait for a writer, and reading a folder fails mid-stream.
    if (std::filesystem::is_directory(status)) {
        why = "is a folder, not a file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "is not a regular file";
        return false;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = "cannot read the file";
            return false;
        }
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            why = "cannot read the file";
            out.clear();
            return false;
        }
    } catch (const std::exception& e) {
        // The standard streams report a failed read (EIO, EISDIR ...) by throwing.
        why = std::string("cannot read the file (") + e.what() + ")";
        out.clear();
        return false;
    }
    return true;
}

std::optional<json> ContentReader::ParseJson(std::string_view text, std::string& why) {
    const json::parser_callback_t depthLimit = [](int depth, json::parse_event_t event, json&) {
        // `depth` counts the containers around the one starting: 0 for the document itself.
        if ((event == json::parse_event_t::object_start ||
             event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text, depthLimit, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const TooDeep&) {
        why = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const json::exception& e) {
        // Syntax errors, and numbers too large for a double (out_of_range).
        why = std::string("not valid JSON: ") + e.what();
        // The parser quotes the token it stopped at, which may be a whole long text.
        constexpr std::size_t kMaxReason = 200;
        if (why.size() > kMaxReason) why = why.substr(0, kMaxReason) + "...";
    }
    return std::nullopt;
}

std::optional<json> ContentReader::ReadJson(const std::string& path, std::string& why) {
    std::string text;
    if (!ReadText(path, text, why)) return std::nullopt;
    return ParseJson(text, why);
}

std::string ContentReader::Preview(const json& value, std::size_t maxChars) {
    std::string out;
    Emit(value, maxChars, out);
    if (out.size() <= maxChars) return out;
    std::size_t cut = maxChars;
    // Never split a UTF-8 sequence: back up to the start of the character at the cut.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    return out + "...";
}

}  // namespace Engine
