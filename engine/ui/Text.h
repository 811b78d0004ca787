#pragma once
// A string drawn in the widget's rect: wrapped at spaces to the rect's width (words longer
// than a line are cut between characters), '\n' breaking lines, and placed by one of nine
// alignments (UpperLeft ... LowerRight: which corner, edge middle or centre of the rect the
// block of lines sits against). Lines that do not fit the rect's height are dropped unless the
// vertical overflow is allowed.
//
// fontSize is in canvas units, from the lowest descender to the highest ascender (see Font);
// lines are the font's line height apart. Text does not take pointers by default, so labels
// over the game view never swallow a throw.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class Font;
}

namespace Engine::UI {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::shared_ptr<Font> font;  // null: Font::Default()
    float fontSize = 56.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // A bar after the last character (a text field's insertion point).
    bool showCaret = false;
    Color caretColor = Color::white();
    float caretWidth = 4.0f;

    // The font in use (null when none is installed).
    const std::shared_ptr<Font>& usedFont() const;
    // The lines of `text` laid out in a rect of `size` (canvas units, before scaling).
    const std::vector<std::string>& LayoutLines(const Vector2& size);
    // The lines as last laid out (drawn).
    const std::vector<std::string>& lines() const { return lines_; }
    // Width of the widest line and height of the block, as last laid out.
    Vector2 textSize() const;

    // Breaks `text` into lines no wider than maxWidth at `size` (no limit when maxWidth <= 0).
    static void Wrap(std::string_view text, float size, const Font& font, float maxWidth,
                     std::vector<std::string>& out);
    // Height of a block of `lines` lines at `size`.
    static float BlockHeight(const Font& font, int lines, float size);

    void Draw(const DrawArgs& args) override;
    bool StaysInsideRect() const override {
        return horizontalOverflow == HorizontalWrapMode::Wrap &&
               verticalOverflow == VerticalWrapMode::Truncate;
    }

private:
    // The layout cache: the inputs the lines were made from.
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float size = -1, width = -1, height = -1;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        VerticalWrapMode truncate = VerticalWrapMode::Truncate;
    };
    Key key_;
    std::vector<std::string> lines_;
    std::string joined_;  // lines_ with '\n' between them, for drawing
};

}  // namespace Engine::UI
