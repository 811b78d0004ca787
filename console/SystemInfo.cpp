/*
 * Turns one reading of the device facts into the panel's text. The base list is asked for one
 * label per call, so the order of calls is the order of the lines.
 */
#include "console/SystemInfo.h"

namespace OrvaGames::OrvaConsole {

void SystemInfo::RefreshData() { AddLines(Engine::DeviceQuery::current().Read()); }

void SystemInfo::AddLines(const Engine::DeviceFacts& f) {
    const Engine::GraphicsInfo& g = f.graphics;
    // Two headings and eleven items give the 13 of kLineCount, so adding or dropping a line must
    // change that too.
    AddHeader("Device");
    AddItem("Model : " + f.deviceModel);
    AddItem("Name : " + f.deviceName);
    AddItem(std::string("Type : ") + Engine::ToString(f.deviceType));
    AddItem("ID : " + f.deviceUniqueIdentifier);
    AddHeader("Graphics");
    AddItem("Name : " + g.deviceName);
    AddItem(std::string("Type : ") + Engine::ToString(g.deviceType));
    AddItem("Vendor : " + g.deviceVendor);
    AddItem("Version : " + g.deviceVersion);
    AddItem("Memory : " + std::to_string(g.memorySize));
    AddItem(std::string("Multithreaded : ") + (g.multiThreaded ? "True" : "False"));
    AddItem("Shader Level : " + std::to_string(g.shaderLevel));
}

}  // namespace OrvaGames::OrvaConsole
