#pragma once
// The console's summoning button, in a corner of the screen: three taps within one second of
// game time raise OnActivated (wired to OrvaConsole::ToggleConsole), and a fourth right after
// starts a new count. It stays usable while the console is closed; it is the only thing of a
// closed console that takes pointers.
#include <deque>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace OrvaGames::OrvaConsole {

enum class AnchorMode { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

class Activator : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Button> button;
    Engine::Event<> OnActivated;

    AnchorMode Mode() const { return _anchorMode; }
    // Anchors and pivot all at the corner; other values are stored and change nothing else.
    void SetMode(AnchorMode m);
    float Size() const { return _size; }
    void SetSize(float s);

    // One tap at game time `now` (the button's click handler passes Time::time()).
    void Tap(float now);
    std::size_t pendingTaps() const { return _clicks.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    AnchorMode _anchorMode = AnchorMode::TopLeft;
    float _size = 100;
    std::deque<float> _clicks;
    Engine::Ref<Engine::UI::Button> bound_;
};

}  // namespace OrvaGames::OrvaConsole
