#include "engine/render/Font.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <system_error>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/render/Texture2D.h"

// Private copies of the baker, so no other part of the program can clash with their symbols.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

struct Font::Info {
    stbtt_fontinfo info;
};

namespace {
// A first code point and a count, so {0x20, 0x5F} covers 0x20 to 0x7E.
struct Range {
    int first, count;
};
// Basic Latin, Latin-1, Latin Extended-A, Greek, Cyrillic, a few punctuation marks, arrows
// and the miscellaneous symbols (hearts, stars).
constexpr Range kRanges[] = {{0x20, 0x5F},   {0xA0, 0x60},   {0x100, 0x80}, {0x370, 0x90},
                             {0x400, 0x100}, {0x2010, 0x18}, {0x20AC, 1},   {0x2122, 1},
                             {0x2190, 0x10}, {0x2600, 0x70}};
}  // namespace

// Where the glyphs go in the atlas, kept until they are drawn there.
struct Font::AtlasPlan {
    int width = 0, height = 0;
    std::vector<stbrp_rect> rects;
    std::vector<stbtt_pack_range> ranges;
    // The first drawing, on a thread of its own from the load on: by the first frame that
    // shows the font it is usually done, and the frame only takes the pixels.
    std::future<std::vector<std::uint8_t>> drawing;
};

namespace {
constexpr int kPadding = 4;

// The glyph table stbtt_PackFontRangesRenderIntoRects fills for packed rects (boxes inside the
// padding, offsets and advances), worked out without drawing; true when every glyph has its
// place, as that function reports.
bool PlanGlyphs(const stbtt_fontinfo& info, stbtt_pack_range* ranges, int count,
                const stbrp_rect* rects, int padding) {
    bool ok = true;
    int k = 0, missing = -1;
    for (int i = 0; i < count; ++i) {
        const float fh = ranges[i].font_size;
        const float scale = fh > 0 ? stbtt_ScaleForPixelHeight(&info, fh)
                                   : stbtt_ScaleForMappingEmToPixels(&info, -fh);
        const int hs = ranges[i].h_oversample, vs = ranges[i].v_oversample;
        const float subX = stbtt__oversample_shift(hs), subY = stbtt__oversample_shift(vs);
        for (int j = 0; j < ranges[i].num_chars; ++j, ++k) {
            const stbrp_rect& r = rects[k];
            stbtt_packedchar& bc = ranges[i].chardata_for_range[j];
            if (r.was_packed && r.w != 0 && r.h != 0) {
                const int cp = ranges[i].first_unicode_codepoint_in_range + j;
                const int glyph = stbtt_FindGlyphIndex(&info, cp);
                const int x = r.x + padding, y = r.y + padding;
                const int w = r.w - padding, h = r.h - padding;
                int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
                stbtt_GetGlyphBitmapBox(&info, glyph, scale * hs, scale * vs, &x0, &y0, &x1, &y1);
                bc.x0 = static_cast<stbtt_int16>(x);
                bc.y0 = static_cast<stbtt_int16>(y);
                bc.x1 = static_cast<stbtt_int16>(x + w);
                bc.y1 = static_cast<stbtt_int16>(y + h);
                bc.xadvance = scale * advance;
                bc.xoff = static_cast<float>(x0) / hs + subX;
                bc.yoff = static_cast<float>(y0) / vs + subY;
                bc.xoff2 = static_cast<float>(x0 + w) / hs + subX;
                bc.yoff2 = static_cast<float>(y0 + h) / vs + subY;
                if (glyph == 0) missing = j;
            } else if (r.was_packed && r.w == 0 && r.h == 0 && missing >= 0) {
                bc = ranges[i].chardata_for_range[missing];
            } else {
                ok = false;
            }
        }
    }
    return ok;
}
}  // namespace

Font::~Font() {
    // The drawing thread reads the font: it ends first.
    if (plan_ && plan_->drawing.valid()) plan_->drawing.wait();
}

void Font::DrawAtlas(const AtlasPlan& plan, std::vector<std::uint8_t>& pixels) const {
    const int w = plan.width, h = plan.height;
    pixels.assign(static_cast<std::size_t>(w) * h, 0);
    // Drawn top row first, then turned over in place.
    // The drawing writes the glyph table again (the same values): into a scratch copy.
    std::vector<stbrp_rect> rects = plan.rects;
    std::vector<stbtt_pack_range> ranges = plan.ranges;
    std::vector<stbtt_packedchar> scratch;
    for (const stbtt_pack_range& r : ranges) scratch.resize(scratch.size() + r.num_chars);
    std::size_t offset = 0;
    for (stbtt_pack_range& r : ranges) {
        r.chardata_for_range = scratch.data() + offset;
        offset += static_cast<std::size_t>(r.num_chars);
    }
    stbtt_pack_context pc{};
    stbtt_PackBegin(&pc, pixels.data(), w, h, 0, kPadding, nullptr);
    stbtt_PackFontRangesRenderIntoRects(&pc, &info_->info, ranges.data(),
                                        static_cast<int>(ranges.size()), rects.data());
    stbtt_PackEnd(&pc);
    // Textures are stored bottom row first.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::size_t>(y) * w,
                         pixels.begin() + static_cast<std::size_t>(y + 1) * w,
                         pixels.begin() + static_cast<std::size_t>(h - 1 - y) * w);
}

