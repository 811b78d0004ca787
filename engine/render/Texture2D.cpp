/*
 * Holds an image as a byte buffer in row-major order, which is either allocated at construction or
 * produced on first use by a fill callback. Pixel reads and writes go through EnsurePixels, so a
 * lazy texture allocates nothing until someone touches it. After an upload the buffer may be
 * dropped, and the next access builds it again from the callback. Image files are decoded through
 * stb_image, and two small shared textures are generated in code.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Debug.h"

// Private copy of the decoder so no other part of the program can clash with its symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {
namespace {
// Atomic, so textures constructed on different threads still get distinct ids; counting starts at
// 1.
std::atomic<std::uint64_t> g_nextTextureId{1};

std::uint8_t ToByte(float v) { return Texture2D::ChannelByte(v); }
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      id_(g_nextTextureId++) {
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, NoPixels)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      id_(g_nextTextureId++) {}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::Lazy(int width, int height, TextureFormat format, Fill fill) {
    std::shared_ptr<Texture2D> t(new Texture2D(width, height, format, NoPixels{}));
    t->fill_ = std::move(fill);
    return t;
}

// Const because reads trigger it too. Without a callback the buffer is simply zeros.
std::vector<std::uint8_t>& Texture2D::EnsurePixels() const {
    if (!pixels_.empty() || filling_) return pixels_;
    // Allocated before the callback runs: a SetPixel inside it then finds a non-empty buffer and
    // returns at once instead of starting the fill again.
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0);
    if (fill_) {
        filling_ = true;
        fill_(const_cast<Texture2D&>(*this));
        filling_ = false;
    }
    return pixels_;
}

void Texture2D::PixelsUploaded() const {
    // Swapping with a temporary releases the memory, whereas clear() would keep the capacity.
    if (!readable) std::vector<std::uint8_t>().swap(pixels_);
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load_thread(1);  // bottom row first, as GL expects
    // The final 4 forces four channels whatever the file holds (n gets the file's own count), so
    // the copy below can rely on w * h * 4 bytes.
    std::uint8_t* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Debug::LogError(path + ": cannot read the image (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
    std::copy(data, data + static_cast<std::size_t>(w) * h * 4, tex->pixels_.begin());
    stbi_image_free(data);
    tex->name = path;
    return tex;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> tex = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->name = "white";
        t->SetPixel(0, 0, Color::white());
        return t;
    }();
    return tex;
}

const std::shared_ptr<Texture2D>& Texture2D::softDotTexture() {
    static const std::shared_ptr<Texture2D> tex = [] {
        const int n = 64;
        auto t = std::make_shared<Texture2D>(n, n);
        t->name = "soft dot";
        t->wrapMode = TextureWrapMode::Clamp;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                float a = Mathf::Clamp01(1.0f - r);
                // Smoothstep of the distance to the rim, flat at both ends so no edge shows: r =
                // 0.5 gives alpha 0.5, r = 0.75 gives about 0.16, and the corners beyond r = 1
                // give 0.
                t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        return t;
    }();
    return tex;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    EnsurePixels();
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    // Single-channel textures keep alpha alone; GetPixel returns it with white as the colour.
    if (format_ == TextureFormat::R8) {
        pixels_[i] = ToByte(c.a);
        return;
    }
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    // Reads outside the image take the nearest edge pixel, while SetPixel ignores such
    // coordinates.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    EnsurePixels();
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    if (format_ == TextureFormat::R8) return {1, 1, 1, pixels_[i] / 255.0f};
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
            pixels_[i + 3] / 255.0f};
}

}  // namespace Engine
