/*
 * Turns the current scene into a RenderFrame and passes it to the backend. BuildFrame reads the
 * light first, because the shadow matrix it yields is needed while gathering, then makes one pass
 * per active camera in depth order. For each pass, Collect culls one renderer at a time and
 * appends its draws, quads and shadow casters, after which the two draw lists are sorted. The
 * frame object is kept between calls so its vectors keep their capacity, which means whatever a
 * pass held before must be overwritten or cleared.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {
namespace {

// Stands in wherever a renderer has no material. The static shared_ptr keeps it alive, so draws
// may store its address.
const Material& DefaultMaterial() {
    static const std::shared_ptr<Material> m = Material::Create("Default", Color(0.8f, 0.8f, 0.8f));
    return *m;
}

// Lights nearer the horizon than this cast no ground shadow (it would stretch without end).
constexpr float kMinShadowLightY = -0.1f;

void Collect(CameraPass& pass, const Renderer& r, const Bounds& b,
             const std::array<Plane, 6>& planes, const FrameLighting& light,
             const Matrix4x4& shadowMatrix) {
    // Signed distance along the view direction: negative when the centre is behind the camera.
    // Every draw pushed for this renderer shares it.
    const float depth = Vector3::Dot(b.center - pass.position, pass.forward);
    auto push = [&](DrawCall d) {
        d.renderer = &r;
        d.queue = d.material->renderQueue;
        d.sortingOrder = r.sortingOrder;
        d.depth = depth;
        (d.material->isTransparent() ? pass.transparent : pass.opaque).push_back(d);
    };
    if (auto* mr = dynamic_cast<const MeshRenderer*>(&r)) {
        const Mesh* mesh = mr->mesh().get();
        if (!mesh || mesh->vertexCount() == 0) return;
        // Small on screen: a coarser copy, if the mesh has them and no shape is weighted. Each
        // copy down the chain serves below half the size of the one before.
        const Mesh* drawn = mesh;
        // The depth test keeps the division below from meeting zero or a negative distance, so a
        // mesh whose centre is level with or behind the camera is drawn in full detail.
        if (mesh->lowDetail && depth > 0 && !mr->hasMorph()) {
            // Approximate size in pixels from the largest half-extent. With half-extent 1, 100
            // pixels per unit and depth 5 it is 40: under the limit of 60 but not under 30, so the
            // first copy is drawn. At depth 10 it is 20, under both 60 and 30 but not 15, so the
            // second copy is drawn if there is one.
            const float across = 2 * std::max({b.extents.x, b.extents.y, b.extents.z}) *
                                 pass.pixelsPerUnitAtDepth1 / depth;
            for (float below = RenderSettings::lowDetailPixels; drawn->lowDetail && across < below;
                 below *= 0.5f)
                drawn = drawn->lowDetail.get();
        }
        Matrix4x4 model = r.transform()->localToWorldMatrix();
        bool casts = false;
        // Sub-meshes are counted on the full mesh even when a coarser copy is drawn, so the
        // indices given to the copy are those of the original.
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const Material* m = r.MaterialForSubMesh(s);
            if (!m) m = &DefaultMaterial();
            // Only the draw depends on this test. The shadow check below runs regardless, since an
            // object out of view can still throw its shadow into view.
            if (TestPlanesAABB(planes, b)) {
                DrawCall d;
                d.kind = DrawKind::Mesh;
                d.meshRenderer = mr;
                d.mesh = drawn;
                d.subMesh = s;
                // Clamped the same way as MaterialForSubMesh, so overrides and material agree:
                // with two materials, sub-mesh 3 gets index 1. Without materials the index is 0.
                d.materialIndex =
                    std::min(s, std::max(0, static_cast<int>(r.sharedMaterials().size()) - 1));
                d.material = m;
                d.model = model;
                push(d);
            }
            casts = casts || !m->isTransparent();
        }
        // Ground shadow: opaque casters reaching above the plane whose flattened box is in view.
        if (light.shadows && r.castShadows && casts &&
            b.max().y > light.shadowPlaneHeight + 1e-3f) {
            Bounds flat = b.Transformed(shadowMatrix);
            // The model matrix applies first, then the flattening, so the product takes mesh
            // vertices straight to the plane.
            if (TestPlanesAABB(planes, flat)) pass.shadows.push_back({mr, shadowMatrix * model});
        }
        return;
    }
    // From here on the renderer is not a mesh: it yields at most one draw, whose vertices are
    // built only if its bounds are in view.
    if (!TestPlanesAABB(planes, b)) return;
    const Material* m = r.sharedMaterial().get();
    if (!m) m = &DefaultMaterial();
    DrawCall d;
    d.kind = DrawKind::Quads;
    d.material = m;
    // Quads from all renderers of the pass share one vector, so a draw records a range in it. An
    // index stays valid when the vector grows, where a pointer would not. The start must be read
    // before building and the count after.
    d.firstVertex = static_cast<int>(pass.quadVertices.size());
    if (auto* ps = dynamic_cast<const ParticleSystem*>(&r)) {
        // Alpha blending depends on the order in which particles overlap, so only then is the
        // camera position passed for sorting; otherwise null is passed.
        bool sortParticles = m->isTransparent() && m->blendMode == BlendMode::Alpha;
        ps->BuildBillboards(pass.right, pass.up, sortParticles ? &pass.position : nullptr,
                            pass.quadVertices);
    } else if (auto* tr = dynamic_cast<const TrailRenderer*>(&r)) {
        tr->BuildStrip(pass.position, pass.quadVertices);
    }
    d.vertexCount = static_cast<int>(pass.quadVertices.size()) - d.firstVertex;
    if (d.vertexCount > 0) push(d);
}

}  // namespace

// Slides each point along L until its y equals h, giving x' = x - kx * (y - h) and likewise for z.
// With L = (1, -2, 0) and h = 0, kx is -0.5 and the point (0, 4, 0) lands on (2, 0, 0). L.y must
// not be zero, and the entries not set here rely on a new matrix being the identity.
Matrix4x4 PlanarShadowMatrix(const Vector3& L, float h) {
    Matrix4x4 m;
    float kx = L.x / L.y, kz = L.z / L.y;
    m(0, 1) = -kx;
    m(0, 3) = kx * h;
    m(1, 1) = 0;
    m(1, 3) = h;
    m(2, 1) = -kz;
    m(2, 3) = kz * h;
    return m;
}

// Takes ownership of the backend, which must not be null: Render and backend() dereference it
// unchecked.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

void RenderSystem::BuildFrame(RenderFrame& frame) {
    frame.width = Screen::width();
    frame.height = Screen::height();

    FrameLighting& L = frame.lighting;
    // The frame is reused, so without this a light that has since gone would remain in it.
    L = FrameLighting();
    L.ambient = RenderSettings::ambientLight;
    L.skyTop = RenderSettings::skyTopColor;
    L.skyHorizon = RenderSettings::skyHorizonColor;
    L.skyGround = RenderSettings::skyGroundColor;
    L.shadowPlaneHeight = RenderSettings::shadowPlaneHeight;
    Matrix4x4 shadowMatrix;
    if (Light* light = Light::main(); light && light->isActiveAndEnabled()) {
        L.hasLight = true;
        L.direction = light->direction();
        L.color = light->color * light->intensity;
        L.color.a = 1;
        L.shadows = light->shadows != LightShadows::None && L.direction.y < kMinShadowLightY;
        L.shadowStrength = Mathf::Clamp01(light->shadowStrength);
        // The horizon limit just tested also keeps L.y away from zero, by which the matrix
        // divides. Without shadows the matrix goes unused.
        if (L.shadows) shadowMatrix = PlanarShadowMatrix(L.direction, L.shadowPlaneHeight);
    }

    // Cameras by depth; equal depths keep the order they were enabled in.
    static thread_local std::vector<Camera*> cameras;  // reused: steady frames do not allocate
    cameras.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Insertion sort: stable, and no buffer to allocate for the few cameras there are.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    // Resizing keeps the surviving passes with their old contents and buffers, so the loop below
    // has to set every field again.
    frame.passes.resize(cameras.size());

    const auto& renderers = Renderer::allEnabled();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera& cam = *cameras[i];
        CameraPass& pass = frame.passes[i];
        pass.camera = &cam;
        pass.pixelRect = cam.pixelRect();
        pass.view = cam.worldToCameraMatrix();
        pass.projection = cam.projectionMatrix();
        pass.viewProjection = pass.projection * pass.view;
        const Transform* t = cam.transform();
        pass.position = t->position();
        pass.forward = t->forward();
        pass.right = t->right();
        pass.up = t->up();
        // Half the view height at distance 1 is the tangent of half the field of view. A 90 degree
        // view on 1080 pixels gives 1080 / (2 * 1) = 540 pixels per unit.
        pass.pixelsPerUnitAtDepth1 =
            pass.pixelRect.height / (2 * std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad));
        pass.clearFlags = cam.clearFlags;
        pass.background = cam.backgroundColor;
        pass.opaque.clear();
        pass.transparent.clear();
        pass.shadows.clear();
        pass.quadVertices.clear();
        const auto planes = cam.frustumPlanes();
        for (const Renderer* r : renderers) {
            if (!r->isActiveAndEnabled()) continue;
            Collect(pass, *r, r->bounds(), planes, L, shadowMatrix);
        }
        // Plain sorts with the gathering order as the last key: stable without the temporary
        // buffer std::stable_sort allocates on every call.
        for (std::size_t k = 0; k < pass.opaque.size(); ++k)
            pass.opaque[k].order = static_cast<int>(k);
        for (std::size_t k = 0; k < pass.transparent.size(); ++k)
            pass.transparent[k].order = static_cast<int>(k);
        // Queue decides first and sorting order second, so distance matters only between draws
        // equal in both.
        auto key = [](const DrawCall& d) { return std::pair(d.queue, d.sortingOrder); };
        // Nearest first lets the depth test reject hidden pixels before they are shaded.
        std::sort(pass.opaque.begin(), pass.opaque.end(),
                  [&](const DrawCall& a, const DrawCall& b) {
                      if (key(a) != key(b)) return key(a) < key(b);
                      if (a.depth != b.depth) return a.depth < b.depth;
                      return a.order < b.order;
                  });
        // Farthest first, so that nearer surfaces blend over what lies behind them: depth 5 is
        // drawn before depth 2.
        std::sort(pass.transparent.begin(), pass.transparent.end(),
                  [&](const DrawCall& a, const DrawCall& b) {
                      if (key(a) != key(b)) return key(a) < key(b);
                      if (a.depth != b.depth) return a.depth > b.depth;
                      return a.order < b.order;
                  });
    }

    // The frame borrows the 2D layer's vectors instead of copying them, so it shows whatever they
    // hold when read.
    frame.canvasVertices = &Canvas2D::vertices();
    frame.canvasBatches = &Canvas2D::batches();
    frame.canvasSize = Canvas2D::canvasSize();
}

// EndFrame must come last: the frame still points into the 2D layer while the backend draws.
void RenderSystem::Render() {
    BuildFrame(frame_);
    backend_->Render(frame_);
    Canvas2D::EndFrame();
}

}  // namespace Engine
