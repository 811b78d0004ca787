// The testers' cheats panel: a card over every screen with the saved level and coins and the
// buttons that change them, on a backdrop that keeps taps from the game while it is open.
// Its hidden button is an invisible square in the start screen's bottom-left corner, clear
// of the title, the tap-to-play message and the settings gear; it swallows its taps, so
// pressing it never starts the game. The panel starts closed.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/DebugConsole.h"
#include "ui/Pictures.h"
#include "ui/ScreenLayouts.h"
#include "ui/StartScreen.h"
#include "ui/Style.h"
#include "ui/layouts/Widgets.h"

namespace Brisk::Layouts {

using Engine::Vector2;
using Engine::UI::RectTransform;

namespace {

constexpr float kHiddenButtonSize = 160;  // canvas units: a thumb's width on a phone

// The buttons bound to the panel's operations (the panel is authored on the same object).
class DebugConsoleButtons : public Engine::Behaviour {
public:
    Engine::Ref<DebugConsole> console;
    Engine::Ref<Engine::UI::Button> previousLevel, nextLevel, add100, add1000, remove1000,
        clearSave, close;

    void Awake() override { Bind(true); }
    void OnDestroy() override { Bind(false); }

    void PreviousLevel() {
        Call([](DebugConsole& c) { c.SetNextLevel(false); });
    }
    void NextLevel() {
        Call([](DebugConsole& c) { c.SetNextLevel(true); });
    }
    void Add100() {
        Call([](DebugConsole& c) { c.AddCoins(100); });
    }
    void Add1000() {
        Call([](DebugConsole& c) { c.AddCoins(1000); });
    }
    void Remove1000() {
        Call([](DebugConsole& c) { c.AddCoins(-1000); });
    }
    void ClearSave() {
        Call([](DebugConsole& c) { c.ClearSave(); });
    }
    void Close() {
        Call([](DebugConsole& c) { c.OnPressClose(); });
    }

private:
    template <class F>
    void Call(F f) {
        if (DebugConsole* c = console.get()) f(*c);
    }
    void Bind(bool add) {
        using Self = DebugConsoleButtons;
        const std::pair<Engine::Ref<Engine::UI::Button>*, void (Self::*)()> bindings[] = {
            {&previousLevel, &Self::PreviousLevel},
            {&nextLevel, &Self::NextLevel},
            {&add100, &Self::Add100},
            {&add1000, &Self::Add1000},
            {&remove1000, &Self::Remove1000},
            {&clearSave, &Self::ClearSave},
            {&close, &Self::Close},
        };
        for (const auto& [button, method] : bindings)
            if (Engine::UI::Button* b = button->get()) {
                if (add)
                    b->onClick.Add(this, method);
                else
                    b->onClick.Remove(this, method);
            }
    }
};

// The start screen's hidden button: every press goes to the panel.
class DebugConsoleHiddenButton : public Engine::Behaviour {
public:
    Engine::Ref<DebugConsole> console;
    Engine::Ref<Engine::UI::Button> button;

    void Awake() override {
        if (auto* b = button.get()) b->onClick.Add(this, &DebugConsoleHiddenButton::Pressed);
    }
    void OnDestroy() override {
        if (auto* b = button.get()) b->onClick.Remove(this, &DebugConsoleHiddenButton::Pressed);
    }
    void Pressed() {
        if (DebugConsole* c = console.get()) c->OnDebugConsoleButtonPress();
    }
};

}  // namespace

DebugConsole* BuildDebugConsole(RectTransform* canvas, StartScreen* startScreen) {
    RectTransform* panel = RectTransform::Create("DebugConsole", canvas);
    panel->StretchToParent();
    // The backdrop takes every tap the card's buttons do not.
    AddImage(panel, {}, {0.0f, 0.0f, 0.0f, 0.6f}, true);
    auto* console = panel->gameObject()->AddComponent<DebugConsole>();

    const Vector2 cardSize{820, 1180};
    Engine::UI::Image* card =
        Picture(panel, "Card", {0.5f, 0.5f}, {0, 0}, cardSize, Pictures::RoundedRect(cardSize, 60),
                {0.08f, 0.09f, 0.16f, 0.96f});
    card->raycastTarget = true;
    RectTransform* c = RectTransform::Find(card->gameObject());

    LabelStyle heading;
    heading.size = 80;
    heading.bold = true;
    heading.color = Style::accent;
    Label(c, "Heading", {0.5f, 1.0f}, {0, -90}, {700, 110}, "Cheats", heading);

    LabelStyle value;
    value.size = Style::bodySize;
    console->levelText = Label(c, "LevelText", {0.5f, 1.0f}, {0, -210}, {700, 90}, "", value);
    console->coinsText = Label(c, "CoinsText", {0.5f, 1.0f}, {0, -300}, {700, 90}, "", value);

    auto* buttons = panel->gameObject()->AddComponent<DebugConsoleButtons>();
    buttons->console = console;
    const Vector2 half{330, 130};
    auto row = [&](float y, const char* leftName, const char* leftCaption, Engine::Color leftColor,
                   const char* rightName, const char* rightCaption, Engine::Color rightColor) {
        auto* left =
            PillButton(c, leftName, {0.5f, 1.0f}, {-180, y}, half, leftColor, leftCaption, 52);
        auto* right =
            PillButton(c, rightName, {0.5f, 1.0f}, {180, y}, half, rightColor, rightCaption, 52);
        return std::pair{left, right};
    };
    std::tie(buttons->previousLevel, buttons->nextLevel) = row(
        -460, "PreviousLevel", "Level -1", Style::button, "NextLevel", "Level +1", Style::button);
    std::tie(buttons->add100, buttons->add1000) = row(-620, "Add100", "+100 coins", Style::positive,
                                                      "Add1000", "+1000 coins", Style::positive);
    std::tie(buttons->remove1000, buttons->clearSave) =
        row(-780, "Remove1000", "-1000 coins", Style::negative, "ClearSave", "Clear save",
            Style::negative);
    buttons->close = PillButton(c, "CloseButton", {0.5f, 0.0f}, {0, 110}, {480, 140},
                                {0.45f, 0.47f, 0.55f, 1}, "Close", 60);

    if (startScreen) {
        Engine::UI::Image* hidden =
            Picture(Safe(startScreen), "DebugConsoleButton", {0, 0}, {0, 0},
                    {kHiddenButtonSize, kHiddenButtonSize}, {}, Engine::Color::clear());
        hidden->raycastTarget = true;
        auto* press = hidden->gameObject()->AddComponent<DebugConsoleHiddenButton>();
        press->console = console;
        press->button = hidden->gameObject()->AddComponent<Engine::UI::Button>();
    }

    panel->gameObject()->SetActive(false);
    return console;
}

}  // namespace Brisk::Layouts
