// The end screen: the game view dimmed behind a card holding the won or lost title, the
// reward with a coin, and the collect button at the bottom of the card.
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/GameManager.h"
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

// The card's emblem tells the outcome at a glance: a gold star after a win, a grey one after
// a loss.
class OutcomeEmblem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Image> image;

    void Awake() override { GameManager::OnGameEnd.Add(this, &OutcomeEmblem::Ended); }
    void OnDestroy() override { GameManager::OnGameEnd.Remove(this, &OutcomeEmblem::Ended); }
    void Ended(bool success) {
        if (Engine::UI::Image* i = image.get())
            i->color = success ? Style::accent : Engine::Color(0.55f, 0.58f, 0.66f, 1);
    }
};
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
    // The card keeps clear of the narrowest phones' edges (about 886 units wide) and, on the
    // tallest (1764 units of safe area under a notch), of the rows at the top of the screen.
    const Vector2 cardSize{780, 840};
    // Nearly opaque: the overlay's comment column runs under its lower half.
    Engine::UI::Image* card =
        Picture(safe, "Card", {0.5f, 0.5f}, {0, 0}, cardSize, Pictures::RoundedRect(cardSize, 70),
                Style::panel.WithAlpha(0.94f));
    RectTransform* c = RectTransform::Find(card->gameObject());

    // From the top: emblem, title, reward caption, coin and amount, then the button.
    Engine::UI::Image* emblem =
        Picture(c, "Emblem", {0.5f, 1.0f}, {0, -40}, {180, 180}, Pictures::Star(), Style::accent);
    emblem->gameObject()->AddComponent<OutcomeEmblem>()->image = emblem;

    LabelStyle title;
    title.size = 84;
    title.bold = true;
    screen->titleText = Label(c, "Title", {0.5f, 1.0f}, {0, -235}, {720, 140}, "", title);

    LabelStyle caption;
    caption.size = Style::smallSize;
    caption.color = {1, 1, 1, 0.75f};
    Localise(Label(c, "RewardCaption", {0.5f, 0.0f}, {0, 395}, {600, 60}, "", caption),
             kRewardCaption);

    Picture(c, "Coin", {0.5f, 0.0f}, {-110, 255}, {120, 120}, Pictures::Coin());
    LabelStyle reward;
    reward.size = 110;
    reward.bold = true;
    reward.color = Style::accent;
    reward.alignment = Engine::TextAlignment::MiddleLeft;
    screen->collectedCoinsText =
        Label(c, "Reward", {0.5f, 0.0f}, {110, 245}, {260, 140}, "0", reward);

    // Wide enough for "Niveau suivant" with room to spare at the rounded ends.
    Engine::UI::Button* collect =
        PillButton(c, "CollectButton", {0.5f, 0.0f}, {0, 60}, {600, 150}, Style::positive, "", 60);
    screen->collectBtn = collect;
    screen->buttonText = Caption(collect);
    screen->bouncyButtons = {collect->transform()};

    // Over the card, so it rains on the reward.
    BuildWinConfetti(content);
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
