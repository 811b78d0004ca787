#include "framework/SaveContainer.h"

// Index: writing the document -> writing the file -> reading values -> reading the document.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

#include "engine/Debug.h"

namespace Brisk {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char* kRoot = "SaveContainer";
constexpr off_t kMaxFileBytes = static_cast<off_t>(SaveContainer::maxFileBytes);

// ---- writing the document

const char* BoolText(bool v) { return v ? "true" : "false"; }

template <class Int>
std::string IntText(Int v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// Shortest text that reads back to the same float; the serializer's spellings for the
// non-finite values.
std::string FloatText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

void AddValue(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node n = parent.append_child(name);
    // No text node for an empty string, so it is written as an empty element "<name />".
    if (!text.empty()) n.append_child(pugi::node_pcdata).set_value(text.c_str());
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

// ---- writing the file

std::string ErrnoText(int e) { return std::generic_category().message(e); }

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes `data` to `tmp`, flushes it to the disk and renames it over `path`. On failure returns
// the cause and removes the temporary file; `path` is untouched unless the rename succeeded.
std::optional<std::string> ReplaceFile(const std::string& path, const std::string& tmp,
                                       std::string_view data) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create '" + tmp + "': " + ErrnoText(errno);

    std::optional<std::string> failure;
    if (!WriteAll(fd, data))
        failure = "cannot write '" + tmp + "': " + ErrnoText(errno);
    else if (::fsync(fd) != 0)
        failure = "cannot flush '" + tmp + "': " + ErrnoText(errno);
    if (::close(fd) != 0 && !failure) failure = "cannot close '" + tmp + "': " + ErrnoText(errno);
    if (!failure && ::rename(tmp.c_str(), path.c_str()) != 0)
        failure = "cannot replace the file: " + ErrnoText(errno);
    if (failure) {
        ::unlink(tmp.c_str());
        return failure;
    }

    // Make the rename itself durable. Some file systems cannot sync a folder (EINVAL); the
    // new file is in place either way, so only a real I/O error is reported.
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (::fsync(dir) != 0 && errno != EINVAL && errno != ENOTSUP)
            failure = "cannot flush folder '" + folder + "': " + ErrnoText(errno);
        ::close(dir);
    }
    return failure;
}

// ---- reading values

std::string_view TrimXmlSpace(std::string_view s) {
    constexpr std::string_view ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// All character data directly inside `n` (text and CDATA sections, in order).
std::string TextOf(pugi::xml_node n) {
    std::string s;
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
    return s;
}

// A leading '+' is valid in the file format but not for from_chars.
std::string_view StripPlus(std::string_view s) {
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

bool ParseBool(std::string_view s, bool& out) {
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

template <class Int>
bool ParseInt(std::string_view s, Int& out) {
    s = StripPlus(s);
    Int v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return false;
    out = v;
    return true;
}

bool ParseFloat(std::string_view s, float& out) {
    if (s == "INF") return out = INFINITY, true;
    if (s == "-INF") return out = -INFINITY, true;
    if (s == "NaN") return out = NAN, true;
    s = StripPlus(s);
    // from_chars also takes "inf"/"nan" spellings; those are not part of the format.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.back())) || s.back() == '.'))
        return false;
    float v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

// Reads the element `name` under `parent` into `out` when it is present; a present element
// whose text does not parse makes the whole document damaged.
class Reader {
public:
    template <class T, class Parse>
    void Field(pugi::xml_node parent, const char* name, T& out, Parse parse, const char* kind) {
        if (!ok()) return;
        pugi::xml_node n = parent.child(name);
        if (!n) return;
        std::string text = TextOf(n);
        if (!parse(TrimXmlSpace(text), out)) {
            std::string where = parent.name() == std::string_view(kRoot)
                                    ? std::string(name)
                                    : std::string(parent.name()) + "/" + name;
            error = where + ": '" + text + "' is not " + kind;
        }
    }
    void Bool(pugi::xml_node p, const char* name, bool& out) {
        Field(p, name, out, ParseBool, "true or false");
    }
    template <class I>
    void Int(pugi::xml_node p, const char* name, I& out) {
        Field(p, name, out, ParseInt<I>, "a whole number in range");
    }
    void Float(pugi::xml_node p, const char* name, float& out) {
        Field(p, name, out, ParseFloat, "a number");
    }
    bool ok() const { return error.empty(); }
    std::string error;
};

bool ReadFile(const std::string& path, std::string& out, std::string& error) {
    // The kind is checked before opening: opening a FIFO waits for a writer that never comes,
    // and a device can hand out endless bytes. O_NONBLOCK covers a swap between the two calls;
    // it changes nothing for a regular file.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return error = "cannot open: " + ErrnoText(errno), false;
    if (!S_ISREG(before.st_mode)) return error = "not a regular file", false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return error = "cannot open: " + ErrnoText(errno), false;
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        error = "cannot read: " + ErrnoText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if (st.st_size > kMaxFileBytes) {
        error = "too large (" + std::to_string(st.st_size) + " bytes)";
    } else {
        out.clear();
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read: " + ErrnoText(errno);
                break;
            }
            if (n == 0) {
                ok = true;
                break;
            }
            out.append(buf, static_cast<size_t>(n));
            if (out.size() > static_cast<size_t>(kMaxFileBytes)) {
                error = "too large";
                break;
            }
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::string SaveContainer::ToXml() const {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";

    pugi::xml_node root = doc.append_child(kRoot);
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    if (appVersion) AddValue(root, "appVersion", *appVersion);
    AddValue(root, "noads", BoolText(noads));
    AddValue(root, "isGdprAccepted", BoolText(isGdprAccepted));
    AddValue(root, "listenToGdprEvent", BoolText(listenToGdprEvent));
    AddValue(root, "isFirstLaunch", BoolText(isFirstLaunch));
    pugi::xml_node s = root.append_child("settings");
    AddValue(s, "isVibrationsOn", BoolText(settings.isVibrationsOn));
    AddValue(s, "isSoundsOn", BoolText(settings.isSoundsOn));
    if (settings.isReduceMotionOn) AddValue(s, "isReduceMotionOn", BoolText(true));
    pugi::xml_node p = root.append_child("progression");
    AddValue(p, "highScore", IntText(progression.highScore));
    AddValue(p, "coins", IntText(progression.coins));
    AddValue(p, "level", IntText(progression.level));
    AddValue(p, "levelDuration", FloatText(progression.levelDuration));

    StringWriter w;
    doc.save(w, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    // The serializer ends the document at the root's closing tag.
    while (!w.out.empty() && w.out.back() == '\n') w.out.pop_back();
    return std::move(w.out);
}

std::optional<std::string> SaveContainer::WriteDocument(const std::string& path,
                                                        std::string_view document) {
    try {
        return ReplaceFile(path, path + ".tmp", document);
    } catch (const std::exception& e) {  // out of memory for a name
        return std::string(e.what());
    }
}

bool SaveContainer::Save(const std::string& path) const {
    std::optional<std::string> failure;
    try {
        failure = WriteDocument(path, ToXml());
    } catch (const std::exception& e) {  // out of memory while building the document
        failure = e.what();
    }
    if (!failure) return true;
    Engine::Debug::LogError("Could not write save file '" + path + "': " + *failure);
    return false;
}

std::optional<SaveContainer> SaveContainer::Load(const std::string& path, std::string* error) {
    std::string data, why;
    try {
        if (ReadFile(path, data, why)) return FromXml(data, error);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (error) *error = why;
    return std::nullopt;
}

std::optional<SaveContainer> SaveContainer::FromXml(std::string_view document, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<SaveContainer> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (document.starts_with(kBom)) document.remove_prefix(kBom.size());

    pugi::xml_document doc;
    // Keeps a string value that is only spaces, which the default would drop.
    const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result parsed =
        doc.load_buffer(document.data(), document.size(), flags, pugi::encoding_utf8);
    if (!parsed)
        return fail(std::string("not a complete XML document (") + parsed.description() +
                    " at byte " + std::to_string(parsed.offset) + ")");

    int elements = 0;
    for (pugi::xml_node n : doc.children()) elements += n.type() == pugi::node_element;
    pugi::xml_node root = doc.document_element();
    if (elements != 1) return fail("more than one top-level element");
    if (std::string_view(root.name()) != kRoot)
        return fail(std::string("root element is '") + root.name() + "', not '" + kRoot + "'");

    SaveContainer c;
    if (pugi::xml_node v = root.child("appVersion")) c.appVersion = TextOf(v);
    Reader r;
    r.Bool(root, "noads", c.noads);
    r.Bool(root, "isGdprAccepted", c.isGdprAccepted);
    r.Bool(root, "listenToGdprEvent", c.listenToGdprEvent);
    r.Bool(root, "isFirstLaunch", c.isFirstLaunch);
    pugi::xml_node s = root.child("settings");
    r.Bool(s, "isVibrationsOn", c.settings.isVibrationsOn);
    r.Bool(s, "isSoundsOn", c.settings.isSoundsOn);
    r.Bool(s, "isReduceMotionOn", c.settings.isReduceMotionOn);  // absent in older files
    pugi::xml_node p = root.child("progression");
    r.Int(p, "highScore", c.progression.highScore);
    r.Int(p, "coins", c.progression.coins);
    r.Int(p, "level", c.progression.level);
    r.Float(p, "levelDuration", c.progression.levelDuration);
    if (!r.ok()) return fail(r.error);
    return c;
}

}  // namespace Brisk
