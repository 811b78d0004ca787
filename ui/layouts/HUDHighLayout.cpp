// The top HUD's layout for portrait phones. Inside "Safe", at the top: the bar view (level
// badges at both ends of a rounded track, the player's head riding on it, the world label
// under it) and the world-steps view (the world label, then the current world's picture, the
// pins on their line, and the next world's picture). Over the whole screen: the virtual stick,
// whose base is placed in canvas units from the lower-left corner, and at the bottom of "Safe"
// the twin joysticks. Nothing here takes a throw's touch except the twin joysticks.
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Pictures.h"
#include "ui/ScreenHUDHigh.h"
#include "ui/ScreenLayouts.h"
#include "ui/Style.h"
#include "ui/layouts/HUDHighPictures.h"
#include "ui/layouts/Widgets.h"

namespace Brisk::Layouts {

namespace {

using Engine::Color;
using Engine::TextAlignment;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Sprite;
using Engine::UI::Text;

constexpr Color kRim{1, 1, 1, 0.95f};
constexpr Color kShadow{0, 0, 0, 0.28f};
constexpr Color kNextBadge{1, 1, 1, 1};
constexpr Color kLine{1, 1, 1, 0.9f};
constexpr Color kStickBase{0.05f, 0.06f, 0.12f, 0.45f};

constexpr float kBarWidth = 720;
constexpr float kBadge = 120;
// Wide enough that 8 pins (560 units) leave a gap to both pictures; narrower than the
// narrowest phone (886 units) less the margins.
constexpr float kStepsWidth = 810;
constexpr float kPicture = 120;
constexpr int kPins = 8;

// A fixed-size rect: `anchor` is the point of the parent it hangs from, `pivot` the point of
// the rect that sits `position` away from it.
RectTransform* Place(const char* name, Engine::Component* parent, Vector2 anchor, Vector2 pivot,
                     Vector2 position, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// Centred on the parent's centre, `position` away.
RectTransform* Centred(const char* name, Engine::Component* parent, Vector2 position,
                       Vector2 size) {
    return Place(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Text* Label(RectTransform* rt, float size, Color color) {
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = TextAlignment::MiddleCenter;
    text->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;
    text->verticalOverflow = Engine::UI::VerticalWrapMode::Overflow;
    return text;
}

// A dark pill with the world label on it; the label and its pill show and hide together.
Text* WorldLabel(Engine::Component* parent, Vector2 anchor, Vector2 position) {
    RectTransform* rt = Place("WorldText", parent, anchor, {0.5f, 1}, position, {380, 76});
    AddImage(rt, Pictures::RoundedRect({380, 76}, 38), Style::panel);
    return Label(rt, Style::smallSize + 4, Style::text);
}

// A level badge: a white rim around a coloured disc carrying the number.
Text* Badge(const char* name, Engine::Component* parent, Vector2 anchor, Color fill,
            Color textColor) {
    RectTransform* rim = Place(name, parent, anchor, anchor, {0, 0}, {kBadge, kBadge});
    AddImage(rim, Pictures::Circle(), kRim);
    AddImage(Centred("Disc", rim, {0, 0}, {kBadge - 16, kBadge - 16}), Pictures::Circle(), fill);
    return Label(Centred("Number", rim, {0, 2}, {kBadge, kBadge}), Style::bodySize, textColor);
}

void BuildBar(ScreenHUDHigh* hud, RectTransform* safe) {
    ScreenHUDHigh::ProgressionBar& bar = hud->progressionBar;
    RectTransform* root =
        Place("ProgressBar", safe, {0.5f, 1}, {0.5f, 1}, {0, -Style::margin}, {kBarWidth, 220});
    bar.progressBar = root->gameObject();

    // The row's centre line, 60 units below the top: badges, track and head share it.
    constexpr float rowY = -kBadge / 2;
    bar.currentLevel = Badge("CurrentLevel", root, {0, 1}, Style::positive, Style::text);
    bar.nextLevel = Badge("NextLevel", root, {1, 1}, kNextBadge, Style::textDark);

    constexpr float trackWidth = kBarWidth - 2 * kBadge - 24;
    RectTransform* rim =
        Place("TrackRim", root, {0.5f, 1}, {0.5f, 0.5f}, {0, rowY}, {trackWidth + 12, 56});
    AddImage(rim, Pictures::RoundedRect({trackWidth + 12, 56}, 28), kRim);
    RectTransform* track = Centred("Track", rim, {0, 0}, {trackWidth, 44});
    AddImage(track, Pictures::RoundedRect({trackWidth, 44}, 22), Style::trackDark);
    RectTransform* fillRect = Centred("Fill", track, {0, 0}, {trackWidth, 44});
    Image* fill = AddImage(fillRect, Pictures::RoundedRect({trackWidth, 44}, 22), Style::positive);
    fill->type = Engine::UI::ImageType::Filled;
    fill->fillMethod = Engine::UI::FillMethod::Horizontal;
    fill->fillOrigin = Engine::UI::FillOrigin::Left;
    fill->fillAmount = 0;
    bar.progressBarImage = fill;
    // The head's centre runs along the track, keeping the whole head off the level badges.
    constexpr float headSize = 100, headInset = headSize / 2 + 4;
    bar.startTransform = Place("Start", track, {0, 0.5f}, {0.5f, 0.5f}, {headInset, 0}, {2, 2});
    bar.endTransform = Place("End", track, {1, 0.5f}, {0.5f, 0.5f}, {-headInset, 0}, {2, 2});

    RectTransform* head = Place("PlayerHead", root, {0.5f, 1}, {0.5f, 0.5f},
                                {-trackWidth / 2 + headInset, rowY}, {headSize, headSize});
    bar.playerHeadImage = AddImage(head, HUDHighPictures::PlayerHead(), Color::white());

    bar.worldText = WorldLabel(root, {0.5f, 1}, {0, -kBadge - 20});
}

LevelProgressionStep* BuildPin(int i, RectTransform* line) {
    const float spacing = ScreenHUDHigh::ProgressionSteps::stepSpacing;
    RectTransform* slot =
        Place("Pin", line, {0, 0.5f}, {0.5f, 0.5f},
              {spacing / 2 + spacing * static_cast<float>(i), 0}, {spacing, spacing});
    slot->gameObject()->name = "Pin" + std::to_string(i + 1);
    LevelProgressionStep* pin = slot->gameObject()->AddComponent<LevelProgressionStep>();
    RectTransform* visual = Centred("Visual", slot, {0, 0}, {spacing, spacing});
    pin->parent = visual->transform();

    AddImage(Centred("Shadow", visual, {0, -3}, {58, 58}), Pictures::Circle(), kShadow);
    pin->levelStepImage =
        AddImage(Centred("Body", visual, {0, 0}, {52, 52}), Pictures::Circle(), Color::white());
    pin->levelStepCompleteLvlImage = AddImage(Centred("Complete", visual, {0, 0}, {36, 36}),
                                              Pictures::Circle(), Style::positive);
    RectTransform* current = Centred("Current", visual, {0, 0}, {74, 74});
    pin->levelStepCurrentLvlImage = AddImage(current, Pictures::Ring(0.2f), Style::accent);
    AddImage(Centred("Dot", current, {0, 0}, {28, 28}), Pictures::Circle(), Style::accent);

    RectTransform* boss = Centred("Boss", visual, {0, 56}, {50, 50});
    AddImage(boss, Pictures::Circle(), Style::negative);
    AddImage(Centred("Skull", boss, {0, 0}, {34, 34}), HUDHighPictures::Skull(), Color::white());
    pin->bossPinObject = boss->gameObject();
    RectTransform* bonus = Centred("Bonus", visual, {0, 56}, {50, 50});
    AddImage(bonus, Pictures::Circle(), Style::accent);
    AddImage(Centred("Star", bonus, {0, 0}, {34, 34}), Pictures::Star(), Color::white());
    pin->bonusPinObject = bonus->gameObject();

    pin->DoEmpty();
    pin->SetNonePin();
    return pin;
}

// An environment picture in a white frame, at one end of the steps row.
Image* Environment(const char* name, Engine::Component* parent, Vector2 anchor, float rowY) {
    RectTransform* frame =
        Place(name, parent, anchor, {anchor.x, 0.5f}, {0, rowY}, {kPicture, kPicture});
    AddImage(frame, Pictures::RoundedRect({kPicture, kPicture}, 30), kRim);
    return AddImage(Centred("Picture", frame, {0, 0}, {kPicture - 12, kPicture - 12}), Sprite(),
                    Color::white());
}

void BuildSteps(ScreenHUDHigh* hud, RectTransform* safe) {
    ScreenHUDHigh::ProgressionSteps& steps = hud->progressionSteps;
    RectTransform* root =
        Place("ProgressStep", safe, {0.5f, 1}, {0.5f, 1}, {0, -Style::margin}, {kStepsWidth, 260});
    steps.progressStep = root->gameObject();
    steps.worldText = WorldLabel(root, {0.5f, 1}, {0, 0});

    constexpr float rowY = -76 - 30 - kPicture / 2;
    steps.currentEnvironmentImage = Environment("CurrentEnvironment", root, {0, 1}, rowY);
    steps.nextEnvironmentImage = Environment("NextEnvironment", root, {1, 1}, rowY);
    for (auto& [name, picture] : HUDHighPictures::Environments())
        steps.environmentPictures[name] = picture;

    // The pins are children of the line, so the row stays centred whatever the world's size.
    const float spacing = ScreenHUDHigh::ProgressionSteps::stepSpacing;
    RectTransform* line =
        Place("Line", root, {0.5f, 1}, {0.5f, 0.5f}, {0, rowY}, {spacing * kPins, spacing});
    steps.lineTransform = line;
    RectTransform* bar = RectTransform::Create("Bar", line);
    bar->StretchToParent({spacing / 2, spacing / 2 - 9}, {spacing / 2, spacing / 2 - 9});
    AddImage(bar, Pictures::RoundedRect({spacing * kPins, 18}, 9), kLine);
    for (int i = 0; i < kPins; ++i) steps.stepLevelList.push_back(BuildPin(i, line));
}

// A stick base with its knob; `size` is the base's diameter.
RectTransform* StickBase(RectTransform* base, float size, float knobSize, bool takesTouches,
                         RectTransform** knobOut) {
    Image* disc = AddImage(base, Pictures::Circle(), kStickBase);
    disc->raycastTarget = takesTouches;
    AddImage(Centred("Rim", base, {0, 0}, {size, size}), Pictures::Ring(0.06f), kRim);
    RectTransform* knob = Centred("Knob", base, {0, 0}, {knobSize, knobSize});
    AddImage(Centred("Shadow", knob, {0, -5}, {knobSize, knobSize}), Pictures::Circle(), kShadow);
    AddImage(Centred("Top", knob, {0, 0}, {knobSize, knobSize}), Pictures::Circle(),
             Color::white());
    *knobOut = knob;
    return base;
}

void BuildVirtualStick(ScreenHUDHigh* hud, const InterfaceSettings& s) {
    ScreenHUDHigh::VirtualStick& stick = hud->virtualStick;
    // Over the whole canvas, not the safe area: the base is placed in canvas units from the
    // canvas's lower-left corner.
    Engine::Transform* content = hud->transform()->Find(ScreenUI::parentName);
    RectTransform* root =
        RectTransform::Create("VirtualStick", RectTransform::Find(content->gameObject()));
    root->StretchToParent();
    stick.virtualStick = root->gameObject();
    auto* group = root->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    group->blocksRaycasts = false;  // the stick follows touch events, never pointer hits
    group->interactable = false;
    group->alpha = ScreenHUDHigh::VirtualStick::idleAlpha;
    stick.canvasGroup = group;

    constexpr float baseSize = 260;
    RectTransform* base =
        Place("Base", root, {0, 0}, {0.5f, 0.5f},
              ScreenHUDHigh::VirtualStick::ToCanvas(ScreenHUDHigh::VirtualStick::restPoint),
              {baseSize, baseSize});
    RectTransform* knob = nullptr;
    StickBase(base, baseSize, 116, false, &knob);
    stick.virtualStickTransform = base;
    stick.stickTransform = knob;

    // The hand's fingertip is its pivot, so it points at the knob.
    RectTransform* hand =
        Place("HandTuto", base, {0.5f, 0.5f}, {0.375f, 0.94f}, {0, -10}, {150, 150});
    AddImage(hand, HUDHighPictures::Hand(), Color::white());
    hand->gameObject()->SetActive(false);
    stick.handTuto = hand->gameObject();
    auto* tuto = root->gameObject()->AddComponent<StickTutoAnimation>();
    tuto->knob = knob;
    tuto->hand = hand;
    tuto->handOffset = {0, -10};
    tuto->SetEnabled(false);
    stick.animator = tuto;

    root->gameObject()->SetActive(s.game.showVirtualStick);
}

Engine::UI::Joystick* TwinStick(const char* name, RectTransform* parent, Vector2 corner,
                                float size) {
    const Vector2 inset{corner.x == 0 ? Style::margin + 24 : -Style::margin - 24,
                        Style::margin + 140};
    RectTransform* base = Place(name, parent, corner, corner, inset, {size, size});
    RectTransform* knob = nullptr;
    StickBase(base, size, size * 0.44f, true, &knob);
    auto* joystick = base->gameObject()->AddComponent<Engine::UI::Joystick>();
    joystick->handle = knob;
    joystick->handleRange = 0.72f;  // the knob's edge stays on the rim
    return joystick;
}

void BuildTwinSticks(ScreenHUDHigh* hud, RectTransform* safe, const InterfaceSettings& s) {
    ScreenHUDHigh::FpsTwinSticks& twin = hud->fpsTwinSticks;
    RectTransform* root = RectTransform::Create("FpsTwinSticks", safe);
    root->StretchToParent();
    twin.fpsTwinSticksParent = root->gameObject();
    twin.joystickL = TwinStick("JoystickL", root, {0, 0}, 300);
    twin.joystickR = TwinStick("JoystickR", root, {1, 0}, 300);
    root->gameObject()->SetActive(s.game.forceFpsCamera);
}

}  // namespace

ScreenHUDHigh* BuildHUDHigh(RectTransform* canvas, const InterfaceSettings& s) {
    ScreenHUDHigh* hud = MakeScreen<ScreenHUDHigh>("HUDHigh", "HUDHigh", canvas);
    hud->gameSettings = s.game;
    RectTransform* safe = Safe(hud);
    BuildBar(hud, safe);
    BuildSteps(hud, safe);
    BuildTwinSticks(hud, safe, s);
    BuildVirtualStick(hud, s);
    // The screen builds the view the catalogue asks for when it is shown.
    hud->progressionBar.Disable();
    hud->progressionSteps.Disable();
    return hud;
}

}  // namespace Brisk::Layouts
