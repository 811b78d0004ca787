// The live-stream overlay as the game builds it: the celebration of a won game (hearts, the
// first-time tint and big heart, paced praise, the like burst), reactions of each kind, the
// message order, the like counter's text, idle chatter during play, visibility, the comment
// column's scrolling, no input taken, and the authored words with their fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameManager.h"
#include "ui/Comment.h"
#include "ui/LiveStreamContent.h"
#include "ui/ScreenLayouts.h"
#include "ui/TikTokUIGestion.h"

namespace {

using namespace Engine;
using Brisk::CommentType;
using Brisk::TikTokUIGestion;

// Drives the live-stream overlay through the hub's game events or direct spawn calls, then reads
// back the rows, texts, counters and effects it leaves. Most tests call Build first, because hub
// and overlay are unset until then, and afterwards step the world by hand, so time passes only in
// whole frames. Build swaps the messages for numbered words: "t1" tells both the list a row drew
// from and its place in that list. The tests of the like label and of the authored words call the
// static functions directly and need no Build.
class LiveStreamOverlayTest : public ::testing::Test {
public:
    // The content path is shared by the whole process, so the old value is kept for the destructor
    // to put back. The fixed seed makes random waits and picks repeat from run to run; the checks
    // still use ranges, so they don't depend on one particular draw.
    LiveStreamOverlayTest() {
        savedContent = Application::contentPath();
        Application::SetContentPath(std::string(BRISK_SOURCE_DIR) + "/content");
        Random::InitState(1234);
    }
    ~LiveStreamOverlayTest() override { Application::SetContentPath(savedContent); }

    // The overlay from the game's layout, started; `configure` runs before anything wakes.
    void Build(bool shown = true, bool chatter = false,
               const std::function<void(TikTokUIGestion&)>& configure = {}) {
        {
            // The inner braces end this scope before the first step, so the settings made inside
            // are all in place by then.
            World::BuildScope scope(world);
            hub = GameObject::Create("Hub")->AddComponent<Brisk::GameManager>();
            UI::Canvas* canvas = UI::Canvas::Create("Interface", 10);
            Brisk::InterfaceSettings s;
            s.game.showTikTokUI = shown;
            s.game.neutralCommentInContinue = chatter;
            overlay = Brisk::Layouts::BuildLiveStreamOverlay(canvas->rectTransform(), s);
            overlay->maxComments = 0;  // keep every row, so the tests can count them
            // With this off, rows of successive games add up in one list. It is set before
            // configure runs, so a test can turn it back on, as the reset test does, or set
            // another maxComments.
            overlay->clearCommentsBetweenGames = false;
            if (configure) configure(*overlay);
        }
        // The word lists are replaced after this step, so nothing the overlay sets while starting
        // can overwrite them.
        world.Step();
        // Known words, so the order of messages shows.
        overlay->messageContentPerfect = {"g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7"};
        // Eight words a list is more than the six rows of one praise, so a single reaction never
        // wraps round. The chatter test counts on this length in its rows % 8.
        overlay->messageContentTalk = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};
        overlay->messageContentBad = {"b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7"};
    }

    int Rows() const { return static_cast<int>(overlay->comments.size()); }
    // Row 0 is the oldest. at() throws on an index out of range, so a wrong row count fails the
    // test instead of reading past the list.
    Brisk::Comment* Row(int i) const {
        return overlay->comments.at(i)->gameObject()->GetComponent<Brisk::Comment>();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (int i = 0; i < Rows(); ++i) out.push_back(Row(i)->contentText->text);
        return out;
    }
    // Game time at which each new row appeared over `seconds`, rows already there excluded.
    std::vector<float> RowTimes(double seconds) {
        // Adds one time per new row, so two rows made in the same frame give two equal times. It
        // assumes the list doesn't shrink meanwhile: after a drop, new rows would go unnoticed
        // until the count passed its old value.
        std::vector<float> times;
        int seen = Rows();
        for (double t = 0; t < seconds; t += world.frameSeconds) {
            world.Step();
            for (; seen < Rows(); ++seen) times.push_back(Time::time());
        }
        return times;
    }

