#pragma once
// A 2D image the renderer samples: RGBA8 colour or R8 coverage (a font atlas, a mask; it reads
// as white with that alpha). Pixels live on the CPU; the GL backend uploads them on first use
// and again after Apply(). Shared by std::shared_ptr between materials and canvases.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace Engine {

enum class TextureFormat { RGBA32, R8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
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

    // Rows bottom-up (row 0 is the bottom of the image, as GL samples it).
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    // Marks the pixels changed so the GPU copy is refreshed before the next draw.
    void Apply() { ++version_; }

    // For backend caches: unique per texture for the process, and bumped by Apply().
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    int width_, height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace Engine
