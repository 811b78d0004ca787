/*
 * Lays out a string as lines and draws them with an optional caret. Draw asks LayoutLines for the
 * lines, which are rebuilt only when an input stored in key_ differs; Wrap splits the text at '\n'
 * and WrapParagraph breaks each piece to the width. BlockHeight serves truncation, textSize and
 * the caret, so they agree on the height. textSize and lines describe the last layout, so
 * LayoutLines or Draw must have run since the text changed.
 */
#include "engine/ui/Text.h"

#include "engine/render/Font.h"

namespace Engine::UI {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Byte index after the code point at i.
std::size_t NextChar(std::string_view s, std::size_t i) {
    // Steps by whole code points, so a cut never splits a multi-byte UTF-8 character.
    Font::NextCodepoint(s, i);
    return i;
}

// Greedy wrapping: each word joins the open line if the stretch from the line's start to the
// word's end still fits. Spaces between words on a line are kept and measured; those at a break or
// at either end of the paragraph are dropped.
void WrapParagraph(std::string_view p, float size, const Font& font, float maxWidth,
                   std::vector<std::string>& out) {
    auto fits = [&](std::size_t from, std::size_t to) {
        return font.MeasureLine(p.substr(from, to - from), size) <= maxWidth;
    };
    std::size_t lineStart = 0, lineEnd = 0;  // the line so far, trailing spaces excluded
    std::size_t i = 0;
    bool empty = true;
    while (i < p.size()) {
        std::size_t wordStart = i;
        while (wordStart < p.size() && IsSpace(p[wordStart])) ++wordStart;
        if (wordStart == p.size()) break;
        std::size_t wordEnd = wordStart;
        while (wordEnd < p.size() && !IsSpace(p[wordEnd])) ++wordEnd;

        if (empty) {
            lineStart = wordStart;  // a wrapped line starts at its first word
        } else if (!fits(lineStart, wordEnd)) {
            // Ends at the previous word, leaving out the spaces before the word that did not fit.
            out.emplace_back(p.substr(lineStart, lineEnd - lineStart));
            lineStart = wordStart;
            empty = true;
        }
        if (empty && !fits(lineStart, wordEnd)) {
            // A word wider than a line: as many characters per line as fit (at least one).
            std::size_t cut = lineStart;
            while (cut < wordEnd) {
                std::size_t next = NextChar(p, cut);
                // Requiring cut > lineStart puts at least one character on a line, however narrow
                // the width. If three characters fit, "abcdef" emits "abc" and leaves "def" as the
                // open line, which the next word may still join.
                if (cut > lineStart && !fits(lineStart, next)) {
                    out.emplace_back(p.substr(lineStart, cut - lineStart));
                    lineStart = cut;
                }
                cut = next;
            }
        }
        lineEnd = wordEnd;
        empty = false;
        i = wordEnd;
    }
    // A blank paragraph still gives one empty line, so empty rows keep their height.
    out.emplace_back(empty ? std::string_view() : p.substr(lineStart, lineEnd - lineStart));
}
}  // namespace

const std::shared_ptr<Font>& Text::usedFont() const { return font ? font : Font::Default(); }

void Text::Wrap(std::string_view text, float size, const Font& font, float maxWidth,
                std::vector<std::string>& out) {
    out.clear();
    std::size_t start = 0;
    // With <=, a trailing '\n' opens one more line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (maxWidth > 0)
            WrapParagraph(paragraph, size, font, maxWidth, out);
        else
            out.emplace_back(paragraph);
        start = end + 1;
    }
}

float Text::BlockHeight(const Font& font, int lines, float size) {
    if (lines <= 0) return 0;
    // Line spacing counts only between lines, plus one line's full extent; descent is negative,
    // below the baseline. Three lines at size 50 with line height 1.2, ascent 0.8 and descent -0.2
    // take (2.4 + 1.0) * 50 = 170.
    return (static_cast<float>(lines - 1) * font.lineHeight() + font.ascent() - font.descent()) *
           size;
}

