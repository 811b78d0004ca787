#include "ui/LevelProgressionStep.h"

#include "engine/GameObject.h"

namespace Brisk {

namespace {

void Show(Engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

}  // namespace

void LevelProgressionStep::OnEnable() {
    // A pin hidden halfway through a pop would otherwise come back shrunk.
    if (Engine::Transform* t = parent.get()) t->SetLocalScale(Engine::Vector3::one());
}

void LevelProgressionStep::DoShow(bool _b) { gameObject()->SetActive(_b); }

void LevelProgressionStep::SetLook(bool current, bool complete) {
    // The body keeps its authored picture; its tint stays white in every state.
    if (Engine::UI::Image* body = levelStepImage.get()) body->color = Engine::Color::white();
    if (Engine::UI::Image* marker = levelStepCurrentLvlImage.get())
        Show(marker->gameObject(), current);
    if (Engine::UI::Image* marker = levelStepCompleteLvlImage.get())
        Show(marker->gameObject(), complete);
}

void LevelProgressionStep::SetFlags(bool boss, bool bonus) {
    Show(bossPinObject.get(), boss);
    Show(bonusPinObject.get(), bonus);
}

void LevelProgressionStep::DoEmpty() { SetLook(false, false); }
void LevelProgressionStep::DoCurrent() { SetLook(true, false); }
void LevelProgressionStep::DoFill() { SetLook(false, true); }
void LevelProgressionStep::DoComplete() { DoFill(); }

void LevelProgressionStep::SetNonePin() { SetFlags(false, false); }
void LevelProgressionStep::SetBossPin() { SetFlags(true, false); }
void LevelProgressionStep::SetBonusPin() { SetFlags(false, true); }

}  // namespace Brisk
