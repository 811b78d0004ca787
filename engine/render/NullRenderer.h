#pragma once
// The backend of headless runs: draws nothing, but keeps what it was asked to draw so tests can
// check culling and ordering. Camera maths are in Camera itself and work the same.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace Engine {

class Renderer;

class NullRenderer : public RenderBackend {
public:
    void Render(const RenderFrame& frame) override;

    int framesRendered() const { return frames_; }
    // Of the last frame, over all cameras, in draw order (opaque then transparent per camera).
    const std::vector<const Renderer*>& drawn() const { return drawn_; }
    int drawCallCount() const { return static_cast<int>(drawn_.size()); }
    int shadowCasterCount() const { return shadows_; }
    int canvasVertexCount() const { return canvasVertices_; }

private:
    int frames_ = 0;
    std::vector<const Renderer*> drawn_;
    int shadows_ = 0;
    int canvasVertices_ = 0;
};

}  // namespace Engine
