#pragma once
// Facts about the device and its graphics, for the console's system information panel and
// for analytics. Device facts come from the operating system and are read once; graphics
// facts are filled in by the renderer's backend when its context is made (headless runs
// report the null device).
//
// The unique identifier is a random id made on first use and stored in the persistent data
// folder ("DeviceId"): stable for the install, and never a hardware serial.
#include <string>

namespace Engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };
enum class GraphicsDeviceType { Null, OpenGLCore, OpenGLES3 };

const char* ToString(DeviceType type);
const char* ToString(GraphicsDeviceType type);

struct GraphicsInfo {
    std::string deviceName = "Null Device";
    GraphicsDeviceType deviceType = GraphicsDeviceType::Null;
    std::string deviceVersion = "Null 1.0";  // e.g. "OpenGL 4.5 (Core Profile) Mesa 22.3.6"
    std::string deviceVendor;
    int memorySize = 0;  // megabytes; 0 when the driver does not say
    // Where memorySize comes from (the GL extension that reported it, or the system memory a
    // software renderer draws in); "" when nothing reported it.
    std::string memorySource;
    bool multiThreaded = false;
    int shaderLevel = 0;  // 30 for GL ES 3.0 / GL 3.3 class hardware, 45 for GL 4.5
};

class SystemInfo {
public:
    static constexpr const char* kDeviceIdFile = "DeviceId";

    static const std::string& deviceModel();  // e.g. "ThinkPad X1 (LENOVO)"
    static const std::string& deviceName();   // the name the user gave the device
    static DeviceType deviceType();
    // 32 lower-case hex digits; a new one after the data folder is wiped.
    static const std::string& deviceUniqueIdentifier();

    static const std::string& graphicsDeviceName();
    static GraphicsDeviceType graphicsDeviceType();
    static const std::string& graphicsDeviceVersion();
    static const std::string& graphicsDeviceVendor();
    static int graphicsMemorySize();
    static bool graphicsMultiThreaded();
    static int graphicsShaderLevel();

    static const std::string& operatingSystem();  // e.g. "Linux 6.1.0 Debian GNU/Linux 12 64bit"
    static int processorCount();                  // logical processors
    static int systemMemorySize();                // megabytes

    // For the renderer's backend once its context exists; a default GraphicsInfo is the null
    // device again.
    static void SetGraphicsInfo(GraphicsInfo info);
    static const GraphicsInfo& graphicsInfo();
};

}  // namespace Engine
