#include "app/TestSceneFallback.h"

#include "app/TestScene.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"

namespace Brisk {

void TestSceneFallback::Render() {
    const bool nothing = Engine::Renderer::allEnabled().empty() &&
                         Engine::Camera::allCameras().empty() &&
                         Engine::Canvas2D::batches().empty();
    quietFrames_ = nothing ? quietFrames_ + 1 : 0;
    // Two frames: a boot scene that hands over at the end of its first frame gets its chance.
    if (quietFrames_ >= 2) pending_ = true;
}

void TestSceneFallback::PollInput() {
    if (!pending_) return;
    pending_ = false;
    quietFrames_ = 0;
    Engine::World& world = Engine::World::current();
    Engine::Scene* scene = world.activeScene();
    if (!scene) return;
    Engine::World::BuildScope scope(world);
    BuildTestScene(*scene);
    shown_ = true;
}

}  // namespace Brisk
