#pragma once
// How gameplay, which sits below the interface, reaches the top HUD's progress bar: the
// interface installs a sink while it lives, and the level flow reports its progress (meant to
// run 0..1) every frame. With no sink installed a report does nothing.
#include <functional>

namespace Brisk::HUDLink {

void SetProgressionSink(std::function<void(float)> sink);
void ClearProgressionSink();
void SetProgression(float progression);

}  // namespace Brisk::HUDLink
