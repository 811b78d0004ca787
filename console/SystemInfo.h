#pragma once
// The system information panel: the device and its graphics hardware, thirteen lines under
// two headings, in this order:
//
//    1 "Device"                    6 "Graphics"
//    2 "Model : " + model          7 "Name : " + graphics device
//    3 "Name : " + device name     8 "Type : " + graphics interface ("OpenGLCore", "OpenGLES3")
//    4 "Type : " + device kind     9 "Vendor : " + vendor
//    5 "ID : " + identifier       10 "Version : " + interface version text
//                                 11 "Memory : " + graphics memory in MB
//                                 12 "Multithreaded : " + "True" / "False"
//                                 13 "Shader Level : " + level (GLSL 4.50: 45)
//
// A value the platform leaves empty still gets its line. The facts come from the current
// Engine::DeviceQuery. The identifier is the install's own random id (SystemInfo of the
// engine), never a hardware serial.
#include <string>

#include "console/SystemInfoList.h"
#include "engine/platform/DeviceQuery.h"

namespace OrvaGames::OrvaConsole {

class SystemInfo : public SystemInfoList {
public:
    static constexpr int kLineCount = 13;

    void RefreshData() override;
    // Appends the thirteen lines of `facts`.
    void AddLines(const Engine::DeviceFacts& facts);
};

}  // namespace OrvaGames::OrvaConsole
