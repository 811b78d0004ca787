// The start screen: the game's title in the upper third, a blinking tap-to-play message and
// the chosen gesture hint in the lower third, the countdown in the middle, and the settings
// gear at the right edge under the HUD rows. The whole screen is the start button, under
// everything else, so a tap anywhere but on the gear starts the game.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameSounds.h"
#include "ui/Pictures.h"
#include "ui/ScreenLayouts.h"
#include "ui/StartScreen.h"
#include "ui/Style.h"
#include "ui/UIIdleAnimation.h"
#include "ui/UIManager.h"
#include "ui/layouts/Localised.h"
#include "ui/layouts/Widgets.h"

namespace Brisk::Layouts {

using Engine::Vector2;
using Engine::UI::RectTransform;

namespace {

// Localisation ids of the start screen.
constexpr int kTapToPlay = 1;
constexpr int kHintHold = 2;
constexpr int kHintSwerve = 3;
constexpr int kHintSlide = 4;

// From the safe area's bottom up: the tap-to-play message, then the hint, both above the
// thrower's hand, which reaches about 700 units up the screen (the tip of the knife it holds);
// the title sits above them, under the gear.
constexpr float kTapBottom = 712;
constexpr float kTapHeight = 92;
constexpr float kHintBottom = kTapBottom + kTapHeight + 10;
constexpr float kHintWidth = 760, kHintHeight = 136;
constexpr float kTitleTop = 530;  // from the safe area's top

// Forwards the start and gear buttons to the live screen manager (it may be built later).
class StartScreenButtons : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Button> start, gear;

    void Start() override {
        if (auto* b = start.get()) b->onClick.Add(this, &StartScreenButtons::Play);
        if (auto* b = gear.get()) b->onClick.Add(this, &StartScreenButtons::Settings);
    }
    void OnDestroy() override {
        if (auto* b = start.get()) b->onClick.Remove(this, &StartScreenButtons::Play);
        if (auto* b = gear.get()) b->onClick.Remove(this, &StartScreenButtons::Settings);
    }
    void Play() {
        GameSounds::Play(GameSounds::Button);
        if (UIManager* m = UIManager::Instance.get()) m->OnClickStartGame();
    }
    void Settings() {
        GameSounds::Play(GameSounds::Button);
        if (UIManager* m = UIManager::Instance.get()) m->ShowScreen("Settings");
    }
};

// Fits a hint row's pill to its caption (the row is the pill, centred on the screen), whatever
// the language's caption length. Measured again only when the caption changes.
class HintRowFit : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> caption;
    Engine::Ref<Engine::UI::Image> pill;
    float captionLeft = 0, captionWidth = 0, endPadding = 0;

    void LateUpdate() override {
        Engine::UI::Text* text = caption.get();
        Engine::UI::Image* image = pill.get();
        if (!text || !image) return;
        const auto& font = text->usedFont();
        if (!font || (text->text == measured_ && font.get() == font_)) return;
        measured_ = text->text;
        font_ = font.get();
        Engine::UI::Text::Wrap(measured_, text->fontSize, *font, captionWidth, lines_);
        float widest = 0;
        for (const std::string& line : lines_)
            widest = std::max(widest, font->MeasureLine(line, text->fontSize));
        RectTransform* row = image->rectTransform();
        row->sizeDelta.x = captionLeft + std::min(widest, captionWidth) + endPadding;
        // Drawn for this width, so its ends stay round.
        image->sprite = Pictures::RoundedRect(row->sizeDelta, row->sizeDelta.y / 2);
    }

private:
    std::string measured_;
    const Engine::Font* font_ = nullptr;
    std::vector<std::string> lines_;
};

// A hint, one row: a finger dot in a ring, the symbol of the gesture beside it, and the caption
// (up to two lines) to their right.
Engine::GameObject* Hint(RectTransform* parent, const char* name, const char* symbol, int textId) {
    RectTransform* root = RectTransform::Create(name, parent);
    root->PlaceAt({0.5f, 0.0f}, {0, kHintBottom}, {kHintWidth, kHintHeight});
    // The row is a faint pill (fitted to the caption below): the first zone's enemy often
    // stands right behind it, and white text over a white shirt cannot be read.
    Engine::UI::Image* pill =
        AddImage(root, Pictures::RoundedRect({kHintWidth, kHintHeight}, kHintHeight / 2),
                 {0.08f, 0.1f, 0.16f, 0.42f});
    // Pictures placed by their centre, `x` units from the row's left end.
    auto atLeft = [&](const char* part, float x, float size, const Engine::UI::Sprite& sprite,
                      const Engine::Color& colour) {
        RectTransform* rt = RectTransform::Create(part, root);
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {x, 0};
        rt->sizeDelta = {size, size};
        AddImage(rt, sprite, colour);
    };
    atLeft("Ring", 70, 130, Pictures::Ring(0.12f), {1, 1, 1, 0.8f});
    atLeft("Finger", 70, 46, Pictures::Circle(), {1, 1, 1, 0.95f});
    LabelStyle symbolStyle;
    symbolStyle.size = 90;
    symbolStyle.shadow = 4;
    Label(root, "Gesture", {0, 0.5f}, {140, 0}, {80, 130}, symbol, symbolStyle);
    LabelStyle captionStyle;
    captionStyle.size = 40;
    captionStyle.shadow = 3;
    captionStyle.alignment = Engine::TextAlignment::MiddleLeft;
    Engine::UI::Text* caption = Label(root, "Caption", {0, 0.5f}, {240, 0},
                                      {kHintWidth - 240, kHintHeight}, "", captionStyle);
    Localise(caption, textId, true);
    auto* fit = root->gameObject()->AddComponent<HintRowFit>();
    fit->caption = caption;
    fit->pill = pill;
    fit->captionLeft = 240;
    fit->captionWidth = kHintWidth - 240;
    fit->endPadding = kHintHeight / 2;
    return root->gameObject();
}

}  // namespace

