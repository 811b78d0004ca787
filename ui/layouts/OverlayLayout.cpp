// The live-stream overlay's layout for portrait phones (canvas 1920 units high, 540 to 890
// wide), all inside the safe area and clear of the centre where the player aims:
//   - top-left, in the row under the top HUD (Style::secondRowTop): a red "LIVE" badge and the
//     viewer count, and under them the heart with the like counter;
//   - the bottom-right corner: hearts rising from it during a like burst;
//   - bottom-left: the comment column, new rows at the bottom pushing older ones up.
// Nothing sits at the edges beside the middle of the screen, where the end screen's card is.
#include <memory>

#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "ui/Comment.h"
#include "ui/LiveStreamContent.h"
#include "ui/Pictures.h"
#include "ui/ScreenLayouts.h"
#include "ui/Style.h"
#include "ui/TikTokUIGestion.h"
#include "ui/layouts/OverlayPictures.h"
#include "ui/layouts/Widgets.h"

namespace Brisk::Layouts {

namespace {

using Engine::Color;
using Engine::Gradient;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::UIParticles;

constexpr Color kLiveRed{0.95f, 0.16f, 0.33f, 1};
constexpr Color kRowPanel{0.05f, 0.05f, 0.1f, 0.5f};
constexpr Color kNameColour{0.6f, 0.88f, 1.0f, 1};
constexpr Color kHeartPink{1.0f, 0.42f, 0.6f, 1};

constexpr float kRowHeight = 140;
constexpr float kRowGap = 14;
constexpr float kAvatarSize = 84;
constexpr float kBottomClearance = 150;  // kept free above the bottom safe edge
constexpr float kBadgeHeight = 64;       // the live badge, the viewers and the likes pills
constexpr float kLikesWidth = 200;

Text* AddText(RectTransform* rt, const std::string& text, float size, const Color& color,
              Engine::TextAlignment alignment, bool bold) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    if (bold) label->font = Engine::Font::Bold();
    return label;
}

// Fades out over the last part of its life.
Gradient FadeOut(float holdUntil) {
    return {{0, Color::white().WithAlpha(0.0f)},
            {0.08f, Color::white()},
            {holdUntil, Color::white()},
            {1, Color::white().WithAlpha(0.0f)}};
}

// One comment row: a dark rounded panel, the avatar on the left, the name above the message.
void BuildCommentRow(Engine::GameObject& root) {
    RectTransform* row = RectTransform::Of(&root);
    row->SetAnchors({0, 0}, {1, 0});
    row->pivot = {0, 0};
    row->anchoredPosition = {0, 0};
    row->sizeDelta = {0, kRowHeight};
    AddImage(row, Pictures::RoundedRect({560, kRowHeight}, 40), kRowPanel);

    auto* comment = root.AddComponent<Comment>();

    RectTransform* avatar = RectTransform::Create("Avatar", row);
    avatar->PlaceAt({0, 0.5f}, {16, 0}, {kAvatarSize, kAvatarSize});
    comment->profilPic = AddImage(avatar, {}, Color::white());
    RectTransform* ring = RectTransform::Create("Ring", avatar);
    ring->StretchToParent({-3, -3}, {-3, -3});
    AddImage(ring, Pictures::Ring(0.08f), Color::white().WithAlpha(0.8f));

    const float textLeft = 16 + kAvatarSize + 18;
    RectTransform* name = RectTransform::Create("Name", row);
    name->SetAnchors({0, 1}, {1, 1});
    name->pivot = {0, 1};
    name->anchoredPosition = {textLeft, -16};
    name->sizeDelta = {-(textLeft + 20), 40};
    comment->nameText = AddText(name, "", 32, kNameColour, Engine::TextAlignment::UpperLeft, true);

    RectTransform* message = RectTransform::Create("Message", row);
    message->StretchToParent({textLeft, 14}, {24, 58});
    comment->contentText =
        AddText(message, "", 34, Style::text, Engine::TextAlignment::UpperLeft, false);
}

// The messages follow the language the localisation manager chose, known once it is awake.
class LiveStreamWords : public Engine::Behaviour {
public:
    Engine::Ref<TikTokUIGestion> overlay;

