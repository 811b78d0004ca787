#pragma once
// The device facts of SDL runs: the portable ones (DeviceQuery) with the device kind, the sound
// device and the battery as SDL reports them.
#include <string>
#include <string_view>

#include "engine/platform/DeviceQuery.h"

namespace Engine {

class SdlDeviceQuery : public DeviceQuery {
public:
    DeviceFacts Read() const override;

    // The device kind of an SDL platform name ("Android", "iOS", "Linux" ...) and tablet flag.
    static DeviceType DeviceTypeOf(std::string_view platform, bool tablet);
};

}  // namespace Engine
