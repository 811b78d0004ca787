/*
 * Fills the module's text with a snapshot of application, device and screen facts each time it is
 * set visible. The figures then stand still until the next such call.
 */
#include "console/SystemInfoModule.h"

#include "console/PerformanceOverlay.h"
#include "engine/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

namespace OrvaGames::OrvaConsole {

void SystemInfoModule::SetIsVisible(bool visible) {
    OrvaConsoleModule::SetIsVisible(visible);
    // Hiding skips the work, and a module without a label still gets the base call.
    if (visible && infoText) infoText->text = Describe();
}

std::string SystemInfoModule::Describe() {
    using Engine::SystemInfo;
    const Engine::Rect safe = Engine::Screen::safeArea();
    std::string s;
    s += "Version: " + Engine::Application::version() + "\n";
    s += "Device: " + SystemInfo::deviceModel() + "\n";
    s += "Graphics: " + SystemInfo::graphicsDeviceName() + "\n";
    s += "Graphics version: " + SystemInfo::graphicsDeviceVersion() + "\n";
    // The cast drops the fraction, so a density of 440.6 reads 440.
    s += "Screen: " + std::to_string(Engine::Screen::width()) + " x " +
         std::to_string(Engine::Screen::height()) + " px, " +
         std::to_string(static_cast<int>(Engine::Screen::dpi())) + " dpi\n";
    // Position comes first, then size, as in "0, 40, 1080 x 1840".
    s += "Safe area: " + std::to_string(static_cast<int>(safe.x)) + ", " +
         std::to_string(static_cast<int>(safe.y)) + ", " +
         std::to_string(static_cast<int>(safe.width)) + " x " +
         std::to_string(static_cast<int>(safe.height)) + "\n";
    s += "Memory in use: " + std::to_string(PerformanceOverlay::MemoryInUse() / (1024 * 1024)) +
         " MB\n";
    // Reads -1 until a rate has been set, the starting value in Application.
    s += "Target frame rate: " + std::to_string(Engine::Application::targetFrameRate()) + "\n";
    return s;
}

}  // namespace OrvaGames::OrvaConsole
