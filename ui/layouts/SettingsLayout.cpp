// The settings screen and its rating pop-up: centred cards over a dimmed backdrop that takes
// every pointer, so nothing behind them (the start screen, a throw) reacts while they are up.
//
//   Settings (ScreenSettings)
//     Parent / Backdrop, Safe / Card
//       Heading, Close (X), Sound, Vibrations and Reduce motion rows (icon, label, switch),
//       Rate us
//   Notation (ScreenNotation, "NotationScreen")
//     Parent / Backdrop, Safe / Card
//       Title, five stars, Message, Rate, Later
#include <string>

#include "engine/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/Pictures.h"
#include "ui/ScreenLayouts.h"
#include "ui/ScreenSettings.h"
#include "ui/Style.h"
#include "ui/ToggleSwitch.h"
#include "ui/layouts/Localised.h"
#include "ui/layouts/SettingsPictures.h"
#include "ui/layouts/Widgets.h"

namespace Brisk::Layouts {

namespace {

using Engine::Color;
using Engine::TextAlignment;
using Engine::Vector2;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::Toggle;

// Localisation ids.
constexpr int kTextSettings = 5;
constexpr int kTextSound = 6;
constexpr int kTextVibrations = 7;
constexpr int kTextRateUs = 8;
constexpr int kTextReduceMotion = 84;
constexpr int kTextNotationTitle = 80;
constexpr int kTextNotationMessage = 81;
constexpr int kTextRate = 82;
constexpr int kTextLater = 83;

constexpr Color kBackdrop{0.02f, 0.03f, 0.08f, 0.62f};
constexpr Color kCard{0.97f, 0.97f, 0.99f, 1};  // opaque: the game must not show through
constexpr Color kCardShadow{0, 0, 0, 0.28f};
constexpr Color kRow{0.92f, 0.93f, 0.97f, 1};
constexpr Color kQuiet{0.86f, 0.87f, 0.92f, 1};  // close and "Later" buttons
constexpr Color kMessage{0.13f, 0.14f, 0.2f, 0.78f};

constexpr float kCardWidth = 800;
constexpr float kCardRadius = 64;
constexpr float kInner = 740;  // width of the rows and buttons inside a card

Image* MakeImage(const char* name, RectTransform* parent, const Engine::UI::Sprite& sprite,
                 const Color& color, bool takesPointers = false) {
    return AddImage(RectTransform::Create(name, parent), sprite, color, takesPointers);
}

// A label that shows text `id` in the player's language.
Text* MakeLabel(const char* name, RectTransform* parent, int id, float size, const Color& color,
                TextAlignment alignment) {
    RectTransform* rt = RectTransform::Create(name, parent);
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    Localise(text, id);
    return text;
}

// Rect of `size` whose top edge's middle sits `top` below the parent's top edge's middle. The
// pivot stays in the middle, so a popping button grows from its centre.
void PlaceFromTop(RectTransform* rt, float top, const Vector2& size) {
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, -top - size.y / 2};
    rt->sizeDelta = size;
}

// The dimmed full-screen layer under a card; it takes the pointers the card does not.
void MakeBackdrop(ScreenUI* screen) {
    auto* parent =
        RectTransform::Find(screen->transform()->Find(ScreenUI::parentName)->gameObject());
    Image* backdrop = MakeImage("Backdrop", parent, {}, kBackdrop, true);
    backdrop->rectTransform()->StretchToParent();
    backdrop->transform()->SetAsFirstSibling();  // under "Safe"
}

// A card of `height` centred in the screen's safe area, with a soft shadow.
RectTransform* MakeCard(ScreenUI* screen, float height) {
    RectTransform* safe = Safe(screen);
    const Vector2 size{kCardWidth, height};
    Image* shadow =
        MakeImage("Card Shadow", safe, Pictures::RoundedRect(size, kCardRadius), kCardShadow);
    shadow->rectTransform()->PlaceAt({0.5f, 0.5f}, {0, -14}, size);
    Image* card = MakeImage("Card", safe, Pictures::RoundedRect(size, kCardRadius), kCard, true);
    card->rectTransform()->PlaceAt({0.5f, 0.5f}, {0, 0}, size);
    return card->rectTransform();
}

// A rounded button with a caption centred between `captionLeft` and the right edge's inset.
Button* MakeButton(const char* name, RectTransform* parent, float top, const Vector2& size,
                   const Color& color, int textId, const Color& textColor, float captionLeft = 30) {
    Image* image = MakeImage(name, parent, Pictures::RoundedRect(size, size.y / 2), color, true);
    PlaceFromTop(image->rectTransform(), top, size);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->pressScale = 0.95f;
    Text* caption = MakeLabel("Caption", image->rectTransform(), textId, Style::bodySize, textColor,
                              TextAlignment::MiddleCenter);
    caption->rectTransform()->StretchToParent({captionLeft, 0}, {30, 0});
    return button;
}

// One settings row: round icon, label and switch; tapping anywhere on the row flips it.
Toggle* MakeSwitchRow(const char* name, RectTransform* card, float top,
                      const Engine::UI::Sprite& icon, int textId) {
    const Vector2 rowSize{kInner, 176};
    const float pad = 28, badgeSize = 104;
    const Vector2 trackSize{164, 92};
    Image* row = MakeImage(name, card, Pictures::RoundedRect(rowSize, 44), kRow, true);
    RectTransform* rowRt = row->rectTransform();
    PlaceFromTop(rowRt, top, rowSize);

    Image* badge = MakeImage("Icon", rowRt, Pictures::Circle(), Style::button);
    badge->rectTransform()->PlaceAt({0, 0.5f}, {pad, 0}, {badgeSize, badgeSize});
    Image* glyph = MakeImage("Glyph", badge->rectTransform(), icon, Style::text);
    glyph->rectTransform()->StretchToParent({20, 20}, {20, 20});

    Text* label = MakeLabel("Label", rowRt, textId, Style::bodySize, Style::textDark,
                            TextAlignment::MiddleLeft);
    label->rectTransform()->StretchToParent({pad + badgeSize + pad, 0},
                                            {pad + trackSize.x + 20, 0});

    Image* track = MakeImage("Switch", rowRt, Pictures::RoundedRect(trackSize, trackSize.y / 2),
                             Style::trackDark);
    track->rectTransform()->PlaceAt({1, 0.5f}, {-pad, 0}, trackSize);
    // The knob slides as one: its shadow and face ride on a bare node.
    const float knobSize = trackSize.y - 16;
    RectTransform* knob = RectTransform::Create("Knob", track->rectTransform());
    knob->PlaceAt({0.5f, 0.5f}, {0, 0}, {knobSize, knobSize});
    MakeImage("Shadow", knob, Pictures::Circle(), {0, 0, 0, 0.18f})
        ->rectTransform()
        ->PlaceAt({0.5f, 0.5f}, {0, -4}, {knobSize, knobSize});
    MakeImage("Face", knob, Pictures::Circle(), Color::white())->rectTransform()->StretchToParent();

    auto* toggle = row->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = row;
    toggle->pressScale = 0.97f;

    auto* look = track->gameObject()->AddComponent<ToggleSwitch>();
    look->toggle = toggle;
    look->track = track;
    look->knob = knob;
    look->knobTravel = (trackSize.x - trackSize.y) / 2;
    look->onColor = Style::positive;
    look->offColor = Style::trackDark;
    return toggle;
}

}  // namespace

