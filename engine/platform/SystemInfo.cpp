/*
 * Collects facts about the device and graphics and serves them through static getters. Device
 * facts are gathered together on the first request and then stay fixed, while graphics facts sit
 * in one shared object that SetGraphicsInfo replaces whole. The device id takes a longer path: it
 * is read from a file in the data folder, checked for form, and made and stored anew when that
 * check fails. The getters return references into static storage, so a later SetGraphicsInfo or a
 * changed data folder shows through references already held.
 */
#include "engine/platform/SystemInfo.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#include <unistd.h>
#endif

namespace Engine {

namespace fs = std::filesystem;

namespace {

// For a blank string the first search finds nothing (npos), so the first erase empties it; the
// second search then gives npos + 1, which is 0, and erasing from 0 is still valid.
std::string Trim(std::string s) {
    const char* space = " \t\r\n";
    s.erase(0, s.find_first_not_of(space));
    s.erase(s.find_last_not_of(space) + 1);
    return s;
}

// A file that cannot be opened gives "", the same as an empty first line, so callers test only for
// empty.
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// PRETTY_NAME="Debian GNU/Linux 12 (bookworm)" -> Debian GNU/Linux 12 (bookworm)
std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test
        // that does not search the rest.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of PRETTY_NAME= including the equals sign.
        std::string value = Trim(line.substr(12));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

struct DeviceFacts {
    std::string model, name, os;
    int processors = 1;
    int memoryMB = 0;

    DeviceFacts() {
#if defined(__unix__) || defined(__APPLE__)
        // Zeroed so that the fields are empty strings if uname fails.
        utsname u{};
        const bool haveUname = uname(&u) == 0;
        char host[256] = {};
        // One byte less than the buffer is offered, so the last zero stays as terminator even when
        // a long name is cut short.
        if (gethostname(host, sizeof host - 1) == 0) name = host;
        long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
        // Widened before multiplying because long may have 32 bits: 2000000 pages of 4096 bytes
        // are 8192000000 bytes, which gives 7812 MB. Unknown values leave memoryMB at 0.
        if (pages > 0 && pageSize > 0)
            memoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
#else
        const bool haveUname = false;
#endif
#ifdef __linux__
        std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
        std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
        if (!product.empty()) model = vendor.empty() ? product : product + " (" + vendor + ")";
        // Boards without firmware tables (ARM) name themselves in the device tree, a C string.
        if (model.empty()) {
            // Trim does not count the closing zero byte as space, so it would stay inside the
            // string; the cut below removes it.
            model = FirstLine("/sys/firmware/devicetree/base/model");
            model = model.substr(0, model.find('\0'));
        }
#endif
#if defined(__unix__) || defined(__APPLE__)
        // Last resort, the bare machine type such as x86_64.
        if (model.empty() && haveUname) model = u.machine;
        if (haveUname) {
            os = std::string(u.sysname) + " " + u.release;
            std::string release = OsReleaseName();
            if (!release.empty()) os += " " + release;
        }
#endif
        if (model.empty()) model = "Unknown";
        if (os.empty()) os = "Unknown";
        // Comes after the fallback, so a system without a name still reads "Unknown 64bit".
        os += sizeof(void*) == 8 ? " 64bit" : " 32bit";
        // The standard lets this return 0 when the count is not known.
        unsigned n = std::thread::hardware_concurrency();
        processors = n > 0 ? static_cast<int>(n) : 1;
        (void)haveUname;
    }
};

const DeviceFacts& Facts() {
    static const DeviceFacts facts;
    return facts;
}

GraphicsInfo& Graphics() {
    static GraphicsInfo info;
    return info;
}

// Upper-case digits are refused too, so an edited, cut or missing id file leads to a new id.
bool IsDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceId() {
    std::random_device entropy;
    std::ostringstream out;
    out << std::hex;
    for (int i = 0; i < 8; ++i) {
        // Eight words of 16 bits, four digits each, make the 32 digits that IsDeviceId wants.
        unsigned word = entropy() & 0xffffu;
        // The stream forgets its width after each output, so it is set for each word; 0x2f then
        // comes out as 002f.
        out.width(4);
        out.fill('0');
        out << word;
    }
    return out.str();
}

// Written beside the file and renamed over it, so a crash never leaves half an id.
bool StoreDeviceId(const fs::path& file, const std::string& id) {
    std::error_code ec;
    // In the same folder, because a rename cannot move a file across file systems.
    fs::path tmp = file;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // Flushing here brings out a write error, such as a full disk, that the destructor would
        // swallow.
        if (!(out << id << '\n') || !out.flush()) return false;
    }
    fs::rename(tmp, file, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

}  // namespace

const char* ToString(DeviceType type) {
    switch (type) {
        case DeviceType::Unknown:
            return "Unknown";
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
    }
    return "Unknown";
}

const char* ToString(GraphicsDeviceType type) {
    switch (type) {
        case GraphicsDeviceType::Null:
            return "Null";
        case GraphicsDeviceType::OpenGLCore:
            return "OpenGLCore";
        case GraphicsDeviceType::OpenGLES3:
            return "OpenGLES3";
    }
    return "Null";
}

const std::string& SystemInfo::deviceModel() { return Facts().model; }
const std::string& SystemInfo::deviceName() { return Facts().name; }

DeviceType SystemInfo::deviceType() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    // Android also defines __linux__, so it has to be tested before the desktop systems.
    return DeviceType::Handheld;
#elif defined(__linux__) || defined(_WIN32) || defined(__APPLE__) || defined(__FreeBSD__)
    return DeviceType::Desktop;
#else
    return DeviceType::Unknown;
#endif
}

const std::string& SystemInfo::deviceUniqueIdentifier() {
    // Kept per data folder: tests and --data-dir may point the game at another install.
    static std::string folder, id;
    const std::string& dataPath = Application::persistentDataPath();
    // The cached id counts only for the folder it came from; a changed folder falls through and
    // reads that folder's file.
    if (!id.empty() && folder == dataPath) return id;
    folder = dataPath;
    const fs::path file = fs::path(dataPath) / kDeviceIdFile;
    id = FirstLine(file.string());
    if (IsDeviceId(id)) return id;
    id = NewDeviceId();
    if (!StoreDeviceId(file, id))
        Debug::LogWarning("Device id: cannot write '" + file.string() +
                          "'; this run uses an id that will not be kept");
    // The id stays cached even if it could not be stored, so later calls with the same folder
    // agree with this one.
    return id;
}

const std::string& SystemInfo::graphicsDeviceName() { return Graphics().deviceName; }
GraphicsDeviceType SystemInfo::graphicsDeviceType() { return Graphics().deviceType; }
const std::string& SystemInfo::graphicsDeviceVersion() { return Graphics().deviceVersion; }
const std::string& SystemInfo::graphicsDeviceVendor() { return Graphics().deviceVendor; }
int SystemInfo::graphicsMemorySize() { return Graphics().memorySize; }
bool SystemInfo::graphicsMultiThreaded() { return Graphics().multiThreaded; }
int SystemInfo::graphicsShaderLevel() { return Graphics().shaderLevel; }

const std::string& SystemInfo::operatingSystem() { return Facts().os; }
int SystemInfo::processorCount() { return Facts().processors; }
int SystemInfo::systemMemorySize() { return Facts().memoryMB; }

void SystemInfo::SetGraphicsInfo(GraphicsInfo info) { Graphics() = std::move(info); }
const GraphicsInfo& SystemInfo::graphicsInfo() { return Graphics(); }

}  // namespace Engine
