#pragma once
// Shows the test scene while the game draws nothing: when two frames in a row end with no
// camera, no renderer and nothing on the 2D layer, the test scene's objects are added to the
// active scene at the start of the next frame. The game goes on underneath; a scene it loads
// later replaces them (and brings them back if it draws nothing either).
//
// Add it before the RenderSystem, so it sees the 2D layer before that is emptied.
#include "engine/World.h"

namespace Brisk {

class TestSceneFallback : public Engine::WorldSystem {
public:
    void PollInput() override;
    void Render() override;
    bool shown() const { return shown_; }

private:
    int quietFrames_ = 0;
    bool pending_ = false;
    bool shown_ = false;
};

}  // namespace Brisk
