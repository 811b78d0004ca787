/*
 * Connects the engine's link opening and data folder to SDL. OpenURL checks the link before SDL
 * sees it; ApplyDefaultDataPath takes the folder from PrefPath and hands it to Application,
 * treating an empty path as failure.
 */
#include "engine/platform/sdl/SdlServices.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/platform/Services.h"

namespace Engine {

bool SdlServices::OpenURL(const std::string& url) {
    if (!Services::IsOpenableURL(url)) {
        Debug::LogWarning("OpenURL: refused a link that is not http, https, market or itms-apps");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning("OpenURL: the system could not open '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlServices::PrefPath() {
    char* path = SDL_GetPrefPath("Brisk", "Thrower");
    if (!path) {
        Debug::LogWarning(std::string("No per-user data folder from SDL: ") + SDL_GetError());
        return {};
    }
    // Copied first, because the buffer SDL returned is the caller's to release with SDL_free.
    std::string result = path;
    SDL_free(path);
    return result;
}

bool SdlServices::ApplyDefaultDataPath() {
    std::string path = PrefPath();
    if (path.empty()) return false;
    Application::SetPersistentDataPath(std::move(path));
    return true;
}

}  // namespace Engine
