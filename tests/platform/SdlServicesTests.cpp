// The SDL services backend: the per-user data folder, and links refused before SDL sees them
// (accepted links are not opened here: that would start the desktop's browser).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/platform/sdl/SdlServices.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// On Linux SDL puts the pref path under XDG_DATA_HOME, so pointing that at an empty temporary
// folder keeps the test out of the user's real data.
TEST(SdlServices, DataFolderDefaultsToThePrefPathOfTheGame) {
    const fs::path home = fs::temp_directory_path() / ("brisk-xdg-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; later that pointer is only
    // tested for null.
    const std::string saved = previous ? previous : "";
    const std::string savedData = Application::persistentDataPath();
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    ASSERT_TRUE(SdlServices::ApplyDefaultDataPath());
    const fs::path expected = home / "Brisk" / "Thrower";
    // Compares the folders themselves, so a trailing slash makes no difference, and both must
    // exist: the folder has to have been created too.
    EXPECT_TRUE(fs::equivalent(Application::persistentDataPath(), expected));

    // A variable that was unset is removed again rather than left empty.
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    Application::SetPersistentDataPath(savedData);
    fs::remove_all(home);
}

TEST(SdlServices, ContentLinksOutsideWebAndStoreSchemesAreRefused) {
    SdlServices services;
    LogCapture log;
    // Refused for its scheme; the next has an accepted scheme but a space inside.
    EXPECT_FALSE(services.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(services.OpenURL("https://a b"));
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

}  // namespace
