// The blinking label: its alpha follows the curve folded by ping-pong over game time, only
// the alpha changes, and with two targets only the preferred one blinks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIIdleAnimation.h"

namespace {

using namespace Engine;

UI::Text* MakeText(UI::Canvas* canvas, const char* name, Color color) {
    auto* text = UI::RectTransform::Create(name, canvas)->gameObject()->AddComponent<UI::Text>();
    text->color = color;
    return text;
}

TEST(UIIdleAnimationTest, AlphaIsTheCurveFoldedIntoZeroToOne) {
    World world;  // 1/60 s frames
    UI::Canvas* canvas = UI::Canvas::Create();
    UI::Text* label = MakeText(canvas, "Label", {0.2f, 0.4f, 0.6f, 1});
    auto* blink = label->gameObject()->AddComponent<Brisk::UIIdleAnimation>();
    blink->textToBlink = label;
    // The curve's value is the time: the fold turns it into a triangle wave.
    blink->curve = AnimationCurve::Linear(0, 0, 10, 10);

    struct Case {
        int frames;  // from the start
        float alpha;
    };
    int stepped = 0;
    for (Case c :
         {Case{30, 0.5f}, Case{60, 1.0f}, Case{90, 0.5f}, Case{120, 0.0f}, Case{150, 0.5f}}) {
        world.StepFrames(c.frames - stepped);
        stepped = c.frames;
        SCOPED_TRACE(c.frames);
        float t = Time::time();
        float expected = 1.0f - std::abs(std::fmod(t, 2.0f) - 1.0f);
        EXPECT_NEAR(label->color.a, expected, 1e-4f);
        EXPECT_NEAR(label->color.a, c.alpha, 0.02f);
        EXPECT_FLOAT_EQ(label->color.r, 0.2f);
        EXPECT_FLOAT_EQ(label->color.b, 0.6f);
    }
}

TEST(UIIdleAnimationTest, OnlyThePreferredTargetBlinksAndNoTargetChangesNothing) {
    World world;
    UI::Canvas* canvas = UI::Canvas::Create();
    UI::Text* plain = MakeText(canvas, "Plain", Color::white());
    UI::Text* rich = MakeText(canvas, "Rich", Color::white());
    UI::Text* alone = MakeText(canvas, "Alone", Color::white());

    auto* both = plain->gameObject()->AddComponent<Brisk::UIIdleAnimation>();
    both->textToBlink = plain;
    both->TMProTextToBlink = rich;
    both->curve = AnimationCurve::Linear(0, 0.25f, 1, 0.25f);
    auto* none = alone->gameObject()->AddComponent<Brisk::UIIdleAnimation>();
    none->curve = AnimationCurve::Linear(0, 0.25f, 1, 0.25f);

    world.StepFrames(10);
    EXPECT_FLOAT_EQ(plain->color.a, 0.25f);
    EXPECT_FLOAT_EQ(rich->color.a, 1.0f);
    EXPECT_FLOAT_EQ(alone->color.a, 1.0f);
}

}  // namespace
