#pragma once
// Small device services game code calls directly: opening a link (the store page of the rate
// button, a privacy page). Links come from authored content, so only web and store schemes
// are opened (http, https, market, itms-apps); anything else is refused with a warning.
//
// The backend is a ServicesRecorder (headless runs and tests) until the executable installs
// the platform's (SdlServices in windowed runs).
#include <memory>
#include <string>

#include "engine/platform/ServicesBackend.h"

namespace Engine {

class Services {
public:
    // True when the link was handed to the system. A refused or malformed link logs one
    // warning and returns false.
    static bool OpenURL(const std::string& url);
    // A scheme from the list above, then at least one character, and no spaces or control
    // characters anywhere.
    static bool IsOpenableURL(const std::string& url);

    static ServicesBackend& backend();
    // Null: back to a fresh recorder. Returns the new backend.
    static ServicesBackend& SetBackend(std::unique_ptr<ServicesBackend> backend);
};

}  // namespace Engine
