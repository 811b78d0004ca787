// The coin HUD's layout: a dark pill with the coin icon and the total, in the top-right corner
// of the safe area just below the top HUD's row, and a full-screen layer over everything for
// the flying coin pieces.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/Pictures.h"
#include "ui/ScreenHUDLow.h"
#include "ui/ScreenLayouts.h"
#include "ui/ScreenUI.h"
#include "ui/Style.h"

namespace Brisk::Layouts {

using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;

namespace {

// Canvas units. The pill sits in the second row of Style.h, under the top HUD's rows, so the
// world steps and their pictures stay clear on the narrowest phones.
constexpr Vector2 pillSize{420, Style::coinPillHeight};
constexpr float iconSize = 88;
constexpr float iconInset = 18;  // from the pill's left end
constexpr float textInsetRight = 34;
constexpr float totalSize = 70;  // room for six digits beside the icon
constexpr float pieceSize = 84;

void BuildPiece(Engine::GameObject& root) {
    RectTransform* rect = RectTransform::Of(&root);
    rect->PlaceAt({0.5f, 0.5f}, {0, 0}, {pieceSize, pieceSize});
    Image* image = root.AddComponent<Image>();
    image->sprite = Pictures::Coin();
    image->preserveAspect = true;
    image->raycastTarget = false;
}

}  // namespace

ScreenHUDLow* BuildHUDLow(RectTransform* canvas, const InterfaceSettings& /*s*/) {
    auto* screen = MakeScreen<ScreenHUDLow>("HUD Low", "HUDLow", canvas);
    RectTransform* safe = Safe(screen);

    RectTransform* pill = RectTransform::Create("Coin Counter", safe);
    pill->PlaceAt({1, 1}, {-Style::margin, -Style::secondRowTop}, pillSize);
    Image* panel = pill->gameObject()->AddComponent<Image>();
    panel->sprite = Pictures::RoundedRect(pillSize, pillSize.y * 0.5f);
    panel->color = Style::panel;
    panel->raycastTarget = false;  // shows only: a throw under it still lands

    RectTransform* icon = RectTransform::Create("Coin Icon", pill);
    icon->SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->pivot = {0.5f, 0.5f};  // the pieces fly to the pivot: the icon's centre
    icon->anchoredPosition = {iconInset + iconSize * 0.5f, 0};
    icon->sizeDelta = {iconSize, iconSize};
    Image* coin = icon->gameObject()->AddComponent<Image>();
    coin->sprite = Pictures::Coin();
    coin->preserveAspect = true;
    coin->raycastTarget = false;

    RectTransform* totalRect = RectTransform::Create("Total", pill);
    totalRect->StretchToParent({iconInset + iconSize + 12, 0}, {textInsetRight, 0});
    Text* total = totalRect->gameObject()->AddComponent<Text>();
    total->font = Engine::Font::Bold();
    total->fontSize = totalSize;
    total->color = Style::text;
    total->alignment = Engine::TextAlignment::MiddleRight;
    total->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;
    total->text = "0";

    // Over the whole screen and after the counter, so the pieces fly over it.
    RectTransform* content =
        RectTransform::Find(screen->transform()->Find(ScreenUI::parentName)->gameObject());
    RectTransform* flight = RectTransform::Create("Coin Flight", content);
    flight->StretchToParent();

    screen->totalCoinsText = total;
    screen->endPositionCoins = icon->transform();
    screen->parentCoinAnimation = flight->transform();
    screen->piecePrefab = Engine::Prefab("HUDLowCoinPiece", BuildPiece);
    // Pops past full size, then settles.
    screen->animCurveDisplay = Engine::AnimationCurve(
        {{0.0f, 0.0f, 3.0f, 3.0f}, {0.6f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // Eases in (p = t squared) and holds its end beyond 1.
    screen->animCurveMove =
        Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
    return screen;
}

}  // namespace Brisk::Layouts