    std::string savedContent;
    // Declared before world, so it outlives it: members are destroyed in reverse order, and the
    // log is still there while the world is torn down.
    LogCapture log;
    World world;
    Ref<Brisk::GameManager> hub;
    Ref<TikTokUIGestion> overlay;
};

TEST_F(LiveStreamOverlayTest, AWonGameCelebratesWithHeartsPraiseAndALikeBurst) {
    Build();
    ASSERT_TRUE(overlay->playCommentAndLikeOnVictory);
    EXPECT_EQ(overlay->likeText->text, "30");
    const float start = Time::time();

    // Collects each value the counter takes, starting from the count before the win, so that
    // neighbouring entries differ by one step of the burst.
    std::vector<std::int32_t> likes{overlay->nbLikes};
    hub->EndGame(true);
    EXPECT_TRUE(overlay->heartStream->isEmitting());
    EXPECT_TRUE(overlay->bigHeart->IsAlive());
    EXPECT_EQ(overlay->heart->color, overlay->setHeartColor);
    ASSERT_EQ(Rows(), 1) << "the first praise comes at once";
    // Pushed without checking for a change: if the burst had not begun in this frame, the first
    // difference would be 0 and fail the check for 166 below.
    likes.push_back(overlay->nbLikes);  // the burst's first step is in the same frame

    // The first praise counts as made at start, since no frame has passed since that time was
    // read. That is also why seen begins at 1.
    std::vector<float> times{start};
    int seen = 1;
    // 600 frames are 10 s. The five gaps take at most about 7.6 s together, so all six rows fit,
    // and a seventh at the same pace would show up too.
    for (int frame = 0; frame < 600; ++frame) {
        world.Step();
        if (likes.back() != overlay->nbLikes) likes.push_back(overlay->nbLikes);
        for (; seen < Rows(); ++seen) times.push_back(Time::time());
    }
    ASSERT_EQ(Rows(), 6);
    for (std::size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        EXPECT_GE(gap, 1.0f - 1e-3f) << i;
        // A row can only appear on a frame, so a wait of up to 1.5 s may end one frame (1/60 s)
        // late; the last term allows for float rounding.
        EXPECT_LE(gap, 1.5f + 1.0f / 60 + 1e-3f) << i;
    }
    EXPECT_EQ(Messages(), (std::vector<std::string>{"g0", "g1", "g2", "g3", "g4", "g5"}));

    // Whole per-frame steps of 10000 x 1/60, truncated: 60 of 166.
    ASSERT_EQ(likes.size(), 61u);
    for (std::size_t i = 1; i < likes.size(); ++i) EXPECT_EQ(likes[i] - likes[i - 1], 166);
    // 60 steps of 166 make 9960, not 10000, because the fraction of each step is lost. With the
    // initial 30 this gives 9990, still short enough to be shown in full.
    EXPECT_EQ(overlay->nbLikes, 30 + 9960);
    EXPECT_EQ(overlay->likeText->text, "9990");

    // The tint and the big heart belong to the first good reaction only.
    overlay->heart->color = Color::white();
    // The colour and the particles of the first win are wiped, as otherwise its leftovers could
    // not be told from a repeat.
    overlay->bigHeart->Clear();
    hub->EndGame(true);
    EXPECT_EQ(overlay->heart->color, Color::white());
    EXPECT_FALSE(overlay->bigHeart->IsAlive());
    EXPECT_TRUE(overlay->heartStream->isEmitting());
    world.StepSeconds(2);
    // The second burst adds another 9960: 9990 + 9960 = 19950, which the label cuts to 19K. Two
    // seconds cover its 60 frames.
    EXPECT_EQ(overlay->likeText->text, "19K");
}

