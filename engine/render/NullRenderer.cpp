/*
 * Records each frame instead of rasterising it: lists and tallies are rebuilt from scratch, so
 * they describe the latest frame, while the frame count keeps growing.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/RenderFrame.h"

namespace Engine {

void NullRenderer::Render(const RenderFrame& frame) {
    ++frames_;
    drawn_.clear();
    shadows_ = 0;
    for (const CameraPass& pass : frame.passes) {
        for (const DrawCall& d : pass.opaque) drawn_.push_back(d.renderer);
        for (const DrawCall& d : pass.transparent) drawn_.push_back(d.renderer);
        shadows_ += static_cast<int>(pass.shadows.size());
    }
    canvasVertices_ = frame.canvasVertices ? static_cast<int>(frame.canvasVertices->size()) : 0;
}

}  // namespace Engine
