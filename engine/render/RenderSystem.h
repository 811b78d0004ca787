#pragma once
// The world's render step (the last thing in each frame): gathers enabled cameras, the first
// light, every enabled renderer on an active object; culls each against each camera's frustum;
// sorts opaque then transparent; builds particle and trail quads; and hands the frame with the
// 2D layer to the backend. The 2D layer is emptied afterwards.
//
// Steady frames reuse the frame's buffers, so drawing allocates nothing once warmed up.
#include <memory>

#include "engine/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace Engine {

class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    void Render() override;

    RenderBackend& backend() { return *backend_; }
    const RenderFrame& lastFrame() const { return frame_; }

    // Fills `frame` from the current scene state (used by Render, tests and benchmarks).
    static void BuildFrame(RenderFrame& frame);

private:
    std::unique_ptr<RenderBackend> backend_;
    RenderFrame frame_;
};

}  // namespace Engine
