// The game's screens as a player sees them, on the phones we lay out for: every state of the
// frame (start screen, play, win and loss cards, the next level's start, settings and the rating
// pop-up) in both catalogues, at 540x960, 1080x2340 and 1080x2340 under a notch and a home bar,
// in English and French. In each state, no two visible widgets may cross unless listed below,
// every text must fit its box (and stay off the rounded ends of the pill it sits on), and no
// text may run into the thrower's hand, whose place on screen comes from the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"
#include "framework/GameManager.h"
#include "framework/LanguageManager.h"
#include "framework/LevelManager.h"
#include "framework/SaveManager.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"
#include "ui/Pictures.h"
#include "ui/ScreenEnd.h"
#include "ui/StartScreen.h"
#include "ui/UIManager.h"

namespace {

using namespace Engine;
using Engine::UI::Graphic;
using Engine::UI::RectTransform;

// ---- what may overlap

// Pairs of objects whose graphics may cross: a graphic matches a name when an object of that
// name lies on its path below the two graphics' closest common ancestor ("*" ends a prefix).
struct AllowedPair {
    const char* a;
    const char* b;
    const char* why;
};
constexpr AllowedPair kAllowed[] = {
    {"PlayerHead", "TrackRim", "the head rides on the bar"},
    {"Bar", "Pin*", "the pins sit on their line"},
    {"Ring", "Finger", "the hint's finger is drawn inside its ring"},
    {"Comment*", "Card", "the end card covers the comment column, which runs under it"},
    {"Card Shadow", "Card", "a pop-up's card casts its shadow"},
};
// Objects whose parts are one drawing (a pin's body, markers and flags; a switch's knob).
constexpr const char* kComposite[] = {"Visual", "Knob", "CurrentLevel", "NextLevel"};
// Pop-ups: their backdrop hides what is drawn before it.
constexpr const char* kPopUps[] = {"Settings", "Notation"};

bool NameMatches(const std::string& name, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return name == pattern;
}

// ---- the visible widgets

struct Widget {
    const GameObject* object = nullptr;
    std::string path;  // names from the canvas down, for messages
    Rect rect;         // canvas units: the drawn text's block for texts, else the rect
    Rect box;          // the rect the graphic is laid out in
    const UI::Text* text = nullptr;
};

std::string PathOf(const GameObject* go) {
    std::vector<std::string> names;
    for (const Transform* t = go->transform(); t; t = t->parent())
        names.push_back(t->gameObject()->name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}

float GroupAlpha(const GameObject* go) {
    float alpha = 1;
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<UI::CanvasGroup>()) alpha *= g->alpha;
    return alpha;
}

// Where the lines of `text` are drawn inside `box` (canvas units, scales included).
Rect TextBlock(UI::Text* text, const Rect& box, const Vector2& layoutSize) {
    text->LayoutLines(layoutSize);
    const Vector2 block = text->textSize() * (layoutSize.x > 0 ? box.width / layoutSize.x : 1.0f);
    const int a = static_cast<int>(text->alignment);
    const int column = a % 3, row = a / 3;
    const float x = column == 0   ? box.xMin()
                    : column == 1 ? box.center().x - block.x / 2
                                  : box.xMax() - block.x;
    const float y = row == 0   ? box.yMax() - block.y
                    : row == 1 ? box.center().y - block.y / 2
                               : box.yMin();
    return Rect(x, y, block.x, block.y);
}

std::vector<Widget> VisibleWidgets(GameObject* canvas) {
    std::vector<Widget> out;
    const Vector2 canvasSize = UI::Canvas::size();
    for (Graphic* g : canvas->GetComponentsInChildren<Graphic>(false)) {
        if (!g->isActiveAndEnabled()) continue;
        // Particles float over everything by nature; shadows repeat the label they follow.
        if (dynamic_cast<UI::UIParticles*>(g)) continue;
        if (g->gameObject()->name == "Shadow" && dynamic_cast<UI::Text*>(g)) continue;
        if (g->drawColor(GroupAlpha(g->gameObject())).a < 0.05f) continue;
        RectTransform* rt = g->rectTransform();
        Widget w;
        w.object = g->gameObject();
        w.path = PathOf(w.object);
        w.box = rt->worldRect();
        if (w.box.width < 1 || w.box.height < 1) continue;  // scaled to nothing (a pop-in)
        // Backdrops over the whole screen are behind everything; the end screen's only dims
        // the game, a pop-up's hides what is under it.
        if (w.box.width >= canvasSize.x * 0.95f && w.box.height >= canvasSize.y * 0.95f) {
            for (const char* popUp : kPopUps)
                if (w.path.rfind(std::string("Interface/") + popUp + "/", 0) == 0) out.clear();
            continue;
        }
        if (auto* image = dynamic_cast<UI::Image*>(g);
            image && !image->sprite && w.box.width >= canvasSize.x * 0.95f)
            continue;
        w.rect = w.box;
        if (auto* text = dynamic_cast<UI::Text*>(g)) {
            if (text->text.empty()) continue;
            w.text = text;
            w.rect = TextBlock(text, w.box, rt->size());
        }
        out.push_back(std::move(w));
    }
    return out;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const Transform* t = b->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

// Names from just below the closest common ancestor of a and b down to `of`.
std::vector<std::string> NamesBelowCommonAncestor(const GameObject* of, const GameObject* other) {
    std::vector<std::string> names;
    for (const Transform* t = of->transform(); t; t = t->parent()) {
        if (IsAncestor(t->gameObject(), other) || t->gameObject() == other) break;
        names.push_back(t->gameObject()->name);
    }
    return names;
}

bool AnyMatches(const std::vector<std::string>& names, const char* pattern) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return NameMatches(n, pattern); });
}