// Chatter is off in this build, so any row that appeared could only come from the loss itself.
TEST_F(LiveStreamOverlayTest, ALostGameBringsNoCommentsAndNoLikes) {
    Build();
    hub->EndGame(false);
    world.StepSeconds(5);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(overlay->nbLikes, 30);
    EXPECT_FALSE(overlay->heartStream->IsAlive());
    EXPECT_FALSE(overlay->laughParticles->IsAlive());
}

TEST_F(LiveStreamOverlayTest, EachReactionHasItsCountEffectAndMessages) {
    struct Case {
        CommentType type;
        int rows;
        bool hearts, laughter;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {CommentType::Neutral, 3, false, false, {"t0", "t1", "t2"}},
        {CommentType::Bad, 3, false, true, {"b0", "b1", "b2"}},
        {CommentType::Good, 6, true, false, {"g0", "g1", "g2", "g3", "g4", "g5"}},
    };
    Build();
    // The cases share one overlay, so rows and likes pile up and each case is measured from the
    // values just before it. Every list still starts at its first word, because each kind of
    // reaction uses its own list.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Laughter from the Bad case could otherwise still be alive when the Good case expects
        // none.
        for (auto* fx : {overlay->heartStream.get(), overlay->laughParticles.get()}) fx->Stop(true);
        const int before = Rows();
        const std::int32_t likes = overlay->nbLikes;
        overlay->SpawnComments(c.type);
        EXPECT_EQ(overlay->heartStream->IsAlive(), c.hearts);
        EXPECT_EQ(overlay->laughParticles->IsAlive(), c.laughter);
        // Long enough for the longest case, the six praises, whose gaps add up to about 7.6 s at
        // most.
        world.StepSeconds(12);
        const std::vector<std::string> all = Messages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.messages);
        EXPECT_EQ(overlay->nbLikes > likes, c.hearts);
    }
}

TEST_F(LiveStreamOverlayTest, EachListCyclesFromItsOwnPlace) {
    Build();
    overlay->messageContentTalk = {"t0", "t1"};
    overlay->messageContentPerfect = {"g0", "g1", "g2"};
    const CommentType order[] = {CommentType::Neutral, CommentType::Good, CommentType::Neutral,
                                 CommentType::Neutral, CommentType::Good, CommentType::Good,
                                 CommentType::Good};
    // Each call makes its row at once, without the pacing of a whole reaction. The two-word list
    // gives t0, t1 and then t0 again, while the praise between them moves only its own place: g0,
    // g1, g2, g0.
    for (CommentType t : order) overlay->SpawnAComment(t);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"t0", "g0", "t1", "t0", "g1", "g2", "g0"}));
}

// Exactly 10000 is still written out; from 10001 on, the thousands are cut and not rounded, so
// 25999 reads 25K.
TEST_F(LiveStreamOverlayTest, LikeCounterShowsThousandsAboveTenThousand) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {30, "30"}, {10000, "10000"}, {10001, "10K"}, {25999, "25K"}, {1234567, "1234K"}};
    for (const auto& [likes, label] : cases) EXPECT_EQ(TikTokUIGestion::LikesLabel(likes), label);
}

