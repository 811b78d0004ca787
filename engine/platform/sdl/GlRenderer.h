#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 backend: draws a RenderFrame into the current context's
// default framebuffer.
//
// Per camera: clear (sky gradient, colour, depth), opaque meshes (lit: one directional light
// plus ambient, _BaseColor x _BaseMap, _HSV_S/_HSV_V), the planar ground shadow (stencilled to
// shadow-receiving surfaces, each pixel darkened once), then transparent meshes, particles and
// trails, blended. The 2D layer is drawn last over the whole screen.
//
// GPU copies of meshes, morphed vertices and textures are made on first use, refreshed when
// their version changes and dropped when unused for a few seconds of frames.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class GlProgram;
class Material;
class MaterialProperties;
class Mesh;
class MeshRenderer;
class Texture2D;
class ViewportBands;
struct CameraPass;
struct DrawCall;
struct FrameLighting;

class GlRenderer : public RenderBackend {
public:
    // Needs a current GL context. Null with the reason in *error when the shaders fail.
    static std::unique_ptr<GlRenderer> Create(bool gles, std::string* error);
    ~GlRenderer() override;

    void Render(const RenderFrame& frame) override;

    // Pixels of the default framebuffer's back buffer, RGBA, rows bottom-up.
    std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) const;
    // The same into `out` (width x height x 4 bytes).
    void ReadPixels(int x, int y, int width, int height, std::uint8_t* out) const;
    Color ReadPixel(int x, int y) const;
    // Waits until the GPU has finished the frame (benchmarks).
    void Finish() const;
    // Frames in flight: at most one. EndFrame marks the end of a presented frame; the next
    // frame starts with WaitForPreviousFrame, which returns once the GL has drawn it, so the
    // game never runs more than a frame ahead of what is shown (and the driver never queues
    // frames' worth of commands and buffers). A fence where the GL has them, else glFinish.
    void EndFrame();
    void WaitForPreviousFrame();
    bool usesFences() const { return fences_; }
    // The first GL error since the last call, as text; empty when none.
    std::string TakeError() const;
    // Draw calls issued in the last frame (meshes, shadows, quads, 2D batches).
    int lastDrawCalls() const { return drawCalls_; }
    // Pixels the 2D layer covered in the last frame, counted once per triangle drawn (a pixel
    // under two quads counts twice): what the rasteriser shaded and blended for it.
    double lastCanvasPixels() const { return canvasPixels_; }
    bool gles() const { return gles_; }
    // On a software rasteriser the sky leaves out the rows opaque faces fill and skips the
    // depth test above all that is opaque, and mipmapped surfaces are drawn without mipmaps in
    // the rows where they show magnified (see ViewportBands): the same pixels for less work.
    // On by default; off to compare.
    void SetViewportBands(bool on) { viewportBands_ = on; }

    // Frames an unused GPU copy is kept.
    static constexpr int kEvictAfterFrames = 300;

