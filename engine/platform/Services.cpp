/*
 * Checks links against a fixed list of schemes and passes the accepted ones to the installed
 * backend. OpenURL runs IsOpenableURL before it reaches for the backend, so a refused link is only
 * logged. The backend sits in a single slot that gets a recorder on first use; SetBackend destroys
 * the one it replaces, so a reference from backend() must not be kept across that call.
 */
#include "engine/platform/Services.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "engine/Debug.h"
#include "engine/platform/ServicesRecorder.h"

namespace Engine {

namespace {

std::unique_ptr<ServicesBackend>& Slot() {
    static std::unique_ptr<ServicesBackend> backend;
    return backend;
}

// For the log: a link is outside input, so its control characters are shown escaped.
std::string Printable(const std::string& url) {
    std::string out;
    for (unsigned char c : url) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            // A newline becomes the four characters \x0a, which fit the buffer with their
            // terminator.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

bool Services::IsOpenableURL(const std::string& url) {
    static constexpr std::array<std::string_view, 4> kSchemes = {"http", "https", "market",
                                                                 "itms-apps"};
    std::size_t colon = url.find(':');
    // Refuses text without a colon and a bare scheme such as "http:".
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    // Makes "HTTPS" match "https"; without the unsigned char cast, tolower would be undefined for
    // negative values.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool known = false;
    for (std::string_view s : kSchemes) known = known || scheme == s;
    if (!known) return false;
    // Bytes from 0x80 up pass, so unescaped UTF-8 in a link is accepted.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Services::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Debug::LogWarning("OpenURL: refused '" + Printable(url) +
                          "': only http, https, market and itms-apps links are opened");
        return false;
    }
    return backend().OpenURL(url);
}

ServicesBackend& Services::backend() {
    if (!Slot()) SetBackend(nullptr);
    return *Slot();
}

ServicesBackend& Services::SetBackend(std::unique_ptr<ServicesBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<ServicesRecorder>();
    return *Slot();
}

}  // namespace Engine
