/*
 * Collects a frame's 2D drawing into one vertex array plus batches that cover it in order without
 * gaps. The Draw calls hold their texture through Use and pass triangles to Append, which extends
 * the last batch when texture and clip match. All of it lives in one static State, so a clip rect
 * must be pushed before the draws it cuts. The renderer reads vertices and batches before EndFrame
 * clears them; TakeSince and Redraw belong before that too.
 */
#include "engine/render/Canvas2D.h"

#include "engine/platform/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {
struct State {
    std::vector<CanvasVertex> vertices;
    std::vector<CanvasBatch> batches;
    std::vector<Rect> clips;
    std::vector<std::shared_ptr<Texture2D>> keepAlive;  // textures used this frame
    Vector2 size;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Canvas2D::Append(const Texture2D* texture, const CanvasVertex* v, int count) {
    State& s = state();
    bool clipped = !s.clips.empty();
    Rect clip = clipped ? s.clips.back() : Rect();
    // Nothing could show through an empty clip, so neither vertices nor a batch are added.
    if (clipped && (clip.width <= 0 || clip.height <= 0)) return;
    // Only the last batch may grow, which keeps call order: drawing with textures A, B, A gives
    // three batches, not two.
    if (s.batches.empty() || s.batches.back().texture != texture ||
        s.batches.back().clipped != clipped || (clipped && s.batches.back().clip != clip))
        s.batches.push_back({texture, static_cast<int>(s.vertices.size()), 0, clipped, clip});
    s.vertices.insert(s.vertices.end(), v, v + count);
    s.batches.back().vertexCount += count;
}

namespace {
const Texture2D* Use(const std::shared_ptr<Texture2D>& t) {
    State& s = state();
    const auto& tex = t ? t : Texture2D::whiteTexture();
    // Comparing with the last entry alone stops a run of equal draws growing the list; a duplicate
    // further back only holds one more reference.
    if (s.keepAlive.empty() || s.keepAlive.back() != tex) s.keepAlive.push_back(tex);
    return tex.get();
}
}  // namespace

void Canvas2D::DrawQuad(const Rect& r, const std::shared_ptr<Texture2D>& texture, const Color& tint,
                        const Rect& uv) {
    if (r.width == 0 || r.height == 0 || tint.a <= 0) return;
    CanvasVertex a{{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, tint};
    CanvasVertex b{{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, tint};
    CanvasVertex c{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, tint};
    CanvasVertex d{{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, tint};
    const CanvasVertex v[6] = {a, b, c, a, c, d};
    Append(Use(texture), v, 6);
}

void Canvas2D::DrawTriangles(const CanvasVertex* vertices, int count,
                             const std::shared_ptr<Texture2D>& texture) {
    if (count < 3) return;
    Append(Use(texture), vertices, count / 3 * 3);
}

void Canvas2D::DrawText(std::string_view text, const Vector2& position, float size,
                        const Color& color, TextAlignment alignment,
                        const std::shared_ptr<Font>& fontIn) {
    const std::shared_ptr<Font>& font = fontIn ? fontIn : Font::Default();
    if (!font || text.empty() || size <= 0 || color.a <= 0) return;
    Vector2 block = font->MeasureText(text, size);
    int a = static_cast<int>(alignment);
    // The enum lists three columns per row: LowerCenter is 7, so column 1 and row 2.
    int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    // y points up, so the top of the block is found first. One line of size 20 at y 100, lower
    // aligned, has its top at 120; with an ascent of 0.8 the baseline is 120 - 16 = 104.
    float top = row == 0   ? position.y
                : row == 1 ? position.y + block.y * 0.5f
                           : position.y + block.y;
    float baseline = top - font->ascent() * size;
    const Texture2D* atlas = Use(font->atlas());

    std::size_t start = 0;
    // The <= lets a text ending in a line break yield a last empty line, as MeasureText counts it;
    // after the final line start is size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        float width = font->MeasureLine(line, size);
        float pen = column == 0   ? position.x
                    : column == 1 ? position.x - width * 0.5f
                                  : position.x - width;
        std::uint32_t prev = 0;
        for (std::size_t i = 0; i < line.size();) {
            std::uint32_t cp = Font::NextCodepoint(line, i);
            // Same kerning and advances as MeasureLine, so the width used for alignment is the
            // width drawn. prev restarts at 0 on each line, so no pair spans a break.
            if (prev) pen += font->Kerning(prev, cp) * size;
            const Glyph& g = font->GetGlyph(cp);
            if (g.quad.width > 0 && g.quad.height > 0) {
                Rect q(pen + g.quad.x * size, baseline + g.quad.y * size, g.quad.width * size,
                       g.quad.height * size);
                CanvasVertex v0{{q.xMin(), q.yMin()}, {g.uv.xMin(), g.uv.yMin()}, color};
                CanvasVertex v1{{q.xMax(), q.yMin()}, {g.uv.xMax(), g.uv.yMin()}, color};
                CanvasVertex v2{{q.xMax(), q.yMax()}, {g.uv.xMax(), g.uv.yMax()}, color};
                CanvasVertex v3{{q.xMin(), q.yMax()}, {g.uv.xMin(), g.uv.yMax()}, color};
                const CanvasVertex v[6] = {v0, v1, v2, v0, v2, v3};
                Append(atlas, v, 6);
            }
            // Outside the check, so a glyph without a visible quad still moves the pen.
            pen += g.advance * size;
            prev = cp;
        }
        baseline -= font->lineHeight() * size;
        start = end + 1;
    }
}

Vector2 Canvas2D::MeasureText(std::string_view text, float size,
                              const std::shared_ptr<Font>& fontIn) {
    const std::shared_ptr<Font>& font = fontIn ? fontIn : Font::Default();
    return font ? font->MeasureText(text, size) : Vector2::zero();
}

void Canvas2D::PushClipRect(const Rect& r) {
    State& s = state();
    // Storing the intersection means Append needs only the top entry, and a pop brings back the
    // outer clip.
    s.clips.push_back(s.clips.empty() ? r : s.clips.back().Intersection(r));
}

void Canvas2D::PopClipRect() {
    State& s = state();
    if (!s.clips.empty()) s.clips.pop_back();
}

void Canvas2D::SetCanvasSize(const Vector2& size) { state().size = size; }

Vector2 Canvas2D::canvasSize() {
    const State& s = state();
    if (s.size.x > 0 && s.size.y > 0) return s.size;
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

const std::vector<CanvasVertex>& Canvas2D::vertices() { return state().vertices; }
const std::vector<CanvasBatch>& Canvas2D::batches() { return state().batches; }

int Canvas2D::vertexCount() { return static_cast<int>(state().vertices.size()); }

// With batches of 12 and 6 vertices and mark 6, the second batch is removed and the first cut to
// 6, and out gets 12 vertices. Clip rects are not returned, so Redraw uses the one in force when
// it is called.
void Canvas2D::TakeSince(int mark, std::vector<CanvasVertex>& out,
                         std::vector<const Texture2D*>& textures) {
    State& s = state();
    out.clear();
    textures.clear();
    if (mark < 0) mark = 0;
    if (mark >= static_cast<int>(s.vertices.size())) return;
    out.assign(s.vertices.begin() + mark, s.vertices.end());
    textures.resize(out.size());
    // Batches after the mark go whole; the one the mark falls in keeps its earlier part.
    for (std::size_t b = s.batches.size(); b-- > 0;) {
        CanvasBatch& batch = s.batches[b];
        const int end = batch.firstVertex + batch.vertexCount;
        // Batches cover the vertices in order, so the earlier ones end before the mark too.
        if (end <= mark) break;
        const int from = batch.firstVertex > mark ? batch.firstVertex : mark;
        for (int i = from; i < end; ++i)
            textures[static_cast<std::size_t>(i - mark)] = batch.texture;
        if (batch.firstVertex >= mark)
            s.batches.pop_back();
        else
            batch.vertexCount = mark - batch.firstVertex;
    }
    s.vertices.resize(static_cast<std::size_t>(mark));
}

// The texture is not held again here: keepAlive still has it, as TakeSince leaves that list alone.
void Canvas2D::Redraw(const CanvasVertex* vertices, int count, const Texture2D* texture) {
    if (count < 3 || !texture) return;
    Append(texture, vertices, count / 3 * 3);
}

// Clips go too, so one left unpopped cannot reach the next frame; the canvas size stays.
void Canvas2D::EndFrame() {
    State& s = state();
    s.vertices.clear();
    s.batches.clear();
    s.clips.clear();
    s.keepAlive.clear();
}

}  // namespace Engine