    void Start() override {
        TikTokUIGestion* o = overlay.get();
        if (!o) return;
        LiveStreamContent words = LiveStreamContent::FromContent();
        o->messageContentPerfect = std::move(words.good);
        o->messageContentTalk = std::move(words.neutral);
        o->messageContentBad = std::move(words.bad);
    }
};

void BuildLiveBadge(TikTokUIGestion* overlay, RectTransform* safe) {
    RectTransform* live = RectTransform::Create("Live", safe);
    live->PlaceAt({0, 1}, {Style::margin, -Style::secondRowTop}, {330, kBadgeHeight});

    RectTransform* badge = RectTransform::Create("Badge", live);
    badge->PlaceAt({0, 0.5f}, {0, 0}, {128, 64});
    AddImage(badge, Pictures::RoundedRect({128, 64}, 14), kLiveRed);
    RectTransform* word = RectTransform::Create("Text", badge);
    word->StretchToParent();
    AddText(word, "LIVE", 38, Style::text, Engine::TextAlignment::MiddleCenter, true);

    RectTransform* viewers = RectTransform::Create("Viewers", live);
    viewers->PlaceAt({0, 0.5f}, {140, 0}, {190, 64});
    AddImage(viewers, Pictures::RoundedRect({190, 64}, 32), Style::panel);
    // An eye: a ring with its pupil.
    RectTransform* eye = RectTransform::Create("Eye", viewers);
    eye->PlaceAt({0, 0.5f}, {18, 0}, {40, 40});
    AddImage(eye, Pictures::Ring(0.28f), Style::text);
    RectTransform* pupil = RectTransform::Create("Pupil", eye);
    pupil->PlaceAt({0.5f, 0.5f}, {0, 0}, {16, 16});
    AddImage(pupil, Pictures::Circle(), Style::text);
    RectTransform* count = RectTransform::Create("Count", viewers);
    count->StretchToParent({68, 0}, {14, 0});
    overlay->viewersText =
        AddText(count, "", 36, Style::text, Engine::TextAlignment::MiddleLeft, true);
}

void BuildLikes(TikTokUIGestion* overlay, RectTransform* safe) {
    // A pill under the live badge: the heart at its left end, the count beside it.
    RectTransform* likes = RectTransform::Create("Likes", safe);
    likes->PlaceAt({0, 1}, {Style::margin, -(Style::secondRowTop + kBadgeHeight + 12)},
                   {kLikesWidth, kBadgeHeight});
    AddImage(likes, Pictures::RoundedRect({kLikesWidth, kBadgeHeight}, kBadgeHeight / 2),
             Style::panel);
    RectTransform* backdrop = RectTransform::Create("Backdrop", likes);
    backdrop->PlaceAt({0, 0.5f}, {10, 0}, {48, 48});
    RectTransform* heart = RectTransform::Create("Heart", backdrop);
    heart->PlaceAt({0.5f, 0.5f}, {0, -1}, {44, 44});
    overlay->heart = AddImage(heart, Pictures::Heart(), Style::text);

    RectTransform* text = RectTransform::Create("Count", likes);
    text->StretchToParent({68, 0}, {14, 0});
    overlay->likeText = AddText(text, "", 36, Style::text, Engine::TextAlignment::MiddleLeft, true);

    // Hearts float up the right edge from the bottom corner, swaying as they go, and fade out
    // before they reach the end screen's card (about 450 units up): rising from the counter
    // they would cover the live badge and the top HUD.
    RectTransform* streamRect = RectTransform::Create("Heart Stream", safe);
    streamRect->PlaceAt({1, 0}, {-(Style::margin + 40), 150}, {60, 20});
    auto* stream = streamRect->gameObject()->AddComponent<UIParticles>();
    stream->sprite = Pictures::Heart();
    stream->duration = 1.4f;
    stream->burstCount = 6;
    stream->rateOverTime = 18;
    stream->maxParticles = 80;
    stream->startLifetime = {1.2f, 1.8f};
    stream->startSpeed = {160, 240};
    stream->startSize = {44, 78};
    stream->startColorMin = kHeartPink;
    stream->startColorMax = Color{1.0f, 0.16f, 0.3f, 1};
    stream->spreadAngle = 8;
    stream->swayAmplitude = 34;
    stream->swayFrequency = 0.8f;
    stream->colorOverLifetime = FadeOut(0.6f);
    stream->sizeOverLifetime = Engine::AnimationCurve::EaseInOut(0, 0.5f, 0.3f, 1.0f);
    overlay->heartStream = stream;

    // The big heart: one heart swelling over the counter, played on the first good reaction.
    RectTransform* bigRect = RectTransform::Create("Big Heart", backdrop);
    bigRect->PlaceAt({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* big = bigRect->gameObject()->AddComponent<UIParticles>();
    big->sprite = Pictures::Heart();
    big->duration = 0.1f;
    big->burstCount = 1;
    big->rateOverTime = 0;
    big->maxParticles = 2;
    big->startLifetime = {1.1f};
    big->startSpeed = {60};
    big->startSize = {150};
    big->spreadAngle = 0;
    big->startColorMin = big->startColorMax = Color{1.0f, 0.2f, 0.35f, 1};
    big->colorOverLifetime = FadeOut(0.55f);
    big->sizeOverLifetime = Engine::AnimationCurve::EaseInOut(0, 0.4f, 0.5f, 1.5f);
    overlay->bigHeart = big;
}

void BuildComments(TikTokUIGestion* overlay, RectTransform* safe) {
    // The column's foot, where rows appear; it spans the left 72% of the screen.
    RectTransform* column = RectTransform::Create("Comments", safe);
    column->SetAnchors({0, 0}, {0.72f, 0});
    column->pivot = {0, 0};
    column->anchoredPosition = {Style::margin, kBottomClearance};
    column->sizeDelta = {-Style::margin, 0};
    overlay->spawnPlace = column->transform();
    overlay->prefabComment = Engine::Prefab("Comment", BuildCommentRow);
    overlay->spaceBetweenComment = kRowHeight + kRowGap;  // older rows go up
    overlay->maxComments = 4;  // the column stays below the middle of the screen
    overlay->clearCommentsBetweenGames = true;

    // Laughter bubbles up beside the column.
    RectTransform* laughRect = RectTransform::Create("Laughter", safe);
    laughRect->PlaceAt({0, 0}, {Style::margin + 60, kBottomClearance + 4 * (kRowHeight + kRowGap)},
                       {120, 20});
    auto* laugh = laughRect->gameObject()->AddComponent<UIParticles>();
    laugh->sprite = OverlayPictures::LaughFace();
    laugh->duration = 1.2f;
    laugh->burstCount = 4;
    laugh->rateOverTime = 7;
    laugh->maxParticles = 30;
    laugh->startLifetime = {1.4f, 2.0f};
    laugh->startSpeed = {140, 240};
    laugh->startSize = {64, 96};
    laugh->emissionAngle = 80;
    laugh->spreadAngle = 18;
    laugh->swayAmplitude = 24;
    laugh->colorOverLifetime = FadeOut(0.65f);
    laugh->sizeOverLifetime = Engine::AnimationCurve::EaseInOut(0, 0.6f, 0.25f, 1.0f);
    overlay->laughParticles = laugh;
}

}  // namespace

TikTokUIGestion* BuildLiveStreamOverlay(RectTransform* canvas, const InterfaceSettings& s) {
    RectTransform* root = RectTransform::Create("LiveStreamOverlay", canvas);
    root->StretchToParent();
    RectTransform* safe = RectTransform::Create("Safe", root);
    safe->StretchToParent();
    safe->gameObject()->AddComponent<Engine::UI::SafeArea>();

    auto* overlay = root->gameObject()->AddComponent<TikTokUIGestion>();
    overlay->gameSettings = s.game;
    overlay->playCommentAndLikeOnVictory = true;

    BuildLiveBadge(overlay, safe);
    BuildLikes(overlay, safe);
    BuildComments(overlay, safe);

    // Names are the same in every language; each viewer has a picture of its own.
    LiveStreamContent words = LiveStreamContent::FromContent();
    overlay->profilNames = words.viewers;
    overlay->profilPics.clear();
    for (int i = 0; i < static_cast<int>(words.viewers.size()); ++i)
        overlay->profilPics.push_back(OverlayPictures::Avatar(i));
    root->gameObject()->AddComponent<LiveStreamWords>()->overlay = overlay;
    return overlay;
}

}  // namespace Brisk::Layouts