StartScreen* BuildStartScreen(RectTransform* canvas, const InterfaceSettings& s) {
    auto* screen = MakeScreen<StartScreen>("StartScreen", "StartScreen", canvas);
    screen->buildSettings = s.build;
    screen->gameSettings = s.game;
    screen->hasTimer = false;

    // The full-screen start button: transparent, first child of the content so it is under
    // every other widget.
    RectTransform* content =
        RectTransform::Find(screen->transform()->Find(ScreenUI::parentName)->gameObject());
    RectTransform* startArea = RectTransform::Create("StartButton", content);
    startArea->StretchToParent();
    startArea->transform()->SetSiblingIndex(0);
    auto* area = startArea->gameObject()->AddComponent<Engine::UI::Image>();
    area->color = Engine::Color::clear();
    auto* startButton = startArea->gameObject()->AddComponent<Engine::UI::Button>();

    RectTransform* safe = Safe(screen);

    LabelStyle title;
    title.size = Style::titleSize;
    title.bold = true;
    title.shadow = 8;
    // Below the gear, so the title never reaches it on a narrow phone; two lines of the title
    // fit its box, which ends above the hint under a notch (1764 units of safe area).
    title.size = 120;
    screen->gameTitle =
        Label(safe, "Title", {0.5f, 1.0f}, {0, -kTitleTop}, {800, 280}, s.build.gameName, title);
    screen->gameTitle->horizontalOverflow = Engine::UI::HorizontalWrapMode::Wrap;

    LabelStyle tap;
    tap.size = 76;
    tap.bold = true;
    tap.shadow = 5;
    // Above the thrower's hand, which takes the lower right of the view (its height in canvas
    // units is the same on every phone, as the camera's vertical field of view is fixed).
    screen->tapToPlayMessage =
        Label(safe, "TapToPlay", {0.5f, 0.0f}, {0, kTapBottom}, {800, kTapHeight}, "", tap);
    Localise(screen->tapToPlayMessage.get(), kTapToPlay);
    auto* blink = screen->tapToPlayMessage->gameObject()->AddComponent<UIIdleAnimation>();
    blink->textToBlink = screen->tapToPlayMessage;
    // Up from a third to full and back, once every 1.6 seconds.
    blink->curve = Engine::AnimationCurve::Linear(0.0f, 0.35f, 0.8f, 1.0f);
    blink->curve.SetPostWrapMode(Engine::WrapMode::PingPong);

    LabelStyle timer;
    timer.size = 360;
    timer.bold = true;
    timer.shadow = 12;
    timer.color = Style::accent;
    screen->startTimerText = Label(safe, "Timer", {0.5f, 0.5f}, {0, 80}, {900, 420}, "3", timer);

    screen->tutoTapSwerve = Hint(safe, "HintSwerve", "\xE2\x86\x94", kHintSwerve);  // ↔
    screen->tutoTapHold = Hint(safe, "HintHold", "\xE2\x86\x91", kHintHold);        // ↑
    screen->tutoTapSlide = Hint(safe, "HintSlide", "\xE2\x87\x86", kHintSlide);     // ⇆

    // The gear, on top of the start button at the right edge, under the coin counter.
    Engine::UI::Image* gearImage =
        Picture(safe, "SettingsButton", {1, 1}, {-Style::margin, -Style::gearTop},
                {Style::gearSize, Style::gearSize}, Pictures::Gear(), {1, 1, 1, 0.95f});
    gearImage->raycastTarget = true;
    auto* gear = gearImage->gameObject()->AddComponent<Engine::UI::Button>();

    auto* buttons = screen->gameObject()->AddComponent<StartScreenButtons>();
    buttons->start = startButton;
    buttons->gear = gear;
    screen->bouncyButtons = {gearImage->transform()};
    return screen;
}

}  // namespace Brisk::Layouts
