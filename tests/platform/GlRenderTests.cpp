// Offscreen renders whose pixels prove the drawing rules: colours, HSV, overrides, textures,
// hidden renderers, blending, shadows, shape morphs, particles, the 2D layer and the sky.
#include <cmath>
#include <optional>

#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "tests/platform/GlTestFixture.h"

using namespace Engine;
using BriskTest::GlTest;
using BriskTest::Near;

namespace {
// Solves the quadratic for a ray meeting a sphere and returns the distance to the nearer hit. The
// leading coefficient is left out, so ray.direction must have length 1. From (0, 0, -5) along +Z
// at a unit sphere round the origin, b is -5, disc is 25 - (25 - 1) = 1 and t is 5 - 1 = 4.
std::optional<float> HitSphere(const Ray& ray, const Vector3& centre, float radius) {
    Vector3 oc = ray.origin - centre;
    float b = Vector3::Dot(oc, ray.direction);
    float disc = b * b - (oc.sqrMagnitude() - radius * radius);
    // A negative value means the ray's line passes the sphere by; it must be ruled out before the
    // square root, which would give NaN.
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    // The nearer hit lies behind the origin. A ray that starts inside the sphere ends here too,
    // since the farther root is not tried.
    if (t < 0) return std::nullopt;
    return t;
}
}  // namespace

// Each case: a box filling the middle of the view, lit head-on by a white light, no ambient.
TEST_F(GlTest, SurfaceColourRules) {
    // hsvS and hsvV go into the material as _HSV_S and _HSV_V, and light is the light's intensity.
    // Expected colours are what the centre pixel must read, within the tolerance of Near.
    struct Case {
        const char* what;
        Color base;
        float hsvS, hsvV, light;
        Color emission;
        Color expected;
    };
    // The HSV numbers multiply the colour's own saturation and value; they do not replace them.
    // (0.8, 0.4, 0.4) already has saturation 0.5, so a factor of 0.5 moves each channel halfway to
    // the largest: 0.8 - 0.4 * 0.5 = 0.6. Saturation 0 gives the largest channel, 0.6, and not the
    // mean. Emission is added after the light: 0.2 * 0.5 = 0.1 red, with the 0.3 green untouched
    // by the halved light.
    const Case cases[] = {
        {"a red box reads red", Color::red(), 1, 1, 1, Color::black(), Color::red()},
        {"half the light, half the colour", Color(0.8f, 0.4f, 0.2f), 1, 1, 0.5f, Color::black(),
         Color(0.4f, 0.2f, 0.1f)},
        {"saturation 0 reads grey", Color(0.6f, 0.2f, 0.2f), 0, 1, 1, Color::black(),
         Color(0.6f, 0.6f, 0.6f)},
        {"half saturation", Color(0.8f, 0.4f, 0.4f), 0.5f, 1, 1, Color::black(),
         Color(0.8f, 0.6f, 0.6f)},
        {"value 0.5 halves the brightness", Color(0.8f, 0.2f, 0.2f), 1, 0.5f, 1, Color::black(),
         Color(0.4f, 0.1f, 0.1f)},
        {"value 0 reads black", Color(0.2f, 0.9f, 0.3f), 1, 0, 1, Color::black(), Color::black()},
        {"emission is added unlit", Color(0.2f, 0, 0), 1, 1, 0.5f, Color(0, 0.3f, 0),
         Color(0.1f, 0.3f, 0)},
    };
    MakeCamera();
    Light* light = MakeLight();
    auto mat = Material::Create("m", Color::white());
    MeshRenderer* box = Make(PrimitiveType::Cube, {0, 0, 0}, mat, {2, 2, 2});
    // One material and one light serve all the cases, so every pass sets all five inputs; one left
    // out would carry over from the case before.
    for (const Case& c : cases) {
        mat->SetColor(c.base);
        mat->SetFloat("_HSV_S", c.hsvS);
        mat->SetFloat("_HSV_V", c.hsvV);
        mat->SetColor("_EmissionColor", c.emission);
        light->intensity = c.light;
        Frame();
        EXPECT_TRUE(Near(Centre(), c.expected)) << c.what;
    }
    // The ambient term lights faces the light does not reach.
    RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.5f);
    // Turned half round, the light shines on the far side of the box, and the face in view gets
    // the ambient term alone: 0.8 * 0.5 = 0.4 red.
    light->transform()->SetEulerAngles({0, 180, 0});
    mat->SetColor(Color(0.8f, 0.6f, 0.4f));
    mat->SetFloat("_HSV_S", 1);
    mat->SetFloat("_HSV_V", 1);
    // The last case left 0.3 of green emission on the material, which would be added to the
    // ambient result.
    mat->SetColor("_EmissionColor", Color::black());
    Frame();
    EXPECT_TRUE(Near(Centre(), Color(0.4f, 0.3f, 0.2f))) << "ambient only";
    (void)box;
}

