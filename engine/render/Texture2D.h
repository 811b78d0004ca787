#pragma once
// A 2D image the renderer samples: RGBA8 colour or R8 coverage (a font atlas, a mask; it reads
// as white with that alpha). Pixels live on the CPU; the GL backend uploads them on first use
// and again after Apply(). Shared by std::shared_ptr between materials and canvases.
//
// A texture made by Lazy() has no pixels until they are first needed (its upload, or a read):
// pictures drawn in code cost nothing at start-up until shown. One that is not `readable` lets
// the backend drop its CPU copy once uploaded; reading it then makes the pixels again (lazy
// ones) or gives a blank image.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace Engine {

enum class TextureFormat { RGBA32, R8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // Fills the pixels (through SetPixel or pixels()) the first time they are needed.
    using Fill = std::function<void(Texture2D&)>;
    static std::shared_ptr<Texture2D> Lazy(int width, int height, TextureFormat format, Fill fill);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // A PNG/JPEG/TGA file decoded to RGBA32; null (and one logged error naming the file) when
    // it cannot be read.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    // 1x1 textures of a plain colour, made once.
    static const std::shared_ptr<Texture2D>& whiteTexture();
    // A soft round spot (white, alpha falling to 0 at the rim), the default particle sprite.
    static const std::shared_ptr<Texture2D>& softDotTexture();

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    // Smaller copies for minification (text and sprites drawn below their size stay smooth).
    bool mipmaps = false;

    // Kept on the CPU after upload (false: the backend may drop the copy; see above).
    bool readable = true;

    // Rows bottom-up (row 0 is the bottom of the image, as GL samples it).
    std::vector<std::uint8_t>& pixels() { return EnsurePixels(); }
    const std::vector<std::uint8_t>& pixels() const { return EnsurePixels(); }
    // Whether the CPU copy is there now (without making it), and whether it can be made again.
    bool hasPixels() const { return !pixels_.empty(); }
    bool canRemakePixels() const { return static_cast<bool>(fill_); }
    // Called by backends once the pixels are on the GPU: drops them unless readable.
    void PixelsUploaded() const;
    void SetPixel(int x, int y, const Color& c);
    // Sets every pixel to shade(x + 0.5f, y + 0.5f), its centre, as SetPixel would, in one
    // pass over the rows (pictures drawn in code: a call per pixel costs more than the shade).
    template <class Shade>
    void ShadeAll(const Shade& shade);
    Color GetPixel(int x, int y) const;
    // A colour channel of 0..1 as a byte, rounded as SetPixel stores it.
    static std::uint8_t ChannelByte(float v) {
        // Half away from zero, as lround: in double, x + 0.5 is exact for a float of 0..255,
        // so truncating rounds exactly. Below 0 and NaN give 0.
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(v * 255.0f) + 0.5));
    }
    // Marks the pixels changed so the GPU copy is refreshed before the next draw.
    void Apply() { ++version_; }

    // For backend caches: unique per texture for the process, and bumped by Apply().
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    struct NoPixels {};
    Texture2D(int width, int height, TextureFormat format, NoPixels);
    std::vector<std::uint8_t>& EnsurePixels() const;

    int width_, height_;
    TextureFormat format_;
    // A cache of what the fill makes, or the texture's own data: filled on demand.
    mutable std::vector<std::uint8_t> pixels_;
    Fill fill_;
    mutable bool filling_ = false;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

template <class Shade>
void Texture2D::ShadeAll(const Shade& shade) {
    std::uint8_t* out = EnsurePixels().data();
    const bool r8 = format_ == TextureFormat::R8;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Color c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (r8) {
                *out++ = ChannelByte(c.a);
                continue;
            }
            out[0] = ChannelByte(c.r);
            out[1] = ChannelByte(c.g);
            out[2] = ChannelByte(c.b);
            out[3] = ChannelByte(c.a);
            out += 4;
        }
}

}  // namespace Engine
