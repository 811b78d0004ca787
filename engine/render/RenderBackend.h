#pragma once
// What draws a RenderFrame: the GL backend with a window, NullRenderer without one.
namespace Engine {

struct RenderFrame;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(const RenderFrame& frame) = 0;
};

}  // namespace Engine