// Hides the box in two ways, by its renderer and by its object, and checks that the background
// shows each time and that the box comes back.
TEST_F(GlTest, AHiddenRendererDrawsNothing) {
    MakeCamera(Color(0, 0, 1));
    MakeLight();
    MeshRenderer* box =
        Make(PrimitiveType::Cube, {0, 0, 0}, Material::Create("red", Color::red()), {2, 2, 2});
    Frame();
    // Stops here if the box was not visible to begin with, as the background showing later would
    // then prove nothing.
    ASSERT_TRUE(Near(Centre(), Color::red()));
    box->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(Centre(), Color(0, 0, 1))) << "disabled";
    // The renderer is switched on again before its object is switched off, so the next frame tests
    // the inactive object alone.
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(Near(Centre(), Color(0, 0, 1))) << "inactive object";
    box->gameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(Near(Centre(), Color::red()));
}

// A block set on one renderer must change neither the shared material nor the other renderer that
// uses it.
TEST_F(GlTest, PropertyBlocksTintOneRendererOfASharedMaterial) {
    MakeCamera();
    MakeLight();
    auto shared = Material::Create("shared", Color::red());
    MeshRenderer* left = Make(PrimitiveType::Cube, {-1.2f, 0, 0}, shared);
    MeshRenderer* right = Make(PrimitiveType::Cube, {1.2f, 0, 0}, shared);
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", Color::green());
    // The material itself stays red, so the left box shows whether the green leaks out of this
    // block.
    right->SetPropertyBlock(block);
    Frame();
    Vector3 l = Camera::main()->WorldToScreenPoint(left->transform()->position());
    Vector3 r = Camera::main()->WorldToScreenPoint(right->transform()->position());
    EXPECT_TRUE(Near(Pixel(int(l.x), int(l.y)), Color::red()));
    EXPECT_TRUE(Near(Pixel(int(r.x), int(r.y)), Color::green()));
    MaterialPropertyBlock grey;
    // This block holds no base colour, so the red still comes from the material. Its largest
    // channel is 1, and with no saturation all three channels rise to 1.
    grey.SetFloat("_HSV_S", 0);
    left->SetPropertyBlock(grey);
    Frame();
    EXPECT_TRUE(Near(Pixel(int(l.x), int(l.y)), Color::white())) << "red at value 1, no saturation";
    EXPECT_TRUE(Near(Pixel(int(r.x), int(r.y)), Color::green()));
}

