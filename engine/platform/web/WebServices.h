#pragma once
// Links on the web: opened in a new browser tab, the game's page staying where it is.
#include <string>

#include "engine/platform/ServicesBackend.h"

namespace Engine {

class WebServices : public ServicesBackend {
public:
    // Services has checked the scheme; false when the browser blocked the new tab.
    bool OpenURL(const std::string& url) override;
};

}  // namespace Engine