TEST_F(LiveStreamOverlayTest, ChatterRunsOnlyWhileTheGameDoes) {
    Build(true, true);
    const float start = Time::time();
    hub->StartGame();
    std::vector<float> times = RowTimes(30);
    // With at most about 6.02 s between rows, 30 s must bring at least four.
    ASSERT_GE(times.size(), 4u);
    EXPECT_GE(times[0] - start, 1.0f - 1e-3f);
    // The first row also waits its 1 to 6 s, plus up to one frame, so starting a game never brings
    // a comment at once.
    EXPECT_LE(times[0] - start, 6.0f + 1.0f / 60 + 1e-3f);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_LE(times[i] - times[i - 1], 6.02f);
    EXPECT_EQ(Row(0)->contentText->text, "t0");

    hub->EndGame(false);
    const int rows = Rows();
    // More than three of the longest waits, so a routine still running would have added a row.
    world.StepSeconds(20);
    EXPECT_EQ(Rows(), rows) << "chatter stops at the end of the game";

    // A second game resumes the chatter where it left off, with one routine only.
    hub->StartGame();
    // Just over the longest wait of 6 s, so at least one row must come.
    times = RowTimes(7);
    ASSERT_GE(times.size(), 1u);
    // The earlier rows used the words from t0 on, one each, so the next word is the row count
    // wrapped at eight: after 10 rows it is t2.
    EXPECT_EQ(Row(rows)->contentText->text, "t" + std::to_string(rows % 8));
    hub->EndGame(false);
    hub->EndGame(false);  // nothing left to stop
    world.StepSeconds(10);
    EXPECT_EQ(Rows(), rows + static_cast<int>(times.size()));
}

// The game's layout clears a game's rows before the next one: from the reset the column is
// hidden, the next start removes the rows and shows it again, and what is left of a won game's
// praise goes on unseen (the messages are used up, no row is made), however soon the next game
// starts.
TEST_F(LiveStreamOverlayTest, RowsOfAGameAreHiddenAfterItsResetAndGoneAtTheNextStart) {
    Build(true, false, [](TikTokUIGestion& o) { o.clearCommentsBetweenGames = true; });
    GameObject* column = overlay->spawnPlace->gameObject();
    hub->EndGame(true);
    // Stops in the middle of the praise: the second row comes after 1 to 1.5 s, while all six need
    // at least 5 s. The two checks on before make sure some rows exist and some are still to come.
    world.StepSeconds(2);
    const int before = Rows();
    ASSERT_GE(before, 2);
    ASSERT_LT(before, overlay->timesPerfectComment);
    EXPECT_TRUE(Row(0)->gameObject()->activeInHierarchy());

    hub->ResetGame(true);
    // The reset only hides the column; its rows are still in the list until the next start.
    EXPECT_FALSE(column->activeSelf());
    for (int i = 0; i < Rows(); ++i) EXPECT_FALSE(Row(i)->gameObject()->activeInHierarchy());
    // A copy of the references, since the overlay's own list is emptied at the next start. A
    // reference to a destroyed object tests false, which is how the rows are shown to be gone.
    std::vector<Ref<Transform>> old = overlay->comments;
    const std::int32_t viewers = overlay->nbViewers;

    hub->StartGame();
    world.Step();
    EXPECT_TRUE(column->activeSelf());
    EXPECT_EQ(Rows(), 0);
    for (const auto& row : old) EXPECT_FALSE(row) << "rows of the last game are destroyed";
    world.StepSeconds(10);  // the rest of the praise
    EXPECT_EQ(Rows(), 0) << "no row of the last game's praise in this one";
    EXPECT_EQ(overlay->indexPerfect, overlay->timesPerfectComment);
    // Each unseen praise still adds a viewer: with 2 rows made before the reset, the remaining 4
    // raise the count by 4.
    EXPECT_EQ(overlay->nbViewers, viewers + overlay->timesPerfectComment - before);

    // Rows of this game show, and the praise goes on where the last one left it.
    overlay->SpawnAComment(Brisk::CommentType::Good);
    ASSERT_EQ(Rows(), 1);
    EXPECT_TRUE(Row(0)->gameObject()->activeInHierarchy());
    // The first game used g0 to g5 for its six praises, seen or not, so this row shows g6.
    EXPECT_EQ(Row(0)->contentText->text, "g" + std::to_string(overlay->timesPerfectComment));
}

// Hearts, tint and likes must not hang on a row being made: with a praise count of zero they still
// come, and the burst reaches its full 9960.
TEST_F(LiveStreamOverlayTest, NoPraiseCommentsStillPlaysTheGoodEffects) {
    Build(true, false, [](TikTokUIGestion& o) { o.timesPerfectComment = 0; });
    hub->EndGame(true);
    EXPECT_TRUE(overlay->heartStream->isEmitting());
    EXPECT_EQ(overlay->heart->color, overlay->setHeartColor);
    world.StepSeconds(3);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(overlay->nbLikes, 30 + 9960);
}

