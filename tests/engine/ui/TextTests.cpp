// Text layout: greedy wrapping at spaces, words cut when wider than a line, truncation, and
// where each of the nine alignments puts the lines (checked against MeasureText).
#include <sstream>

#include "UiTestSupport.h"

using namespace UiTest;

namespace {

// Runs the layout code twice over: directly through Text::Wrap, which fills a vector of lines, and
// through a Text component on a canvas, where world.Step() must run before lines() or the canvas
// vertices show a change. The expected widths and heights come from the same font that draws, so
// the checks hold for the font's real measures and not for fixed pixel positions. Each test calls
// REQUIRE_FONT first, because font() dereferences the default font and skipping is the way out
// when there is none.
class TextTest : public UiFixture {
protected:
    const Font& font() { return *Font::Default(); }
    float Width(const std::string& s, float size) { return font().MeasureLine(s, size); }

    // Splits at runs of white space, so two texts compare equal here whenever their words and
    // order agree, wherever the lines were broken.
    static std::vector<std::string> Words(const std::string& s) {
        std::istringstream in(s);
        std::vector<std::string> out;
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    }
};

// Indexed by the alignment's number, so the order here must follow the enum: three columns within
// each of three rows.
const char* const kAlignmentNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                       "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

TEST_F(TextTest, WrapsGreedilyAtSpacesWithinTheWidth) {
    REQUIRE_FONT();
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps running";
    for (float width : {260.0f, 400.0f, 700.0f}) {
        std::vector<std::string> lines;
        Text::Wrap(text, 56, font(), width, lines);
        // A single line would leave the greedy check below with no pair of lines to compare.
        ASSERT_GT(lines.size(), 1u) << width;
        std::vector<std::string> rejoined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(Width(lines[i], 56), width) << lines[i];
            // No line may start with the space it was broken at. The line must hold something
            // other than spaces, or substr would get npos and throw.
            EXPECT_EQ(lines[i], lines[i].substr(lines[i].find_first_not_of(' '))) << lines[i];
            for (auto& w : Words(lines[i])) rejoined.push_back(w);
            // Greedy: the next line's first word would not have fitted on this one.
            if (i + 1 < lines.size()) {
                EXPECT_GT(Width(lines[i] + " " + Words(lines[i + 1]).front(), 56), width)
                    << lines[i];
            }
        }
        // Joined again, the lines give back every word once and in order, so no word was lost,
        // repeated or cut at these widths.
        EXPECT_EQ(rejoined, Words(text)) << width;
    }
}

TEST_F(TextTest, WordsWiderThanALineAreCutBetweenCharacters) {
    REQUIRE_FONT();
    std::vector<std::string> lines;
    Text::Wrap("ok Supercalifragilistic", 56, font(), 200, lines);
    // One line for "ok" and at least two pieces of the long word, which starts on a fresh line and
    // does not fill up the first.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ok");
    std::string word;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(Width(lines[i], 56), 200.0f) << lines[i];
        if (i + 1 < lines.size()) {
            // The cut comes as late as it can: one more character, the first of the next piece,
            // would pass 200.
            EXPECT_GT(Width(lines[i] + lines[i + 1].substr(0, 1), 56), 200.0f) << lines[i];
        }
        word += lines[i];
    }
    // The pieces are joined with nothing between them, so a hyphen or a dropped letter at a cut
    // would show here.
    EXPECT_EQ(word, "Supercalifragilistic");
}

TEST_F(TextTest, LineBreaksAndEmptyLinesAreKept) {
    REQUIRE_FONT();
    std::vector<std::string> lines;
    // At 1000 units neither text needs wrapping, so the breaks come from the newlines alone; two
    // in a row give an empty line.
    Text::Wrap("Level 3\n\nScore 120", 56, font(), 1000, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Level 3", "", "Score 120"}));
}

TEST_F(TextTest, LinesBeyondTheRectsHeightAreDroppedUnlessAllowed) {
    REQUIRE_FONT();
    RectTransform* rt = Place(RectTransform::Create("t", canvas), {0, 0, 1000, 0});
    // Measured at size 56 while the Text keeps its default font size, so the two must agree. The
    // extra unit keeps rounding from costing the second line, and is far too little for a third.
    rt->sizeDelta.y = Text::BlockHeight(font(), 2, 56) + 1;  // room for two lines
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = "one\ntwo\nthree\nfour";
    world.Step();
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"one", "two"}));
    t->verticalOverflow = VerticalWrapMode::Overflow;
    world.Step();
    EXPECT_EQ(t->lines().size(), 4u);
}

