// Key events of the SDL window through SdlInput into the world's keyboard: first presses and
// releases count, held-key repeats do not, unknown keys are dropped.
#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/sdl/SdlInput.h"

using namespace Engine;

namespace {

// Key events built here pass through an SdlInput into the world's KeyboardInput, and Keyboard is
// read after each step. The test is one continuous timeline: the space key's state carries over
// from one table row to the next, so the order of the rows matters.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlKeyboardTest, PressesAndReleasesReachTheKeyboardOnceEach) {
    World world;
    auto owned = std::make_unique<SdlInput>();
    SdlInput* sdl = owned.get();
    TouchInput::Install(world, std::move(owned));
    KeyboardInput::Install(world);

    struct Frame {
        std::vector<SDL_Event> events;
        bool held, down, up;
    };
    // The key stays held through the repeats and the empty frame, but down is true only in the
    // first row and up only in the release row. The last row's key leaves space untouched.
    const Frame frames[] = {
        {{Key(SDL_KEYDOWN, SDLK_SPACE)}, true, true, false},
        {{Key(SDL_KEYDOWN, SDLK_SPACE, true), Key(SDL_KEYDOWN, SDLK_SPACE, true)}, true, false,
         false},
        {{}, true, false, false},
        {{Key(SDL_KEYUP, SDLK_SPACE)}, false, false, true},
        {{Key(SDL_KEYDOWN, SDLK_F13)}, false, false, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(n++);
        for (const SDL_Event& e : f.events) sdl->HandleEvent(e);
        world.Step();
        EXPECT_EQ(Keyboard::GetKey(KeyCode::Space), f.held);
        EXPECT_EQ(Keyboard::GetKeyDown(KeyCode::Space), f.down);
        EXPECT_EQ(Keyboard::GetKeyUp(KeyCode::Space), f.up);
    }
    // Two different keys pressed before one step must both report down in that frame; they also
    // cover the letter and digit mappings.
    sdl->HandleEvent(Key(SDL_KEYDOWN, SDLK_k));
    sdl->HandleEvent(Key(SDL_KEYDOWN, SDLK_3));
    world.Step();
    EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::K));
    EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::Alpha3));
}

}  // namespace
