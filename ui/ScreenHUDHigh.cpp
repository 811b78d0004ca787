/*
 * Drives the top HUD by pushing game state into widgets that are authored elsewhere and may be
 * unset. Showing the screen picks a progression view from the level catalogue and resets the touch
 * controls; the game start event picks the view again for play and ends the stick tutorial. Both
 * paths go through one chooser that builds the wanted view and hides the other, so the view
 * builders must cope with being run repeatedly on the same widgets. Level data comes from the
 * level manager, which may be absent, and the plain level number from the save. Positions are
 * compared in canvas units, since the widgets involved may sit under differently scaled parents.
 */
#include "ui/ScreenHUDHigh.h"

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "framework/GameManager.h"
#include "framework/LanguageManager.h"
#include "framework/LevelManager.h"
#include "framework/Saturating.h"
#include "framework/SaveManager.h"

namespace Brisk {

namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;

// A null reference is skipped, so a layout that leaves out an optional part still works.
void Show(const Engine::Ref<Engine::GameObject>& go, bool show) {
    if (Engine::GameObject* g = go.get()) g->SetActive(show);
}

// Switches the whole game object that carries the component, so its children go with it.
template <class T>
void ShowPart(const Engine::Ref<T>& part, bool show) {
    if (T* p = part.get()) p->gameObject()->SetActive(show);
}

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* t = label.get()) t->text = text;
}

// Text 74 with every {0} replaced by the world number. A plain replace, so a translation with
// other braces in it still shows as written.
std::string WorldLabel(int worldNumber) {
    std::string text = LanguageManager::GetText(ScreenHUDHigh::worldTextId);
    const std::string number = std::to_string(worldNumber);
    // The search resumes after the inserted number, so replaced text is not scanned again. "{0}"
    // is the 3 characters replaced: "World {0}" with 12 becomes "World 12".
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

// Where a rect's pivot is on the canvas, scales included.
Vector2 WorldPivot(const RectTransform& rt) {
    const RectTransform::Placement p = rt.placement();
    // The layout rect is in unscaled units, so scale comes before offset. With min.x 100, width
    // 200, pivot.x 0.5, scale 2 and offset 10, the result is (100 + 100) * 2 + 10 = 410.
    return (p.layout.min() + p.layout.size() * rt.pivot) * p.scale + p.offset;
}

// Moves `rt` so that its pivot lands on `target` (canvas units).
void MovePivotTo(RectTransform& rt, const Vector2& target) {
    const Vector2 scale = rt.parentPlacement().scale;
    // A parent scaled to zero has no position that would reach the target, and the division below
    // would give infinities or NaN that stick in anchoredPosition.
    if (scale.x == 0 || scale.y == 0) return;
    // anchoredPosition counts in the parent's units, so the canvas distance is divided by the
    // parent's scale: 60 canvas units under a scale of 2 is a move of 30.
    rt.anchoredPosition += (target - WorldPivot(rt)) / scale;
}

LevelManager* Levels() { return LevelManager::Instance.get(); }

// The C++ remainder keeps the sign of `a`, so a plain % could give a negative index. For a = -1, n
// = 5 it gives -1, then 4 after the correction. `n` must be above zero.
int PositiveModulo(int a, int n) { return ((a % n) + n) % n; }

}  // namespace

// ---- bar

void ScreenHUDHigh::ProgressionBar::Init() {
    Show(progressBar, true);
    if (Engine::UI::Image* fill = progressBarImage.get()) fill->fillAmount = 0;
    LevelManager* levels = Levels();
    // This setting says how levels advance and is separate from the two that choose the view, so
    // the bar can appear with a world label. Without a level manager the level numbers are used.
    if (levels && levels->levelSettings.levelProgressionType == LevelProgressionType::Step) {
        ShowPart(currentLevel, false);
        ShowPart(nextLevel, false);
        ShowPart(worldText, true);
        SetText(worldText, WorldLabel(levels->currentWorldNumber));
        return;
    }
    const int level = SaveManager::saveContainer().progression.level;
    ShowPart(currentLevel, true);
    ShowPart(nextLevel, true);
    SetText(currentLevel, std::to_string(level));
    SetText(nextLevel, std::to_string(SaturatingAdd(level, 1)));
    ShowPart(worldText, false);
}

