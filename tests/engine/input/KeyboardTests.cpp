// The keyboard's headless source: queued presses and releases are applied at the next input
// step, a key goes down and up for exactly one frame each, a tap is down for one frame, and a
// world without a keyboard has no key down.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/platform/Keyboard.h"

using namespace Engine;

namespace {

TEST(KeyboardTest, QueuedKeysApplyAtTheNextStepForOneFrame) {
    World world;
    EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::Space));  // no keyboard yet
    KeyboardInput& keys = KeyboardInput::Install(world);
    EXPECT_EQ(&KeyboardInput::Install(world), &keys);

    keys.Press(KeyCode::Space);
    EXPECT_FALSE(Keyboard::GetKey(KeyCode::Space));  // not before the step
    struct Step {
        void (*act)(KeyboardInput&);
        bool held, down, up;
    };
    const Step steps[] = {
        {nullptr, true, true, false},
        {nullptr, true, false, false},
        {[](KeyboardInput& k) { k.Press(KeyCode::Space); }, true, false, false},  // already held
        {[](KeyboardInput& k) { k.Release(KeyCode::Space); }, false, false, true},
        {nullptr, false, false, false},
        {[](KeyboardInput& k) { k.Tap(KeyCode::Space); }, true, true, false},
        {nullptr, false, false, true},
        // Pressed and released within one frame: seen as both, and not held.
        {[](KeyboardInput& k) {
             k.Press(KeyCode::Space);
             k.Release(KeyCode::Space);
         },
         false, true, true},
        {[](KeyboardInput& k) { k.Press(KeyCode::None); }, false, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        if (s.act) s.act(keys);
        world.Step();
        EXPECT_EQ(Keyboard::GetKey(KeyCode::Space), s.held);
        EXPECT_EQ(Keyboard::GetKeyDown(KeyCode::Space), s.down);
        EXPECT_EQ(Keyboard::GetKeyUp(KeyCode::Space), s.up);
    }
    EXPECT_FALSE(Keyboard::GetKey(KeyCode::A));
    KeyboardInput::Send(KeyCode::A, true);
    world.Step();
    EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::A));
}

}  // namespace
