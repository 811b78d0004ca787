/*
 * Queues key events and turns them into per-frame state for one world. Press, Release and Tap only
 * append to lists; PollInput replays pending_ in order against held_ and derives down_ and up_
 * from the changes. The Keyboard getters read that state from the current world.
 */
#include "engine/platform/Keyboard.h"

#include <memory>

namespace Engine {

KeyboardInput::KeyboardInput() {
    pending_.reserve(64);
    later_.reserve(64);
}

KeyboardInput& KeyboardInput::Install(World& world) {
    if (KeyboardInput* k = world.GetSystem<KeyboardInput>()) return *k;
    return *world.AddSystem(std::make_unique<KeyboardInput>());
}

KeyboardInput* KeyboardInput::Of(World* world) {
    return world ? world->GetSystem<KeyboardInput>() : nullptr;
}

void KeyboardInput::Send(KeyCode key, bool down) {
    if (KeyboardInput* k = Of(World::currentOrNull())) down ? k->Press(key) : k->Release(key);
}

void KeyboardInput::Queue(KeyCode key, bool down) {
    const int i = static_cast<int>(key);
    // Keeps None and out-of-range keys out of the queue, because PollInput indexes the bitsets
    // without a check of its own.
    if (i <= 0 || i >= kKeyCount) return;
    pending_.push_back({key, down});
}

void KeyboardInput::Tap(KeyCode key) {
    Press(key);
    const int i = static_cast<int>(key);
    if (i > 0 && i < kKeyCount) later_.push_back({key, false});
}

void KeyboardInput::PollInput() {
    down_.reset();
    up_.reset();
    for (const Event& e : pending_) {
        const auto i = static_cast<std::size_t>(e.key);
        if (e.down) {
            // Pressing a key already held gives no second down. A press and release queued
            // together set both down_ and up_, while held_ ends clear.
            if (!held_.test(i)) down_.set(i);
            held_.set(i);
        } else {
            if (held_.test(i)) up_.set(i);
            held_.reset(i);
        }
    }
    pending_.clear();
    // A tap's release goes out with the next step, so its press is seen for one frame.
    pending_.swap(later_);
}

bool Keyboard::GetKey(KeyCode key) {
    const KeyboardInput* k = KeyboardInput::Of(World::currentOrNull());
    return k && k->GetKey(key);
}
bool Keyboard::GetKeyDown(KeyCode key) {
    const KeyboardInput* k = KeyboardInput::Of(World::currentOrNull());
    return k && k->GetKeyDown(key);
}
bool Keyboard::GetKeyUp(KeyCode key) {
    const KeyboardInput* k = KeyboardInput::Of(World::currentOrNull());
    return k && k->GetKeyUp(key);
}

}  // namespace Engine