void ScreenHUDHigh::ProgressionBar::SetProgression(float _progression) {
    const float t = Engine::Mathf::Clamp01(_progression);
    if (Engine::UI::Image* fill = progressBarImage.get()) fill->fillAmount = t;
    Engine::UI::Image* head = playerHeadImage.get();
    // The fill above is already updated, so a bar without a head icon or end points still shows
    // progress.
    if (!head || !startTransform || !endTransform) return;
    // Both ends are measured on the canvas, so they and the icon need not share a parent. With
    // ends at x 200 and 800, a progress of 0.25 puts the icon's pivot at 350.
    const Vector2 s = WorldPivot(*startTransform), e = WorldPivot(*endTransform);
    MovePivotTo(*head->rectTransform(), s + (e - s) * t);
}

void ScreenHUDHigh::ProgressionBar::Disable() { Show(progressBar, false); }

// ---- world steps

void ScreenHUDHigh::ProgressionSteps::Init() {
    Show(progressStep, true);
    LevelManager* levels = Levels();
    if (!levels) return;
    const LevelSettings& catalogue = levels->levelSettings;
    const int world = levels->currentWorldIndex;
    // The index is checked before it is used on worldLevels; an invalid one leaves the pins as
    // they were.
    if (world < 0 || world >= static_cast<int>(catalogue.worldLevels.size())) return;
    const int count = static_cast<int>(catalogue.worldLevels[world].subLevels.size());
    const int capacity = static_cast<int>(stepLevelList.size());
    const int k = levels->currentStepLevelWorldIndex;
    // Checked before any pin changes, so a world that does not fit is reported rather than shown
    // cut off.
    if (capacity < count) {
        Engine::Debug::LogError(
            "World " + std::to_string(world) + " has more step levels (" + std::to_string(count) +
            ") than can be displayed on UI Screen HUD HIGH (" + std::to_string(capacity) + ")");
        return;
    }

    // Walks every pin, not just the used ones, because a previous world may have shown more. With
    // 8 pins, 5 levels and k = 2, pins 0 and 1 are filled without flags, 2 is filled and flagged
    // by type, 3 and 4 are empty and flagged, and 5 to 7 are hidden.
    for (int i = 0; i < capacity; ++i) {
        LevelProgressionStep* pin = stepLevelList[i].get();
        if (!pin) continue;
        if (i > count - 1) {
            pin->DoShow(false);
            continue;
        }
        pin->DoShow(true);
        // Pins are reused between builds, so each one is emptied before it may be filled again.
        pin->DoEmpty();
        if (i < k) {
            // A finished level shows no flag, boss or bonus.
            pin->DoFill();
            pin->SetNonePin();
            continue;
        }
        if (i == k) pin->DoFill();
        switch (levels->GetLevelTypeOnStepLevel(i)) {
            case LevelType::Bonus:
                pin->SetBonusPin();
                break;
            case LevelType::Boss:
                pin->SetBossPin();
                break;
            default:
                pin->SetNonePin();
                break;
        }
    }
    // An index outside the world clears the reference, so SetCompleteCurrentStep cannot act on a
    // pin left from an earlier build.
    currentStep = (k >= 0 && k < count) ? stepLevelList[k] : Engine::Ref<LevelProgressionStep>();
    if (LevelProgressionStep* pin = currentStep.get()) pin->DoCurrent();

    // Five levels give a width of 5 * 70 = 350; the authored height is kept.
    if (RectTransform* line = lineTransform.get())
        line->sizeDelta = {static_cast<float>(count) * stepSpacing, line->sizeDelta.y};
    SetText(worldText, WorldLabel(levels->currentWorldNumber));

    const std::vector<std::string>& pictures = catalogue.worldEnvironmentSprites;
    if (pictures.empty()) return;  // nothing valid to show: the pictures stay as they were
    const int n = static_cast<int>(pictures.size());
    // World numbers count from 1 and pictures from 0, hence the - 1 here and none for the next
    // world. Pictures repeat when worlds outnumber them: with 3 pictures, world 3 shows index 2
    // and its next world index 0.
    ShowPicture(currentEnvironmentImage,
                EnvironmentPicture(pictures[PositiveModulo(levels->currentWorldNumber - 1, n)]));
    ShowPicture(nextEnvironmentImage,
                EnvironmentPicture(pictures[PositiveModulo(levels->currentWorldNumber, n)]));
}