private:
    GlRenderer() = default;
    bool Init(bool gles, std::string* error);

    struct MeshGpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        std::vector<std::pair<int, int>> subMeshes;  // first index, index count
        std::int64_t lastUsed = 0;
        bool flat = false;  // every triangle's corners share one normal
    };
    struct MorphGpu {
        GLuint vao = 0, vbo = 0;
        std::uint64_t meshId = 0, meshVersion = 0, morphVersion = 0;
        std::int64_t lastUsed = 0;
    };
    struct TextureGpu {
        GLuint tex = 0;
        std::uint64_t version = 0;
        std::int64_t lastUsed = 0;
        bool immutable = false;  // made with all its levels at once (glTexStorage2D)
        int levels = 0;
        int solidInset = -1;                   // see SolidInset
        int solidEdge = -1, solidCorner = -1;  // see SolidCross
        // The texture, to tell whether the copy can go: one whose CPU pixels were dropped and
        // cannot be made again keeps its GPU copy while it lives.
        std::weak_ptr<const Texture2D> source;
    };

    MeshGpu* UploadMesh(const Mesh& mesh);
    GLuint VaoFor(const MeshRenderer& r, MeshGpu& mesh);
    GLuint TextureFor(const Texture2D* t);
    // Levels 1.. of the texture bound, from its level 0 (`bpp` 1: coverage, 4: RGBA); into its
    // storage (glTexSubImage2D) or each level defined anew.
    void UploadMipmaps(const std::uint8_t* pixels, int width, int height, int bpp,
                       bool intoStorage);
    static void UploadLevel(bool intoStorage, int level, int width, int height, bool r8,
                            const std::uint8_t* pixels);
    // Levels of a full mipmap chain down to 1 x 1.
    static int MipLevels(int width, int height);
    void DrawPass(const CameraPass& pass, const FrameLighting& light);
    void BuildSkyDome();
    void DrawSky(const CameraPass& pass, const FrameLighting& light);
    // Groups the pass's mesh draws into instanced batches and uploads their instances.
    void PrepareLit(const CameraPass& pass);
    // Adds the draw to the first of batches_[from, to) with its key, else to a new batch.
    void AddLit(const DrawCall& d, std::size_t from, std::size_t to);
    void DrawItems(const CameraPass& pass, const FrameLighting& light, std::size_t begin,
                   std::size_t end, bool markReceivers);
    void DrawLitBatch(const CameraPass& pass, const FrameLighting& light, int batch);
    void DrawQuads(const CameraPass& pass, const DrawCall& d);
    void DrawShadows(const CameraPass& pass, const FrameLighting& light);
    // Appends the shadow of a convex caster: the outline of its flattened vertices, as a fan.
    void AddShadowOutline(const MeshRenderer& caster, const Mesh& mesh, const Matrix4x4& flatten,
                          const std::vector<Vector3>& vertices);
    void ComputeOutline(const Matrix4x4& flatten, const std::vector<Vector3>& vertices,
                        std::vector<Vector2>& hull, float& height);
    // The first 2D vertex of an untextured, opaque quad over the whole screen (a fade at its
    // darkest, a full-screen backdrop), or -1. Nothing drawn before it can be seen.
    int OpaqueCoverVertex(const RenderFrame& frame) const;
    void DrawCanvas(const RenderFrame& frame, int fromVertex);
    // Interface panels are mostly plain inside: a picture whose middle is opaque white (a
    // rounded panel) times the tint is the tint there, and a software rasteriser fills such
    // pixels several times faster without the texture. A lone quad of one colour with such a
    // picture is drawn as its rim, textured, and its inside, untextured: pixel for pixel the
    // same. Fills canvasExtra_ with the pieces and canvasSplits_ with the quads split.
    void SplitSolidPanels(const RenderFrame& frame, int fromVertex, float pixelsPerUnit2);
    // How many texels in from its edges a picture is opaque white all the way across, or -1
    // (not so, or too little of it to pay, or mipmapped).
    static int SolidInset(const Texture2D& t);
    // A panel picture (SolidInset `ring`) is opaque white over a cross: `edge` texels in from
    // its sides between its corners, `corner` texels square each (its rim there is only the
    // soft edge). The cross with the most white, `ring` for both at worst.
    static void SolidCross(const Texture2D& t, int ring, int* edge, int* corner);
    // Two see-through layers of one colour each over the same pixels blend into what one layer
    // of their composed colour gives (alpha 1 - (1 - a1)(1 - a2)): a backdrop under a card, a
    // bar under its fill. Where a plain quad lies inside an earlier plain quad with nothing
    // drawn between them over it, the earlier one is drawn around it and the later one with
    // the composed colour: its pixels are blended once instead of twice. Fills canvasSubs_.
    void ComposeStackedQuads(const RenderFrame& frame, int fromVertex, float pixelsPerUnit2);
    // A see-through black quad over the whole canvas (a fade) over an earlier quad of one
    // colour over the whole canvas (a backdrop): the fade is blended into the backdrop and what
    // lies between is drawn as darkened, instead of a second pass over every pixel. Rewrites
    // canvasUpload_ (the frame's vertices) and adds the fade's removal to canvasSubs_.
    void FoldFade(const RenderFrame& frame, int fromVertex);
    int foldedVertex_ = -1;       // the fade folded this frame, or -1
    int foldUnder_ = -1;          // the cover it was folded into
    Color foldCover_, foldFade_;  // their colours as drawn
    // The colour of one quad that blends as the layers one after the other do (see the .cpp).
    static Color ComposedColor(const Color* layers, int count);
    // ComposedColor of `under`, `over` and the fade if any, remembered.
    Color Composed(const Color& under, const Color& over, const Color* fade);
    // Adds vertices [first, first + count) of the canvas buffer (`v`: where they are on the
    // CPU) of batch `batch` to canvasDraws_, with the program they take.
    void PlanCanvasRange(const CanvasVertex* v, int first, int count, std::size_t batch,
                         bool textured);
    // After `draws` draws (or instances): every flushEvery_ of them, hands them to the GL.
    void FlushInBatches(int draws = 1);
    void ApplyMaterialState(const Material& m);
    void ApplyState(bool transparent, bool additive, int cull);
    void SetBlend(bool on, bool additive);
    void SetCull(int mode);
    void SetDepthWrite(bool on);
    void EnsureQuadIndices(int quads);
    void Evict();

    bool gles_ = false;
    bool fences_ = false;
    bool texStorage_ = false;  // glTexStorage2D is there
    bool releaseCompiler_ = false;
    // Lets the GL free its shader compiler's own state once the programs it had to build are
    // built: Mesa keeps the GLSL built-in function library, about 7 MB, until told. A later
    // build makes it again (a few ms) and lets it go again.
    void ReleaseCompiler() const;
    GLsync frameFence_ = nullptr;
    bool frameEnded_ = false;  // EndFrame came without a fence: finish at the next wait
    // Lit variants by feature bits: 1 texture, 2 alpha cutoff, 4 HSV adjustment, 8 flat faces
    // seen from the front (the light worked out per corner).
    static constexpr int kLitVariants = 16;
    std::unique_ptr<GlProgram> lit_[kLitVariants];  // built on first use
    int litFailed_ = 0;                             // bits of variants that did not build
    bool BuildLit(int variant, std::string* error);
    // The variant to draw with: `variant` once built, else the plain one.
    int LitVariant(int variant);
    // `variant`, or the same without the flat bit in the frame that first draws it.
    int Warm(int variant);
    std::int64_t litFirstDrawn_[kLitVariants] = {};  // frame of each variant's first draw
    std::unique_ptr<GlProgram> unlitColor_, shadow_, sky_, canvas_, canvasColor_, canvasFlat_;
    struct LitUniforms {
        GLint viewProj, baseMap, lightDir, lightColor, ambient;
    } u_[kLitVariants]{};

    // One lit mesh draw as the shader takes it per instance: the model matrix's rows, base
    // colour, map scale and offset, emission and lit flag, HSV multipliers and alpha cutoff.
    struct LitInstance {
        float rows[12];
        float baseColor[4], baseMapST[4], emission[4], surface[4];
    };
    // Draws that share all of this go in one instanced call.
    struct LitKey {
        GLuint vao = 0;
        int firstIndex = 0, indexCount = 0;
        int variant = 0;
        GLuint texture = 0;
        bool transparent = false, additive = false, mirrored = false;
        int cull = 0, stencil = 0;
        bool operator==(const LitKey&) const = default;
    };
    struct LitBatch {
        LitKey key;
        int firstInstance = 0, instances = 0;
        const DrawCall* draw = nullptr;  // the first of its draws: the shape all of them share
        const Texture2D* map = nullptr;
        int nearRows = 0;  // see NearRows
    };
    // What a pass draws, in order: a lit batch, or particles/trails (quads) of one draw call.
    struct PassItem {
        int batch = -1;  // into batches_, or -1
        const DrawCall* quads = nullptr;
    };
    std::vector<LitBatch> batches_;
    std::vector<PassItem> items_;
    // Small shapes (a ground, a wall) are looked at on the CPU, triangle by triangle, for two
    // savings a software rasteriser feels at phone sizes. Calls f(polygon, corners) with each
    // face the batch draws (world space; a triangle, or two that make a flat quad), stopping
    // when it returns false; false when the batch is too big to look at.
    template <class F>
    bool ForEachDrawnFace(const LitBatch& b, const ViewportBands& bands, F f) const;
    // Rows up from the viewport's bottom that opaque faces surely fill, where the sky is not
    // drawn (it would fail the depth test on every pixel there).
    int FilledRows(const ViewportBands& bands, int limit) const;
    // Rows up from the viewport's bottom where the batch's mipmapped texture shows its texels
    // larger than pixels: there the GL samples the full-size level whatever the mipmaps, and
    // the batch is drawn there through a sampler without them, which spares the per-pixel
    // level choice. 0 when not worth a second draw.
    int NearRows(const LitBatch& b, const ViewportBands& bands, int limit) const;
    int skyRows_ = 0;  // FilledRows of the current pass
    // Rows up from the bottom that its opaque draws may reach: above them the sky needs no
    // depth test (the depth there is still the cleared far value).
    int opaqueReach_ = 0;
    bool viewportBands_ = true;
    std::size_t opaqueItems_ = 0;                    // items_ before this one are opaque
    static constexpr GLuint kInstanceAttribute = 4;  // the first of the seven per instance
    std::vector<std::pair<int, LitInstance>> pendingInstances_;  // batch, values; draw order
    std::vector<LitInstance> instances_;                         // by batch, uploaded per pass
    GLuint instanceVbo_ = 0;
    GLint uQuadViewProj_ = -1, uQuadColor_ = -1, uQuadMap_ = -1;
    GLint uShadowMvp_ = -1, uShadowStrength_ = -1;
    GLint uSkyViewProj_ = -1, uSkyTop_ = -1, uSkyHorizon_ = -1, uSkyGround_ = -1;
    GLint uCanvasProj_ = -1, uCanvasMap_ = -1, uCanvasColorProj_ = -1, uCanvasFlatProj_ = -1;

    GLuint skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
    int skyIndexCount_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
    int quadIndexCapacity_ = 0;  // in quads
    GLuint canvasVao_ = 0, canvasVbo_ = 0;
    // Samplers of the full-size level alone, for mipmapped textures where they are drawn no
    // smaller than they are: the GL samples that level alone there anyway, and a software
    // rasteriser does it faster when it need not work out which level. Made on first use.
    GLuint NoMipSampler(const Texture2D& t);
    GLuint noMipSamplers_[2][2] = {};  // by bilinear, repeat
    struct CanvasSplit {
        std::size_t batch;
        int firstVertex;  // into canvasExtra_: the rim's vertices, then the inside's
        int rimVertices, insideVertices;
    };
    std::vector<CanvasVertex> canvasExtra_;  // drawn after the frame's own 2D vertices
    std::vector<CanvasSplit> canvasSplits_;
    // A stretch of the frame's own 2D vertices drawn as other vertices of canvasExtra_ (a
    // quad recoloured, or cut round a hole), in the frame's order.
    struct CanvasSub {
        int vertex, count;           // replaced: the frame's vertices
        int extraFirst, extraCount;  // drawn instead, into canvasExtra_
    };
    std::vector<CanvasSub> canvasSubs_;
    // A quad of one colour over an axis-aligned rectangle, as ComposeStackedQuads finds them.
    struct PlainQuad {
        float x0, y0, x1, y1;
        Color color;
        int vertex;  // its first vertex in the frame's order (a split panel: its batch's)
        int split;   // into canvasSplits_ for a panel's inside, else -1
        bool clipped;
        bool used = false;  // cut round a later quad, or recoloured
    };
    std::vector<PlainQuad> plainQuads_;
    struct ComposedEntry {
        Color layers[3];
        int count = 0;
        Color color;
    };
    std::array<ComposedEntry, 8> composed_{};  // recent ComposedColor results
    std::size_t composedNext_ = 0;
    // Textured; one colour per triangle (premultiplied, no interpolation); colours blended
    // across triangles.
    enum class CanvasDrawKind : std::uint8_t { Textured, Flat, Smooth };
    struct CanvasDraw {
        int first, count;  // into the uploaded buffer: the frame's vertices, then canvasExtra_
        std::size_t batch;
        CanvasDrawKind kind;
    };
    std::vector<CanvasDraw> canvasDraws_;
    std::vector<CanvasVertex> canvasUpload_;  // what the 2D buffer is filled with, reused
    double canvasPixels_ = 0;
    GLuint shadowVao_ = 0, shadowVbo_ = 0, shadowIbo_ = 0;
    std::vector<float> shadowVertices_;  // flattened world positions, reused every frame
    std::vector<std::uint32_t> shadowIndices_;
    std::vector<Vector2> shadowPoints_, shadowHull_;  // one caster's outline, reused
    // Outlines of casters that did not move, by renderer: a resting prop or platform keeps its
    // shadow without its vertices being flattened and sorted again every frame.
    struct OutlineCache {
        Matrix4x4 flatten;
        std::uint64_t meshId = 0, meshVersion = 0;
        std::vector<Vector2> hull;
        float height = 0;
        std::int64_t lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, OutlineCache> outlines_;

    std::unordered_map<std::uint64_t, MeshGpu> meshes_;
    std::unordered_map<std::uint64_t, MorphGpu> morphs_;  // by renderer instance id
    std::unordered_map<std::uint64_t, TextureGpu> textures_;
    std::int64_t frame_ = 0;
    int drawCalls_ = 0;
    // Software rasterisers: draws handed over at a time (0: the whole frame at once).
    static constexpr int kSoftwareFlushDraws = 25;
    int flushEvery_ = 0, sinceFlush_ = 0;

    // Current fixed-function state, to skip redundant changes.
    int blend_ = -1;  // -1 unknown, 0 off, 1 alpha, 2 additive
    int cull_ = -1;
    int depthWrite_ = -1;
    mutable std::vector<float> scratch_;
    std::vector<std::uint8_t> mipA_, mipB_;
};

}  // namespace Engine
