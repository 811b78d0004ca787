/*
 * Builds the device facts by starting from what the portable DeviceQuery::Read returns and
 * overlaying what SDL can report. Read is the entry point: it takes the sound device and battery
 * state from the file-local helpers and the device kind from DeviceTypeOf. Nothing is cached here,
 * so each call asks SDL again.
 */
#include "engine/platform/sdl/SdlDeviceQuery.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace Engine {

namespace {

std::string AudioDevice() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 while no mixer is open; there is then no output format to describe,
    // and the result is an empty string.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 || Mix_QuerySpec(&frequency, &format, &channels) == 0)
        return {};
    std::string name;
    char* deviceName = nullptr;
    SDL_AudioSpec spec{};
    if (SDL_GetDefaultAudioInfo(&deviceName, &spec, 0) == 0 && deviceName) name = deviceName;
    // SDL allocates the name, so it is copied above before being released. After a failed query
    // the pointer is still null, which SDL_free accepts.
    SDL_free(deviceName);
    if (name.empty()) name = "Default device";
    const char* driver = SDL_GetCurrentAudioDriver();
    name += " (";
    if (driver) name += std::string(driver) + ", ";
    name += std::to_string(frequency) + " Hz, " + std::to_string(channels) +
            (channels == 1 ? " channel)" : " channels)");
    return name;
}

PowerState FromSdl(SDL_PowerState state) {
    switch (state) {
        case SDL_POWERSTATE_ON_BATTERY:
            return PowerState::OnBattery;
        case SDL_POWERSTATE_NO_BATTERY:
            return PowerState::NoBattery;
        case SDL_POWERSTATE_CHARGING:
            return PowerState::Charging;
        case SDL_POWERSTATE_CHARGED:
            return PowerState::Charged;
        default:
            return PowerState::Unknown;
    }
}

}  // namespace

DeviceFacts SdlDeviceQuery::Read() const {
    DeviceFacts f = DeviceQuery::Read();
    f.deviceType = DeviceTypeOf(SDL_GetPlatform(), SDL_IsTablet() == SDL_TRUE);
    // A count of zero or less leaves the portable value in place; the same goes for the memory
    // size.
    if (const int cpus = SDL_GetCPUCount(); cpus > 0) f.processorCount = cpus;
    if (const int ram = SDL_GetSystemRAM(); ram > 0) f.systemMemorySize = ram;
    f.audioDevice = AudioDevice();
    int seconds = -1, percent = -1;
    f.powerState = FromSdl(SDL_GetPowerInfo(&seconds, &percent));
    f.batterySecondsLeft = seconds;
    f.batteryPercent = percent;
    return f;
}

DeviceType SdlDeviceQuery::DeviceTypeOf(std::string_view platform, bool tablet) {
    // The tablet flag wins over the name: a tablet reporting "Windows" is Handheld, not Desktop.
    // Names must match exactly, including case.
    if (tablet || platform == "Android" || platform == "iOS") return DeviceType::Handheld;
    for (std::string_view desktop : {"Linux", "Windows", "Mac OS X", "FreeBSD", "OpenBSD", "NetBSD",
                                     "Chrome OS", "Haiku", "Solaris"})
        if (platform == desktop) return DeviceType::Desktop;
    return DeviceType::Unknown;
}

}  // namespace Engine
