/*
 * Runs a make-believe live audience: comment rows, a like counter and a viewer counter, driven by
 * the GameManager's start, end and reset events. Reactions and idle chatter are coroutines that
 * both end in SpawnAComment, which shifts the older rows, adds one and draws its text through
 * NextComment. Likes grow frame by frame in IAddLikeEffect, which feeds part of its gain to the
 * viewers. The round counter ties these together across games: a reaction remembers the round it
 * began in and stops making rows once a reset has moved it on.
 */
#include "ui/TikTokUIGestion.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameManager.h"
#include "ui/Comment.h"

namespace Brisk {

namespace {

// Counters only grow; a very long session stops at the largest count instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t value, std::int64_t add) {
    // Adding in 64 bits keeps the sum itself from overflowing: 2147483000 + 1000 gives 2147484000,
    // which is then clamped to 2147483647. The clamp also makes the narrowing cast lossless.
    std::int64_t sum = static_cast<std::int64_t>(value) + add;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

// An effect that is not authored is simply skipped, so callers need no checks of their own.
template <class T>
void Play(const Engine::Ref<T>& fx) {
    if (T* p = fx.get()) p->Play();
}

}  // namespace

void TikTokUIGestion::Awake() { Instance = this; }

void TikTokUIGestion::Start() {
    gameObject()->SetActive(gameSettings.showTikTokUI);
    IgnorePointers(gameObject());
    GameManager::OnGameStart.Add(this, &TikTokUIGestion::OnGameStart);
    GameManager::OnGameEnd.Add(this, &TikTokUIGestion::OnGameEnd);
    GameManager::OnGameReset.Add(this, &TikTokUIGestion::OnGameReset);
    listening_ = true;
    ShowLikes(std::to_string(nbLikes));
    ShowViewers();
}

// listening_ is set only at the end of Start, so an overlay destroyed before that has nothing to
// remove. Instance is cleared only when it still points here; a newer overlay that took it over
// keeps it.
void TikTokUIGestion::OnDestroy() {
    if (listening_) {
        GameManager::OnGameStart.Remove(this, &TikTokUIGestion::OnGameStart);
        GameManager::OnGameEnd.Remove(this, &TikTokUIGestion::OnGameEnd);
        GameManager::OnGameReset.Remove(this, &TikTokUIGestion::OnGameReset);
        listening_ = false;
    }
    if (Instance.get() == this) Instance = nullptr;
}

void TikTokUIGestion::OnGameStart() {
    if (clearCommentsBetweenGames) {
        for (const auto& row : comments)
            if (Engine::Transform* t = row.get()) Engine::Destroy(t->gameObject());
        comments.clear();
        if (Engine::Transform* place = spawnPlace.get()) place->gameObject()->SetActive(true);
    }
    // Hidden, the overlay starts no chatter; at most one chatter routine runs.
    if (!gameSettings.neutralCommentInContinue || !gameSettings.showTikTokUI) return;
    // A game can start without an end event having stopped the previous chatter; the old routine
    // is stopped first, or two would talk at once.
    if (infiniteTalk) StopCoroutine(infiniteTalk);
    infiniteTalk = StartCoroutine(ITalk());
}

void TikTokUIGestion::OnGameEnd(bool victory) {
    if (victory && playCommentAndLikeOnVictory) SpawnComments(CommentType::Good);
    if (gameSettings.neutralCommentInContinue && infiniteTalk) {
        StopCoroutine(infiniteTalk);
        // The emptied handle tells the next OnGameStart that there is nothing to stop.
        infiniteTalk = {};
    }
}

void TikTokUIGestion::OnGameReset(bool /*success*/) {
    // Counted even when rows are kept between games; ISpawnComments looks at it only while
    // clearCommentsBetweenGames is on.
    ++round_;
    if (!clearCommentsBetweenGames) return;
    if (Engine::Transform* place = spawnPlace.get()) place->gameObject()->SetActive(false);
}

void TikTokUIGestion::SpawnComments(CommentType type) {
    if (!gameSettings.showTikTokUI) return;
    switch (type) {
        case CommentType::Bad:
            Play(laughParticles);
            break;
        case CommentType::Good:
            Play(heartStream);
            // The tint and the big heart belong to the first good reaction alone, while the heart
            // stream and the like burst repeat with each one.
            if (!perfectDone) {
                if (Engine::UI::Image* h = heart.get()) h->color = setHeartColor;
                Play(bigHeart);
            }
            perfectDone = true;
            StartCoroutine(IAddLikeEffect());
            break;
        case CommentType::Neutral:
            break;
    }
    StartCoroutine(ISpawnComments(type));
}

void TikTokUIGestion::AddLikes(int /*number*/, float /*duration*/) {
    Play(heartStream);
    StartCoroutine(IAddLikeEffect());
}

Engine::Coroutine TikTokUIGestion::ISpawnComments(CommentType type) {
    int n = type == CommentType::Good ? timesPerfectComment : timesBadComment;
    // Copied before the first wait, so a reset during any later wait shows up as a difference from
    // round_.
    const int round = round_;
    // A negative count spawns nothing rather than running forever.
    while (n > 0) {
        // Takes the same message and adds the same viewer as a visible row would, so the list
        // positions and the count move on as if the row had been made.
        if (clearCommentsBetweenGames && round != round_) {
            std::string name, content;
            Engine::UI::Sprite picture;
            NextComment(type, name, picture, content);
            AddViewers(1);
        } else {
            SpawnAComment(type);
        }
        co_await Engine::WaitForSeconds(
            Engine::Random::Range(2 * minTimeBetweenComment, maxTimeBetweenComment));
        --n;
    }
}

Engine::Coroutine TikTokUIGestion::ITalk() {
    while (true) {
        // The wait comes first, so a game opens without chatter. The loop has no exit of its own
        // and runs until its handle is stopped.
        co_await Engine::WaitForSeconds(
            Engine::Random::Range(2 * minTimeBetweenComment, 4 * maxTimeBetweenComment));
        SpawnAComment(CommentType::Neutral);
    }
}

Engine::Coroutine TikTokUIGestion::IAddLikeEffect() {
    // Summed in double: sixty float frames of 1/60 s fall just short of 1 s in float and
    // would run the burst one frame longer than asked.
    double c = 0;
    while (c < timeToAddLike) {
        const float dt = Engine::Time::deltaTime();
        // The fraction is dropped each frame, so the total depends on the frame rate: at 60 frames
        // per second 10000 likes per second give 166 a frame, 9960 in a one-second burst. Those
        // 166 likes bring 166 / 40 = 4 viewers a frame.
        const auto added = static_cast<std::int64_t>(static_cast<double>(dt) * addLike);
        nbLikes = SaturatingAdd(nbLikes, added);
        ShowLikes(LikesLabel(nbLikes));
        if (likesPerNewViewer > 0) AddViewers(added / likesPerNewViewer);
        c += dt;
        co_await Engine::NextFrame();
    }
}

void TikTokUIGestion::SpawnAComment(CommentType type) {
    // Older rows move before the new one joins the list, so the new row stays at the spawn place
    // and the others keep even gaps.
    for (const auto& row : comments)
        if (Engine::Transform* t = row.get())
            if (auto* rt = Engine::UI::RectTransform::Find(t->gameObject()))
                rt->anchoredPosition.y += spaceBetweenComment;

    Engine::Transform* place = spawnPlace.get();
    if (!prefabComment) return;
    Engine::GameObject* go =
        Engine::Instantiate(prefabComment, place ? place->position() : Engine::Vector3::zero(),
                            Engine::Quaternion::identity(), place);
    if (!go) return;
    // The pass made in Start could not reach this row, which did not exist then.
    IgnorePointers(go);
    comments.push_back(go->transform());
    if (maxComments > 0) {
        // Drop rows already gone, then the oldest beyond the limit (scrolled out of view).
        std::erase_if(comments, [](const auto& row) { return row.get() == nullptr; });
        while (static_cast<int>(comments.size()) > maxComments) {
            Engine::Destroy(comments.front()->gameObject());
            comments.erase(comments.begin());
        }
    }

    std::string name, content;
    Engine::UI::Sprite picture;
    NextComment(type, name, picture, content);

    if (Comment* comment = go->GetComponent<Comment>()) comment->SetComment(name, picture, content);
    AddViewers(1);
}

void TikTokUIGestion::NextComment(CommentType type, std::string& name, Engine::UI::Sprite& picture,
                                  std::string& content) {
    // One draw picks both name and picture, which keeps a viewer's pair together. The bounds
    // checks cover empty lists and a picture list shorter than the names, where the missing part
    // stays empty.
    const int a = Engine::Random::Range(0, static_cast<int>(profilNames.size()));
    if (a < static_cast<int>(profilNames.size())) name = profilNames[a];
    if (a < static_cast<int>(profilPics.size())) picture = profilPics[a];

    std::vector<std::string>* list = &messageContentTalk;
    std::int32_t* index = &indexTalk;
    if (type == CommentType::Bad) {
        list = &messageContentBad;
        index = &indexBad;
    } else if (type == CommentType::Good) {
        list = &messageContentPerfect;
        index = &indexPerfect;
    }
    // The index is left one past the message just used and wraps here on the next call: with three
    // messages it reads 0, 1, 2, then 3 becomes 0. An empty list yields empty text.
    if (*index < 0 || *index >= static_cast<std::int32_t>(list->size())) *index = 0;
    content = list->empty() ? std::string() : (*list)[*index];
    ++*index;
}

std::string TikTokUIGestion::LikesLabel(std::int32_t likes) {
    // Integer division cuts rather than rounds, and thousands are the largest unit: 10001 reads
    // "10K" and 2500000 reads "2500K".
    if (likes > likesShownInFull) return std::to_string(likes / 1000) + "K";
    return std::to_string(likes);
}

void TikTokUIGestion::ShowLikes(const std::string& label) {
    if (Engine::UI::Text* t = likeText.get()) t->text = label;
}

void TikTokUIGestion::AddViewers(std::int64_t count) {
    // A burst frame with fewer likes than likesPerNewViewer arrives as 0 and leaves the label
    // untouched.
    if (count <= 0) return;
    nbViewers = SaturatingAdd(nbViewers, count);
    ShowViewers();
}

void TikTokUIGestion::ShowViewers() {
    if (Engine::UI::Text* t = viewersText.get()) t->text = LikesLabel(nbViewers);
}

void TikTokUIGestion::IgnorePointers(Engine::GameObject* root) {
    for (Engine::UI::Graphic* g : root->GetComponentsInChildren<Engine::UI::Graphic>(true))
        g->raycastTarget = false;
}

}  // namespace Brisk
