#pragma once
// PNG files of rendered frames, written a row at a time (PngWriter).
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GlRenderer;

class Screenshot {
public:
    // RGBA pixels with rows bottom-up, as GL reads them; the file is written top row first.
    // False, with one logged error naming the file and the cause, when any byte of it cannot be
    // written (no folder, a full disk ...); a partly written regular file is removed.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba);
    // The same without logging, for writer threads: false with the line in *error.
    static bool EncodePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba, std::string* error);
    // The current back buffer (the frame just drawn, before it is presented).
    static bool Capture(const GlRenderer& renderer, int width, int height, const std::string& path);
};

}  // namespace Engine
