#pragma once
// The services backend of headless runs and tests: opens nothing and records every link it
// was asked to open, so tests can read them.
#include <string>
#include <vector>

#include "engine/platform/ServicesBackend.h"

namespace Engine {

class ServicesRecorder : public ServicesBackend {
public:
    bool OpenURL(const std::string& url) override;

    const std::vector<std::string>& openedURLs() const { return opened_; }
    void Clear() { opened_.clear(); }

    // The current services backend when it is a recorder, else null.
    static ServicesRecorder* current();

private:
    std::vector<std::string> opened_;
};

}  // namespace Engine