TEST_F(GlTest, BaseMapWithScaleAndOffset) {
    MakeCamera();
    MakeLight();
    auto tex = std::make_shared<Texture2D>(2, 1);
    // With point sampling each half of the quad is one flat colour; smoothed, the two texels would
    // run into each other between the sampled pixels.
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Color::red());
    tex->SetPixel(1, 0, Color::green());
    auto mat = Material::Create("tex", Color::white());
    mat->SetMainTexture(tex);
    mat->lit = false;
    // A quad facing the camera exactly as wide as the view: u runs 0..1 left to right.
    Camera* cam = Camera::main();
    // Twice the distance times the tangent of half the field of view is the height of the view at
    // that distance, here 5 units from the camera; the aspect turns it into a width. The sample
    // pixels rely on this: a quarter of the way across the screen is then u = 0.25.
    float viewWidth = 2 * 5 * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) * cam->aspect();
    Make(PrimitiveType::Quad, {0, 0, 0}, mat, {viewWidth, 6, 1});
    Frame();
    const int y = kHeight / 2, left = kWidth / 4, right = kWidth * 3 / 4;
    EXPECT_TRUE(Near(Pixel(left, y), Color::red()));
    EXPECT_TRUE(Near(Pixel(right, y), Color::green()));
    // The left sample moves from u = 0.25 to 0.75, the green texel. The right one moves from 0.75
    // to 1.25, which wraps to 0.25, the red texel.
    mat->SetMainTextureOffset({0.5f, 0});
    Frame();
    EXPECT_TRUE(Near(Pixel(left, y), Color::green()));
    EXPECT_TRUE(Near(Pixel(right, y), Color::red()));
    mat->SetMainTextureOffset({0, 0});
    // At an eighth of the width u is 0.125 * 2 = 0.25, red; at three eighths it is 0.75, green; at
    // five eighths it is 1.25, which wraps to red again.
    mat->SetMainTextureScale({2, 1});  // repeats: red, green, red, green across
    Frame();
    EXPECT_TRUE(Near(Pixel(kWidth / 8, y), Color::red()));
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 8, y), Color::green()));
    EXPECT_TRUE(Near(Pixel(kWidth * 5 / 8, y), Color::red()));
    // Changed pixels reach the GPU after Apply.
    tex->SetPixel(0, 0, Color::blue());
    tex->Apply();
    Frame();
    EXPECT_TRUE(Near(Pixel(kWidth / 8, y), Color::blue()));
}

// Each index list given to the mesh is drawn with the material at the same position in the
// renderer's list.
TEST_F(GlTest, SubMeshesDrawWithTheirOwnMaterials) {
    MakeCamera();
    MakeLight();
    auto mesh = std::make_shared<Mesh>();
    // Two squares side by side facing the camera, one per sub-mesh.
    mesh->SetVertices({{-2, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-2, 1, 0}, {2, -1, 0}, {2, 1, 0}});
    // The normals point along -Z, towards the camera, and the lit material needs them to show its
    // full colour.
    mesh->SetNormals(std::vector<Vector3>(6, Vector3::back()));
    // Both squares use vertices 1 and 2 on the seam at x = 0. All four triangles run clockwise as
    // seen from the camera; turned the other way they would be back faces.
    mesh->SetTriangles({0, 3, 2, 0, 2, 1}, 0);
    mesh->SetTriangles({1, 2, 5, 1, 5, 4}, 1);
    auto* r = GameObject::Create("two")->AddComponent<MeshRenderer>(mesh);
    r->SetSharedMaterials(
        {Material::Create("a", Color::red()), Material::Create("b", Color::blue())});
    Frame();
    // Eight pixels to either side of the middle is clear of the seam, so each sample falls well
    // inside one square.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 8, kHeight / 2), Color::red()));
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 8, kHeight / 2), Color::blue()));
}

TEST_F(GlTest, TransparentSurfacesBlendOverOpaqueOnes) {
    MakeCamera();
    MakeLight();
    auto glass = Material::CreateTransparent("glass", Color(0, 0, 1, 0.5f));
    // Unlit, so the blend sums below need no light term.
    glass->lit = false;
    // Made first and nearer, yet drawn after the box behind it.
    Make(PrimitiveType::Quad, {0, 0, -1}, glass, {6, 6, 1});
    auto red = Material::Create("red", Color::red());
    red->lit = false;
    Make(PrimitiveType::Cube, {0, 0, 1}, red, {2, 2, 2});
    Frame();
    EXPECT_TRUE(Near(Centre(), Color(0.5f, 0, 0.5f)));
    EXPECT_TRUE(Near(Pixel(2, 2), Color(0, 0, 0.5f))) << "over the background";
    // Switched on a material already in use, so the next frame must pick it up. The glass still
    // adds its colour times its alpha, 0.5 blue, but no longer dims what is behind: red stays 1
    // where the alpha blend halved it.
    glass->blendMode = BlendMode::Additive;
    Frame();
    EXPECT_TRUE(Near(Centre(), Color(1, 0, 0.5f)));
}

