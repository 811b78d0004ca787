/*
 * Holds settings shared by the whole process in file-level globals. The data and content paths are
 * worked out on first use and then kept, so a Set call before that skips the search, and setting
 * an empty path brings it back. The search for content goes from the environment to the
 * executable's surroundings, then to a path given at build time, if there is one, and last to a
 * plain folder name.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/platform/Services.h"

#ifndef BRISK_VERSION
#define BRISK_VERSION "1.0"
#endif

namespace Engine {
namespace {
std::string g_version = BRISK_VERSION;
std::string g_dataPath;
std::string g_contentPath;
int g_targetFrameRate = -1;
bool g_batch = true;
}  // namespace

const std::string& Application::version() { return g_version; }
void Application::SetVersion(std::string v) { g_version = std::move(v); }

const std::string& Application::persistentDataPath() {
    if (g_dataPath.empty()) {
        std::error_code ec;
        g_dataPath = (std::filesystem::temp_directory_path(ec) / "brisk-data").string();
    }
    std::error_code ec;
    // Runs on every call, so the folder of a path just set, or one deleted meanwhile, is made
    // again; an error is dropped and the path is returned anyway.
    std::filesystem::create_directories(g_dataPath, ec);
    return g_dataPath;
}
void Application::SetPersistentDataPath(std::string path) { g_dataPath = std::move(path); }

namespace {
// The content folder an installed or copied game carries: beside the executable, or in the
// install prefix's data folder (bin/../share/brisk/content). Empty when neither is there.
std::string ContentBesideExecutable() {
    std::error_code ec;
    // This link belongs to Linux; where it can't be read the result is empty and contentPath tries
    // its next source.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    const std::filesystem::path dir = exe.parent_path();
    // For /opt/game/bin/run these are /opt/game/bin/content and /opt/game/share/brisk/content; the
    // first that holds a levels folder wins.
    for (const std::filesystem::path& candidate :
         {dir / "content", dir.parent_path() / "share" / "brisk" / "content"}) {
        if (std::filesystem::is_directory(candidate / "levels", ec)) return candidate.string();
    }
    return {};
}
}  // namespace

const std::string& Application::contentPath() {
    if (g_contentPath.empty()) {
        const char* env = std::getenv("BRISK_CONTENT_DIR");
        // A variable that is set but empty counts as not set.
        if (env && *env) {
            g_contentPath = env;
        } else {
            g_contentPath = ContentBesideExecutable();
#ifdef BRISK_CONTENT_DIR
            if (g_contentPath.empty()) g_contentPath = BRISK_CONTENT_DIR;
#endif
            // Relative, so it is looked up from the working directory.
            if (g_contentPath.empty()) g_contentPath = "content";
        }
    }
    return g_contentPath;
}
void Application::SetContentPath(std::string path) { g_contentPath = std::move(path); }
std::string Application::ContentFile(const std::string& relative) {
    return (std::filesystem::path(contentPath()) / relative).string();
}

int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }

bool Application::OpenURL(const std::string& url) { return Services::OpenURL(url); }

bool Application::isBatchMode() { return g_batch; }
void Application::SetBatchMode(bool headless) { g_batch = headless; }

}  // namespace Engine
