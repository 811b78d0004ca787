#pragma once
// The live-stream overlay: the game dressed as if streamed live, with a like counter and its
// heart, floating hearts and laughter, and a column of viewer comments (picture, name,
// message) where each new row pushes the older ones along. It takes no input: none of its
// graphics are raycast targets, so it never swallows a throw.
//
// It listens to the hub: idle chatter while a game runs (neutralCommentInContinue), and on a
// won game (playCommentAndLikeOnVictory) a burst of praise, hearts and likes. Whether it is
// shown at all is the game settings' showTikTokUI; hidden, it spawns nothing.
//
// Pacing (game time, defaults): a reaction's comments come 1.0-1.5 s apart, the first at once;
// chatter comes every 1-6 s; a like burst adds addLike per second for timeToAddLike seconds,
// in whole per-frame steps. Messages come out of each list in order, cycling; viewers are
// drawn from Random and may repeat. nbLikes only grows and is never saved.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "framework/GameSettings.h"

namespace Brisk {

enum class CommentType : int { Bad = 0, Neutral = 1, Good = 2 };

class TikTokUIGestion : public Engine::Behaviour {
public:
    static inline Engine::Ref<TikTokUIGestion> Instance;  // the last one created
    // Above this the counter shows thousands: "10000", then "10K".
    static constexpr int likesShownInFull = 10000;

    // ---- authored
    GameSettings gameSettings;
    bool playCommentAndLikeOnVictory = false;

    Engine::Ref<Engine::UI::Image> heart;
    Engine::Ref<Engine::UI::UIParticles> heartStream;
    Engine::Color setHeartColor{1, 0, 0, 1};        // the heart's tint from the first good reaction
    Engine::Ref<Engine::UI::UIParticles> bigHeart;  // optional
    Engine::Ref<Engine::UI::UIParticles> laughParticles;
    Engine::Ref<Engine::UI::Text> likeText;
    std::int32_t nbLikes = 30;
    std::int32_t addLike = 10000;  // likes per second during a burst
    float timeToAddLike = 1.0f;    // seconds of a burst

    // The viewer count beside the "LIVE" badge (optional): grows a little with each comment
    // and with the likes of a burst, as an audience would.
    Engine::Ref<Engine::UI::Text> viewersText;
    std::int32_t nbViewers = 1200;
    std::int32_t likesPerNewViewer = 40;

    Engine::Ref<Engine::Transform> spawnPlace;  // where rows appear; their parent
    Engine::Prefab prefabComment;               // one row, with a Comment
    std::vector<std::string> profilNames;
    std::vector<Engine::UI::Sprite> profilPics;  // index-aligned with profilNames
    std::vector<std::string> messageContentTalk;
    std::vector<std::string> messageContentPerfect;
    std::vector<std::string> messageContentBad;
    std::int32_t timesPerfectComment = 6;
    std::int32_t timesBadComment = 3;  // also for neutral reactions
    float minTimeBetweenComment = 0.5f;
    float maxTimeBetweenComment = 1.5f;
    float spaceBetweenComment = -140;  // canvas units older rows move along y per new row
    // Rows kept; the oldest beyond it (scrolled out of view) is destroyed. 0 keeps them all.
    int maxComments = 0;
    // Rows belong to the game they were written in: from the reset on, the column is hidden,
    // at the next game start the rows made so far are removed and the column shows again, and
    // a reaction still running from an earlier game goes on unseen (its messages and viewers
    // are counted, no row is made), so it covers neither the start screen nor the next level.
    // Off: rows stay until maxComments pushes them out.
    bool clearCommentsBetweenGames = false;

    // ---- state
    std::vector<Engine::Ref<Engine::Transform>> comments;  // rows kept, oldest first
    std::int32_t indexTalk = 0, indexPerfect = 0, indexBad = 0;
    bool perfectDone = false;
    Engine::CoroutineHandle infiniteTalk;

    void OnGameStart();
    void OnGameEnd(bool victory);
    void OnGameReset(bool success);

    // A reaction: its effects and a paced run of comments.
    void SpawnComments(CommentType type);
    // One comment row.
    void SpawnAComment(CommentType type);
    // Plays the heart stream and starts a like burst of addLike per second for timeToAddLike
    // seconds; the arguments are not used.
    void AddLikes(int number, float duration);

    Engine::Coroutine ISpawnComments(CommentType type);
    Engine::Coroutine ITalk();
    Engine::Coroutine IAddLikeEffect();

    // "25999" reads "25K" above likesShownInFull.
    static std::string LikesLabel(std::int32_t likes);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLikes(const std::string& label);
    void ShowViewers();
    void AddViewers(std::int64_t count);
    // Nothing of the overlay takes pointers, rows made later included.
    static void IgnorePointers(Engine::GameObject* root);

    // The viewer and message of the next comment of `type` (advancing that list's index).
    void NextComment(CommentType type, std::string& name, Engine::UI::Sprite& picture,
                     std::string& content);

    bool listening_ = false;
    int round_ = 0;  // resets so far: a reaction from an earlier round makes no rows
};

}  // namespace Brisk