// Decodes one UTF-8 character and moves i past it; i must be below s.size() on entry. Malformed
// input gives U+FFFD and still moves i by at least one byte, so loops over the text end.
std::uint32_t Font::NextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For E2 82 AC extra is 2 and the mask 0x0F, leaving
    // 2; the next bytes make it 0x82 and then 0x20AC, the euro sign.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so a valid character after a cut-off
        // one is still read.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

std::shared_ptr<Font> Font::Load(const std::string& path, float bake) {
    // Only a regular file: a pipe under the font's name would block the read for good.
    std::vector<unsigned char> bytes;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        // Read at its size: grown by doubling, the buffer of a 750 KB font would take 1 MB.
        const auto size = std::filesystem::file_size(path, ec);
        std::ifstream in(path, std::ios::binary);
        if (!ec && size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
            if (in.gcount() != static_cast<std::streamsize>(size)) bytes.clear();
        }
    }
    std::shared_ptr<Font> f(new Font());
    f->info_ = std::make_unique<Info>();
    if (bytes.empty() || !stbtt_InitFont(&f->info_->info, bytes.data(), 0)) {
        Debug::LogError(path + ": cannot read the font");
        return nullptr;
    }
    f->ttf_ = std::move(bytes);
    // stb keeps a pointer into the bytes; they moved with their buffer, so initialise again.
    stbtt_InitFont(&f->info_->info, f->ttf_.data(), 0);
    stbtt_fontinfo& info = f->info_->info;

    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    f->scale_ = 1.0f / static_cast<float>(asc - desc);  // size 1 spans ascender to descender
    f->ascent_ = asc * f->scale_;
    f->descent_ = desc * f->scale_;
    f->lineHeight_ = (asc - desc + gap) * f->scale_;

    std::vector<stbtt_packedchar> packed;
    std::vector<stbtt_pack_range> ranges;
    int total = 0;
    for (const Range& r : kRanges) total += r.count;
    packed.resize(total);
    // Grow the atlas until every range fits.
    int w = 1024, h = 1024;
    // The layout is planned here (where each glyph goes and its metrics); the glyphs are drawn
    // into it when the atlas is first uploaded, so loading a font costs next to nothing.
    auto plan = std::make_shared<AtlasPlan>();
    for (int attempt = 0;; ++attempt) {
        stbtt_pack_context pc{};
        stbtt_PackBegin(&pc, nullptr, w, h, 0, kPadding, nullptr);
        ranges.clear();
        int offset = 0;
        for (const Range& r : kRanges) {
            stbtt_pack_range pr{};
            pr.font_size = bake;
            pr.first_unicode_codepoint_in_range = r.first;
            pr.num_chars = r.count;
            pr.chardata_for_range = packed.data() + offset;
            offset += r.count;
            ranges.push_back(pr);
        }
        for (stbtt_packedchar& c : packed) c.x0 = c.y0 = c.x1 = c.y1 = 0;
        plan->rects.assign(static_cast<std::size_t>(total), stbrp_rect{});
        const int n = static_cast<int>(ranges.size());
        const int rects =
            stbtt_PackFontRangesGatherRects(&pc, &info, ranges.data(), n, plan->rects.data());
        stbtt_PackFontRangesPackRects(&pc, plan->rects.data(), rects);
        const bool ok = PlanGlyphs(info, ranges.data(), n, plan->rects.data(), kPadding);
        stbtt_PackEnd(&pc);
        if (ok || attempt >= 3) break;
        (w <= h ? w : h) *= 2;
    }
    {
        // The glyphs fill the atlas from its top: rows below the last glyph (and its padding)
        // would only hold zeros, about two fifths of the doubled height. The atlas is cut to
        // whole blocks of 128 rows, so every glyph keeps its place within the mipmaps' 2x2 blocks
        // down to the 128th: text looks the same at any size it can be read at.
        int used = 0;
        for (const stbrp_rect& r : plan->rects)
            if (r.was_packed) used = std::max(used, r.y + r.h);
        constexpr int kBlock = 128;
        h = std::min(h, (used + kPadding + kBlock - 1) / kBlock * kBlock);
    }
    plan->ranges = ranges;
    plan->width = w;
    plan->height = h;
    f->plan_ = plan;
    {
        const Font* font = f.get();
        const AtlasPlan* p = plan.get();
        // A task on a thread of our own rather than std::async: where no thread can be made
        // (a browser build without threads), std::async's abandoned state waits for the thread
        // that never started, for good. A task that never ran just breaks its promise.
        std::packaged_task<std::vector<std::uint8_t>()> task([font, p] {
            std::vector<std::uint8_t> pixels;
            font->DrawAtlas(*p, pixels);
            return pixels;
        });
        std::future<std::vector<std::uint8_t>> drawing = task.get_future();
        try {
            std::thread(std::move(task)).detach();
            plan->drawing = std::move(drawing);
        } catch (const std::system_error&) {
            // No thread to be had: the first upload draws it.
        }
    }

    std::weak_ptr<Font> owner = f;
    auto atlas = Texture2D::Lazy(w, h, TextureFormat::R8, [owner, plan](Texture2D& t) {
        std::shared_ptr<Font> font = owner.lock();
        if (!font) return;
        std::vector<std::uint8_t> pixels;
        if (plan->drawing.valid())
            pixels = plan->drawing.get();
        else
            font->DrawAtlas(*plan, pixels);
        if (pixels.size() == t.pixels().size()) t.pixels().swap(pixels);
    });
    atlas->name = path;
    atlas->wrapMode = TextureWrapMode::Clamp;
    atlas->mipmaps = true;
    // Text is laid out from the glyph table; the pixels are only needed on the GPU.
    atlas->readable = false;
    f->atlas_ = atlas;

    // Pixel sizes of the bake turn into size-1 units.
    const float toUnit = 1.0f / bake;
    int offset = 0;
    for (const Range& r : kRanges) {
        for (int k = 0; k < r.count; ++k) {
            const stbtt_packedchar& pc = packed[offset + k];
            std::uint32_t cp = static_cast<std::uint32_t>(r.first + k);
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0 && cp != 0x20) continue;
            if (pc.x1 <= pc.x0 && cp != 0x20 && cp != 0xA0) continue;  // did not fit
            Glyph g;
            g.uv = Rect::MinMaxRect(pc.x0 / float(w), 1.0f - pc.y1 / float(h), pc.x1 / float(w),
                                    1.0f - pc.y0 / float(h));
            g.quad = Rect::MinMaxRect(pc.xoff * toUnit, -pc.yoff2 * toUnit, pc.xoff2 * toUnit,
                                      -pc.yoff * toUnit);
            g.advance = pc.xadvance * toUnit;
            f->glyphs_.emplace(cp, g);
        }
        offset += r.count;
    }
    if (auto it = f->glyphs_.find('?'); it != f->glyphs_.end()) f->missing_ = it->second;
    return f;
}

