#pragma once
// The console module that shows, for each new touch, which widget took it or that it reached
// the game (no widget under it), with the finger and the position. Pinned, it keeps listing
// over the game while the console is closed, letting every touch through.
#include <deque>
#include <string>
#include <vector>

#include "console/OrvaConsoleModule.h"
#include "engine/platform/Touch.h"
#include "engine/ui/Text.h"

namespace Engine::UI {
class EventSystem;
}

namespace OrvaGames::OrvaConsole {

class InputViewModule : public OrvaConsoleModule {
public:
    std::vector<Engine::Ref<Engine::UI::Text>> rows;  // top to bottom, newest last
    Engine::Ref<Engine::UI::Text> hint;               // shown inside the console only
    std::size_t maxLines = 50;

    void SetDisplayMode(DisplayMode mode) override;
    // After the interface has handled this frame's touches.
    void LateUpdate() override;
    const std::deque<std::string>& lines() const { return lines_; }
    // "finger 0 at 540,300: PlayButton (StartScreen)" or "...: reached the game".
    static std::string Describe(const Engine::Touch& touch, Engine::UI::EventSystem* events);

private:
    void Refresh();
    std::deque<std::string> lines_;
};

}  // namespace OrvaGames::OrvaConsole