const std::vector<std::string>& Text::LayoutLines(const Vector2& size) {
    const Font* f = usedFont().get();
    if (key_.text == text && key_.font == f && key_.size == fontSize && key_.width == size.x &&
        key_.height == size.y && key_.wrap == horizontalOverflow &&
        key_.truncate == verticalOverflow)
        return lines_;
    // Stored before the early return below, so an empty result is cached as well.
    key_ = Key{text, f, fontSize, size.x, size.y, horizontalOverflow, verticalOverflow};
    lines_.clear();
    joined_.clear();
    if (!f || text.empty() || fontSize <= 0) return lines_;
    float width = horizontalOverflow == HorizontalWrapMode::Wrap ? size.x : 0.0f;
    // A rect with no width (not laid out yet) wraps nothing rather than one letter per line.
    Wrap(text, fontSize, *f, width > 0 ? width : 0.0f, lines_);
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        // Drops whole lines from the end until the block fits; a rect lower than one line keeps
        // none. The small tolerance stops float rounding from dropping a line that fits exactly.
        int keep = static_cast<int>(lines_.size());
        while (keep > 0 && BlockHeight(*f, keep, fontSize) > size.y + 1e-3f) --keep;
        lines_.resize(static_cast<std::size_t>(keep));
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) joined_ += '\n';
        joined_ += lines_[i];
    }
    return lines_;
}

Vector2 Text::textSize() const {
    const Font* f = key_.font;
    if (!f || lines_.empty()) return Vector2::zero();
    float w = 0;
    // Measured with the key's font and size, those the lines were made with, rather than the
    // current fields.
    for (const auto& line : lines_) w = Mathf::Max(w, f->MeasureLine(line, key_.size));
    return {w, BlockHeight(*f, static_cast<int>(lines_.size()), key_.size)};
}

void Text::Draw(const DrawArgs& args) {
    const std::shared_ptr<Font>& f = usedFont();
    float sx = Mathf::Abs(args.scale.x), sy = Mathf::Abs(args.scale.y);
    // A zero scale shows nothing and would divide by zero below.
    if (!f || sx <= 0 || sy <= 0) return;
    // Lines come from the unscaled rect, so press feedback and scale tweens never rewrap.
    LayoutLines({args.rect.width / sx, args.rect.height / sy});
    const Rect& r = args.rect;
    int a = static_cast<int>(alignment);
    // The alignments run row by row from the top, three to a row: value 5 is column 2, row 1, the
    // middle of the right edge.
    int column = a % 3, row = a / 3;
    Vector2 anchor(column == 0   ? r.xMin()
                   : column == 1 ? r.center().x
                                 : r.xMax(),
                   row == 0   ? r.yMax()
                   : row == 1 ? r.center().y
                              : r.yMin());
    float size = fontSize * sy;
    Color c = drawColor(args.alpha);
    if (!joined_.empty()) Canvas2D::DrawText(joined_, anchor, size, c, alignment, f);
    if (!showCaret) return;

    // The caret stands at the end of the last line, as tall as a line.
    int count = lines_.empty() ? 1 : static_cast<int>(lines_.size());
    float block = BlockHeight(*f, count, size);
    // The anchor is the block's top, middle or bottom depending on the row. For a middle anchor at
    // y = 100 and a block 60 high, the top is 130.
    float top = row == 0 ? anchor.y : row == 1 ? anchor.y + block * 0.5f : anchor.y + block;
    float lineTop = top - static_cast<float>(count - 1) * f->lineHeight() * size;
    float lineBottom = lineTop - (f->ascent() - f->descent()) * size;
    float width = lines_.empty() ? 0.0f : f->MeasureLine(lines_.back(), size);
    // A right-aligned line already ends at the anchor, a centred one half its width further on,
    // and a left-aligned one its full width further on.
    float x = column == 0 ? anchor.x : column == 1 ? anchor.x + width * 0.5f : anchor.x;
    if (column == 0) x += width;
    Color cc = caretColor;
    cc.a *= args.alpha;
    Canvas2D::DrawQuad(Rect(x, lineBottom, caretWidth * sx, lineTop - lineBottom), nullptr, cc);
}

}  // namespace Engine::UI