bool MayOverlap(const Widget& a, const Widget& b) {
    if (a.object == b.object || IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object))
        return true;  // content drawn on its own backdrop
    const auto na = NamesBelowCommonAncestor(a.object, b.object);
    const auto nb = NamesBelowCommonAncestor(b.object, a.object);
    // Parts of one drawing: the common ancestor is (inside) a composite.
    const Transform* common = a.object->transform();
    while (common && !IsAncestor(common->gameObject(), b.object)) common = common->parent();
    for (const Transform* t = common; t; t = t->parent())
        for (const char* c : kComposite)
            if (t->gameObject()->name == c) return true;
    for (const AllowedPair& p : kAllowed)
        if ((AnyMatches(na, p.a) && AnyMatches(nb, p.b)) ||
            (AnyMatches(na, p.b) && AnyMatches(nb, p.a)))
            return true;
    return false;
}

bool Cross(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0.5f && h > 0.5f;
}

std::string Describe(const Rect& r) {
    std::ostringstream os;
    os << "[" << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".." << r.yMax() << "]";
    return os.str();
}

// The nearest ancestor drawn as a visible image: the pill or panel a text sits on.
const Widget* Backing(const Widget& text, const std::vector<Widget>& all) {
    const Widget* best = nullptr;
    int bestDepth = 1 << 20;
    for (const Widget& w : all) {
        if (w.text || !IsAncestor(w.object, text.object)) continue;
        int depth = 0;
        for (const Transform* t = text.object->transform(); t && t->gameObject() != w.object;
             t = t->parent())
            ++depth;
        if (depth < bestDepth) best = &w, bestDepth = depth;
    }
    return best;
}

