// GlRenderer: set-up and shaders, resources (meshes, morphs, textures, quad indices, eviction),
// fixed-function state, drawing (frame, camera pass, sky, meshes, quads, shadows, 2D), read-back.
// The bands of a pass that shapes fill or show magnified are in GlRendererBands.cpp.
#include "engine/platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "engine/Debug.h"
#include "engine/Mathf.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/sdl/GlGraphicsInfo.h"
#include "engine/platform/sdl/GlProgram.h"
#include "engine/platform/sdl/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ViewportBands.h"

namespace Engine {
namespace {

// Vertex layout of uploaded meshes: position, normal, uv.
constexpr int kMeshFloats = 8;

// Material values after the renderer's overrides.
struct Surface {
    // These defaults are the neutral look, used where neither the material nor the renderer sets a
    // value: a factor of 1 changes nothing, and a cutoff of 0 selects the shader variant without
    // the alpha test.
    Color base = Color::white();
    const Texture2D* map = nullptr;
    Vector2 scale = Vector2::one(), offset;
    float hsvS = 1, hsvV = 1;
    Color emission = Color::black();
    float cutoff = 0;
};

// Reads the material's values first and the renderer's overrides second into the same fields, so
// the overrides win. Turning the order round would let the material undo them. The overrides may
// be null.
Surface Resolve(const Material& m, const MaterialProperties* o) {
    Surface s;
    const MaterialProperties& p = m.properties();
    std::shared_ptr<Texture2D> tex;
    for (const MaterialProperties* src : {&p, o}) {
        if (!src) continue;
        src->TryGetColor(ShaderID::BaseColor, s.base);
        if (src->TryGetTexture(ShaderID::BaseMap, tex)) s.map = tex.get();
        src->TryGetTextureScale(ShaderID::BaseMap, s.scale);
        src->TryGetTextureOffset(ShaderID::BaseMap, s.offset);
        src->TryGetFloat(ShaderID::HSV_S, s.hsvS);
        src->TryGetFloat(ShaderID::HSV_V, s.hsvV);
        src->TryGetColor(ShaderID::EmissionColor, s.emission);
        src->TryGetFloat(ShaderID::Cutoff, s.cutoff);
    }
    // The textures outlive the frame: materials and blocks hold them.
    return s;
}

// Of the upper 3x3: negative when the transform mirrors.
float Determinant(const Matrix4x4& m) {
    // The triple product of the three columns. AddLit needs just its sign: scale (-1, 1, 1) gives
    // -1 and is mirrored, while (-1, -1, 1) gives 1, which is a half turn and keeps the winding.
    Vector3 c0(m(0, 0), m(1, 0), m(2, 0)), c1(m(0, 1), m(1, 1), m(2, 1)),
        c2(m(0, 2), m(1, 2), m(2, 2));
    return Vector3::Dot(c0, Vector3::Cross(c1, c2));
}

void Copy4(float* out, float a, float b, float c, float d) {
    out[0] = a, out[1] = b, out[2] = c, out[3] = d;
}

void SetColorUniform3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

}  // namespace

namespace {
std::string GlString(GLenum name) {
    // glGetString returns null on failure, and building a std::string from null is undefined.
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// What the device facts report about the context we draw with.
void PublishGraphicsInfo(bool gles) { SystemInfo::SetGraphicsInfo(GlGraphicsInfo::Read(gles)); }
}  // namespace

// Hands out a renderer only once its shaders and buffers exist; on failure the caller gets null
// and the reason in error. The context must be current before the call, and the device facts are
// published only after success.
std::unique_ptr<GlRenderer> GlRenderer::Create(bool gles, std::string* error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->Init(gles, error)) return nullptr;
    PublishGraphicsInfo(gles);
    // A software rasteriser starts drawing only what has been flushed to it, and draws it on
    // threads of its own: handing it the frame in batches lets those threads draw the first
    // batches while this one sets up the rest, instead of waiting for the whole frame.
    const std::string device = GlString(GL_RENDERER);
    // Matches part of the renderer string, since drivers add details such as versions to the name.
    // A positive flushEvery_ is what turns batching on in FlushInBatches and DrawLitBatch.
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (device.find(soft) != std::string::npos) r->flushEvery_ = kSoftwareFlushDraws;
    return r;
}

bool GlRenderer::Init(bool gles, std::string* error) {
    gles_ = gles;
    // Fences are core in OpenGL ES 3.0 and OpenGL 3.2; older desktop GL may have the extension.
    fences_ = gles || epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_ARB_sync");
    releaseCompiler_ =
        gles || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility");
#ifndef __EMSCRIPTEN__
    // Core in OpenGL ES 3.0 and OpenGL 4.2. (The web build sends coverage up as colour, in the
    // texture's own layout: it keeps the level-by-level path.)
    texStorage_ =
        gles || epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
#endif
    auto build = [&](std::unique_ptr<GlProgram>& p, const char* vs, const char* fs,
                     const char* what, const std::string& defines = {}) {
        p = std::make_unique<GlProgram>();
        std::string e;
        if (p->Build(vs, fs, gles, &e, defines)) return true;
        if (error) *error = std::string(what) + " " + e;
        return false;
    };
    using namespace GlShaders;
    // The plain variant now (a fault in the shared source shows here); the others when first
    // drawn with: each built program costs memory, and most scenes use two or three.
    if (!BuildLit(0, error)) return false;
    if (!build(unlitColor_, kColorVertex, kColorFragment, "particle shader") ||
        !build(shadow_, kShadowVertex, kShadowFragment, "shadow shader") ||
        !build(sky_, kSkyVertex, kSkyFragment, "sky shader") ||
        !build(canvas_, kCanvasVertex, kCanvasFragment, "2D shader") ||
        !build(canvasColor_, kCanvasVertex, kCanvasColorFragment, "2D colour shader") ||
        !build(canvasFlat_, kCanvasVertex, kCanvasColorFragment, "2D flat colour shader",
               "#define FLAT_COLOR\n"))
        return false;

    uQuadViewProj_ = unlitColor_->Uniform("u_viewProj");
    uQuadColor_ = unlitColor_->Uniform("u_color");
    uQuadMap_ = unlitColor_->Uniform("u_map");
    uShadowMvp_ = shadow_->Uniform("u_mvp");
    uShadowStrength_ = shadow_->Uniform("u_strength");
    uSkyViewProj_ = sky_->Uniform("u_viewProj");
    uSkyTop_ = sky_->Uniform("u_top");
    uSkyHorizon_ = sky_->Uniform("u_horizon");
    uSkyGround_ = sky_->Uniform("u_ground");
    uCanvasProj_ = canvas_->Uniform("u_proj");
    uCanvasMap_ = canvas_->Uniform("u_map");
    uCanvasColorProj_ = canvasColor_->Uniform("u_proj");
    uCanvasFlatProj_ = canvasFlat_->Uniform("u_proj");

    ReleaseCompiler();
    BuildSkyDome();
    glGenBuffers(1, &instanceVbo_);

    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &quadIbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));

    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowVbo_);
    glGenBuffers(1, &shadowIbo_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shadowIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glGenVertexArrays(1, &canvasVao_);
    glGenBuffers(1, &canvasVbo_);
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                          reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    glBindVertexArray(0);
    return true;
}

GlRenderer::~GlRenderer() {
    if (frameFence_) glDeleteSync(frameFence_);
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, m] : morphs_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.tex);
    for (auto& byWrap : noMipSamplers_)
        for (GLuint s : byWrap)
            if (s) glDeleteSamplers(1, &s);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteBuffers(1, &skyIbo_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &quadIbo_);
    glDeleteVertexArrays(1, &canvasVao_);
    glDeleteBuffers(1, &canvasVbo_);
    glDeleteVertexArrays(1, &shadowVao_);
    glDeleteBuffers(1, &shadowVbo_);
    glDeleteBuffers(1, &shadowIbo_);
}

// ---- resources

namespace {
// Interleaves the arrays into 8 floats per vertex, so vertex 2 starts at float 16. The position
// count decides the size: a missing normal becomes up and a missing uv zero, which keeps short
// arrays from being read past their end.
void FillVertices(std::vector<float>& out, const std::vector<Vector3>& v,
                  const std::vector<Vector3>& n, const std::vector<Vector2>& uv) {
    out.resize(v.size() * kMeshFloats);
    for (std::size_t i = 0; i < v.size(); ++i) {
        float* f = &out[i * kMeshFloats];
        Vector3 nn = i < n.size() ? n[i] : Vector3::up();
        Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
        f[0] = v[i].x, f[1] = v[i].y, f[2] = v[i].z;
        f[3] = nn.x, f[4] = nn.y, f[5] = nn.z;
        f[6] = t.x, f[7] = t.y;
    }
}

// Describes FillVertices' layout to GL: a stride of 32 bytes, with the normal at byte 12 and uv at
// byte 24. The target vertex array and vertex buffer must both be bound beforehand.
void MeshAttributes() {
    const GLsizei stride = kMeshFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
}
}  // namespace

GlRenderer::MeshGpu* GlRenderer::UploadMesh(const Mesh& mesh) {
    MeshGpu& g = meshes_[mesh.id()];
    g.lastUsed = frame_;
    if (g.version == mesh.version()) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    FillVertices(scratch_, mesh.vertices(), mesh.normals(), mesh.uv());
    std::vector<std::uint32_t> indices;
    g.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        g.subMeshes.push_back({static_cast<int>(indices.size()), static_cast<int>(t.size())});
        indices.insert(indices.end(), t.begin(), t.end());
    }
    // Normals as uploaded (a missing one is up), compared exactly: only then is the light the
    // same at a face's three corners.
    g.flat = true;
    const std::size_t corners = mesh.vertices().size();
    auto same = [&](std::uint32_t i, std::uint32_t j) {
        const float* a = &scratch_[static_cast<std::size_t>(i) * kMeshFloats + 3];
        const float* b = &scratch_[static_cast<std::size_t>(j) * kMeshFloats + 3];
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    };
    for (std::size_t k = 0; k + 2 < indices.size() && g.flat; k += 3) {
        const std::uint32_t a = indices[k], b = indices[k + 1], c = indices[k + 2];
        g.flat = a < corners && b < corners && c < corners && same(a, b) && same(a, c);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    MeshAttributes();
    glBindVertexArray(0);
    g.version = mesh.version();
    return &g;
}

