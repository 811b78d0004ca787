#pragma once
// A TrueType font baked into a coverage atlas (stb_truetype) for the 2D layer: Latin (with
// Latin-1 and Extended-A), Greek and Cyrillic at one size, drawn scaled with mipmaps. Text is
// UTF-8; characters the font or atlas lacks are drawn as '?'.
//
// Sizes are in the caller's units: `size` is the height from the lowest descender to the highest
// ascender, so a line is about 1.17 x size apart for DejaVu Sans.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Vector2.h"
#include "engine/render/Rect.h"

namespace Engine {

class Texture2D;

struct Glyph {
    Rect uv;        // in the atlas, 0..1, origin bottom-left
    Rect quad;      // at size 1, relative to the pen on the baseline (y up)
    float advance;  // at size 1
};

class Font {
public:
    // Null, with one error naming the file, when it cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path, float bakePixelHeight = 56.0f);
    // DejaVu Sans (BRISK_FONT overrides the path); null when it is not installed.
    static const std::shared_ptr<Font>& Default();
    // DejaVu Sans Bold (BRISK_FONT_BOLD overrides the path); the default font when missing.
    static const std::shared_ptr<Font>& Bold();
    ~Font();

    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    // At size 1: baseline to top, baseline to bottom (negative), baseline-to-baseline distance.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return lineHeight_; }

    // The glyph for a code point ('?' when missing).
    const Glyph& GetGlyph(std::uint32_t codepoint) const;
    // Extra advance between two characters at size 1 (usually negative or 0).
    float Kerning(std::uint32_t left, std::uint32_t right) const;

    // Width of the widest line and height of all lines ('\n' breaks) at `size`.
    Vector2 MeasureText(std::string_view utf8, float size) const;
    float MeasureLine(std::string_view utf8Line, float size) const;

    // Next code point of UTF-8 text at `i` (advancing i); malformed bytes read as U+FFFD.
    static std::uint32_t NextCodepoint(std::string_view s, std::size_t& i);

private:
    Font() = default;
    struct AtlasPlan;
    // Draws the planned glyphs into `pixels` (the atlas's rows, bottom row first).
    void DrawAtlas(const AtlasPlan& plan, std::vector<std::uint8_t>& pixels) const;
    std::shared_ptr<AtlasPlan> plan_;
    std::vector<unsigned char> ttf_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::shared_ptr<Texture2D> atlas_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    mutable std::unordered_map<std::uint64_t, float> kerning_;
    Glyph missing_{};
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0, scale_ = 0;
};

}  // namespace Engine
