#include "engine/Application.h"

#include <filesystem>
#include <system_error>

#ifndef BRISK_VERSION
#define BRISK_VERSION "1.0"
#endif

namespace Engine {
namespace {
std::string g_version = BRISK_VERSION;
std::string g_dataPath;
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
    std::filesystem::create_directories(g_dataPath, ec);
    return g_dataPath;
}
void Application::SetPersistentDataPath(std::string path) { g_dataPath = std::move(path); }

int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }

bool Application::isBatchMode() { return g_batch; }
void Application::SetBatchMode(bool headless) { g_batch = headless; }

}  // namespace Engine