// Shapes of one mesh are drawn together; each must still get its own matrix and surface, also
// past the size of the parts a software rasteriser is handed at a time.
TEST_F(GlTest, ManyShapesOfOneMeshKeepTheirOwnPlaceAndColour) {
    Camera* cam = MakeCamera();
    MakeLight();
    std::vector<Material*> mats;
    std::vector<Vector3> centres;
    std::vector<std::shared_ptr<Material>> keep;
    // A grid of 6 columns and 8 rows. Cubes 0.3 wide stand 0.42 apart, so background shows between
    // them and a cube drawn in another's place gives the wrong colour. Shape 0 is at (-1.05,
    // -1.47) and shape 47 at (1.05, 1.47).
    for (int i = 0; i < 48; ++i) {
        // Every third one shares a material and tints it through its renderer instead.
        Color c = Color::HSVToRGB(i / 48.0f, 1, 1);
        // A shape tinted through its renderer starts white, so a block that is lost or given to
        // another shape shows. Hues are 1/48 of the circle apart, a step of 0.125 in one channel
        // between neighbours.
        auto mat = Material::Create("m", i % 3 == 0 ? Color::white() : c);
        mat->lit = false;
        keep.push_back(mat);
        Vector3 at((i % 6 - 2.5f) * 0.42f, (i / 6 - 3.5f) * 0.42f, 0);
        MeshRenderer* r = Make(PrimitiveType::Cube, at, mat, {0.3f, 0.3f, 0.3f});
        if (i % 3 == 0) {
            MaterialPropertyBlock block;
            block.SetColor("_BaseColor", c);
            r->SetPropertyBlock(block);
        }
        centres.push_back(at);
    }
    Frame();
    for (int i = 0; i < 48; ++i) {
        Vector3 p = cam->WorldToScreenPoint(centres[i]);
        EXPECT_TRUE(Near(Pixel(int(p.x), int(p.y)), Color::HSVToRGB(i / 48.0f, 1, 1)))
            << "shape " << i;
    }
}

// A mirroring scale turns the faces inside out; the light must still fall on the outside.
TEST_F(GlTest, AMirroredShapeIsLitLikeItsTwin) {
    Camera* cam = MakeCamera();
    // The light has no sideways part, so it shades a sphere alike on its left and right halves,
    // and the two spheres can be compared at matching points.
    MakeLight({-60, 0, 0});  // from below-front, so the lit side is lower
    auto mat = Material::Create("m", Color::white());
    MeshRenderer* plain = Make(PrimitiveType::Sphere, {-1, 0, 0}, mat, {1.5f, 1.5f, 1.5f});
    // Only x is negative. A sphere mirrored that way keeps its outline, so just the facing and the
    // normals can go wrong.
    MeshRenderer* mirrored = Make(PrimitiveType::Sphere, {1, 0, 0}, mat, {-1.5f, 1.5f, 1.5f});
    Frame();
    for (float dy : {-0.5f, 0.0f, 0.5f}) {
        Vector3 a = cam->WorldToScreenPoint({-1, dy, -0.6f});
        Vector3 b = cam->WorldToScreenPoint({1, dy, -0.6f});
        EXPECT_TRUE(Near(Pixel(int(a.x), int(a.y)), Pixel(int(b.x), int(b.y)), 4.0f / 255))
            << "height " << dy;
    }
    Vector3 low = cam->WorldToScreenPoint({1, -0.5f, -0.6f});
    Vector3 high = cam->WorldToScreenPoint({1, 0.5f, -0.6f});
    // The comparison above would also pass if both spheres were flat or lit from the wrong side.
    // The lower part must therefore be brighter than the upper by more than 0.2.
    EXPECT_GT(Pixel(int(low.x), int(low.y)).r, Pixel(int(high.x), int(high.y)).r + 0.2f);
    (void)plain;
    (void)mirrored;
}