// Problems with the texts: a text whose lines do not all fit its box, a word cut in two, or a
// text crowding the edges of the pill or panel it is drawn on.
void CheckTexts(const std::vector<Widget>& all, std::vector<std::string>& problems) {
    for (const Widget& w : all) {
        if (!w.text) continue;
        auto* text = const_cast<UI::Text*>(w.text);
        const Font* font = text->usedFont().get();
        if (!font) continue;
        const Vector2 size = text->rectTransform()->size();
        std::vector<std::string> lines;
        const bool wraps = text->horizontalOverflow == UI::HorizontalWrapMode::Wrap;
        UI::Text::Wrap(text->text, text->fontSize, *font, wraps ? size.x : 0.0f, lines);
        float widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, font->MeasureLine(line, text->fontSize));
        const float height =
            UI::Text::BlockHeight(*font, static_cast<int>(lines.size()), text->fontSize);
        std::string words;
        for (const std::string& line : lines) words += (words.empty() ? "" : " ") + line;
        std::string original = text->text;
        std::replace(original.begin(), original.end(), '\n', ' ');
        if (widest > size.x + 0.5f || height > size.y + 0.5f || words != original)
            problems.push_back("\"" + text->text + "\" does not fit its box at " + w.path + " (" +
                               std::to_string(static_cast<int>(widest)) + "x" +
                               std::to_string(static_cast<int>(height)) + " in " +
                               std::to_string(static_cast<int>(size.x)) + "x" +
                               std::to_string(static_cast<int>(size.y)) + ")");
        if (const Widget* back = Backing(w, all)) {
            // Clear of a pill's rounded ends and of its top and bottom.
            const float padX = std::min(0.2f * back->box.height, 24.0f);
            const float padY = std::min(0.1f * back->box.height, 16.0f);
            const Rect inner(back->box.xMin() + padX, back->box.yMin() + padY,
                             back->box.width - 2 * padX, back->box.height - 2 * padY);
            if (w.rect.xMin() < inner.xMin() - 0.5f || w.rect.xMax() > inner.xMax() + 0.5f ||
                w.rect.yMin() < inner.yMin() - 0.5f || w.rect.yMax() > inner.yMax() + 0.5f)
                problems.push_back("\"" + text->text + "\" " + Describe(w.rect) +
                                   " touches the edges of " + back->path + " " +
                                   Describe(back->box));
        }
    }
}