namespace {
// The font file to draw with: $`envName` when set, else the copy bundled in the content folder
// (content/fonts/), else the system's DejaVu (a build run before the content was complete).
std::string FontPath(const char* envName, const char* fileName) {
    const char* env = std::getenv(envName);
    if (env && *env) return env;
    std::string bundled = Application::ContentFile(std::string("fonts/") + fileName);
    std::error_code ec;
    if (std::filesystem::is_regular_file(bundled, ec)) return bundled;
    std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + fileName;
    if (std::filesystem::is_regular_file(system, ec)) return system;
    return bundled;  // missing: Load names the file the game looked for
}
}  // namespace

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = Load(FontPath("BRISK_FONT", "DejaVuSans.ttf"));
    return font;
}

const std::shared_ptr<Font>& Font::Bold() {
    static const std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> bold = Load(FontPath("BRISK_FONT_BOLD", "DejaVuSans-Bold.ttf"));
        return bold ? bold : Default();
    }();
    return font;
}

const Glyph& Font::GetGlyph(std::uint32_t cp) const {
    auto it = glyphs_.find(cp);
    return it != glyphs_.end() ? it->second : missing_;
}

float Font::Kerning(std::uint32_t a, std::uint32_t b) const {
    // The pair is ordered, with a in the high half: 'A' then 'V' gives 0x4100000056, a different
    // key from 'V' then 'A'.
    std::uint64_t key = (std::uint64_t(a) << 32) | b;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    float k =
        stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(a), static_cast<int>(b)) *
        scale_;
    // Pairs without kerning are cached as well, as 0. This writes to the cache from a const
    // method, so calls from several threads at once need a lock.
    kerning_.emplace(key, k);
    return k;
}

float Font::MeasureLine(std::string_view s, float size) const {
    float x = 0;
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t cp = NextCodepoint(s, i);
        if (cp == '\n') break;
        // Summed at size 1 and scaled once at the end.
        if (prev) x += Kerning(prev, cp);
        x += GetGlyph(cp).advance;
        prev = cp;
    }
    return x * size;
}

Vector2 Font::MeasureText(std::string_view s, float size) const {
    float width = 0;
    int lines = 1;
    std::size_t start = 0;
    // Runs one step past the end so that the last line, which has no '\n', is measured too.
    // Scanning bytes works because UTF-8 never uses the '\n' byte inside a longer character.
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '\n') {
            width = std::max(width, MeasureLine(s.substr(start, i - start), size));
            if (i < s.size()) ++lines;
            start = i + 1;
        }
    if (s.empty()) return {0, 0};
    // The line gap counts between lines but not after the last: three lines of height 1.1 at size
    // 10 give (2 * 1.1 + 1) * 10 = 32.
    return {width, ((lines - 1) * lineHeight_ + (ascent_ - descent_)) * size};
}

}  // namespace Engine
