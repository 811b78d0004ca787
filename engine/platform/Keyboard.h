#pragma once
// The keyboard, for desktop testing shortcuts (the game itself is played by touch). Key events
// reach the current world's KeyboardInput from a source: the SDL window (engine/platform/sdl
// sends them), or a test or script that presses keys itself. Events queued during a frame are
// applied once, at the start of the next frame's input step, so GetKeyDown holds for exactly
// one frame, as touches do. With no KeyboardInput in the world no key is ever down.
//
//   Engine::KeyboardInput::Install(world);
//   Engine::KeyboardInput::Of(&world)->Press(Engine::KeyCode::Space);   // a scripted press
//   if (Engine::Keyboard::GetKeyDown(Engine::KeyCode::Space)) ...
#include <bitset>
#include <vector>

#include "engine/World.h"

namespace Engine {

enum class KeyCode {
    None = 0,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

class KeyboardInput : public WorldSystem {
public:
    static constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

    KeyboardInput();
    // The world's keyboard, added on first call.
    static KeyboardInput& Install(World& world);
    static KeyboardInput* Of(World* world);
    // To the current world's keyboard, if it has one (what a window's key events go through).
    static void Send(KeyCode key, bool down);

    // Queue a key going down or up; applied at the next input step.
    void Press(KeyCode key) { Queue(key, true); }
    void Release(KeyCode key) { Queue(key, false); }
    // Down on one frame, up on the next.
    void Tap(KeyCode key);

    bool GetKey(KeyCode key) const { return Bit(held_, key); }
    bool GetKeyDown(KeyCode key) const { return Bit(down_, key); }
    bool GetKeyUp(KeyCode key) const { return Bit(up_, key); }

    void PollInput() override;

private:
    struct Event {
        KeyCode key;
        bool down;
    };
    void Queue(KeyCode key, bool down);
    static bool Bit(const std::bitset<kKeyCount>& b, KeyCode k) {
        const int i = static_cast<int>(k);
        return i > 0 && i < kKeyCount && b.test(static_cast<std::size_t>(i));
    }

    std::vector<Event> pending_, later_;  // reserved: queuing allocates nothing
    std::bitset<kKeyCount> held_, down_, up_;
};

// What game code reads: the current world's keyboard this frame.
class Keyboard {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace Engine