// Chatter is on here, so a visible overlay would have made rows within the first 10 s. The win and
// the direct call cover the other two ways a reaction starts.
TEST_F(LiveStreamOverlayTest, HiddenOverlaySpawnsNothing) {
    Build(false, true);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    hub->StartGame();
    world.StepSeconds(10);
    hub->EndGame(true);
    overlay->SpawnComments(CommentType::Bad);
    world.StepSeconds(10);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(overlay->nbLikes, 30);
    EXPECT_FALSE(overlay->perfectDone);
}

TEST_F(LiveStreamOverlayTest, RowsPushOlderOnesUpAndTakeNoInput) {
    Build(true, false, [](TikTokUIGestion& o) { o.maxComments = 3; });
    // Five rows in a column of three: t0 and t1, the oldest, are dropped.
    for (int i = 0; i < 5; ++i) overlay->SpawnAComment(CommentType::Neutral);
    world.Step();
    ASSERT_EQ(Rows(), 3) << "rows beyond the column are dropped";
    EXPECT_EQ(Messages(), (std::vector<std::string>{"t2", "t3", "t4"}));
    const float space = overlay->spaceBetweenComment;
    for (int i = 0; i < 3; ++i) {
        auto* rt = UI::RectTransform::Find(overlay->comments[i]->gameObject());
        // The newest row, the last in the list, sits at 0 and each older one a space higher: for i
        // = 0, 1, 2 the heights are 2, 1 and 0 spaces.
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, (2 - i) * space) << i;
        EXPECT_EQ(overlay->comments[i]->parent(), overlay->spawnPlace.get());
    }
    // The dropped rows must leave the hierarchy as well, not just the overlay's list.
    EXPECT_EQ(overlay->spawnPlace->childCount(), 3);

    // Each viewer shows with their own picture.
    for (int i = 0; i < 3; ++i) {
        const auto& names = overlay->profilNames;
        auto it = std::find(names.begin(), names.end(), Row(i)->nameText->text);
        ASSERT_NE(it, names.end());
        // Names and pictures are matched by index, so the place of the name in its list gives the
        // picture the row must show.
        EXPECT_EQ(Row(i)->profilPic->sprite.texture,
                  overlay->profilPics[it - names.begin()].texture);
    }

    // No point of any of its graphics takes a pointer, the new rows included.
    overlay->SpawnComments(CommentType::Good);
    world.Step();
    auto* canvasSystem = UI::CanvasSystem::Of(&world);
    for (UI::Graphic* g : overlay->GetComponentsInChildren<UI::Graphic>()) {
        SCOPED_TRACE(g->gameObject()->name);
        EXPECT_FALSE(g->raycastTarget);
        // Casting at the centre of each graphic checks the real hit test as well as the flag, so a
        // touch there passes through the overlay.
        EXPECT_EQ(canvasSystem->Raycast(g->rectTransform()->worldRect().center()), nullptr);
    }
}

TEST_F(LiveStreamOverlayTest, MissingPartsLeaveTheRowWithoutThem) {
    Build();
    overlay->profilNames.clear();
    overlay->messageContentBad.clear();
    // With both lists empty, the row is still made, with empty texts.
    overlay->SpawnAComment(CommentType::Bad);
    overlay->profilNames = {"only_one", "no_picture"};
    overlay->profilPics.resize(1);
    // Twenty picks between two names, to give the one without a picture ample chance to come up;
    // its index lies past the end of the shortened picture list.
    for (int i = 0; i < 20; ++i) overlay->SpawnAComment(CommentType::Bad);
    ASSERT_EQ(Rows(), 21);
    EXPECT_EQ(Row(0)->nameText->text, "");
    EXPECT_EQ(Row(0)->contentText->text, "");
    for (int i = 1; i < Rows(); ++i)
        if (Row(i)->nameText->text == "no_picture") {
            EXPECT_FALSE(Row(i)->profilPic->sprite);
        }
}