// See-through surfaces keep their far-to-near order even when the nearest and the farthest
// could be drawn together and one of another shape lies between them.
TEST_F(GlTest, SeeThroughShapesOfOneKindBlendInDepthOrder) {
    // The two red quads share a mesh and a material, which makes them candidates for one draw, but
    // the green cube between them forbids it. Red, red, green would end at (0.375, 0.5, 0), and
    // green, red, red at (0.75, 0.125, 0), both well away from the expected (0.625, 0.25, 0).
    MakeCamera();
    auto red = Material::CreateTransparent("red", Color(1, 0, 0, 0.5f));
    auto green = Material::CreateTransparent("green", Color(0, 1, 0, 0.5f));
    red->lit = green->lit = false;
    Make(PrimitiveType::Quad, {0, 0, 1}, red, {6, 6, 1});        // far
    // So thin that it acts as a single sheet; the expected colour counts the green once, so only
    // one of its large faces may blend.
    Make(PrimitiveType::Cube, {0, 0, 0}, green, {6, 6, 0.01f});  // middle, of another shape
    Make(PrimitiveType::Quad, {0, 0, -1}, red, {6, 6, 1});       // near
    Frame();
    // Over black: far red 0.5, then green halves it and adds 0.5, then red halves that.
    EXPECT_TRUE(Near(Centre(), Color(0.5f + 0.125f, 0.25f, 0)));
}

// Every pixel showing the sphere has a ray that hits it, every background pixel one that misses.
TEST_F(GlTest, EachPixelsRayHitsWhatIsDrawnThere) {
    Camera* cam = MakeCamera();
    // The camera is off the axis and turned both ways, so a flipped axis or wrong sign in the ray
    // shows up and is not hidden by symmetry.
    cam->transform()->SetPosition({0.3f, 0.8f, -4});
    cam->transform()->SetEulerAngles({10, -5, 0});
    auto mat = Material::Create("green", Color::green());
    mat->lit = false;
    const Vector3 centre(0.4f, 0.2f, 1.0f);
    const float radius = 0.9f;
    RenderSettings::lowDetailPixels = 0;  // the full sphere: its silhouette is within 1.5%
    Make(PrimitiveType::Sphere, centre, mat, {2 * radius, 2 * radius, 2 * radius});
    Frame();
    auto px = gl->ReadPixels(0, 0, kWidth, kHeight);
    int sphere = 0, background = 0, disagree = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Four bytes a pixel, and + 1 picks green, the one channel that tells the sphere from
            // the black background.
            bool drawn = px[(y * kWidth + x) * 4 + 1] > 128;
            // The half steps aim the ray through the middle of the pixel, where the GL samples
            // coverage; a ray through the corner would be off by half a pixel along the outline.
            Ray ray = cam->ScreenPointToRay({x + 0.5f, y + 0.5f, 0});
            // The mesh is a tessellated sphere: near the silhouette it lies up to 1% inside.
            bool inner = HitSphere(ray, centre, radius * 0.985f).has_value();
            bool outer = HitSphere(ray, centre, radius * 1.005f).has_value();
            // Between the two radii, about 0.887 and 0.905, the mesh and the ideal sphere may
            // rightly differ, so those pixels are not counted.
            if (inner != outer) continue;
            (drawn ? sphere : background)++;
            if (drawn != inner) ++disagree;
        }
    // Both counts must be large, or no disagreement could simply mean that the sphere filled the
    // view or was missing from it.
    EXPECT_GT(sphere, 300);
    EXPECT_GT(background, 300);
    EXPECT_EQ(disagree, 0);
}

