#pragma once
// Every fact the console's information panels show about the device, read in one call: the
// device and its graphics (SystemInfo), the processor and memory, the screen (Screen), the
// sound device, the battery and the application (Application).
//
// The current query is this portable one until the executable installs the platform's
// (SdlDeviceQuery adds what SDL knows: the device kind, the sound device, the battery).
// Tests install a query that returns fixed facts, so what a panel shows is deterministic.
#include <memory>
#include <string>

#include "engine/platform/SystemInfo.h"
#include "engine/render/Rect.h"

namespace Engine {

enum class PowerState { Unknown, OnBattery, NoBattery, Charging, Charged };

const char* ToString(PowerState state);

struct DeviceFacts {
    // The device.
    std::string deviceModel, deviceName;
    DeviceType deviceType = DeviceType::Unknown;
    std::string deviceUniqueIdentifier;
    GraphicsInfo graphics;

    // The system.
    std::string operatingSystem;
    std::string processorType;  // e.g. "AMD EPYC 7B13"; "" when the system does not say
    int processorCount = 0;     // logical processors
    int systemMemorySize = 0;   // megabytes

    // The screen, in pixels (safe area: origin bottom-left).
    int screenWidth = 0, screenHeight = 0;
    float screenDpi = 0;
    Rect safeArea;

    // The sound device output goes to; "" when none is open.
    std::string audioDevice;

    // The battery: a charge of -1 % or -1 s left means the platform does not say.
    PowerState powerState = PowerState::Unknown;
    int batteryPercent = -1;
    int batterySecondsLeft = -1;

    std::string applicationVersion, persistentDataPath;
};

class DeviceQuery {
public:
    virtual ~DeviceQuery() = default;

    // The facts as they are now. The portable query reads SystemInfo, Screen and Application
    // and knows no sound device and no battery.
    virtual DeviceFacts Read() const;

    static const DeviceQuery& current();
    // Null: back to the portable query.
    static void SetCurrent(std::unique_ptr<DeviceQuery> query);
};

}  // namespace Engine
