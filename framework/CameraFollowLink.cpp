/*
 * Keeps a single program-wide callback that carries a follow target to its installer; installing
 * another replaces it.
 */
#include "framework/CameraFollowLink.h"

#include <utility>

namespace Brisk::CameraFollowLink {

namespace {
std::function<void(Engine::Transform*)>& Sink() {
    // Built on first use, so callers need no initialisation order.
    static std::function<void(Engine::Transform*)> sink;
    return sink;
}
}  // namespace

void SetFollowSink(std::function<void(Engine::Transform*)> sink) { Sink() = std::move(sink); }
void ClearFollowSink() { Sink() = nullptr; }

bool AssignFollowTarget(Engine::Transform* target) {
    if (!Sink()) return false;
    Sink()(target);
    return true;
}

}  // namespace Brisk::CameraFollowLink