// Renderers without a morph share the mesh's vertex array, which is what lets them fall into one
// batch. A morphed one gets its own vertices, keyed by its instance id, and so a batch key of its
// own.
GLuint GlRenderer::VaoFor(const MeshRenderer& r, MeshGpu& meshGpu) {
    if (!r.hasMorph()) return meshGpu.vao;
    const Mesh& mesh = *r.mesh();
    MorphGpu& m = morphs_[r.GetInstanceID()];
    m.lastUsed = frame_;
    std::uint64_t morphVersion = r.morphVersion();
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
    }
    // All three are compared because they change apart from one another: the renderer may get
    // another mesh, the mesh may be edited, or the morph may move.
    if (m.meshId != mesh.id() || m.meshVersion != mesh.version() ||
        m.morphVersion != morphVersion) {
        // The morph replaces positions and normals; uv still comes from the mesh.
        FillVertices(scratch_, r.morphedVertices(), r.morphedNormals(), mesh.uv());
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                     scratch_.data(), GL_DYNAMIC_DRAW);
        // Triangles are the same as in the unmorphed mesh, so its index buffer and submesh ranges
        // serve here too.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshGpu.ibo);
        MeshAttributes();
        glBindVertexArray(0);
        m.meshId = mesh.id();
        m.meshVersion = mesh.version();
        m.morphVersion = morphVersion;
    }
    return m.vao;
}

