#pragma once
// One frame as the backends receive it: per camera, the culled and sorted draws, the CPU-built
// particle and trail quads and the ground-shadow casters; the light; and the 2D layer.
// RenderSystem fills it; a backend only draws it, so culling and ordering are the same with
// and without a GPU.
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/ColorVertex.h"
#include "engine/render/Rect.h"

namespace Engine {

class Material;
class Mesh;
class MeshRenderer;
class Renderer;

enum class DrawKind {
    Mesh,   // a sub-mesh of a MeshRenderer, lit or unlit
    Quads,  // camera-facing quads (4 vertices each) from CameraPass::quadVertices
};

struct DrawCall {
    DrawKind kind = DrawKind::Mesh;
    const Renderer* renderer = nullptr;
    const MeshRenderer* meshRenderer = nullptr;  // Mesh draws
    const Mesh* mesh = nullptr;                  // the renderer's mesh or its low-detail copy
    int subMesh = 0;
    int materialIndex = 0;  // for the renderer's property overrides
    const Material* material = nullptr;
    Matrix4x4 model;
    int firstVertex = 0, vertexCount = 0;  // Quads draws
    int queue = 0;
    int sortingOrder = 0;
    float depth = 0;  // of the bounds' centre along the camera's forward axis
    int order = 0;    // gathering order, the last sort key
};

struct ShadowCaster {
    const MeshRenderer* renderer;
    Matrix4x4 model;  // the flattening onto the shadow plane times the object's matrix
};

struct CameraPass {
    const Camera* camera = nullptr;
    Rect pixelRect;
    Matrix4x4 view, projection, viewProjection;
    Vector3 position, forward, right, up;
    // Screen pixels a world unit spans at distance 1 (divide by the distance for others).
    float pixelsPerUnitAtDepth1 = 1;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color background;
    std::vector<DrawCall> opaque;       // queue, sorting order, then nearest first
    std::vector<DrawCall> transparent;  // queue, sorting order, then farthest first
    std::vector<ShadowCaster> shadows;
    std::vector<ColorVertex> quadVertices;
};

struct FrameLighting {
    bool hasLight = false;
    Vector3 direction{0, -1, 0};  // the light travels along it
    Color color;                  // times intensity
    Color ambient;
    bool shadows = false;
    float shadowStrength = 0;
    float shadowPlaneHeight = 0;
    Color skyTop, skyHorizon, skyGround;
};

struct RenderFrame {
    int width = 0, height = 0;  // pixels
    FrameLighting lighting;
    std::vector<CameraPass> passes;  // lowest camera depth first
    const std::vector<CanvasVertex>* canvasVertices = nullptr;
    const std::vector<CanvasBatch>* canvasBatches = nullptr;
    Vector2 canvasSize;
};

// The flattening of world points onto the plane y = height along a light travelling in
// `direction` (which must point downwards).
Matrix4x4 PlanarShadowMatrix(const Vector3& direction, float height);

}  // namespace Engine
