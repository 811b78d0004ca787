// libFuzzer target: FuzzEntries::Level.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzEntries.h"

// Passes each input on unchanged; extern "C" keeps the name libFuzzer links against.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzEntries::Level(data, size);
}