// Where each part of the thrower's hand (and what it holds) is drawn, in canvas units.
struct HandPart {
    std::string name;
    Rect rect;
};
std::vector<HandPart> HandOnCanvas() {
    std::vector<HandPart> out;
    GameObject* hand = GameObject::Find("Hand");
    Camera* cam = Camera::main();
    if (!hand || !cam) return out;
    const float toCanvas = UI::Canvas::scaleFactor();
    for (MeshRenderer* r : hand->GetComponentsInChildren<MeshRenderer>(false)) {
        const Bounds b = r->bounds();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        bool seen = false;
        for (int i = 0; i < 8; ++i) {
            const Vector3 e = b.extents;
            const Vector3 corner =
                b.center + Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
            const Vector3 s = cam->WorldToScreenPoint(corner);
            if (s.z <= 0.01f) continue;  // behind the camera
            seen = true;
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
        if (!seen) continue;
        // Keep what is on screen.
        const float w = static_cast<float>(Screen::width()),
                    h = static_cast<float>(Screen::height());
        x0 = std::clamp(x0, 0.0f, w), x1 = std::clamp(x1, 0.0f, w);
        y0 = std::clamp(y0, 0.0f, h), y1 = std::clamp(y1, 0.0f, h);
        if (x1 - x0 < 1 || y1 - y0 < 1) continue;
        out.push_back({r->gameObject()->name, Rect(x0 / toCanvas, y0 / toCanvas,
                                                   (x1 - x0) / toCanvas, (y1 - y0) / toCanvas)});
    }
    return out;
}

// ---- the phones and the game

struct Phone {
    const char* name;
    int width, height;
    float insetTop, insetBottom;
};
struct Case {
    const char* catalogue;
    Phone phone;
    const char* language;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name =
        std::string(info.param.catalogue) + "_" + info.param.phone.name + "_" + info.param.language;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class LayoutOverlapTest : public ::testing::TestWithParam<Case> {
protected:
    LayoutOverlapTest() : previousData_(Application::persistentDataPath()) {}
    ~LayoutOverlapTest() override {
        Brisk::LanguageManager::SetLanguageOverride("");
        Application::SetPersistentDataPath(previousData_);
        Screen::Reset();
    }

    void Boot() {
        const Case& c = GetParam();
        Random::InitState(11);
        Screen::Reset();
        Screen::SetResolution(c.phone.width, c.phone.height);
        ScreenInsets insets;
        insets.top = c.phone.insetTop;
        insets.bottom = c.phone.insetBottom;
        Screen::SetSimulatedInsets(insets);
        Application::SetPersistentDataPath(dir.path().string());
        Brisk::LanguageManager::SetLanguageOverride(c.language);
        ShooterSceneOptions options;
        options.catalogueFile = std::string("levels/") + c.catalogue + ".json";
        TouchInput::Install(world, std::make_unique<TouchScript>());
        Brisk::RegisterGameScenes(world, options, Brisk::InterfaceSettingsFromContent());
        world.LoadScene(0);
        ASSERT_TRUE(Steps([] { return Brisk::UIManager::Instance.get() != nullptr; }, 10));
        canvas = GameObject::Find("Interface");
        ASSERT_NE(canvas, nullptr);
    }

    bool Steps(const std::function<bool()>& done, double seconds) {
        int frames = static_cast<int>(seconds / world.frameSeconds) + 1;
        for (int i = 0; i < frames && !done(); ++i) world.Step();
        return done();
    }
    void Wait(double seconds) {
        Steps([] { return false; }, seconds);
    }

    // Every problem of the screen as it is now; `state` names it in the messages.
    void Check(const std::string& state, bool handInView = true) {
        const std::vector<Widget> all = VisibleWidgets(canvas);
        ASSERT_FALSE(all.empty()) << state;
        std::vector<std::string> problems;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j)
                if (Cross(all[i].rect, all[j].rect) && !MayOverlap(all[i], all[j]))
                    problems.push_back(all[i].path + " " + Describe(all[i].rect) + " crosses " +
                                       all[j].path + " " + Describe(all[j].rect));
        CheckTexts(all, problems);
        if (handInView) {
            const std::vector<HandPart> hand = HandOnCanvas();
            EXPECT_FALSE(hand.empty()) << state << ": the hand is not on screen";
            for (const Widget& w : all)
                for (const HandPart& part : hand)
                    if (w.text && Cross(w.rect, part.rect)) {
                        problems.push_back("\"" + w.text->text + "\" " + Describe(w.rect) +
                                           " runs into the hand's " + part.name + " " +
                                           Describe(part.rect));
                        break;
                    }
        }
        for (const std::string& p : problems) ADD_FAILURE() << state << ": " << p;
        checked.push_back(state);
    }

    Brisk::UIManager* ui() { return Brisk::UIManager::Instance.get(); }
    bool Shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        Transform* parent = go ? go->transform()->Find(Brisk::ScreenUI::parentName) : nullptr;
        return parent && parent->gameObject()->activeInHierarchy();
    }

    // A game from its start screen to its end card, the card, and back to the next start.
    void PlayTo(bool win) {
        ui()->OnClickStartGame();
        Wait(1.5);
        Check(win ? "playing" : "playing again");
        // A win ends at once, the hand still at the thrower's side; a loss comes the player's
        // way, from the enemies reaching the thrower, whose fall takes the hand out of view.
        if (win)
            Brisk::GameManager::Instance->EndGame(true);
        else
            ASSERT_TRUE(Steps([&] { return ui()->endScreen->isShown(); }, 90));
        // The card's button has popped in and the overlay's reaction has written some rows.
        Wait(2.5);
        Check(win ? "win card" : "loss card", win);
        ui()->endScreen->OnClickCollectEndScreen();
        ASSERT_TRUE(Steps([&] { return ui()->startScreen->isShown() && !Shown("Fade"); }, 10));
        // The rest of the reaction writes its rows while the next start screen is up.
        Wait(6);
        Check(win ? "start after a win" : "start after a loss");
    }

    save_test::TempDir dir;
    LogCapture log;
    World world;
    GameObject* canvas = nullptr;
    std::vector<std::string> checked;

private:
    std::string previousData_;
};

