/*
 * Turns a bottom-up RGBA buffer into a PNG file. Capture reads the pixels from the renderer and
 * hands them to WritePng, which checks the size, copies the rows in reverse order with full alpha
 * and passes the copy to stb.
 */
#include "engine/platform/sdl/Screenshot.h"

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

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
    // Widening before multiplying keeps large sizes from overflowing int: 30000 x 30000 x 4 is 3.6
    // billion. A 2 x 2 picture needs 16 bytes; extra bytes at the end pass the check and are
    // ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Debug::LogError(path + ": no pixels to write");
        return false;
    }
    // Opaque output: the alpha left in the framebuffer by blending means nothing in a picture.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 comes from source row 2 and output row 2 from source row 0.
        const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        std::uint8_t* dst = rows.data() + static_cast<std::size_t>(y) * stride;
        for (std::size_t i = 0; i < stride; i += 4) {
            dst[i] = src[i], dst[i + 1] = src[i + 1], dst[i + 2] = src[i + 2], dst[i + 3] = 255;
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rows.data(), static_cast<int>(stride))) {
        Debug::LogError(path + ": cannot write the PNG file");
        return false;
    }
    return true;
}

bool Screenshot::Capture(const GlRenderer& renderer, int width, int height,
                         const std::string& path) {
    return WritePng(path, width, height, renderer.ReadPixels(0, 0, width, height));
}

}  // namespace Engine
