#pragma once
// The services backend of windowed runs: links open in the system's browser or store app
// through SDL, and the default persistent data folder is SDL's per-user preference path.
#include <string>

#include "engine/platform/ServicesBackend.h"

namespace Engine {

class SdlServices : public ServicesBackend {
public:
    // Checks the scheme again (a backend can be called directly), then SDL_OpenURL; a refusal
    // or a system failure logs one warning and returns false.
    bool OpenURL(const std::string& url) override;

    // SDL's preference folder for the game ("Brisk/Thrower" under the user's data folder),
    // created if missing; "" with a warning when SDL cannot give one.
    static std::string PrefPath();
    // Makes PrefPath() the persistent data folder (for runs without --data-dir); false, and
    // the folder left as it was, when there is no pref path.
    static bool ApplyDefaultDataPath();
};

}  // namespace Engine