TEST_P(LayoutOverlapTest, NoWidgetsCrossAndEveryTextFitsInEveryState) {
    Boot();
    if (HasFatalFailure()) return;
    Wait(1.5);  // the start screen's buttons have popped in
    Check("start");

    ui()->ShowScreen("Settings");
    Wait(1.0);
    Check("settings", false);
    ui()->ShowScreen("NotationScreen");
    Wait(1.0);
    Check("rating pop-up", false);
    ui()->HideScreen("NotationScreen");
    ui()->HideScreen("Settings");
    Wait(0.5);

    PlayTo(true);
    if (HasFatalFailure()) return;
    PlayTo(false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(checked.size(), 9u);
}

// The thrower stands and holds its hand differently from level to level: the start screen's
// texts stay clear of it (and of everything else) on every level of the catalogue.
TEST_P(LayoutOverlapTest, EveryLevelsStartScreenKeepsItsTextsClearOfTheHand) {
    Boot();
    if (HasFatalFailure()) return;
    const Brisk::LevelSettings& settings = Brisk::LevelManager::Instance->levelSettings;
    std::size_t inWorlds = 0;
    for (const auto& w : settings.worldLevels) inWorlds += w.subLevels.size();
    const std::size_t levels = std::max(settings.simpleLevels.size(), inWorlds);
    ASSERT_GE(levels, 6u);
    for (std::size_t n = 1; n <= levels; ++n) {
        Brisk::SaveManager::saveContainer().progression.level = static_cast<int>(n);
        Brisk::LevelManager::Instance->CreateCurrentLevel(false);
        ui()->ShowScreen("StartScreen");
        ui()->ShowScreen("HUDHigh");
        Wait(1.0);
        Check("start of level " + std::to_string(n));
    }
    EXPECT_EQ(checked.size(), levels);
}

constexpr Phone kSmall{"540x960", 540, 960, 0, 0};
constexpr Phone kTall{"1080x2340", 1080, 2340, 0, 0};
constexpr Phone kNotch{"1080x2340_insets_130_60", 1080, 2340, 130, 60};

std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (const char* catalogue : {"catalogue", "catalogue-worlds"})
        for (const Phone& phone : {kSmall, kTall, kNotch})
            for (const char* language : {"English", "French"})
                out.push_back({catalogue, phone, language});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Phones, LayoutOverlapTest, ::testing::ValuesIn(AllCases()), CaseName);

// The heart is one solid shape: no hole inside it (the transparent pixels all reach the
// picture's border), and its middle column is filled from below the lobes' cusp to the point.
TEST(HeartPictureTest, HasNoHoleInside) {
    const UI::Sprite heart = Brisk::Pictures::Heart();
    ASSERT_TRUE(heart.texture);
    const Texture2D& tex = *heart.texture;
    const int w = tex.width(), h = tex.height();
    auto solid = [&](int x, int y) { return tex.GetPixel(x, y).a > 0.5f; };
    std::vector<char> reached(static_cast<std::size_t>(w * h), 0);
    std::vector<std::pair<int, int>> stack;
    for (int x = 0; x < w; ++x) stack.push_back({x, 0}), stack.push_back({x, h - 1});
    for (int y = 0; y < h; ++y) stack.push_back({0, y}), stack.push_back({w - 1, y});
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        char& r = reached[static_cast<std::size_t>(y * w + x)];
        if (r || solid(x, y)) continue;
        r = 1;
        stack.push_back({x + 1, y}), stack.push_back({x - 1, y});
        stack.push_back({x, y + 1}), stack.push_back({x, y - 1});
    }
    int holes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!solid(x, y) && !reached[static_cast<std::size_t>(y * w + x)]) ++holes;
    EXPECT_EQ(holes, 0) << "transparent pixels enclosed by the heart";
    // The middle column, from the point's tip to the cusp between the lobes.
    int firstSolid = -1, lastSolid = -1, gaps = 0;
    for (int y = 0; y < h; ++y) {
        if (!solid(w / 2, y)) continue;
        if (firstSolid < 0)
            firstSolid = y;
        else if (y != lastSolid + 1)
            ++gaps;
        lastSolid = y;
    }
    EXPECT_GE(lastSolid - firstSolid, h / 2);
    EXPECT_EQ(gaps, 0);
}

}  // namespace
