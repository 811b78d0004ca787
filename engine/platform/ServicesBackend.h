#pragma once
// The platform side of Services: what opening a link means on this device.
#include <string>

namespace Engine {

class ServicesBackend {
public:
    virtual ~ServicesBackend() = default;
    // Hands the link to the system (browser, store app); false when the system refused it.
    // Services has already checked the link's scheme.
    virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace Engine
