/*
 * Gathers facts from SystemInfo, Screen and Application into one DeviceFacts value, asking again
 * on each Read except for the processor name, which is worked out once. A single owning slot holds
 * the query in use, and current() fills it with the portable one when it is empty. The sound
 * device and battery fields keep their defaults here.
 */
#include "engine/platform/DeviceQuery.h"

#include <fstream>

#include "engine/Application.h"
#include "engine/platform/Screen.h"

namespace Engine {

namespace {

std::unique_ptr<DeviceQuery>& Slot() {
    static std::unique_ptr<DeviceQuery> query;
    return query;
}

// "model name	: AMD EPYC 7B13" on x86; ARM kernels name the part under "Hardware" or
// "Processor" instead, when at all.
std::string ProcessorType() {
#ifdef __linux__
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    std::string fallback;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon);
        // The key of "model name\t: X" is "model name\t" until this drops the tab. For a blank key
        // the search gives npos, and npos + 1 wraps to 0, which empties it.
        key.erase(key.find_last_not_of(" \t") + 1);
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r") + 1);
        if (value.empty()) continue;
        if (key == "model name") return value;
        // Held back rather than returned, since a "model name" further down still wins.
        if (fallback.empty() && (key == "Hardware" || key == "Processor")) fallback = value;
    }
    return fallback;
#else
    return {};
#endif
}

}  // namespace

const char* ToString(PowerState state) {
    switch (state) {
        case PowerState::Unknown:
            return "Unknown";
        case PowerState::OnBattery:
            return "On battery";
        case PowerState::NoBattery:
            return "No battery";
        case PowerState::Charging:
            return "Charging";
        case PowerState::Charged:
            return "Charged";
    }
    return "Unknown";
}

DeviceFacts DeviceQuery::Read() const {
    DeviceFacts f;
    f.deviceModel = SystemInfo::deviceModel();
    f.deviceName = SystemInfo::deviceName();
    f.deviceType = SystemInfo::deviceType();
    f.deviceUniqueIdentifier = SystemInfo::deviceUniqueIdentifier();
    f.graphics = SystemInfo::graphicsInfo();
    f.operatingSystem = SystemInfo::operatingSystem();
    static const std::string processor = ProcessorType();  // the processor does not change
    f.processorType = processor;
    f.processorCount = SystemInfo::processorCount();
    f.systemMemorySize = SystemInfo::systemMemorySize();
    f.screenWidth = Screen::width();
    f.screenHeight = Screen::height();
    f.screenDpi = Screen::dpi();
    f.safeArea = Screen::safeArea();
    f.applicationVersion = Application::version();
    f.persistentDataPath = Application::persistentDataPath();
    return f;
}

const DeviceQuery& DeviceQuery::current() {
    std::unique_ptr<DeviceQuery>& q = Slot();
    if (!q) q = std::make_unique<DeviceQuery>();
    return *q;
}

// Destroys the previous query, so references from an earlier current() end here. After null, the
// next current() builds a portable query.
void DeviceQuery::SetCurrent(std::unique_ptr<DeviceQuery> query) { Slot() = std::move(query); }

}  // namespace Engine
