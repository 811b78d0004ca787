#pragma once
// How gameplay, which sits below the interface, reaches the top HUD's progress bar: the
// interface installs a sink while it lives, and the level flow reports its progress (meant to
// run 0..1) every frame. With no sink installed a report does nothing.
//
// The player templates reach the top HUD's virtual stick and twin joysticks the same way: the
// interface installs a stick sink, and with none installed the stick calls do nothing and the
// joysticks read (0, 0).
#include <functional>

#include "engine/Vector2.h"

namespace Brisk::HUDLink {

void SetProgressionSink(std::function<void(float)> sink);
void ClearProgressionSink();
void SetProgression(float progression);

struct StickSink {
    std::function<void(Engine::Vector2)> active;  // finger down at a normalised position
    std::function<void(Engine::Vector2)> move;    // finger dragged to a normalised position
    std::function<void()> inactive;               // finger lifted
    // (horizontal, vertical) of the left (false) or right (true) twin joystick, about -1..1.
    std::function<Engine::Vector2(bool right)> twinStick;
};
void SetStickSink(StickSink sink);
void ClearStickSink();
void ActiveVirtualStick(Engine::Vector2 position);
void MoveVirtualStick(Engine::Vector2 position);
void InactiveVirtualStick();
Engine::Vector2 TwinStick(bool right);

}  // namespace Brisk::HUDLink