TEST_F(LiveStreamOverlayTest, AuthoredWordsFollowTheLanguageAndFallBack) {
    using Brisk::LiveStreamContent;
    using Brisk::SystemLanguage;
    const auto english = LiveStreamContent::Defaults(SystemLanguage::English);

    // The shipped file: enough viewers, every list in both languages.
    const std::string file = Application::ContentFile(LiveStreamContent::contentFile);
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        // The count covers everything logged since the last clear, so each language starts from
        // zero.
        log.Clear();
        const auto words = LiveStreamContent::FromFile(file, language);
        EXPECT_EQ(log.Count(LogType::Warning), 0);
        EXPECT_GE(words.viewers.size(), 40u);
        EXPECT_FALSE(words.good.empty() || words.neutral.empty() || words.bad.empty());
        if (language == SystemLanguage::French) {
            // Proves the French list itself was read, and not a fallback.
            EXPECT_EQ(words.good.front(), "QUEL LANCER");
        }
    }

    struct Case {
        const char* json;
        SystemLanguage language;
        const char* warning;  // the one warning expected (null: none)
        std::vector<std::string> viewers, good;
    };
    const std::vector<std::string> fr = {"Bravo"};
    // Fallbacks work list by list. A language the file lacks takes the file's English words
    // without a warning; a list that is missing or of the wrong type takes the built-in words; a
    // bad entry such as the 3 in viewers is dropped and its neighbours kept. With messages missing
    // altogether, there is one warning and not one per list.
    const Case cases[] = {
        {R"({"viewers":["a"],"messages":{"English":{"good":["x"],"neutral":["n"],"bad":["b"]},
             "French":{"good":["Bravo"],"neutral":["n"],"bad":["b"]}}})",
         SystemLanguage::French,
         nullptr,
         {"a"},
         fr},
        {R"({"viewers":["a"],"messages":{"English":{"good":["x"],"neutral":["n"],"bad":["b"]}}})",
         SystemLanguage::German,
         nullptr,
         {"a"},
         {"x"}},
        {R"({"viewers":5,"messages":{"English":{"good":["x"],"neutral":["n"],"bad":["b"]}}})",
         SystemLanguage::English,
         "f.json: viewers: expected a list",
         english.viewers,
         {"x"}},
        {R"({"viewers":["a",3],"messages":{"English":{"good":["x"],"neutral":["n"],"bad":["b"]}}})",
         SystemLanguage::English,
         "f.json: viewers[1]:",
         {"a"},
         {"x"}},
        {R"({"viewers":["a"],"messages":{"English":{"neutral":["n"],"bad":["b"]}}})",
         SystemLanguage::English,
         "f.json: messages.English.good: missing",
         {"a"},
         english.good},
        {R"({"viewers":["a"]})", SystemLanguage::English, "f.json: messages:", {"a"}, english.good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log.Clear();
        // The text is parsed here, and "f.json" is only the name the warnings are expected to
        // begin with.
        const auto words =
            LiveStreamContent::FromJson(nlohmann::json::parse(c.json), "f.json", c.language);
        EXPECT_EQ(words.viewers, c.viewers);
        EXPECT_EQ(words.good, c.good);
        EXPECT_EQ(log.Count(LogType::Warning), c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogType::Warning, c.warning));
        }
    }

    log.Clear();
    const auto missing =
        LiveStreamContent::FromFile("/nonexistent/live-stream.json", SystemLanguage::French);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "/nonexistent/live-stream.json"));
    // With no file at all, the built-in words still follow the language asked for.
    EXPECT_EQ(missing.good, LiveStreamContent::Defaults(SystemLanguage::French).good);
}

}  // namespace