GLuint GlRenderer::TextureFor(const Texture2D* t) {
    if (!t) t = Texture2D::whiteTexture().get();
    TextureGpu& g = textures_[t->id()];
    g.lastUsed = frame_;
    if (g.version == t->version()) return g.tex;
    if (!g.tex) glGenTextures(1, &g.tex);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool r8 = t->format() == TextureFormat::R8;
    const std::uint8_t* level0 = t->pixels().data();
    int bpp = t->bytesPerPixel();
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: coverage goes up as white with that alpha instead, and
    // so do its mipmap levels (levels of another format would leave the texture incomplete,
    // which samples as opaque black).
    const bool swizzle = false;
    if (r8) {
        static std::vector<std::uint8_t> rgba;  // kept: the font atlas is re-sent as it grows
        const std::vector<std::uint8_t>& coverage = t->pixels();
        rgba.assign(coverage.size() * 4, 255);
        for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
        level0 = rgba.data();
        bpp = 4;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level0);
#else
    const bool swizzle = r8;
    const int levels = t->mipmaps ? MipLevels(t->width(), t->height()) : 1;
    if (texStorage_ && g.immutable && g.levels != levels) {
        // Storage once made keeps its levels: a texture that gained or lost its mipmaps starts
        // over in a new one.
        glDeleteTextures(1, &g.tex);
        glGenTextures(1, &g.tex);
        glBindTexture(GL_TEXTURE_2D, g.tex);
        g.immutable = false;
    }
    if (texStorage_ && !g.immutable) {
        // All levels in one allocation up front: given level by level, the GL first keeps each
        // apart and then copies them into a tree of its own, holding the texture two or three
        // times over while it does (a font atlas: 2 MB more at the first frame).
        glTexStorage2D(GL_TEXTURE_2D, levels, r8 ? GL_R8 : GL_RGBA8, t->width(), t->height());
        g.immutable = true;
        g.levels = levels;
    }
    UploadLevel(g.immutable, 0, t->width(), t->height(), r8, level0);
#endif
    if (swizzle) {
        // Coverage reads as white with that alpha, so text and masks need no shader of their own.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    }
    const bool linear = t->filterMode == FilterMode::Bilinear;
    if (t->mipmaps) UploadMipmaps(level0, t->width(), t->height(), bpp, g.immutable);
    g.solidInset = SolidInset(*t);
    if (g.solidInset >= 0) SolidCross(*t, g.solidInset, &g.solidEdge, &g.solidCorner);
    t->PixelsUploaded();
    g.source = t->weak_from_this();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t->mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                               : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = t->version();
    return g.tex;
}

GLuint GlRenderer::NoMipSampler(const Texture2D& t) {
    const bool linear = t.filterMode == FilterMode::Bilinear;
    const bool repeat = t.wrapMode == TextureWrapMode::Repeat;
    GLuint& s = noMipSamplers_[linear][repeat];
    if (s) return s;
    // The texture's own filter and wrap, at its full-size level only.
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    return s;
}

int GlRenderer::MipLevels(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

void GlRenderer::UploadLevel(bool intoStorage, int level, int width, int height, bool r8,
                             const std::uint8_t* pixels) {
    if (intoStorage)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, r8 ? GL_RED : GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, level, r8 ? GL_R8 : GL_RGBA8, width, height, 0,
                     r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

namespace {
// The next mipmap level of a w x h image of `Bpp` bytes a pixel: each pixel the rounded mean
// of the 2 x 2 above it (the last row or column doubled where the size is odd). The size a
// compile-time constant, so the channels' loop unrolls.
template <int Bpp>
void HalveLevel(const std::uint8_t* src, int w, int h, std::uint8_t* dst) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    for (int y = 0; y < nh; ++y) {
        const std::uint8_t* row0 = src + static_cast<std::size_t>(2 * y) * w * Bpp;
        const std::uint8_t* row1 =
            src + static_cast<std::size_t>(std::min(2 * y + 1, h - 1)) * w * Bpp;
        std::uint8_t* out = dst + static_cast<std::size_t>(y) * nw * Bpp;
        // Pairs that lie wholly inside the row, then the odd last one.
        const int pairs = std::min(nw, w / 2);
        for (int x = 0; x < pairs; ++x) {
            const int x0 = 2 * x * Bpp, x1 = x0 + Bpp;
            for (int c = 0; c < Bpp; ++c)
                out[x * Bpp + c] = static_cast<std::uint8_t>(
                    (row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
        }
        for (int x = pairs; x < nw; ++x) {
            const int x0 = 2 * x * Bpp, x1 = std::min(2 * x + 1, w - 1) * Bpp;
            for (int c = 0; c < Bpp; ++c)
                out[x * Bpp + c] = static_cast<std::uint8_t>(
                    (row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
        }
    }
}
}  // namespace

void GlRenderer::UploadMipmaps(const std::uint8_t* pixels, int width, int height, int bpp,
                               bool intoStorage) {
    // Each level is the box average of the one above, made here: a software GL makes them by
    // drawing, which first compiles drawing code for each texture format (tens of ms at start).
    const bool r8 = bpp == 1;
    int w = width, h = height;
    const std::uint8_t* src = pixels;
    int level = 0;
    while (w > 1 || h > 1) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<std::uint8_t>& dst = level % 2 == 0 ? mipA_ : mipB_;
        dst.resize(static_cast<std::size_t>(nw) * nh * bpp);
        if (bpp == 4)
            HalveLevel<4>(src, w, h, dst.data());
        else
            HalveLevel<1>(src, w, h, dst.data());
        ++level;
        UploadLevel(intoStorage, level, nw, nh, r8, dst.data());
        src = dst.data();
        w = nw;
        h = nh;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    // The scratch is for uploads only: give it back.
    std::vector<std::uint8_t>().swap(level % 2 == 0 ? mipB_ : mipA_);
    std::vector<std::uint8_t>().swap(level % 2 == 0 ? mipA_ : mipB_);
}

// The index pattern is the same for whatever quads are drawn, so the buffer is rewritten only when
// it is too small. It doubles from 256: a need for 300 quads makes room for 512.
void GlRenderer::EnsureQuadIndices(int quads) {
    if (quads <= quadIndexCapacity_) return;
    int cap = quadIndexCapacity_ ? quadIndexCapacity_ : 256;
    while (cap < quads) cap *= 2;
    std::vector<std::uint32_t> idx(static_cast<std::size_t>(cap) * 6);
    for (int q = 0; q < cap; ++q) {
        // Quad q owns vertices 4q to 4q + 3 and splits along the diagonal from its first to its
        // third corner. Quad 1 becomes 4, 5, 6 and 4, 6, 7.
        std::uint32_t b = static_cast<std::uint32_t>(q) * 4;
        std::uint32_t* i = &idx[static_cast<std::size_t>(q) * 6];
        i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
    }
    // Binding the vertex array also brings back quadIbo_, which the upload below then fills.
    glBindVertexArray(quadVao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    quadIndexCapacity_ = cap;
}

void GlRenderer::Evict() {
    auto stale = [&](std::int64_t lastUsed) { return frame_ - lastUsed > kEvictAfterFrames; };
    std::erase_if(meshes_, [&](auto& kv) {
        if (!stale(kv.second.lastUsed)) return false;
        glDeleteVertexArrays(1, &kv.second.vao);
        glDeleteBuffers(1, &kv.second.vbo);
        glDeleteBuffers(1, &kv.second.ibo);
        return true;
    });
    std::erase_if(morphs_, [&](auto& kv) {
        if (!stale(kv.second.lastUsed)) return false;
        glDeleteVertexArrays(1, &kv.second.vao);
        glDeleteBuffers(1, &kv.second.vbo);
        return true;
    });
    std::erase_if(outlines_, [&](auto& kv) { return stale(kv.second.lastUsed); });
    std::erase_if(textures_, [&](auto& kv) {
        if (!stale(kv.second.lastUsed)) return false;
        if (auto t = kv.second.source.lock(); t && !t->hasPixels() && !t->canRemakePixels())
            return false;
        glDeleteTextures(1, &kv.second.tex);
        return true;
    });
}

// ---- state

void GlRenderer::SetBlend(bool on, bool additive) {
    // 0 is off, 1 alpha blending, 2 additive. The value is compared with the last one set so that
    // repeated requests cost no GL call; Render sets it to -1, which matches none of them.
    int want = on ? (additive ? 2 : 1) : 0;
    if (want == blend_) return;
    blend_ = want;
    if (!on) {
        glDisable(GL_BLEND);
        return;
    }
    // Alpha has factors of its own. Ordinary blending adds up coverage, so 0.5 over 0.5 leaves
    // 0.75, while additive drawing leaves the target's alpha as it was.
    glEnable(GL_BLEND);
    if (additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Takes a CullMode as an int so that the cache can also hold -1 for unknown. Which winding counts
// as front is set apart from this, through glFrontFace.
void GlRenderer::SetCull(int mode) {
    if (mode == cull_) return;
    cull_ = mode;
    if (mode == static_cast<int>(CullMode::Off)) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(mode == static_cast<int>(CullMode::Front) ? GL_FRONT : GL_BACK);
}

void GlRenderer::SetDepthWrite(bool on) {
    if (static_cast<int>(on) == depthWrite_) return;
    depthWrite_ = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlRenderer::ApplyMaterialState(const Material& m) {
    // additive has an effect only together with transparent, since SetBlend ignores it when
    // blending is off.
    ApplyState(m.isTransparent(), m.blendMode == BlendMode::Additive, static_cast<int>(m.cullMode));
}

// Transparent surfaces are tested against depth but don't write it, so one of them can't hide
// another that is drawn later.
void GlRenderer::ApplyState(bool transparent, bool additive, int cull) {
    SetBlend(transparent, additive);
    SetDepthWrite(!transparent);
    SetCull(cull);
}

// ---- drawing

void GlRenderer::Render(const RenderFrame& frame) {
    ++frame_;
    drawCalls_ = 0;
    sinceFlush_ = 0;
    blend_ = cull_ = depthWrite_ = -1;
    glFrontFace(GL_CW);  // left-handed space: front faces are clockwise on screen
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
    SetDepthWrite(true);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame.width, frame.height);
    if (frame.passes.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Under a 2D layer that covers the screen the scene cannot be seen: it is not drawn at all.
    const int cover = OpaqueCoverVertex(frame);
    if (cover < 0)
        for (const CameraPass& pass : frame.passes) DrawPass(pass, frame.lighting);
    DrawCanvas(frame, std::max(cover, 0));
    glBindVertexArray(0);
    if (frame_ % 60 == 0) Evict();
}

void GlRenderer::DrawPass(const CameraPass& pass, const FrameLighting& light) {
    const Rect& r = pass.pixelRect;
    if (r.width <= 0 || r.height <= 0) return;
    const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    const GLsizei w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    SetDepthWrite(true);
    switch (pass.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(pass.background.r, pass.background.g, pass.background.b,
                         pass.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Skybox:
            // The sky comes after the opaque surfaces, on the pixels they left.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            glClear(GL_STENCIL_BUFFER_BIT);
            break;
    }
    // Straight to the rasteriser: it clears while this thread works out the first draws.
    if (flushEvery_ > 0) glFlush();

    if (!pass.quadVertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(pass.quadVertices.size() * sizeof(ColorVertex)),
                     pass.quadVertices.data(), GL_STREAM_DRAW);
        EnsureQuadIndices(static_cast<int>(pass.quadVertices.size() / 4));
    }

    // Opaque surfaces mark where the ground shadow may fall (stencil 1 on receivers). The
    // stencil is on only for that: every pixel a draw with it touches is read and written again.
    const bool shadows = light.shadows && !pass.shadows.empty();
    if (shadows) {
        glEnable(GL_STENCIL_TEST);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    PrepareLit(pass);
    DrawItems(pass, light, 0, opaqueItems_, shadows);
    if (shadows) DrawShadows(pass, light);
    glDisable(GL_STENCIL_TEST);
    if (pass.clearFlags == CameraClearFlags::Skybox) DrawSky(pass, light);
    DrawItems(pass, light, opaqueItems_, items_.size(), false);
    glDisable(GL_SCISSOR_TEST);
}

// draws counts instances, not GL calls. If flushEvery_ were 10, three calls of 4 would flush at
// the third, and the counter would restart from 0 rather than 2. A flushEvery_ of 0 turns this
// off.
void GlRenderer::FlushInBatches(int draws) {
    sinceFlush_ += draws;
    if (flushEvery_ > 0 && sinceFlush_ >= flushEvery_) {
        glFlush();
        sinceFlush_ = 0;
    }
}

void GlRenderer::BuildSkyDome() {
    // Ring heights in degrees: dense near the horizon, where the gradient turns fastest, and at
    // the ground side's full colour (sin = 1/6).
    constexpr float kRings[] = {-90, -30, -9.594f, -7.2f, -4.8f, -2.4f, 0,  1,  2.5f,
                                5,   8,   12,      18,    26,    36,    50, 65, 90};
    // 24 steps of 15 degrees. Rings store 25 vertices, the last at the angle of the first, so that
    // the index pattern needs no wrap-around: 18 rings make 450 vertices.
    constexpr int kAround = 24;
    std::vector<float> dirs;
    std::vector<std::uint32_t> tris;
    const int rings = static_cast<int>(std::size(kRings));
    for (int r = 0; r < rings; ++r) {
        const float e = kRings[r] * Mathf::Deg2Rad;
        for (int k = 0; k <= kAround; ++k) {
            const float a = k * 2 * Mathf::PI / kAround;
            // A unit direction with y up: the ring's angle sets the height, and the cosine shrinks
            // the circle to a point at the poles.
            dirs.insert(dirs.end(),
                        {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)});
        }
    }
    for (int r = 0; r + 1 < rings; ++r)
        for (int k = 0; k < kAround; ++k) {
            // i is a vertex on the lower ring and j the one straight above it. For r = 1, k = 2
            // they are 27 and 52, giving triangles 27, 52, 28 and 28, 52, 53.
            const auto i = static_cast<std::uint32_t>(r * (kAround + 1) + k);
            const auto j = i + kAround + 1;
            tris.insert(tris.end(), {i, j, i + 1, i + 1, j, j + 1});
        }
    // DrawSky needs the count after the local array is gone: 17 bands of 24 cells with 6 indices
    // make 2448.
    skyIndexCount_ = static_cast<int>(tris.size());
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glGenBuffers(1, &skyIbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dirs.size() * sizeof(float)), dirs.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(tris.size() * sizeof(std::uint32_t)), tris.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

void GlRenderer::DrawSky(const CameraPass& pass, const FrameLighting& light) {
    sky_->Use();
    glUniformMatrix4fv(uSkyViewProj_, 1, GL_FALSE, pass.viewProjection.data());
    SetColorUniform3(uSkyTop_, light.skyTop);
    SetColorUniform3(uSkyHorizon_, light.skyHorizon);
    SetColorUniform3(uSkyGround_, light.skyGround);
    SetBlend(false, false);
    SetCull(static_cast<int>(CullMode::Off));
    SetDepthWrite(false);
    // On the far plane: passes only where the depth is still the cleared 1 (GL_LEQUAL). Rows
    // the opaque faces fill are left out: every pixel there would fail. Above all that is
    // opaque every pixel passes: no depth test there, which spares reading the depth.
    const Rect& r = pass.pixelRect;
    const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    const GLsizei w = static_cast<GLsizei>(r.width);
    const int rows = static_cast<int>(r.height);
    const int tested = std::clamp(opaqueReach_, skyRows_, rows);
    glBindVertexArray(skyVao_);
    auto draw = [&](int from, int to) {
        if (to <= from) return;
        const bool whole = from == 0 && to == rows;
        if (!whole) glScissor(x, y + from, w, to - from);
        glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        if (!whole) glScissor(x, y, w, rows);
    };
    draw(skyRows_, tested);
    glDisable(GL_DEPTH_TEST);
    draw(tested, rows);
    glEnable(GL_DEPTH_TEST);
    FlushInBatches();
}

void GlRenderer::PrepareLit(const CameraPass& pass) {
    batches_.clear();
    items_.clear();
    pendingInstances_.clear();
    // Opaque draws that share a queue and sorting order may be reordered among themselves:
    // each joins any batch of its kind in that run (the batch then draws where its nearest
    // member stood). Transparent ones keep their far-to-near order: only a draw right after
    // one of its kind joins it.
    auto run = [](const DrawCall& d) { return std::pair(d.queue, d.sortingOrder); };
    constexpr std::size_t kAny = SIZE_MAX;
    std::size_t runStart = 0;  // batches_ from here on belong to the current run
    for (std::size_t k = 0; k < pass.opaque.size(); ++k) {
        const DrawCall& d = pass.opaque[k];
        const DrawCall* prev = k > 0 ? &pass.opaque[k - 1] : nullptr;
        if (!prev || prev->kind != DrawKind::Mesh || run(*prev) != run(d))
            runStart = batches_.size();
        if (d.kind == DrawKind::Mesh)
            AddLit(d, runStart, kAny);
        else
            items_.push_back({-1, &d});
    }
    opaqueItems_ = items_.size();
    for (const DrawCall& d : pass.transparent) {
        const bool afterBatch = items_.size() > opaqueItems_ && items_.back().batch >= 0;
        const std::size_t last =
            afterBatch ? static_cast<std::size_t>(items_.back().batch) : batches_.size();
        if (d.kind == DrawKind::Mesh)
            AddLit(d, last, last + 1);
        else
            items_.push_back({-1, &d});
    }
    // Each batch's instances side by side, in the order they were drawn.
    int next = 0;
    for (LitBatch& b : batches_) {
        b.firstInstance = next;
        next += b.instances;
        b.instances = 0;
    }
    instances_.resize(static_cast<std::size_t>(next));
    for (const auto& [batch, values] : pendingInstances_) {
        LitBatch& b = batches_[static_cast<std::size_t>(batch)];
        instances_[static_cast<std::size_t>(b.firstInstance + b.instances++)] = values;
    }
    // Where the ground fills the view the sky need not be drawn, and where its texture shows
    // magnified its mipmaps need not be looked at: both found from the few faces of such
    // shapes, on a software rasteriser (a GPU has neither cost to speak of).
    skyRows_ = 0;
    opaqueReach_ = static_cast<int>(pass.pixelRect.height);
    if (viewportBands_ && flushEvery_ > 0 && !instances_.empty()) {
        const ViewportBands bands(pass.view, pass.projection, pass.pixelRect.width,
                                  pass.pixelRect.height);
        const int rows = static_cast<int>(pass.pixelRect.height);
        if (pass.clearFlags == CameraClearFlags::Skybox) {
            skyRows_ = FilledRows(bands, rows);
            opaqueReach_ = 0;
            for (const DrawCall& d : pass.opaque) {
                if (opaqueReach_ >= rows) break;
                const Bounds b = d.renderer->bounds();
                opaqueReach_ = std::max(opaqueReach_, bands.ReachedRows(b.min(), b.max()));
            }
        }
        for (LitBatch& b : batches_) b.nearRows = NearRows(b, bands, rows);
    }
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(LitInstance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void GlRenderer::AddLit(const DrawCall& d, std::size_t from, std::size_t to) {
    const MeshRenderer& r = *d.meshRenderer;
    const bool lowDetail = d.mesh && d.mesh != r.mesh().get();
    MeshGpu* g = UploadMesh(lowDetail ? *d.mesh : *r.mesh());
    if (d.subMesh >= static_cast<int>(g->subMeshes.size())) return;
    auto [first, count] = g->subMeshes[d.subMesh];
    if (count == 0) return;

    MaterialProperties scratch;
    const Surface s = Resolve(*d.material, r.PropertyOverrides(d.materialIndex, scratch));
    // A white map changes nothing, so it takes the variant without the texture fetch.
    const bool useMap = s.map && s.map != Texture2D::whiteTexture().get();
    const Material& m = *d.material;
    LitKey key;
    key.vao = lowDetail ? g->vao : VaoFor(r, *g);
    key.firstIndex = first;
    key.indexCount = count;
    key.variant =
        (useMap ? 1 : 0) | (s.cutoff > 0 ? 2 : 0) | (s.hsvS != 1.0f || s.hsvV != 1.0f ? 4 : 0);
    // Morphed normals may differ at a face's corners; culled back faces would need the light
    // from behind.
    if (g->flat && (lowDetail || !r.hasMorph()) && m.cullMode == CullMode::Back) key.variant |= 8;
    key.texture = useMap ? TextureFor(s.map) : 0;
    key.transparent = m.isTransparent();
    key.additive = m.blendMode == BlendMode::Additive;
    key.cull = static_cast<int>(m.cullMode);
    key.mirrored = Determinant(d.model) < 0;
    key.stencil = r.receiveShadows ? 1 : 0;

    int batch = -1;
    for (std::size_t b = from; b < std::min(to, batches_.size()) && batch < 0; ++b)
        if (batches_[b].key == key) batch = static_cast<int>(b);
    if (batch < 0) {
        batch = static_cast<int>(batches_.size());
        batches_.push_back({key, 0, 0, &d, useMap ? s.map : nullptr});
        items_.push_back({batch, nullptr});
    }
    ++batches_[static_cast<std::size_t>(batch)].instances;

    LitInstance v;
    for (int row = 0; row < 3; ++row)
        Copy4(v.rows + row * 4, d.model(row, 0), d.model(row, 1), d.model(row, 2), d.model(row, 3));
    Copy4(v.baseColor, s.base.r, s.base.g, s.base.b, s.base.a);
    Copy4(v.baseMapST, s.scale.x, s.scale.y, s.offset.x, s.offset.y);
    Copy4(v.emission, s.emission.r, s.emission.g, s.emission.b, m.lit ? 1.0f : 0.0f);
    Copy4(v.surface, s.hsvS, s.hsvV, s.cutoff, 0);
    pendingInstances_.push_back({batch, v});
}

// Draws items_[begin, end) in order. With markReceivers set, it chooses the stencil value that
// DrawPass's replace operation writes; otherwise it leaves the stencil function as the caller set
// it.
void GlRenderer::DrawItems(const CameraPass& pass, const FrameLighting& light, std::size_t begin,
                           std::size_t end, bool markReceivers) {
    for (std::size_t k = begin; k < end; ++k) {
        const PassItem& item = items_[k];
        if (item.batch >= 0) {
            if (markReceivers)
                glStencilFunc(GL_ALWAYS, batches_[static_cast<std::size_t>(item.batch)].key.stencil,
                              0xFF);
            DrawLitBatch(pass, light, item.batch);
        } else {
            if (markReceivers)
                glStencilFunc(GL_ALWAYS, item.quads->renderer->receiveShadows ? 1 : 0, 0xFF);
            DrawQuads(pass, *item.quads);
            // Quads are counted here; DrawLitBatch counts its own instances as it goes.
            FlushInBatches();
        }
    }
}

bool GlRenderer::BuildLit(int v, std::string* error) {
    std::string defines = std::string(v & 1 ? "#define USE_MAP\n" : "") +
                          (v & 2 ? "#define USE_CUTOFF\n" : "") +
                          (v & 4 ? "#define USE_HSV\n" : "") + (v & 8 ? "#define USE_FLAT\n" : "");
    auto p = std::make_unique<GlProgram>();
    std::string e;
    if (!p->Build(GlShaders::kLitVertex, GlShaders::kLitFragment, gles_, &e, defines)) {
        if (error) *error = "lit shader " + e;
        return false;
    }
    const GlProgram& L = *p;
    u_[v] = {L.Uniform("u_viewProj"), L.Uniform("u_baseMap"), L.Uniform("u_lightDir"),
             L.Uniform("u_lightColor"), L.Uniform("u_ambient")};
    lit_[v] = std::move(p);
    return true;
}

void GlRenderer::ReleaseCompiler() const {
    if (releaseCompiler_) glReleaseShaderCompiler();
}

int GlRenderer::Warm(int v) {
    // A software GL compiles a program's drawing code when it first draws with it, several ms
    // each: the flat variant, pixel for pixel the same as the one without, waits a frame
    // after that one's first use so that a scene's first frame does not compile both.
    if (v & 8) {
        const std::int64_t since = litFirstDrawn_[v & ~8];
        if (since == 0 || since == frame_) {
            if (since == 0) litFirstDrawn_[v & ~8] = frame_;
            return v & ~8;
        }
    }
    if (litFirstDrawn_[v] == 0) litFirstDrawn_[v] = frame_;
    return v;
}

int GlRenderer::LitVariant(int v) {
    if (lit_[v]) return v;
    if (litFailed_ & (1 << v)) return 0;
    std::string error;
    const bool built = BuildLit(v, &error);
    ReleaseCompiler();
    if (built) return v;
    // The plain variant keeps the shapes on screen in their base colour.
    litFailed_ |= 1 << v;
    Debug::LogError("the renderer cannot build a shader variant: " + error);
    return 0;
}

void GlRenderer::DrawLitBatch(const CameraPass& pass, const FrameLighting& light, int batch) {
    const LitBatch& b = batches_[static_cast<std::size_t>(batch)];
    const LitKey& k = b.key;
    const int variant = LitVariant(Warm(k.variant));
    const LitUniforms& u = u_[variant];
    lit_[variant]->Use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, pass.viewProjection.data());
    Vector3 toLight = -light.direction;
    glUniform3f(u.lightDir, toLight.x, toLight.y, toLight.z);
    SetColorUniform3(u.lightColor, light.hasLight ? light.color : Color::black());
    SetColorUniform3(u.ambient, light.ambient);
    if (k.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, k.texture);
        glUniform1i(u.baseMap, 0);
    }
    ApplyState(k.transparent, k.additive, k.cull);
    // A mirroring transform turns the winding over.
    if (k.mirrored) glFrontFace(GL_CCW);
    glBindVertexArray(k.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A software rasteriser gets big batches in parts, so it can start on the first ones.
    const int part = flushEvery_ > 0 ? flushEvery_ : b.instances;
    const int near = k.texture && b.map ? b.nearRows : 0;
    const GLint x = static_cast<GLint>(pass.pixelRect.x), y = static_cast<GLint>(pass.pixelRect.y);
    const GLsizei w = static_cast<GLsizei>(pass.pixelRect.width),
                  h = static_cast<GLsizei>(pass.pixelRect.height);
    for (int done = 0; done < b.instances; done += part) {
        const int n = std::min(part, b.instances - done);
        const std::size_t base =
            static_cast<std::size_t>(b.firstInstance + done) * sizeof(LitInstance);
        for (GLuint a = 0; a < 7; ++a) {
            glEnableVertexAttribArray(kInstanceAttribute + a);
            glVertexAttribPointer(kInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE,
                                  sizeof(LitInstance),
                                  reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
            glVertexAttribDivisor(kInstanceAttribute + a, 1);
        }
        const void* indices =
            reinterpret_cast<void*>(static_cast<std::size_t>(k.firstIndex) * sizeof(std::uint32_t));
        if (near > 0) {
            // The near rows without mipmaps, then the rest as usual: the same pixels.
            glScissor(x, y, w, std::min(near, h));
            glBindSampler(0, NoMipSampler(*b.map));
            glDrawElementsInstanced(GL_TRIANGLES, k.indexCount, GL_UNSIGNED_INT, indices, n);
            glBindSampler(0, 0);
            ++drawCalls_;
            if (near < h) {
                glScissor(x, y + near, w, h - near);
                glDrawElementsInstanced(GL_TRIANGLES, k.indexCount, GL_UNSIGNED_INT, indices, n);
                ++drawCalls_;
            }
            glScissor(x, y, w, h);
        } else {
            glDrawElementsInstanced(GL_TRIANGLES, k.indexCount, GL_UNSIGNED_INT, indices, n);
            ++drawCalls_;
        }
        FlushInBatches(n);
    }
    if (k.mirrored) glFrontFace(GL_CW);
}

void GlRenderer::DrawQuads(const CameraPass& pass, const DrawCall& d) {
    MaterialProperties scratch;
    const Surface s = Resolve(*d.material, d.renderer->PropertyOverrides(0, scratch));
    unlitColor_->Use();
    glUniformMatrix4fv(uQuadViewProj_, 1, GL_FALSE, pass.viewProjection.data());
    glUniform4f(uQuadColor_, s.base.r, s.base.g, s.base.b, s.base.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(s.map));
    glUniform1i(uQuadMap_, 0);
    // Billboards and trail strips face the camera by construction, with either winding: a
    // material's face culling would only hide some or all of them.
    ApplyState(d.material->isTransparent(), d.material->blendMode == BlendMode::Additive,
               static_cast<int>(CullMode::Off));
    glBindVertexArray(quadVao_);
    const std::size_t firstIndex = static_cast<std::size_t>(d.firstVertex / 4) * 6;
    glDrawElements(GL_TRIANGLES, d.vertexCount / 4 * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
    ++drawCalls_;
}

void GlRenderer::DrawShadows(const CameraPass& pass, const FrameLighting& light) {
    shadow_->Use();
    glUniform1f(uShadowStrength_, light.shadowStrength);
    // Only on receivers, and each pixel once however many casters overlap there.
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    SetBlend(true, false);
    SetDepthWrite(false);
    // Flattened along the light, the faces turned to it cover a convex caster's shadow exactly
    // once and keep their winding seen from above; the rest would only shade it again.
    SetCull(static_cast<int>(CullMode::Back));
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    // All casters in one draw: their flattened vertices are gathered here (a frame's worth is a
    // few tens of thousands), which costs far less than a draw call per caster.
    shadowVertices_.clear();
    shadowIndices_.clear();
    for (const ShadowCaster& c : pass.shadows) {
        const MeshRenderer& r = *c.renderer;
        const Mesh& full = *r.mesh();
        const bool morphed = r.hasMorph();
        const Mesh& mesh = !morphed && full.lowDetail ? *full.lowDetail : full;
        const std::vector<Vector3>& v = morphed ? r.morphedVertices() : mesh.vertices();
        bool allOpaque = true;
        for (int sub = 0; sub < mesh.subMeshCount() && allOpaque; ++sub) {
            const Material* m = r.MaterialForSubMesh(sub);
            allOpaque = !(m && m->isTransparent());
        }
        // A convex caster's shadow is the outline of its flattened vertices: one polygon of a
        // dozen or so triangles where its faces would be a hundred or more, and a software
        // rasteriser pays for every triangle it sets up.
        if (mesh.convex && !morphed && allOpaque) {
            AddShadowOutline(r, mesh, c.model, v);
            continue;
        }
        const auto base = static_cast<std::uint32_t>(shadowVertices_.size() / 3);
        for (const Vector3& p : v) {
            Vector3 w = c.model.MultiplyPoint3x4(p);
            shadowVertices_.insert(shadowVertices_.end(), {w.x, w.y, w.z});
        }
        for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
            const Material* m = r.MaterialForSubMesh(sub);
            if (m && m->isTransparent()) continue;
            for (std::uint32_t i : mesh.GetTriangles(sub)) shadowIndices_.push_back(base + i);
        }
    }
    if (!shadowIndices_.empty()) {
        glUniformMatrix4fv(uShadowMvp_, 1, GL_FALSE, pass.viewProjection.data());
        glBindVertexArray(shadowVao_);
        glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shadowVertices_.size() * sizeof(float)),
                     shadowVertices_.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shadowIndices_.size() * sizeof(std::uint32_t)),
                     shadowIndices_.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shadowIndices_.size()), GL_UNSIGNED_INT,
                       nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::AddShadowOutline(const MeshRenderer& caster, const Mesh& mesh,
                                  const Matrix4x4& flatten, const std::vector<Vector3>& v) {
    OutlineCache& cache = outlines_[caster.GetInstanceID()];
    cache.lastUsed = frame_;
    if (cache.meshId != mesh.id() || cache.meshVersion != mesh.version() ||
        !std::equal(flatten.data(), flatten.data() + 16, cache.flatten.data())) {
        ComputeOutline(flatten, v, cache.hull, cache.height);
        cache.flatten = flatten;
        cache.meshId = mesh.id();
        cache.meshVersion = mesh.version();
    }
    const std::vector<Vector2>& hull = cache.hull;
    if (hull.size() < 3) return;  // seen edge-on by the light: no area
    const auto base = static_cast<std::uint32_t>(shadowVertices_.size() / 3);
    for (const Vector2& h : hull)
        shadowVertices_.insert(shadowVertices_.end(), {h.x, cache.height, h.y});
    // The hull runs counter-clockwise in (x, z); the fan goes the other way round, as faces
    // turned up do, so the culling that keeps those keeps it.
    for (std::uint32_t k = 1; k + 1 < hull.size(); ++k)
        shadowIndices_.insert(shadowIndices_.end(), {base, base + k + 1, base + k});
}

void GlRenderer::ComputeOutline(const Matrix4x4& flatten, const std::vector<Vector3>& v,
                                std::vector<Vector2>& hull, float& heightOut) {
    // The flattened points all lie on the shadow plane: their outline is the convex hull of
    // their (x, z), found by the monotone chain over the points sorted by x then z.
    shadowPoints_.clear();
    float height = 0;
    for (const Vector3& p : v) {
        Vector3 w = flatten.MultiplyPoint3x4(p);
        shadowPoints_.push_back({w.x, w.z});
        height = w.y;
    }
    std::sort(shadowPoints_.begin(), shadowPoints_.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // > 0 when o -> a -> b turns counter-clockwise in the (x, z) plane.
    auto turn = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    shadowHull_.clear();
    const std::size_t n = shadowPoints_.size();
    for (int pass = 0; pass < 2; ++pass) {  // lower chain left to right, then upper back
        const std::size_t start = shadowHull_.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Vector2& p = shadowPoints_[pass == 0 ? k : n - 1 - k];
            while (shadowHull_.size() >= start + 2 &&
                   turn(shadowHull_[shadowHull_.size() - 2], shadowHull_.back(), p) <= 0)
                shadowHull_.pop_back();
            shadowHull_.push_back(p);
        }
        shadowHull_.pop_back();  // each chain's last point starts the other
    }
    hull.assign(shadowHull_.begin(), shadowHull_.end());
    heightOut = height;
}

int GlRenderer::OpaqueCoverVertex(const RenderFrame& frame) const {
    if (!frame.canvasVertices || !frame.canvasBatches) return -1;
    const auto& verts = *frame.canvasVertices;
    const Texture2D* white = Texture2D::whiteTexture().get();
    // Opaque enough that what shows through is under half a step of an 8-bit channel.
    constexpr float kOpaque = 1.0f - 0.5f / 255.0f;
    const float w = frame.canvasSize.x, h = frame.canvasSize.y;
    int found = -1;
    for (const CanvasBatch& b : *frame.canvasBatches) {
        if (b.texture != white || b.clipped) continue;
        // Two triangles side by side that are an axis-aligned rectangle over the canvas: each
        // has its corners on the rectangle's and they leave out opposite corners.
        for (int t = b.firstVertex; t + 6 <= b.firstVertex + b.vertexCount; t += 3) {
            const CanvasVertex* v = &verts[static_cast<std::size_t>(t)];
            float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
            bool opaque = true;
            for (int k = 0; k < 6; ++k) {
                x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
                y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
                opaque = opaque && v[k].color.a >= kOpaque;
            }
            if (!opaque || x0 > 0 || y0 > 0 || x1 < w || y1 < h) continue;
            int missing[2] = {0, 0};
            bool corners = true;
            for (int tri = 0; tri < 2 && corners; ++tri) {
                int seen = 0;
                for (int k = 0; k < 3; ++k) {
                    const Vector2& p = v[tri * 3 + k].position;
                    const bool left = p.x == x0, right = p.x == x1, low = p.y == y0,
                               high = p.y == y1;
                    corners = corners && (left || right) && (low || high);
                    seen |= 1 << ((right ? 1 : 0) | (high ? 2 : 0));
                }
                missing[tri] = 0xF & ~seen;
            }
            // Opposite corners are 0 and 3, or 1 and 2.
            if (corners && ((missing[0] | missing[1]) == 0x9 || (missing[0] | missing[1]) == 0x6) &&
                missing[0] != missing[1])
                found = t;
        }
    }
    return found;
}

namespace {
// x / 255 rounded to the nearest, for x >= 0.
int Div255(int x) { return (2 * x + 255) / 510; }
// A colour channel in the steps of an 8-bit framebuffer.
int To8(float x) { return static_cast<int>(std::floor(std::clamp(x, 0.0f, 1.0f) * 255 + 0.5f)); }

// Each triangle's three vertices have one colour (it may change from triangle to triangle).
bool FlatTriangles(const CanvasVertex* v, int count) {
    for (int t = 0; t + 3 <= count; t += 3)
        if (!(v[t].color == v[t + 1].color) || !(v[t].color == v[t + 2].color)) return false;
    return true;
}

// Six vertices as DrawQuad lays out a quad (a b c, a c d) of one colour.
bool IsPlainQuad(const CanvasVertex* v) {
    const float x0 = v[0].position.x, y0 = v[0].position.y, x1 = v[2].position.x,
                y1 = v[2].position.y;
    return x0 < x1 && y0 < y1 && v[1].position.x == x1 && v[1].position.y == y0 &&
           v[5].position.x == x0 && v[5].position.y == y1 && v[3].position.x == x0 &&
           v[3].position.y == y0 && v[4].position.x == x1 && v[4].position.y == y1 &&
           FlatTriangles(v, 6) && v[0].color == v[3].color;
}

// Whether every triangle maps at most one texel of a `texels` sized texture to a pixel along
// either screen axis (`scale`: pixels per canvas unit): drawn no smaller than the picture, so
// only its largest level is ever sampled.
bool Magnified(const CanvasVertex* v, int count, const Vector2& texels, const Vector2& scale) {
    // Below this the GL's level of detail is surely negative, rounding and all.
    constexpr float kMost = 0.99f;
    for (int t = 0; t + 3 <= count; t += 3) {
        const CanvasVertex &a = v[t], &b = v[t + 1], &c = v[t + 2];
        // Screen and texel steps along two edges; the texel step per pixel is T P^-1.
        const float px1 = (b.position.x - a.position.x) * scale.x,
                    py1 = (b.position.y - a.position.y) * scale.y,
                    px2 = (c.position.x - a.position.x) * scale.x,
                    py2 = (c.position.y - a.position.y) * scale.y;
        const float det = px1 * py2 - px2 * py1;
        if (std::abs(det) < 1e-6f) continue;  // no area: nothing drawn
        const float tu1 = (b.uv.x - a.uv.x) * texels.x, tv1 = (b.uv.y - a.uv.y) * texels.y,
                    tu2 = (c.uv.x - a.uv.x) * texels.x, tv2 = (c.uv.y - a.uv.y) * texels.y;
        const float dudx = (tu1 * py2 - tu2 * py1) / det, dudy = (tu2 * px1 - tu1 * px2) / det;
        const float dvdx = (tv1 * py2 - tv2 * py1) / det, dvdy = (tv2 * px1 - tv1 * px2) / det;
        if (dudx * dudx + dvdx * dvdx > kMost * kMost || dudy * dudy + dvdy * dvdy > kMost * kMost)
            return false;
    }
    return true;
}

// Canvas units squared the triangles cover.
double TriangleArea(const CanvasVertex* v, int count) {
    double area = 0;
    for (int t = 0; t + 3 <= count; t += 3) {
        const Vector2 &p = v[t].position, &q = v[t + 1].position, &r = v[t + 2].position;
        area += std::abs(static_cast<double>(q.x - p.x) * (r.y - p.y) -
                         static_cast<double>(r.x - p.x) * (q.y - p.y));
    }
    return area * 0.5;
}
}  // namespace

void GlRenderer::PlanCanvasRange(const CanvasVertex* v, int first, int count, std::size_t batch,
                                 bool textured) {
    if (count <= 0) return;
    const CanvasDrawKind kind = textured                  ? CanvasDrawKind::Textured
                                : FlatTriangles(v, count) ? CanvasDrawKind::Flat
                                                          : CanvasDrawKind::Smooth;
    canvasDraws_.push_back({first, count, batch, kind});
}

void GlRenderer::DrawCanvas(const RenderFrame& frame, int fromVertex) {
    canvasPixels_ = 0;
    if (!frame.canvasVertices || !frame.canvasBatches || frame.canvasBatches->empty()) return;
    const auto& verts = *frame.canvasVertices;
    const auto& batches = *frame.canvasBatches;
    const Texture2D* white = Texture2D::whiteTexture().get();
    const float sx = frame.width / frame.canvasSize.x, sy = frame.height / frame.canvasSize.y;
    // The frame's vertices, to be rewritten where layers are folded or composed.
    canvasUpload_.assign(verts.begin(), verts.end());
    canvasSubs_.clear();
    FoldFade(frame, fromVertex);
    SplitSolidPanels(frame, fromVertex, sx * sy);
    ComposeStackedQuads(frame, fromVertex, sx * sy);

    // What to draw, in order: the batches' own vertices, with the stretches drawn otherwise
    // (split panels, composed layers, from canvasExtra_ after them in the buffer).
    canvasDraws_.clear();
    const int extraBase = static_cast<int>(verts.size());
    std::size_t nextSplit = 0, nextSub = 0;
    for (std::size_t bi = 0; bi < batches.size(); ++bi) {
        const CanvasBatch& b = batches[bi];
        const int first = std::max(b.firstVertex, fromVertex);
        const int end = b.firstVertex + b.vertexCount;
        if (end <= first) continue;
        // The white texture times the colour is the colour: such batches skip the fetch.
        const bool textured = b.texture && b.texture != white;
        if (nextSplit < canvasSplits_.size() && canvasSplits_[nextSplit].batch == bi) {
            // The panel's rim from its picture, its inside in plain colour (the same pixels).
            const CanvasSplit& split = canvasSplits_[nextSplit++];
            const int at = split.firstVertex, inside = at + split.rimVertices;
            const CanvasVertex* extra = canvasExtra_.data();
            PlanCanvasRange(extra + at, extraBase + at, split.rimVertices, bi, true);
            PlanCanvasRange(extra + inside, extraBase + inside, split.insideVertices, bi, false);
            continue;
        }
        // What follows on in the buffer goes in the same draw.
        const CanvasVertex* runData = nullptr;
        int runFirst = 0, runCount = 0;
        auto add = [&](const CanvasVertex* data, int at, int count) {
            if (count <= 0) return;
            if (runCount && runFirst + runCount == at) {
                runCount += count;
                return;
            }
            PlanCanvasRange(runData, runFirst, runCount, bi, textured);
            runData = data, runFirst = at, runCount = count;
        };
        int cursor = first;
        for (; nextSub < canvasSubs_.size() && canvasSubs_[nextSub].vertex < end; ++nextSub) {
            const CanvasSub& sub = canvasSubs_[nextSub];
            add(canvasUpload_.data() + cursor, cursor, sub.vertex - cursor);
            add(canvasExtra_.data() + sub.extraFirst, extraBase + sub.extraFirst, sub.extraCount);
            cursor = sub.vertex + sub.count;
        }
        add(canvasUpload_.data() + cursor, cursor, end - cursor);
        PlanCanvasRange(runData, runFirst, runCount, bi, textured);
    }

    // One-colour triangles go premultiplied, each colour as the 8-bit framebuffer would weigh
    // it (colour x alpha rounded to a step): blended with a source factor of one they give the
    // pixels that source-alpha blending gives, and a software rasteriser blends them faster.
    canvasUpload_.insert(canvasUpload_.end(), canvasExtra_.begin(), canvasExtra_.end());
    for (const CanvasDraw& d : canvasDraws_) {
        canvasPixels_ +=
            TriangleArea(&canvasUpload_[static_cast<std::size_t>(d.first)], d.count) * sx * sy;
        if (d.kind != CanvasDrawKind::Flat) continue;
        for (int i = d.first; i < d.first + d.count; ++i) {
            Color& c = canvasUpload_[static_cast<std::size_t>(i)].color;
            const int a8 = To8(c.a);
            c = Color(Div255(To8(c.r) * a8) / 255.0f, Div255(To8(c.g) * a8) / 255.0f,
                      Div255(To8(c.b) * a8) / 255.0f, a8 / 255.0f);
        }
    }

    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    SetDepthWrite(false);
    SetBlend(true, false);
    SetCull(static_cast<int>(CullMode::Off));
    const Matrix4x4 proj = Matrix4x4::Ortho(0, frame.canvasSize.x, 0, frame.canvasSize.y, -1, 1);
    canvasColor_->Use();
    glUniformMatrix4fv(uCanvasColorProj_, 1, GL_FALSE, proj.data());
    canvasFlat_->Use();
    glUniformMatrix4fv(uCanvasFlatProj_, 1, GL_FALSE, proj.data());
    canvas_->Use();
    glUniformMatrix4fv(uCanvasProj_, 1, GL_FALSE, proj.data());
    glUniform1i(uCanvasMap_, 0);
    const GlProgram* current = canvas_.get();
    bool premultiplied = false;
    GLuint boundSampler = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(canvasUpload_.size() * sizeof(CanvasVertex)),
                 canvasUpload_.data(), GL_STREAM_DRAW);
    std::size_t lastBatch = batches.size();
    for (const CanvasDraw& d : canvasDraws_) {
        const CanvasBatch& b = batches[d.batch];
        if (d.batch != lastBatch) {
            lastBatch = d.batch;
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(b.clip.x * sx), static_cast<GLint>(b.clip.y * sy),
                          static_cast<GLsizei>(b.clip.width * sx + 0.5f),
                          static_cast<GLsizei>(b.clip.height * sy + 0.5f));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            if (b.texture && b.texture != white)
                glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        }
        if (d.kind == CanvasDrawKind::Textured && b.texture->mipmaps) {
            const Texture2D& t = *b.texture;
            const GLuint sampler =
                Magnified(&canvasUpload_[static_cast<std::size_t>(d.first)], d.count,
                          Vector2(static_cast<float>(t.width()), static_cast<float>(t.height())),
                          Vector2(sx, sy))
                    ? NoMipSampler(t)
                    : 0;
            if (sampler != boundSampler) glBindSampler(0, boundSampler = sampler);
        } else if (boundSampler) {
            glBindSampler(0, boundSampler = 0);
        }
        const GlProgram* want = d.kind == CanvasDrawKind::Textured ? canvas_.get()
                                : d.kind == CanvasDrawKind::Flat   ? canvasFlat_.get()
                                                                   : canvasColor_.get();
        if (want != current) {
            want->Use();
            current = want;
        }
        if ((d.kind == CanvasDrawKind::Flat) != premultiplied) {
            premultiplied = !premultiplied;
            glBlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawArrays(GL_TRIANGLES, d.first, d.count);
        ++drawCalls_;
    }
    if (premultiplied) blend_ = -1;  // not what SetBlend last set
    if (boundSampler) glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

int GlRenderer::SolidInset(const Texture2D& t) {
    // Mipmapped pictures are left out: their smaller levels blend the rim into the inside.
    if (t.format() != TextureFormat::RGBA32 || t.mipmaps) return -1;
    const int w = t.width(), h = t.height();
    if (w < 8 || h < 8) return -1;
    const std::uint8_t* px = t.pixels().data();
    auto white = [&](int x, int y) {
        const std::uint8_t* p = px + (static_cast<std::size_t>(y) * w + x) * 4;
        return (p[0] & p[1] & p[2] & p[3]) == 255;
    };
    // Rings inwards until one is all white; then everything inside it must be. A quarter of the
    // way in at most: a smaller inside would not pay for the extra draw.
    const int limit = std::min(w, h) / 4;
    for (int d = 0; d <= limit; ++d) {
        bool ring = true;
        for (int x = d; x < w - d && ring; ++x) ring = white(x, d) && white(x, h - 1 - d);
        for (int y = d; y < h - d && ring; ++y) ring = white(d, y) && white(w - 1 - d, y);
        if (!ring) continue;
        for (int y = d + 1; y < h - 1 - d; ++y)
            for (int x = d + 1; x < w - 1 - d; ++x)
                if (!white(x, y)) return -1;
        return d;
    }
    return -1;
}

void GlRenderer::SolidCross(const Texture2D& t, int ring, int* edge, int* corner) {
    const int w = t.width(), h = t.height();
    const std::uint8_t* px = t.pixels().data();
    // By row, how far in from both sides the row is white all across between them (w / 2 + 1
    // when it is nowhere), and the same by column.
    std::vector<int> rowIn(static_cast<std::size_t>(h), 0), colIn(static_cast<std::size_t>(w), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = px + (static_cast<std::size_t>(y) * w + x) * 4;
            if ((p[0] & p[1] & p[2] & p[3]) == 255) continue;
            int& r = rowIn[static_cast<std::size_t>(y)];
            int& c = colIn[static_cast<std::size_t>(x)];
            r = std::max(r, std::min(x, w - 1 - x) + 1);
            c = std::max(c, std::min(y, h - 1 - y) + 1);
        }
    // The cross of the rows [c, h - 1 - c] white from e in at the sides and the columns
    // [c, w - 1 - c] white from e in at the top and bottom; the ring's own inside is one (e =
    // c = ring). The one with the most plain texels.
    *edge = *corner = ring;
    long best = static_cast<long>(w - 2 * ring) * (h - 2 * ring);
    for (int e = 0; e < ring; ++e)
        for (int c = e; 2 * c < std::min(w, h) - 2; ++c) {
            bool white = true;
            for (int y = c; y < h - c && white; ++y)
                white = rowIn[static_cast<std::size_t>(y)] <= e;
            for (int x = c; x < w - c && white; ++x)
                white = colIn[static_cast<std::size_t>(x)] <= e;
            if (!white) continue;
            const long plain =
                static_cast<long>(w - 2 * e) * (h - 2 * c) + 2L * (w - 2 * c) * (c - e);
            if (plain > best) best = plain, *edge = e, *corner = c;
            break;  // a larger c only gives less
        }
}

void GlRenderer::SplitSolidPanels(const RenderFrame& frame, int fromVertex, float pixelsPerUnit2) {
    canvasExtra_.clear();
    canvasSplits_.clear();
    const auto& verts = canvasUpload_;
    const Texture2D* white = Texture2D::whiteTexture().get();
    // Below this many pixels inside, the second draw costs more than the fetches it saves.
    constexpr float kMinInsidePixels = 1024;
    for (std::size_t bi = 0; bi < frame.canvasBatches->size(); ++bi) {
        const CanvasBatch& b = (*frame.canvasBatches)[bi];
        // One quad as DrawQuad lays it out (a b c, a c d), of one colour, mapped the right way up.
        if (!b.texture || b.texture == white || b.vertexCount != 6 || b.firstVertex < fromVertex)
            continue;
        const CanvasVertex* v = &verts[static_cast<std::size_t>(b.firstVertex)];
        const CanvasVertex &a = v[0], &c = v[2], &d = v[5], &bb = v[1];
        auto same = [](const CanvasVertex& p, const CanvasVertex& q) {
            return p.position == q.position && p.uv == q.uv && p.color == q.color;
        };
        if (!same(v[3], a) || !same(v[4], c) || !(bb.color == a.color) || !(c.color == a.color) ||
            !(d.color == a.color))
            continue;
        const float x0 = a.position.x, y0 = a.position.y, x1 = c.position.x, y1 = c.position.y;
        const float u0 = a.uv.x, v0 = a.uv.y, u1 = c.uv.x, v1 = c.uv.y;
        if (bb.position != Vector2(x1, y0) || d.position != Vector2(x0, y1) ||
            bb.uv != Vector2(u1, v0) || d.uv != Vector2(u0, v1) || !(x0 < x1 && y0 < y1) ||
            !(u0 < u1 && v0 < v1))
            continue;
        TextureFor(b.texture);  // uploads it (and finds its inside) if it is new
        const auto it = textures_.find(b.texture->id());
        if (it == textures_.end() || it->second.solidInset < 0) continue;
        // The plain part in uv, a texel in from the white so filtering there reads only white: a
        // cross of the band between the corners across the whole width (to `edge` texels from
        // the sides) and the one down the middle to `edge` texels from the top and bottom.
        const float w = static_cast<float>(b.texture->width());
        const float h = static_cast<float>(b.texture->height());
        // Breaks across the quad in uv and on screen for a cross of `edge` and `corner` texels
        // (plus the filter's texel); each break on screen once, so pieces that meet share their
        // edges exactly and every pixel of the quad is drawn once. Returns the plain area.
        float us[6], vs[6], xs[6], ys[6];
        auto layout = [&](int edgeTexels, int cornerTexels) {
            const float edge = static_cast<float>(edgeTexels) + 1;
            const float corner = static_cast<float>(cornerTexels) + 1;
            const float ub[6] = {u0, edge / w, corner / w, 1 - corner / w, 1 - edge / w, u1};
            const float vb[6] = {v0, edge / h, corner / h, 1 - corner / h, 1 - edge / h, v1};
            for (int k = 0; k < 6; ++k) {
                us[k] = k == 0 || k == 5 ? ub[k] : std::clamp(ub[k], u0, u1);
                vs[k] = k == 0 || k == 5 ? vb[k] : std::clamp(vb[k], v0, v1);
                xs[k] = k == 0 ? x0 : k == 5 ? x1 : x0 + (us[k] - u0) / (u1 - u0) * (x1 - x0);
                ys[k] = k == 0 ? y0 : k == 5 ? y1 : y0 + (vs[k] - v0) / (v1 - v0) * (y1 - y0);
            }
            auto area = [&](int i0, int j0, int i1, int j1) {
                return std::max(0.0f, xs[i1] - xs[i0]) * std::max(0.0f, ys[j1] - ys[j0]);
            };
            return area(1, 2, 4, 3) + area(2, 1, 3, 2) + area(2, 3, 3, 4);
        };
        // The cross, unless the part of the picture shown keeps more plain with the ring's
        // square inside.
        const TextureGpu& g = it->second;
        const float ring = layout(g.solidInset, g.solidInset);
        float plain = layout(g.solidEdge, g.solidCorner);
        if (plain < ring) plain = layout(g.solidInset, g.solidInset);
        if (plain * pixelsPerUnit2 < kMinInsidePixels) continue;
        const int first = static_cast<int>(canvasExtra_.size());
        auto quad = [&](int i0, int j0, int i1, int j1) {
            if (!(xs[i0] < xs[i1] && ys[j0] < ys[j1])) return;
            const CanvasVertex p{{xs[i0], ys[j0]}, {us[i0], vs[j0]}, a.color},
                q{{xs[i1], ys[j0]}, {us[i1], vs[j0]}, a.color},
                r{{xs[i1], ys[j1]}, {us[i1], vs[j1]}, a.color},
                t{{xs[i0], ys[j1]}, {us[i0], vs[j1]}, a.color};
            canvasExtra_.insert(canvasExtra_.end(), {p, q, r, p, r, t});
        };
        // The picture's rim: the bottom and top rows whole, the corners and the thin sides.
        quad(0, 0, 5, 1);
        quad(0, 4, 5, 5);
        quad(0, 1, 2, 2), quad(3, 1, 5, 2);
        quad(0, 3, 2, 4), quad(3, 3, 5, 4);
        quad(0, 2, 1, 3), quad(4, 2, 5, 3);
        const int rim = static_cast<int>(canvasExtra_.size()) - first;
        // The plain cross: the band across first (the part later layers may compose with).
        quad(1, 2, 4, 3);
        quad(2, 1, 3, 2);
        quad(2, 3, 3, 4);
        canvasSplits_.push_back(
            {bi, first, rim, static_cast<int>(canvasExtra_.size()) - first - rim});
    }
}

Color GlRenderer::ComposedColor(const Color* layers, int count) {
    // Over a pixel, layers blended one after the other: the last alpha plus what the earlier
    // ones leave through, and colours weighted the same way. That is exact in real numbers; an
    // 8-bit framebuffer rounds each blend (src x a and dst x (1 - a) each to the nearest step,
    // as Mesa's does), so the composed colour is the 8-bit one whose single blend comes nearest
    // to the layers' over every background: at most a step off (the nearest one by the formula
    // alone would be up to two off, over a whole card).
    float through = 1, premultiplied[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const Color& l = layers[i];
        premultiplied[0] = premultiplied[0] * (1 - l.a) + l.r * l.a;
        premultiplied[1] = premultiplied[1] * (1 - l.a) + l.g * l.a;
        premultiplied[2] = premultiplied[2] * (1 - l.a) + l.b * l.a;
        through *= 1 - l.a;
    }
    const float a = 1 - through;
    if (a <= 0) return Color(0, 0, 0, 0);
    const int a0 = To8(a);
    // What the blends leave over each background value, per channel.
    std::uint8_t layered[3][256];
    for (int ch = 0; ch < 3; ++ch)
        for (int d = 0; d < 256; ++d) {
            int x = d;
            for (int i = 0; i < count; ++i) {
                const Color& l = layers[i];
                const int a8 = To8(l.a), c8 = To8(ch == 0 ? l.r : ch == 1 ? l.g : l.b);
                x = std::min(255, Div255(c8 * a8) + Div255(x * (255 - a8)));
            }
            layered[ch][d] = static_cast<std::uint8_t>(x);
        }
    int bestWorst = 1 << 30, bestSum = 0, bestA = a0, bestC[3] = {0, 0, 0};
    for (int a8 = std::max(0, a0 - 2); a8 <= std::min(255, a0 + 2); ++a8) {
        int worst = 0, sum = 0, cs[3] = {0, 0, 0};
        for (int ch = 0; ch < 3; ++ch) {
            const int c0 = To8(premultiplied[ch] / a);
            int chWorst = 1 << 30, chSum = 0;
            for (int c8 = std::max(0, c0 - 3); c8 <= std::min(255, c0 + 3); ++c8) {
                int w = 0, s = 0;
                for (int d = 0; d < 256; ++d) {
                    const int one = std::min(255, Div255(c8 * a8) + Div255(d * (255 - a8)));
                    const int e = std::abs(one - layered[ch][d]);
                    w = std::max(w, e);
                    s += e;
                }
                if (w < chWorst || (w == chWorst && s < chSum)) chWorst = w, chSum = s, cs[ch] = c8;
            }
            worst = std::max(worst, chWorst);
            sum += chSum;
        }
        if (worst < bestWorst || (worst == bestWorst && sum < bestSum)) {
            bestWorst = worst, bestSum = sum, bestA = a8;
            std::copy(cs, cs + 3, bestC);
        }
    }
    return Color(bestC[0] / 255.0f, bestC[1] / 255.0f, bestC[2] / 255.0f, bestA / 255.0f);
}

Color GlRenderer::Composed(const Color& under, const Color& over, const Color* fade) {
    const Color layers[3] = {under, over, fade ? *fade : Color()};
    const int count = fade ? 3 : 2;
    // The same layers come back frame after frame: their colour is worked out once.
    for (const ComposedEntry& k : composed_)
        if (k.count == count && k.layers[0] == layers[0] && k.layers[1] == layers[1] &&
            (count == 2 || k.layers[2] == layers[2]))
            return k.color;
    const Color c = ComposedColor(layers, count);
    composed_[composedNext_] = {{layers[0], layers[1], layers[2]}, count, c};
    composedNext_ = (composedNext_ + 1) % composed_.size();
    return c;
}

void GlRenderer::FoldFade(const RenderFrame& frame, int fromVertex) {
    foldedVertex_ = foldUnder_ = -1;
    auto& verts = canvasUpload_;
    const Texture2D* white = Texture2D::whiteTexture().get();
    const float w = frame.canvasSize.x, h = frame.canvasSize.y;
    // A plain quad over the whole canvas, not clipped: its first vertex, or -1.
    auto cover = [&](const CanvasBatch& b, int t) {
        const CanvasVertex* v = &verts[static_cast<std::size_t>(t)];
        return !b.clipped && b.texture == white && t + 6 <= b.firstVertex + b.vertexCount &&
               IsPlainQuad(v) && v[0].position.x <= 0 && v[0].position.y <= 0 &&
               v[2].position.x >= w && v[2].position.y >= h && v[0].color.a > 0;
    };
    // The fade: the last see-through black cover. (One that hides everything is dealt with by
    // OpaqueCoverVertex: nothing under it is drawn.)
    const auto& batches = *frame.canvasBatches;
    int fade = -1, under = -1;
    std::size_t fadeBatch = 0;
    for (std::size_t bi = batches.size(); bi-- > 0 && fade < 0;) {
        const CanvasBatch& b = batches[bi];
        for (int t = b.firstVertex + b.vertexCount - 6; t >= std::max(b.firstVertex, fromVertex);
             t -= 3) {
            if (!cover(b, t)) continue;
            const Color& c = verts[static_cast<std::size_t>(t)].color;
            if (c.r == 0 && c.g == 0 && c.b == 0 && c.a < 1) fade = t, fadeBatch = bi;
            break;
        }
    }
    if (fade < 0) return;
    // The cover under it, the last drawn before it.
    for (std::size_t bi = fadeBatch + 1; bi-- > 0 && under < 0;) {
        const CanvasBatch& b = batches[bi];
        const int last = std::min(b.firstVertex + b.vertexCount, fade) - 6;
        for (int t = last; t >= std::max(b.firstVertex, fromVertex); t -= 3)
            if (cover(b, t)) {
                under = t;
                break;
            }
    }
    if (under < 0) return;
    // Black over everything at alpha f leaves (1 - f) of each pixel: the same as each layer
    // over the cover drawn (1 - f) as bright, and the fade blended into the cover. Everything
    // since the cover is darkened; the cover takes the fade's colour over its own; the fade
    // goes.
    const float keep = 1 - verts[static_cast<std::size_t>(fade)].color.a;
    for (int i = under + 6; i < fade; ++i) {
        Color& c = verts[static_cast<std::size_t>(i)].color;
        c.r *= keep, c.g *= keep, c.b *= keep;
    }
    foldUnder_ = under;
    foldCover_ = verts[static_cast<std::size_t>(under)].color;
    foldFade_ = verts[static_cast<std::size_t>(fade)].color;
    const Color folded = Composed(foldCover_, foldFade_, nullptr);
    for (int i = under; i < under + 6; ++i) verts[static_cast<std::size_t>(i)].color = folded;
    canvasSubs_.push_back({fade, 6, 0, 0});
    foldedVertex_ = fade;
}

void GlRenderer::ComposeStackedQuads(const RenderFrame& frame, int fromVertex,
                                     float pixelsPerUnit2) {
    plainQuads_.clear();
    const auto& verts = canvasUpload_;
    const auto& batches = *frame.canvasBatches;
    const Texture2D* white = Texture2D::whiteTexture().get();
    // Below this many pixels the blending saved does not pay for the extra pieces.
    constexpr float kMinPixels = 1024;
    // The plain quads in drawing order: untextured quads as DrawQuad lays them out (a b c, a c
    // d, one colour), and the plain insides of split panels.
    std::size_t nextSplit = 0;
    for (std::size_t bi = 0; bi < batches.size(); ++bi) {
        const CanvasBatch& b = batches[bi];
        if (nextSplit < canvasSplits_.size() && canvasSplits_[nextSplit].batch == bi) {
            const int inside =
                canvasSplits_[nextSplit].firstVertex + canvasSplits_[nextSplit].rimVertices;
            const CanvasVertex* v = &canvasExtra_[static_cast<std::size_t>(inside)];
            plainQuads_.push_back({v[0].position.x, v[0].position.y, v[2].position.x,
                                   v[2].position.y, v[0].color, b.firstVertex,
                                   static_cast<int>(nextSplit), b.clipped});
            ++nextSplit;
            continue;
        }
        if (b.texture != white) continue;
        const int end = b.firstVertex + b.vertexCount;
        for (int t = std::max(b.firstVertex, fromVertex); t + 3 <= end;) {
            const CanvasVertex* v = &verts[static_cast<std::size_t>(t)];
            if (t + 6 <= end && t != foldedVertex_ && IsPlainQuad(v)) {
                plainQuads_.push_back({v[0].position.x, v[0].position.y, v[2].position.x,
                                       v[2].position.y, v[0].color, t, -1, b.clipped});
                t += 6;
                continue;
            }
            t += 3;
        }
    }
    // Each large enough quad looks back through what was drawn before it for a plain quad
    // holding it; anything drawn between them over it ends the search.
    for (std::size_t qi = 0; qi < plainQuads_.size(); ++qi) {
        PlainQuad& q = plainQuads_[qi];
        if (q.used || q.clipped || q.color.a <= 0 ||
            (q.x1 - q.x0) * (q.y1 - q.y0) * pixelsPerUnit2 < kMinPixels)
            continue;
        std::size_t bq = qi;  // candidates for the quad under it, walked backwards
        int found = -1;
        for (int t = q.vertex - 3; t >= fromVertex && found < 0; t -= 3) {
            while (bq > 0 && plainQuads_[bq - 1].vertex > t) --bq;
            // Triangles of plain quads start at their quad's first vertex or three after it.
            if (bq > 0 && plainQuads_[bq - 1].split < 0 && plainQuads_[bq - 1].vertex + 6 > t) {
                PlainQuad& under = plainQuads_[bq - 1];
                if (under.x0 <= q.x0 && under.y0 <= q.y0 && under.x1 >= q.x1 && under.y1 >= q.y1) {
                    if (!under.used && !under.clipped && under.color.a > 0)
                        found = static_cast<int>(bq - 1);
                    break;
                }
            }
            const CanvasVertex* v = &verts[static_cast<std::size_t>(t)];
            const float tx0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
            const float tx1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
            const float ty0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
            const float ty1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
            if (tx1 > q.x0 && tx0 < q.x1 && ty1 > q.y0 && ty0 < q.y1) break;
        }
        if (found < 0) continue;
        PlainQuad& under = plainQuads_[static_cast<std::size_t>(found)];
        under.used = q.used = true;
        const Color& u = under.color;
        // Over a folded fade's cover the layers are the cover and the quad as they were, then
        // the fade.
        Color c;
        if (under.vertex == foldUnder_ && q.vertex < foldedVertex_) {
            const float keep = 1 - foldFade_.a;
            const Color own(q.color.r / keep, q.color.g / keep, q.color.b / keep, q.color.a);
            c = Composed(foldCover_, own, &foldFade_);
        } else {
            c = Composed(u, q.color, nullptr);
        }
        // The earlier quad round the later one: pieces with the later one's edges exactly, so
        // each pixel is drawn once, as SplitSolidPanels lays out a panel's rim.
        const int piecesAt = static_cast<int>(canvasExtra_.size());
        auto piece = [&](float x0, float y0, float x1, float y1) {
            if (!(x0 < x1 && y0 < y1)) return;
            const CanvasVertex p{{x0, y0}, {0, 0}, u}, r{{x1, y0}, {0, 0}, u},
                s{{x1, y1}, {0, 0}, u}, t{{x0, y1}, {0, 0}, u};
            canvasExtra_.insert(canvasExtra_.end(), {p, r, s, p, s, t});
        };
        piece(under.x0, under.y0, under.x1, q.y0);  // below
        piece(under.x0, q.y1, under.x1, under.y1);  // above
        piece(under.x0, q.y0, q.x0, q.y1);          // left
        piece(q.x1, q.y0, under.x1, q.y1);          // right
        canvasSubs_.push_back(
            {under.vertex, 6, piecesAt, static_cast<int>(canvasExtra_.size()) - piecesAt});
        if (q.split >= 0) {
            const CanvasSplit& split = canvasSplits_[static_cast<std::size_t>(q.split)];
            const std::size_t inside =
                static_cast<std::size_t>(split.firstVertex + split.rimVertices);
            for (std::size_t k = 0; k < 6; ++k) canvasExtra_[inside + k].color = c;
        } else {
            const int at = static_cast<int>(canvasExtra_.size());
            for (int k = 0; k < 6; ++k) {
                CanvasVertex cv = verts[static_cast<std::size_t>(q.vertex + k)];
                cv.color = c;
                canvasExtra_.push_back(cv);
            }
            canvasSubs_.push_back({q.vertex, 6, at, 6});
        }
    }
    std::sort(canvasSubs_.begin(), canvasSubs_.end(),
              [](const CanvasSub& a, const CanvasSub& b) { return a.vertex < b.vertex; });
}

// ---- read-back

std::vector<std::uint8_t> GlRenderer::ReadPixels(int x, int y, int width, int height) const {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(std::max(width, 0)) *
                                 std::max(height, 0) * 4);
    if (!px.empty()) ReadPixels(x, y, width, height, px.data());
    return px;
}

void GlRenderer::ReadPixels(int x, int y, int width, int height, std::uint8_t* out) const {
    if (width <= 0 || height <= 0) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

Color GlRenderer::ReadPixel(int x, int y) const {
    auto px = ReadPixels(x, y, 1, 1);
    // Bytes become 0 to 1: 255 gives 1 and 128 about 0.502.
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

// Blocks until the GPU has carried out the commands issued so far, where a flush merely sends them
// off.
void GlRenderer::Finish() const { glFinish(); }

void GlRenderer::EndFrame() {
    if (frameFence_) glDeleteSync(frameFence_);
    frameFence_ = fences_ ? glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr;
    frameEnded_ = true;
    // Without a flush the fence may sit in this thread's command buffer, unseen by the GL.
    if (frameFence_) glFlush();
}

void GlRenderer::WaitForPreviousFrame() {
    if (!frameEnded_) return;
    frameEnded_ = false;
    if (!frameFence_) {
        glFinish();
        return;
    }
    // Waits in steps, so a lost context or a driver that never signals cannot hang the game:
    // after two seconds the frame goes on as if the GL had caught up.
    constexpr GLuint64 kStepNs = 100'000'000;
    GLenum r = GL_TIMEOUT_EXPIRED;
    for (int step = 0; step < 20 && r == GL_TIMEOUT_EXPIRED; ++step)
        r = glClientWaitSync(frameFence_, GL_SYNC_FLUSH_COMMANDS_BIT, kStepNs);
    if (r == GL_WAIT_FAILED) glFinish();
    glDeleteSync(frameFence_);
    frameFence_ = nullptr;
}

// Reports one error and discards the others, as GL can hold several at once. The next call then
// speaks only of what happened since. An invalid operation reads "GL error 0x0502".
std::string GlRenderer::TakeError() const {
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "GL error 0x%04x", e);
    while (glGetError() != GL_NO_ERROR) {
    }
    return buf;
}

}  // namespace Engine
