#include "engine/platform/sdl/Screenshot.h"

#include <algorithm>
#include <cstring>

#include "engine/Debug.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/PngWriter.h"

namespace Engine {

namespace {

constexpr int kStripRows = 32;  // frame rows read back from the GL at a time

std::string Failure(const std::string& path, int cause) {
    return "cannot write the screenshot " + path + ": " + std::strerror(cause);
}

// Writes `rows` (a source of top-down RGBA rows, asked for in turn) as opaque pixels: the alpha
// left in the framebuffer by blending means nothing in a picture.
template <typename NextRow>
bool WriteRows(const std::string& path, int width, int height, std::string* error,
               NextRow nextRow) {
    if (width <= 0 || height <= 0) {
        if (error) *error = path + ": no pixels to write";
        return false;
    }
    PngWriter png;
    if (!png.Open(path, width, height)) {
        if (error) *error = Failure(path, png.error());
        return false;
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = nextRow(y);
        for (int x = 3; x < width * 4; x += 4) row[x] = 255;
        png.AddRow(row);
    }
    if (png.Close()) return true;
    if (error) *error = Failure(path, png.error());
    return false;
}

}  // namespace

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
    std::string error;
    if (EncodePng(path, width, height, rgba, &error)) return true;
    Debug::LogError(error);
    return false;
}

bool Screenshot::EncodePng(const std::string& path, int width, int height,
                           const std::vector<std::uint8_t>& rgba, std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        if (error) *error = path + ": no pixels to write";
        return false;
    }
    // One row at a time, from the last (the top of the picture) up: the frame is not copied.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(stride);
    return WriteRows(path, width, height, error, [&](int y) {
        const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        std::memcpy(row.data(), src, stride);
        return row.data();
    });
}

bool Screenshot::Capture(const GlRenderer& renderer, int width, int height,
                         const std::string& path) {
    // Read back a strip at a time, from the top: the whole frame is never held here.
    const std::size_t stride = static_cast<std::size_t>(std::max(width, 0)) * 4;
    std::vector<std::uint8_t> strip(stride * kStripRows);
    int stripTop = height, stripRows = 0;  // GL rows [stripTop - stripRows, stripTop)
    std::string error;
    const bool ok = WriteRows(path, width, height, &error, [&](int y) {
        const int glRow = height - 1 - y;
        if (glRow < stripTop - stripRows) {
            stripTop -= stripRows;
            stripRows = std::min(kStripRows, stripTop);
            renderer.ReadPixels(0, stripTop - stripRows, width, stripRows, strip.data());
        }
        return strip.data() + static_cast<std::size_t>(glRow - (stripTop - stripRows)) * stride;
    });
    if (!ok) Debug::LogError(error);
    return ok;
}

}  // namespace Engine
