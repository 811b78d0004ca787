#include "engine/platform/sdl/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/platform/sdl/GlRenderer.h"

// Private copy of the writer, so no other part of the program can clash with its symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

namespace {

// The encoder hands over the whole file at once; a short write (a full disk, /dev/full, a
// file size limit) is remembered with its cause.
struct PngSink {
    std::FILE* file = nullptr;
    int error = 0;
};

void WriteToSink(void* context, void* data, int size) {
    auto* sink = static_cast<PngSink*>(context);
    if (sink->error || size <= 0) return;
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) !=
        static_cast<std::size_t>(size))
        sink->error = errno ? errno : EIO;
}

// Writes `rgba` (rows bottom-up), which it may change: the alpha is set opaque in place, and
// the encoder reads the rows from the last up (a negative stride) so the frame is not copied
// again. No encoder-wide flip flag: capture writes frames from several threads at once.
bool WriteBottomUp(const std::string& path, int width, int height,
                   std::vector<std::uint8_t>& rgba, std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        if (error) *error = path + ": no pixels to write";
        return false;
    }
    // Opaque output: the alpha left in the framebuffer by blending means nothing in a picture.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(height);
    for (std::size_t i = 3; i < bytes; i += 4) rgba[i] = 255;
    const std::uint8_t* lastRow = rgba.data() + bytes - stride;
    auto fail = [&](int cause) {
        if (error) *error = "cannot write the screenshot " + path + ": " + std::strerror(cause);
        return false;
    };
    errno = 0;
    PngSink sink;
    sink.file = std::fopen(path.c_str(), "wb");
    if (!sink.file) return fail(errno ? errno : EIO);
    // stb's own file writer ignores short writes; its callback form lets every byte be checked.
    errno = 0;
    int encoded = stbi_write_png_to_func(WriteToSink, &sink, width, height, 4, lastRow,
                                         -static_cast<int>(stride));
    if (!encoded && !sink.error) sink.error = ENOMEM;
    errno = 0;
    if (std::fflush(sink.file) != 0 && !sink.error) sink.error = errno ? errno : EIO;
    errno = 0;
    if (std::fclose(sink.file) != 0 && !sink.error) sink.error = errno ? errno : EIO;
    if (sink.error) {
        // A truncated picture is worse than none; devices and other special files stay.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return fail(sink.error);
    }
    return true;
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
    std::vector<std::uint8_t> copy = rgba;
    return WriteBottomUp(path, width, height, copy, error);
}

bool Screenshot::Capture(const GlRenderer& renderer, int width, int height,
                         const std::string& path) {
    std::vector<std::uint8_t> pixels = renderer.ReadPixels(0, 0, width, height);
    std::string error;
    if (WriteBottomUp(path, width, height, pixels, &error)) return true;
    Debug::LogError(error);
    return false;
}

}  // namespace Engine