TEST_F(TextTest, EachAlignmentPlacesTheLinesAgainstItsPointOfTheRect) {
    REQUIRE_FONT();
    const Rect box(100, 200, 800, 600);
    const float size = 60;
    RectTransform* rt = Place(RectTransform::Create("t", canvas), box);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = size;
    t->text = "Hello\nwide World";  // 5 and 9 glyphs drawn (the space has none)
    const std::size_t glyphs[2] = {5, 9};
    const std::string lines[2] = {"Hello", "wide World"};
    // The height of both lines together; the middle and lower rows hang the first line from it.
    const float block = Canvas2D::MeasureText(t->text, size).y;
    // 0.15 x 60 = 9 units.
    const float tol = 0.15f * size;  // side bearings and atlas padding

    for (int a = 0; a < 9; ++a) {
        t->alignment = static_cast<TextAlignment>(a);
        world.Step();
        const auto& v = Canvas2D::vertices();
        // Six vertices per glyph, two triangles: 6 x (5 + 9) = 84.
        ASSERT_EQ(v.size(), 6 * (glyphs[0] + glyphs[1])) << kAlignmentNames[a];
        // For example 5 gives column 2 and row 1, MiddleRight.
        int column = a % 3, row = a / 3;
        // y grows upwards, so the block starts at its highest edge: 800 for the upper row, 500
        // plus half the block for the middle one, 200 plus the block for the lower one.
        float top = row == 0   ? box.yMax()
                    : row == 1 ? box.center().y + block / 2
                               : box.yMin() + block;
        // Walks the vertices in line order: 0 to 29 belong to "Hello", 30 to 83 to "wide World".
        std::size_t first = 0;
        for (int line = 0; line < 2; ++line) {
            Vector2 lo = v[first].position, hi = lo;
            for (std::size_t i = first; i < first + 6 * glyphs[line]; ++i) {
                lo = Vector2::Min(lo, v[i].position);
                hi = Vector2::Max(hi, v[i].position);
            }
            first += 6 * glyphs[line];
            // Each line is aligned by its own width, not by that of the widest line.
            float w = Canvas2D::MeasureText(lines[line], size).x;
            float left = column == 0   ? box.xMin()
                         : column == 1 ? box.center().x - w / 2
                                       : box.xMax() - w;
            float lineTop = top - static_cast<float>(line) * font().lineHeight() * size;
            float lineBottom = lineTop - (font().ascent() - font().descent()) * size;
            const char* name = kAlignmentNames[a];
            EXPECT_NEAR(lo.x, left, tol) << name << " line " << line;
            EXPECT_NEAR(hi.x, left + w, tol) << name << " line " << line;
            EXPECT_GE(lo.y, lineBottom - tol) << name << " line " << line;
            EXPECT_LE(hi.y, lineTop + tol) << name << " line " << line;
            // Tall letters reach near the line's top ('H', 'd', 'l').
            EXPECT_GT(hi.y, lineTop - 0.35f * size) << name << " line " << line;
        }
    }
}

TEST_F(TextTest, PressScaleShrinksTheTextWithoutRewrapping) {
    REQUIRE_FONT();
    RectTransform* rt = Place(RectTransform::Create("t", canvas), {0, 0, 300, 400});
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = "tap to start the game";
    world.Step();
    std::vector<std::string> before = t->lines();
    // Were the scale applied to the wrapping width, 270 units in place of 300 at the same font
    // size could move the breaks.
    rt->visualScale = 0.9f;
    world.Step();
    EXPECT_EQ(t->lines(), before);
}
