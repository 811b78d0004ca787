#include "engine/platform/web/WebServices.h"

#include <emscripten.h>

#include "engine/Debug.h"

namespace Engine {

bool WebServices::OpenURL(const std::string& url) {
    // noopener: the new page gets no handle back to the game's page.
    // clang-format off
    const int opened = EM_ASM_INT(
        {
            try {
                var w = window.open(UTF8ToString($0), "_blank", "noopener");
                // With noopener the browser returns null even when the tab opened.
                return w === null || w ? 1 : 0;
            } catch (e) {
                return 0;
            }
        },
        url.c_str());
    // clang-format on
    if (!opened) Debug::LogWarning("OpenURL: the browser did not open '" + url + "'");
    return opened != 0;
}

}  // namespace Engine
