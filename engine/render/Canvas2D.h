#pragma once
// The immediate 2D layer drawn over the 3D scene: tinted, textured quads, triangles and text in
// canvas space (origin bottom-left, y up). What is drawn during a frame is shown at the end of
// that frame, in call order (later calls on top), then forgotten.
//
// Canvas space defaults to the screen's pixels; SetCanvasSize picks other units (the interface
// scales its canvas to a 1920-unit reference height), stretched over the whole screen.
//
//   Canvas2D::DrawQuad({20, 20, 200, 80}, nullptr, Color(0, 0, 0, 0.5f));
//   Canvas2D::DrawText("Score 120", {540, 1800}, 72, Color::white(), TextAlignment::UpperCenter);
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/Rect.h"

namespace Engine {

class Texture2D;
class Font;

// Which point of the text block `position` names.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct CanvasVertex {
    Vector2 position;  // canvas units
    Vector2 uv;
    Color color;
};

// A run of triangles sharing a texture and clip rect.
struct CanvasBatch {
    const Texture2D* texture;  // never null (white when untextured)
    int firstVertex;
    int vertexCount;
    bool clipped;
    Rect clip;  // canvas units, when clipped
};

class Canvas2D {
public:
    // Null texture: plain tint. uv picks the part of the texture (0..1, origin bottom-left).
    static void DrawQuad(const Rect& rect, const std::shared_ptr<Texture2D>& texture,
                         const Color& tint, const Rect& uv = Rect(0, 0, 1, 1));
    // Triangles (three vertices each) with their own colours and texture coordinates.
    static void DrawTriangles(const CanvasVertex* vertices, int count,
                              const std::shared_ptr<Texture2D>& texture);
    // `size` is the line height from descender to ascender (see Font); '\n' breaks lines.
    static void DrawText(std::string_view utf8, const Vector2& position, float size,
                         const Color& color, TextAlignment alignment = TextAlignment::LowerLeft,
                         const std::shared_ptr<Font>& font = nullptr);
    // Width of the widest line, height of the block.
    static Vector2 MeasureText(std::string_view utf8, float size,
                               const std::shared_ptr<Font>& font = nullptr);

    // Later draws are cut to this rect (intersected with the enclosing one) until popped.
    static void PushClipRect(const Rect& rect);
    static void PopClipRect();

    // Canvas units across the screen; 0 x 0 (the default) follows the screen's pixels.
    static void SetCanvasSize(const Vector2& size);
    static Vector2 canvasSize();

    // ---- the interface's mesh stage: what a widget drew, taken back to be rewritten
    // Vertices drawn so far this frame (a mark for TakeSince).
    static int vertexCount();
    // Removes the vertices drawn since `mark` into `out`, with the texture of each vertex in
    // `textures` (both replaced).
    static void TakeSince(int mark, std::vector<CanvasVertex>& out,
                          std::vector<const Texture2D*>& textures);
    // Draws triangles again with a texture taken back by TakeSince this frame (still held).
    static void Redraw(const CanvasVertex* vertices, int count, const Texture2D* texture);

    // ---- for the renderer
    static const std::vector<CanvasVertex>& vertices();
    static const std::vector<CanvasBatch>& batches();
    // Called once the frame has been drawn (or skipped, headless).
    static void EndFrame();

private:
    static void Append(const Texture2D* texture, const CanvasVertex* v, int count);
};

}  // namespace Engine