ScreenSettings* BuildSettingsScreen(RectTransform* canvas, const InterfaceSettings& s) {
    auto* screen =
        MakeScreen<ScreenSettings>("Settings", ScreenSettings::defaultScreenName, canvas);
    screen->buildSettings = s.build;
    MakeBackdrop(screen);
    RectTransform* card = MakeCard(screen, 1146);

    Text* heading = MakeLabel("Heading", card, kTextSettings, Style::headingSize, Style::textDark,
                              TextAlignment::MiddleCenter);
    PlaceFromTop(heading->rectTransform(), 56, {kInner - 240, 130});

    Image* close = MakeImage("Close", card, Pictures::Circle(), kQuiet, true);
    close->rectTransform()->PlaceAt({1, 1}, {-28, -28}, {100, 100});
    Image* cross =
        MakeImage("Cross", close->rectTransform(), SettingsPictures::Cross(), Style::textDark);
    cross->rectTransform()->StretchToParent({25, 25}, {25, 25});
    screen->closeButton = close->gameObject()->AddComponent<Button>();
    screen->closeButton->pressScale = 0.9f;

    screen->toggleSound =
        MakeSwitchRow("Sound", card, 230, SettingsPictures::Speaker(), kTextSound);
    screen->toggleVibration =
        MakeSwitchRow("Vibrations", card, 436, SettingsPictures::Vibration(), kTextVibrations);
    screen->toggleReduceMotion =
        MakeSwitchRow("Reduce motion", card, 642, SettingsPictures::Motion(), kTextReduceMotion);

    Button* rate = MakeButton("Rate us", card, 896, {600, 164}, Style::accent, kTextRateUs,
                              Style::textDark, 120);
    MakeImage("Star", RectTransform::Find(rate->gameObject()), Pictures::Star(), Style::text)
        ->rectTransform()
        ->PlaceAt({0, 0.5f}, {52, 4}, {76, 76});
    screen->rateUsButton = rate;
    screen->bouncyButtons = {rate->transform()};
    return screen;
}

ScreenUI* BuildNotationScreen(RectTransform* canvas, const InterfaceSettings&) {
    auto* screen =
        MakeScreen<ScreenNotation>("Notation", ScreenSettings::notationScreenName, canvas);
    MakeBackdrop(screen);
    RectTransform* card = MakeCard(screen, 1060);

    Text* title = MakeLabel("Title", card, kTextNotationTitle, Style::headingSize, Style::textDark,
                            TextAlignment::MiddleCenter);
    PlaceFromTop(title->rectTransform(), 50, {kInner, 240});

    RectTransform* stars = RectTransform::Create("Stars", card);
    PlaceFromTop(stars, 310, {5 * 128, 124});
    for (int i = 0; i < 5; ++i) {
        Image* star = MakeImage("Star", stars, Pictures::Star(), Style::accent);
        star->rectTransform()->PlaceAt({0.5f, 0.5f}, {(i - 2) * 128.0f, 0}, {118, 118});
    }

    Text* message = MakeLabel("Message", card, kTextNotationMessage, Style::bodySize, kMessage,
                              TextAlignment::MiddleCenter);
    PlaceFromTop(message->rectTransform(), 460, {kInner - 40, 220});

    Button* rate =
        MakeButton("Rate", card, 710, {560, 160}, Style::positive, kTextRate, Style::text);
    Button* later = MakeButton("Later", card, 894, {560, 120}, kQuiet, kTextLater, Style::textDark);
    screen->rateButton = rate;
    screen->laterButton = later;
    screen->bouncyButtons = {rate->transform(), later->transform()};
    return screen;
}

}  // namespace Brisk::Layouts
