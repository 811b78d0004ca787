#pragma once
// Base of every full-screen interface element: a name the screen manager switches it by and a
// content node, the child "Parent", that is shown or hidden as a whole. The screen's own object
// stays active while hidden, so its routines (fades, counts) keep running.
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Engine.h"

namespace Brisk {

class ScreenUI : public Engine::Behaviour {
public:
    static constexpr const char* parentName = "Parent";
    static constexpr float bouncyPopDuration = 0.3f;  // seconds of real time per button

    std::string screenName;                                     // authored
    std::vector<Engine::Ref<Engine::Transform>> bouncyButtons;  // authored; pop in on each show
    Engine::Ref<Engine::GameObject> parentGO;                   // found when created

    // Switches the content node, then restarts the bouncy buttons' pop-in (on a hide too; a
    // pop still running is stopped first).
    virtual void ShowScreen(bool _b);
    bool isShown() const;

    void Awake() override;

    // Every bouncy button at scale 0, then each popped in turn by the screen manager's curve.
    Engine::Coroutine BouncyButtons();

private:
    Engine::CoroutineHandle bouncy_;
};

}  // namespace Brisk
