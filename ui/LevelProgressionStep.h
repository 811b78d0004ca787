#pragma once
// One pin of the top HUD's world-steps view: a body, a marker for the level being played, a
// marker for a finished level, and a boss or bonus flag. The steps view sets its look; the pin
// only switches its parts.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"

namespace Brisk {

class LevelProgressionStep : public Engine::Behaviour {
public:
    // Authored.
    Engine::Ref<Engine::Transform> parent;          // scaled by pop effects; back to 1 when shown
    Engine::Ref<Engine::UI::Image> levelStepImage;  // the pin body
    Engine::Ref<Engine::UI::Image> levelStepCurrentLvlImage;   // the level being played
    Engine::Ref<Engine::UI::Image> levelStepCompleteLvlImage;  // a finished level
    Engine::Ref<Engine::GameObject> bossPinObject;
    Engine::Ref<Engine::GameObject> bonusPinObject;

    // Shows or hides the pin's own object.
    void DoShow(bool _b);
    // Body and markers: empty (no marker), current, filled (finished), completed (= filled).
    void DoEmpty();
    void DoCurrent();
    void DoFill();
    void DoComplete();
    // Flags.
    void SetNonePin();
    void SetBossPin();
    void SetBonusPin();

    void OnEnable() override;

private:
    void SetLook(bool current, bool complete);
    void SetFlags(bool boss, bool bonus);
};

}  // namespace Brisk