void ScreenHUDHigh::ProgressionSteps::Disable() { Show(progressStep, false); }

Engine::UI::Sprite ScreenHUDHigh::ProgressionSteps::EnvironmentPicture(const std::string& name) {
    // Pictures registered by the game are found first, so they take precedence over a content file
    // of the same name.
    auto found = environmentPictures.find(name);
    if (found != environmentPictures.end()) return found->second;
    // Read once: a file that cannot be read is remembered as empty, so it logs one error.
    Engine::UI::Sprite picture(
        Engine::Texture2D::LoadFromFile(Engine::Application::ContentFile(name)));
    environmentPictures.emplace(name, picture);
    return picture;
}

void ScreenHUDHigh::ProgressionSteps::ShowPicture(const Engine::Ref<Engine::UI::Image>& image,
                                                  const Engine::UI::Sprite& picture) {
    // An empty sprite is skipped, so a failed load keeps the previous picture instead of blanking
    // the image.
    if (Engine::UI::Image* i = image.get(); i && picture) i->sprite = picture;
}

// ---- virtual stick

Vector2 ScreenHUDHigh::VirtualStick::ToCanvas(Vector2 _position) {
    // Pixels per canvas unit. On a 1080 x 2400 screen f is 1.25, so the rest point (0.5, 0.275)
    // becomes (432, 528). The canvas height is fixed while its width follows the screen's shape.
    const float f =
        static_cast<float>(Engine::Screen::height()) / Engine::UI::Canvas::kReferenceHeight;
    return {_position.x * static_cast<float>(Engine::Screen::width()) / f,
            _position.y * static_cast<float>(Engine::Screen::height()) / f};
}

void ScreenHUDHigh::VirtualStick::InactiveStick() {
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->alpha = idleAlpha;
    if (RectTransform* base = virtualStickTransform.get())
        base->anchoredPosition = ToCanvas(restPoint);
    if (RectTransform* knob = stickTransform.get()) knob->anchoredPosition = Vector2::zero();
}

// Only the base moves to the touch; the knob keeps its offset, which InactiveStick sets to zero.
void ScreenHUDHigh::VirtualStick::ActiveStick(Vector2 _position) {
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->alpha = heldAlpha;
    if (RectTransform* base = virtualStickTransform.get())
        base->anchoredPosition = ToCanvas(_position);
}

void ScreenHUDHigh::VirtualStick::MoveStick(Vector2 _position) {
    RectTransform* base = virtualStickTransform.get();
    RectTransform* knob = stickTransform.get();
    if (!base || !knob) return;
    const Vector2 offset = ToCanvas(_position) - base->anchoredPosition;
    const float d = offset.magnitude();
    const float r = base->sizeDelta.x * 0.5f;
    // Beyond the rim the offset is shortened but keeps its direction. With a base 200 wide, r is
    // 100; an offset of (150, 200) has length 250 and is scaled by 0.4 to (60, 80).
    knob->anchoredPosition = d > r ? offset * (r / d) : offset;
}

