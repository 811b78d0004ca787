/*
 * Forwards each static query to the TouchInput of whichever world is current at the call, and
 * answers with an empty list, a zero position or false when there is no such system.
 */
#include "engine/platform/Input.h"

#include <cassert>

#include "engine/platform/TouchInput.h"

namespace Engine {

namespace {
TouchInput* Current() { return TouchInput::Of(World::currentOrNull()); }

const std::vector<Touch>& NoTouches() {
    // Static, so the reference touches() returns without an input system stays valid.
    static const std::vector<Touch> none;
    return none;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& all = touches();
    bool inRange = index >= 0 && index < static_cast<int>(all.size());
    assert(inRange && "Input::GetTouch: index out of range");
    // Still needed after the assert, which is compiled out under NDEBUG.
    if (!inRange) return Touch{};
    return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    TouchInput* input = Current();
    return input ? input->touches() : NoTouches();
}

Vector2 Input::mousePosition() {
    TouchInput* input = Current();
    return input ? input->mousePosition() : Vector2::zero();
}

bool Input::GetMouseButton(int button) {
    TouchInput* input = Current();
    return input && input->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    TouchInput* input = Current();
    return input && input->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    TouchInput* input = Current();
    return input && input->GetMouseButtonUp(button);
}

}  // namespace Engine
