/*
 * Keeps the installed callbacks in function-local statics and forwards each gameplay call to them
 * when they are set. There is one slot per sink: installing replaces the previous one, and
 * clearing empties the slot whoever filled it.
 */
#include "framework/HUDLink.h"

#include <utility>

namespace Brisk::HUDLink {

namespace {
std::function<void(float)>& Sink() {
    static std::function<void(float)> sink;
    return sink;
}
}  // namespace

void SetProgressionSink(std::function<void(float)> sink) { Sink() = std::move(sink); }
void ClearProgressionSink() { Sink() = nullptr; }

void SetProgression(float progression) {
    if (Sink()) Sink()(progression);
}

namespace {
StickSink& Stick() {
    static StickSink sink;
    return sink;
}
}  // namespace

void SetStickSink(StickSink sink) { Stick() = std::move(sink); }
void ClearStickSink() { Stick() = {}; }

void ActiveVirtualStick(Engine::Vector2 position) {
    // Each callback is tested on its own, so a sink may leave some of them empty.
    if (Stick().active) Stick().active(position);
}
void MoveVirtualStick(Engine::Vector2 position) {
    if (Stick().move) Stick().move(position);
}
void InactiveVirtualStick() {
    if (Stick().inactive) Stick().inactive();
}
Engine::Vector2 TwinStick(bool right) {
    return Stick().twinStick ? Stick().twinStick(right) : Engine::Vector2::zero();
}

}  // namespace Brisk::HUDLink