void ScreenHUDHigh::VirtualStick::Init(bool _showTuto) {
    // Runs first because it sets the idle opacity, which the tutorial then overrides.
    InactiveStick();
    if (!_showTuto) return;
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->alpha = heldAlpha;
    Show(handTuto, true);
    if (StickTutoAnimation* anim = animator.get()) anim->SetEnabled(true);
}

void ScreenHUDHigh::VirtualStick::DisableAnimator() {
    Show(handTuto, false);
    if (StickTutoAnimation* anim = animator.get()) anim->SetEnabled(false);
    // Comes after the animation is switched off, so the rest pose is the last one written here.
    InactiveStick();
}

void ScreenHUDHigh::VirtualStick::ShowVirtualStick(bool _show) { Show(virtualStick, _show); }

void ScreenHUDHigh::FpsTwinSticks::EnableTwinSticks(bool _enable) {
    Show(fpsTwinSticksParent, _enable);
}

// ---- screen

void ScreenHUDHigh::Start() {
    GameManager::OnGameStart.Add(this, &ScreenHUDHigh::GameManager_OnGameStart);
}

void ScreenHUDHigh::OnDestroy() {
    // The event is static and outlives the screen, so the handler must be removed before the
    // screen is gone.
    GameManager::OnGameStart.Remove(this, &ScreenHUDHigh::GameManager_OnGameStart);
}

// Each case sets both views, whichever was up before. Choosing a view that is already shown
// rebuilds it, which puts the bar's fill back to 0.
void ScreenHUDHigh::ChooseProgressionView(LevelProgressionType type) {
    switch (type) {
        case LevelProgressionType::Step:
            progressionBar.Disable();
            progressionSteps.Init();
            break;
        case LevelProgressionType::Bar:
            progressionBar.Init();
            progressionSteps.Disable();
            break;
        default:
            progressionSteps.Disable();
            progressionBar.Disable();
            break;
    }
}

bool ScreenHUDHigh::StickTutorial() const {
    return gameSettings.tutoOnStartScreen == eTutoOnScreen::VirtualStickTuto;
}

void ScreenHUDHigh::ShowScreen(bool _b) {
    ScreenUI::ShowScreen(_b);
    if (!_b) return;
    LevelManager* levels = Levels();
    ChooseProgressionView(levels ? levels->levelSettings.levelProgressionTypeOnStartScreen
                                 : LevelProgressionType::None);
    virtualStick.ShowVirtualStick(gameSettings.showVirtualStick);
    fpsTwinSticks.EnableTwinSticks(gameSettings.forceFpsCamera);
    if (gameSettings.showVirtualStick) virtualStick.Init(StickTutorial());
}

void ScreenHUDHigh::GameManager_OnGameStart() {
    LevelManager* levels = Levels();
    ChooseProgressionView(levels ? levels->levelSettings.levelProgressionTypeOnGameplay
                                 : LevelProgressionType::None);
    // Tests the same two settings that let ShowScreen start the tutorial, so a stick without one
    // is not reset here.
    if (gameSettings.showVirtualStick && StickTutorial()) virtualStick.DisableAnimator();
}

void ScreenHUDHigh::SetProgression(float _progression) {
    progressionBar.SetProgression(_progression);
}

void ScreenHUDHigh::SetCompleteCurrentStep() {
    if (LevelProgressionStep* pin = progressionSteps.currentStep.get()) pin->DoComplete();
}

void ScreenHUDHigh::ShowVirtualStick(bool _show) { virtualStick.ShowVirtualStick(_show); }
void ScreenHUDHigh::ActiveVirtualStick(Vector2 _position) { virtualStick.ActiveStick(_position); }
void ScreenHUDHigh::MoveVirtualStick(Vector2 _position) { virtualStick.MoveStick(_position); }
void ScreenHUDHigh::InactiveVirtualStick() { virtualStick.InactiveStick(); }
void ScreenHUDHigh::EnableTwinSticks(bool _enable) { fpsTwinSticks.EnableTwinSticks(_enable); }

}  // namespace Brisk
