// The end screen: the game view dimmed behind a card holding the won or lost title, the
// reward with a coin, and the collect button at the bottom of the card.
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/Pictures.h"
#include "ui/ScreenEnd.h"
#include "ui/ScreenFade.h"
#include "ui/ScreenLayouts.h"
#include "ui/Style.h"
#include "ui/layouts/Localised.h"
#include "ui/layouts/Widgets.h"

namespace Brisk::Layouts {

using Engine::Vector2;
using Engine::UI::RectTransform;

namespace {
constexpr int kRewardCaption = 13;
}  // namespace

ScreenEnd* BuildEndScreen(RectTransform* canvas, const InterfaceSettings& /*s*/) {
    auto* screen = MakeScreen<ScreenEnd>("EndScreen", "EndScreen", canvas);
    RectTransform* content =
        RectTransform::Find(screen->transform()->Find(ScreenUI::parentName)->gameObject());

    // Dims the game and keeps taps from reaching it while the screen is up.
    RectTransform* dim = RectTransform::Create("Backdrop", content);
    dim->StretchToParent();
    dim->transform()->SetSiblingIndex(0);
    dim->gameObject()->AddComponent<Engine::UI::Image>()->color = {0.02f, 0.03f, 0.08f, 0.55f};

    RectTransform* safe = Safe(screen);
    const Vector2 cardSize{500, 860};
    // The card keeps clear of the narrowest screens' edges (about 540 units wide).
    Engine::UI::Image* card = Picture(safe, "Card", {0.5f, 0.5f}, {0, 0}, cardSize,
                                      Pictures::RoundedRect(cardSize, 60), Style::panel);
    RectTransform* c = RectTransform::Find(card->gameObject());

    Picture(c, "Emblem", {0.5f, 1.0f}, {0, -150}, {190, 190}, Pictures::Star(), Style::accent);

    LabelStyle title;
    title.size = 72;
    title.bold = true;
    screen->titleText = Label(c, "Title", {0.5f, 1.0f}, {0, -340}, {460, 190}, "", title);

    LabelStyle caption;
    caption.size = Style::smallSize;
    caption.color = {1, 1, 1, 0.75f};
    Localise(Label(c, "RewardCaption", {0.5f, 0.5f}, {0, -40}, {440, 70}, "", caption),
             kRewardCaption);

    Picture(c, "Coin", {0.5f, 0.5f}, {-110, -140}, {110, 110}, Pictures::Coin());
    LabelStyle reward;
    reward.size = 110;
    reward.bold = true;
    reward.color = Style::accent;
    reward.alignment = Engine::TextAlignment::MiddleLeft;
    screen->collectedCoinsText =
        Label(c, "Reward", {0.5f, 0.5f}, {90, -140}, {240, 130}, "0", reward);

    Engine::UI::Button* collect =
        PillButton(c, "CollectButton", {0.5f, 0.0f}, {0, 110}, {400, 140}, Style::positive, "", 58);
    screen->collectBtn = collect;
    screen->buttonText = Caption(collect);
    screen->bouncyButtons = {collect->transform()};
    return screen;
}

ScreenFade* BuildFadeScreen(RectTransform* canvas, const InterfaceSettings& /*s*/) {
    auto* screen = MakeScreen<ScreenFade>("Fade", "Fade", canvas);
    // The fade colours the whole content node (not only the safe area) and swallows taps
    // while it covers the screen.
    Engine::GameObject* content = screen->transform()->Find(ScreenUI::parentName)->gameObject();
    content->AddComponent<Engine::UI::Image>()->color = Engine::Color::clear();
    return screen;
}

}  // namespace Brisk::Layouts
