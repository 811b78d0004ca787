#pragma once
// How code below the shooter reaches the shooter camera's follow target (the player
// templates make themselves followed): the shooter camera installs a sink while it lives.
// With none installed an assignment does nothing and reports false.
#include <functional>

namespace Engine {
class Transform;
}

namespace Brisk::CameraFollowLink {

void SetFollowSink(std::function<void(Engine::Transform*)> sink);
void ClearFollowSink();
bool AssignFollowTarget(Engine::Transform* target);

}  // namespace Brisk::CameraFollowLink