TEST_F(GlTest, GroundShadowFallsOnReceiversAlongTheLight) {
    Camera* cam = MakeCamera(Color(0, 0, 1));
    cam->transform()->SetPosition({0, 8, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    Light* light = MakeLight({45, 0, 0});  // downwards and along +Z
    // Half strength turns the white, unlit ground into 0.5 grey, which no other surface here has,
    // so shadow can be told from ground, box and background.
    light->shadowStrength = 0.5f;
    auto groundMat = Material::Create("ground", Color::white());
    groundMat->lit = false;
    MeshRenderer* ground = Make(PrimitiveType::Plane, {0, 0, 0}, groundMat);
    auto boxMat = Material::Create("box", Color::red());
    boxMat->lit = false;
    Make(PrimitiveType::Cube, {0, 1.5f, -1.5f}, boxMat);
    Frame();
    // At 45 degrees the box at height 1.5 throws its shadow 1.5 further along +Z.
    Vector3 shadow = cam->WorldToScreenPoint({0, 0, 0});
    // To the side of the shadow, which is 1 wide and centred on x = 0, so this ground stays lit.
    Vector3 lit = cam->WorldToScreenPoint({2.5f, 0, 0});
    Vector3 box = cam->WorldToScreenPoint({0, 2, -1.5f});
    EXPECT_TRUE(Near(Pixel(int(shadow.x), int(shadow.y)), Color(0.5f, 0.5f, 0.5f))) << "shadow";
    EXPECT_TRUE(Near(Pixel(int(lit.x), int(lit.y)), Color::white())) << "lit ground";
    EXPECT_TRUE(Near(Pixel(int(box.x), int(box.y)), Color::red())) << "the box itself";
    // Overlapping casters darken once.
    Make(PrimitiveType::Cube, {0, 1.6f, -1.6f}, boxMat);
    // The second box is 0.1 higher and 0.1 further back, so its shadow is also centred on z = 0.
    // Darkening once per caster would give 0.25 there.
    Frame();
    EXPECT_TRUE(Near(Pixel(int(shadow.x), int(shadow.y)), Color(0.5f, 0.5f, 0.5f))) << "twice";
    ground->receiveShadows = false;
    Frame();
    EXPECT_TRUE(Near(Pixel(int(shadow.x), int(shadow.y)), Color::white())) << "not a receiver";
    // Receiving is switched on again first, so the light's own setting is the only thing left that
    // can remove the shadow.
    ground->receiveShadows = true;
    light->shadows = LightShadows::None;
    Frame();
    EXPECT_TRUE(Near(Pixel(int(shadow.x), int(shadow.y)), Color::white())) << "shadows off";
}

// Convex shapes throw their shadow as one outline polygon; it must cover the pixels their
// faces, flattened one by one, would.
TEST_F(GlTest, ShadowOutlinesCoverWhatTheFlattenedFacesCover) {
    Camera* cam = MakeCamera(Color(0, 0, 1));
    cam->transform()->SetPosition({0, 8, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    Light* light = MakeLight({50, 30, 0});
    light->shadowStrength = 0.5f;
    auto groundMat = Material::Create("ground", Color::white());
    groundMat->lit = false;
    Make(PrimitiveType::Plane, {0, 0, 0}, groundMat);
    auto casterMat = Material::Create("caster", Color::red());
    casterMat->lit = false;
    struct Case {
        PrimitiveType type;
        Vector3 euler, scale;
    };
    // Each shape is turned or stretched so that its shadow is not a plain circle or square. The
    // sphere is left unturned and gets a longer x axis instead.
    for (const Case& c : {Case{PrimitiveType::Sphere, {0, 0, 0}, {1.5f, 1, 1}},
                          Case{PrimitiveType::Capsule, {60, 20, 0}, {0.6f, 0.8f, 0.6f}},
                          Case{PrimitiveType::Cylinder, {30, 0, 70}, {0.8f, 0.7f, 0.8f}},
                          Case{PrimitiveType::Cube, {20, 45, 10}, {1.2f, 0.5f, 0.9f}}}) {
        MeshRenderer* caster = Make(c.type, {-1.5f, 2, -2}, casterMat, c.scale);
        caster->transform()->SetEulerAngles(c.euler);
        const Mesh& mesh = *Primitives::Get(c.type);
        // The mesh whose convex flag is switched is the low-detail one where there is one, as that
        // is taken to throw the shadow. The const is cast away because the flag is changed on the
        // shared primitive itself, not on a copy.
        Mesh& shadowMesh = mesh.lowDetail ? *mesh.lowDetail : const_cast<Mesh&>(mesh);
        // Draws a frame and marks the pixels that show shadowed ground. The red caster and the
        // blue background do not match the grey, so they count as not dark in both runs.
        auto shadowed = [&] {
            Frame();
            std::vector<bool> dark;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    dark.push_back(Near(Pixel(x, y), Color(0.5f, 0.5f, 0.5f)));
            return dark;
        };
        // If the flag were off already, both runs would draw face by face and agree without
        // testing the outline.
        ASSERT_TRUE(shadowMesh.convex);
        const std::vector<bool> outline = shadowed();
        shadowMesh.convex = false;
        const std::vector<bool> faces = shadowed();
        // The primitive is shared, so the flag must be put back or later users of this mesh would
        // lose the outline.
        shadowMesh.convex = true;
        // The allowance is a fiftieth of the face-by-face area, rounded down: 200 shadowed pixels
        // let 4 differ. The minimum of 80 keeps two empty shadows from passing as equal.
        int inFaces = 0, differ = 0;
        for (std::size_t i = 0; i < faces.size(); ++i) {
            inFaces += faces[i];
            differ += faces[i] != outline[i];
        }
        EXPECT_GT(inFaces, 80) << "shape " << static_cast<int>(c.type);
        // Only pixels on the edge may land either way.
        EXPECT_LE(differ, inFaces / 50) << "shape " << static_cast<int>(c.type);
        // The next case puts its caster in the same place, so this one has to go or the two
        // shadows would be measured together.
        DestroyImmediate(caster->gameObject());
        Frame();
    }
}

TEST_F(GlTest, SquashMorphChangesTheDrawnShape) {
    Camera* cam = MakeCamera();
    auto mat = Material::Create("m", Color::white());
    mat->lit = false;
    MeshRenderer* s = Make(PrimitiveType::Sphere, {0, 0, 0}, mat, {2, 2, 2});
    // The sphere has radius 1. This point lies on its surface, as 0.8 and 0.6 squared add up to 1,
    // while the side point is about 1.35 from the centre, outside it. The full squash must swap
    // the two: the first uncovered, the second covered.
    Vector3 nearTop = cam->WorldToScreenPoint({0, 0.8f, -0.6f});
    Vector3 side = cam->WorldToScreenPoint({1.25f, 0, -0.5f});
    Frame();
    EXPECT_TRUE(Near(Pixel(int(nearTop.x), int(nearTop.y)), Color::white()));
    EXPECT_TRUE(Near(Pixel(int(side.x), int(side.y)), Color::black()));
    s->SetBlendShapeWeight(PrimitiveShape::Squash, 100);
    Frame();
    EXPECT_TRUE(Near(Pixel(int(nearTop.x), int(nearTop.y)), Color::black())) << "flattened";
    EXPECT_TRUE(Near(Pixel(int(side.x), int(side.y)), Color::white())) << "widened";
}

TEST_F(GlTest, ParticlesAndTheSkyGradient) {
    Camera* cam = MakeCamera();
    cam->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skyTopColor = Color(0, 0, 1);
    RenderSettings::skyHorizonColor = Color(1, 1, 1);
    RenderSettings::skyGroundColor = Color(0, 1, 0);
    // A level view puts the horizon at the middle row. The 120 degree field of view then reaches
    // 60 degrees up and down, enough for the top row to show a clear part of the gradient.
    cam->transform()->SetEulerAngles({0, 0, 0});
    cam->fieldOfView = 120;
    Frame();
    Color top = Pixel(kWidth / 2, kHeight - 1), mid = Centre(), bottom = Pixel(kWidth / 2, 0);
    // Between the white horizon and the blue zenith, blue stays at 1 while red falls, so this
    // difference measures how far up the gradient the pixel is.
    EXPECT_GT(top.b - top.r, 0.3f) << "towards the zenith";
    EXPECT_TRUE(Near(mid, Color::white(), 0.15f)) << "the horizon";
    EXPECT_TRUE(Near(bottom, Color::green(), 0.05f)) << "below the horizon";

    cam->clearFlags = CameraClearFlags::SolidColor;
    GameObject* go = GameObject::Create("burst");
    auto* ps = go->AddComponent<ParticleSystem>();
    // With no rate, speed or radius, the one particle from Emit sits still at the origin and
    // covers the centre pixel.
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startSize = 2.0f;
    ps->shapeRadius = 0;
    // The texture and colour are changed on a clone, which leaves the material the system came
    // with as it was.
    auto m = ps->sharedMaterial()->Clone();
    m->SetMainTexture(nullptr);  // solid squares
    m->SetColor(Color(1, 0.5f, 0, 1));
    ps->SetSharedMaterial(m);
    ps->Emit(1);
    Frame();
    EXPECT_TRUE(Near(Centre(), Color(1, 0.5f, 0)));
    ps->Clear();
    Frame();
    EXPECT_TRUE(Near(Centre(), Color::black()));
}

// Particles draw whatever face culling their material asks for: billboards face the camera
// by construction, so a plain material's back-face culling must not hide them.
TEST_F(GlTest, ParticlesDrawWithACullingMaterial) {
    MakeCamera();
    for (auto cull : {CullMode::Back, CullMode::Front, CullMode::Off}) {
        // Adds the culling mode to any failure message, since the check reads the same on each
        // pass.
        SCOPED_TRACE(static_cast<int>(cull));
        GameObject* go = GameObject::Create("burst");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->startSize = 2.0f;
        ps->shapeRadius = 0;
        auto m = Material::Create("Spark", Color(0, 0.5f, 1, 1));
        m->lit = false;
        m->cullMode = cull;
        ps->SetSharedMaterial(m);
        ps->Emit(1);
        Frame();
        EXPECT_TRUE(Near(Centre(), Color(0, 0.5f, 1)));
        // A particle left over from this pass would paint the centre in the next and hide a mode
        // that draws nothing.
        DestroyImmediate(go);
    }
}

TEST_F(GlTest, CanvasQuadsAndText) {
    MakeCamera();
    Canvas2D::DrawQuad({0, 0, 10, 10}, nullptr, Color::red());
    Canvas2D::DrawQuad({5, 5, 10, 10}, nullptr, Color(0, 0, 1, 0.5f));  // drawn later, on top
    // The clip spans x from 40 to 64 and the green quad x from 30 to 60, so the quad is cut at 40:
    // the pixel at 35 stays black and the one at 45 is green.
    Canvas2D::PushClipRect({40, 0, 24, 24});
    Canvas2D::DrawQuad({30, 0, 30, 20}, nullptr, Color::green());
    Canvas2D::PopClipRect();
    Frame();
    EXPECT_TRUE(Near(Pixel(2, 2), Color::red()));
    EXPECT_TRUE(Near(Pixel(7, 7), Color(0.5f, 0, 0.5f)));
    EXPECT_TRUE(Near(Pixel(12, 12), Color(0, 0, 0.5f)));
    EXPECT_TRUE(Near(Pixel(35, 5), Color::black())) << "clipped away";
    EXPECT_TRUE(Near(Pixel(45, 5), Color::green()));
    // Nothing was queued since the last frame, so quads still on screen would have been kept from
    // it.
    Frame();
    EXPECT_TRUE(Near(Pixel(2, 2), Color::black())) << "the 2D layer lasts one frame";

    // Text needs an installed font. The skip comes after the quad checks, so those have run either
    // way.
    if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const Vector2 at(4, 40);
    const float size = 24;
    Canvas2D::DrawText("HH", at, size, Color::white(), TextAlignment::LowerLeft);
    // Measured with the same string and size as drawn; the pixel count below ties the measured box
    // to the glyphs that really appear.
    Vector2 box = Canvas2D::MeasureText("HH", size);
    Frame();
    auto px = gl->ReadPixels(0, 0, kWidth, kHeight);
    // Lit pixels are sorted by whether they fall in the measured box, widened by one pixel for
    // soft edges. Some must be inside, or text that was never drawn would pass, and none may be
    // outside.
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool lit = px[(y * kWidth + x) * 4] > 64;
            bool in =
                x >= at.x - 1 && x <= at.x + box.x + 1 && y >= at.y - 1 && y <= at.y + box.y + 1;
            (in ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}
