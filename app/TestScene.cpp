/*
 * Builds a scene by hand that exercises the engine's rendering, particles, trails, physics,
 * animation and interface in one view. BuildTestScene creates the objects once, and small
 * behaviours attached to them do the moving from then on. Those behaviours look up sibling
 * components without a null check, so each must sit on an object that has what it uses. The scene
 * can be registered with a world and loaded by index, or built straight into the active scene.
 */
#include "app/TestScene.h"

#include <cmath>
#include <cstdio>

#include "console/shaders/OrvaOutline.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/characters/Humanoid.h"
#include "engine/characters/RagdollBodies.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Brisk {
namespace {
using namespace Engine;

class Spin : public Behaviour {
public:
    Vector3 degreesPerSecond{0, 45, 0};
    // Scaling by the frame's time makes the rate independent of the frame rate: at 45 degrees per
    // second a turn takes 8 s.
    void Update() override { transform()->Rotate(degreesPerSecond * Time::deltaTime()); }
};

// Circles a fixed centre, with the position computed from the clock instead of added up, so it
// cannot drift. At speed 2 a lap takes about 3.14 s, and the doubled angle on y makes it rise and
// dip twice per lap.
class Orbit : public Behaviour {
public:
    Vector3 centre;
    float radius = 1.5f, speed = 2.0f, bob = 0.4f;
    void Update() override {
        float t = Time::time() * speed;
        transform()->SetPosition(
            centre + Vector3(std::cos(t) * radius, std::sin(t * 2) * bob, std::sin(t) * radius));
    }
};

// One sine wave drives two blend shapes: its positive half squashes up to 100 and its negative
// half stretches up to 60. The idle shape is set to 0 each frame, so the two are not mixed. A full
// cycle takes about 1.57 s.
class SquashLoop : public Behaviour {
public:
    void Update() override {
        float s = std::sin(Time::time() * 4.0f);
        auto* r = GetComponent<MeshRenderer>();
        r->SetBlendShapeWeight(PrimitiveShape::Squash, s > 0 ? s * 100 : 0);
        r->SetBlendShapeWeight(PrimitiveShape::Stretch, s < 0 ? -s * 60 : 0);
    }
};

// Walks a humanoid round a circle: the controller moves it, the animator swings its limbs.
class CircleWalk : public Behaviour {
public:
    float speed = 0.8f;           // units per second
    float degreesPerSecond = 60;  // turning rate; radius = speed / (rate in radians): 0.76
    void Start() override {
        auto* animator = GetComponent<Animator>();
        animator->SetBool("Walk", true);
        // Passed on only once, so changing speed later alters the movement but not the value the
        // animator was given.
        animator->SetFloat("Speed", speed);
    }
    void Update() override {
        // Turning comes first so that the step below follows this frame's heading. A full circle
        // takes 6 s.
        transform()->Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0));
        GetComponent<CharacterController>()->SimpleMove(transform()->forward() * speed);
    }
};

// Switches a humanoid to its ragdoll on its first frame with a shove back and up, so it falls
// over and comes to rest lying on the ground.
class KnockDown : public Behaviour {
public:
    Vector3 push{0, 1.0f, -1.5f};  // metres per second, in the humanoid's own space
    void Start() override {
        auto* h = GetComponent<Humanoid>();
        // The switch has to come before the loop below, which pushes the ragdoll's bodies.
        h->SetRagdoll(true);
        const Vector3 v = transform()->TransformDirection(push);
        // Every body gets the same change of velocity whatever its mass, so the figure starts off
        // moving as a whole.
        for (auto& body : h->ragdoll()->bodies) body->AddForce(v, ForceMode::VelocityChange);
    }
};

// Title, a panel and the frame rate, laid out for a 1920-high screen and drawn in the 2D
// layer's units (screen pixels, or canvas units once the label samples' canvas has set them).
class Overlay : public Behaviour {
public:
    void Update() override {
        // Two scales are in play: units turns screen pixels into canvas units for the safe area,
        // and k scales sizes designed for a height of 1920. With a canvas 960 high on a screen
        // 1920 high both are 0.5, so the 110 title is drawn at 55.
        const float units = Canvas2D::canvasSize().y / static_cast<float>(Screen::height());
        float k = Canvas2D::canvasSize().y / 1920.0f;
        float w = Canvas2D::canvasSize().x;
        Rect px = Screen::safeArea();
        Rect safe(px.x * units, px.y * units, px.width * units, px.height * units);
        // The panel hangs from the top of the safe area but spans the full canvas width, so it
        // also runs behind side insets.
        Canvas2D::DrawQuad(Rect(0, safe.yMax() - 230 * k, w, 230 * k), nullptr,
                           Color(0.05f, 0.07f, 0.12f, 0.55f));
        Canvas2D::DrawText("Brisk", {w * 0.5f, safe.yMax() - 30 * k}, 110 * k, Color::white(),
                           TextAlignment::UpperCenter);
        Canvas2D::DrawText("test scene", {w * 0.5f, safe.yMax() - 150 * k}, 56 * k,
                           Color(1, 0.85f, 0.4f), TextAlignment::UpperCenter);
        float dt = Time::unscaledDeltaTime();
        // The first reading is taken as it is, then each frame adds 5 percent: at 60 fps, one
        // frame of 0.05 s (20 fps) lowers the figure only to 58. A frame with no elapsed time is
        // skipped to avoid dividing by zero.
        if (dt > 0) fps_ = fps_ <= 0 ? 1.0f / dt : fps_ * 0.95f + (1.0f / dt) * 0.05f;
        char line[64];
        std::snprintf(line, sizeof line, "%.0f fps  %dx%d", fps_, Screen::width(),
                      Screen::height());
        Canvas2D::DrawText(line, {safe.x + 30 * k, safe.y + 30 * k}, 48 * k, Color(1, 1, 1, 0.9f),
                           TextAlignment::LowerLeft);
    }

private:
    float fps_ = 0;
};

std::shared_ptr<Texture2D> Checker() {
    auto t = std::make_shared<Texture2D>(64, 64);
    t->name = "checker";
    t->mipmaps = true;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Integer division splits the texture into four 32-pixel squares: (40, 10) gives 1 +
            // 0, which is odd and dark, while (40, 40) gives 2, which is light.
            bool dark = ((x / 32) + (y / 32)) % 2 != 0;
            t->SetPixel(x, y, dark ? Color(0.78f, 0.80f, 0.76f) : Color(0.92f, 0.93f, 0.90f));
        }
    return t;
}

// Creates a drawn object without a collider and returns its renderer, so callers can reach the
// object to add behaviours or override material properties. Passing the same material to several
// calls makes them share it.
MeshRenderer* Place(PrimitiveType type, const char* name, const Vector3& at,
                    std::shared_ptr<Material> material, const Vector3& scale = Vector3::one()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(scale);
    return go->AddComponent<MeshRenderer>(Primitives::Get(type), std::move(material));
}

}  // namespace

// A plain label beside a shadowed and an outlined one, to check the interface mesh effects.
void AddLabelSamples() {
    using OrvaGames::Internal::Shaders::OrvaOutline;
    using OrvaGames::Internal::Shaders::OutlineMode;
    UI::Canvas* canvas = UI::Canvas::Create("Label samples", 5);
    struct Sample {
        const char* text;
        bool effect;
        OutlineMode mode;
        Color colour;
        Vector2 distance;
    };
    const Sample samples[] = {
        {"Plain", false, OutlineMode::Shadow, Color(), Vector2()},
        {"Shadow", true, OutlineMode::Shadow, Color(0, 0, 0, 0.8f), Vector2(8, -8)},
        {"Outline", true, OutlineMode::OutlineHighRes, Color(0.1f, 0.1f, 0.5f, 1), Vector2(5, 5)},
    };
    float y = 0;
    for (const Sample& s : samples) {
        UI::RectTransform* rt = UI::RectTransform::Create(s.text, canvas);
        // The samples share one anchor and differ only in offset: 0, -140 and -280. With boxes 120
        // high, that leaves a gap of 20 between them.
        rt->PlaceAt({0.5f, 0.3f}, {0, y}, {600, 120});
        y -= 140;
        auto* text = rt->gameObject()->AddComponent<UI::Text>();
        text->text = s.text;
        text->fontSize = 96;
        text->alignment = TextAlignment::MiddleCenter;
        text->color = Color(1, 0.85f, 0.3f);
        // The plain label stops here, so the mode, colour and distance in its row are just
        // placeholders.
        if (!s.effect) continue;
        auto* outline = rt->gameObject()->AddComponent<OrvaOutline>();
        outline->outlineMode = s.mode;
        outline->effectColor = s.colour;
        outline->effectDistance = s.distance;
    }
}

// The scene argument is not used, as objects are made through GameObject::Create.
// TestSceneFallback therefore opens a World::BuildScope before it calls this directly.
void BuildTestScene(Scene&) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 2.3f, -9.5f});
    // Aiming depends on where the camera stands, so the position is set first. The view ends up
    // tilted about 8 degrees down.
    camGo->transform()->LookAt(Vector3(0, 0.7f, 2.0f));
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->clearFlags = CameraClearFlags::Skybox;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -35, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.0f, 0.96f, 0.88f);
    light->intensity = 1.0f;

    auto groundMat = Material::Create("Ground", Color(0.62f, 0.78f, 0.55f));
    groundMat->SetMainTexture(Checker());
    // Each repeat holds two squares per side, so 15 repeats give 30 squares along each edge of the
    // ground.
    groundMat->SetMainTextureScale({15, 15});
    Place(PrimitiveType::Plane, "Ground", {0, 0, 4}, groundMat, {3, 1, 3});

    Place(PrimitiveType::Cube, "Red cube", {-1.6f, 0.5f, 1.0f},
          Material::Create("Red", Color(0.9f, 0.12f, 0.1f)))
        ->gameObject()
        ->AddComponent<Spin>();
    Place(PrimitiveType::Sphere, "Blue sphere", {1.5f, 0.6f, 1.2f},
          Material::Create("Blue", Color(0.15f, 0.35f, 0.95f)), {1.2f, 1.2f, 1.2f});
    Place(PrimitiveType::Capsule, "Yellow capsule", {0.1f, 1.0f, 4.0f},
          Material::Create("Yellow", Color(0.98f, 0.82f, 0.1f)));
    Place(PrimitiveType::Cylinder, "Green cylinder", {-2.6f, 0.75f, 5.0f},
          Material::Create("Green", Color(0.2f, 0.75f, 0.3f)), {1.0f, 0.75f, 1.0f});

    // The same orange, drawn at saturation 0: a grey cube.
    auto grey = Material::Create("Orange desaturated", Color(0.7f, 0.35f, 0.05f));
    grey->SetFloat("_HSV_S", 0.0f);
    Place(PrimitiveType::Cube, "Grey cube", {-1.0f, 0.45f, 6.5f}, grey, {0.9f, 0.9f, 0.9f})
        ->gameObject()
        ->AddComponent<Spin>()
        ->degreesPerSecond = {0, -30, 0};

    // A shared material tinted per renderer by a property block.
    auto shared = Material::Create("Shared white", Color(0.95f, 0.95f, 0.95f));
    Place(PrimitiveType::Sphere, "White sphere", {-0.9f, 0.3f, -0.2f}, shared, {0.6f, 0.6f, 0.6f});
    MeshRenderer* pink = Place(PrimitiveType::Sphere, "Pink sphere", {-0.2f, 0.3f, -0.6f}, shared,
                               {0.6f, 0.6f, 0.6f});
    MaterialPropertyBlock tint;
    tint.SetColor("_BaseColor", Color(1.0f, 0.45f, 0.7f));
    // The tint lives on this renderer alone; recolouring the shared material instead would turn
    // the white sphere pink too.
    pink->SetPropertyBlock(tint);

    Place(PrimitiveType::Sphere, "Squash sphere", {0.9f, 0.5f, -0.3f},
          Material::Create("Purple", Color(0.6f, 0.3f, 0.85f)))
        ->gameObject()
        ->AddComponent<SquashLoop>();

    Place(PrimitiveType::Sphere, "Glass sphere", {0.4f, 1.5f, 1.6f},
          Material::CreateTransparent("Glass", Color(0.4f, 0.9f, 1.0f, 0.45f)), {0.9f, 0.9f, 0.9f});

    // Sparks bursting every 1.5 s above the capsule.
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition({0.1f, 2.6f, 4.0f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->duration = 1.5f;
    // With no steady emission, the burst of 80 at the start of each cycle is the only source of
    // particles.
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 80}};
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 0.1f;
    ps->startSpeed = {1.5f, 4.0f};
    // The longest life, 1.4 s, is shorter than the 1.5 s cycle, so one burst has faded before the
    // next begins.
    ps->startLifetime = {0.8f, 1.4f};
    ps->startSize = {0.12f, 0.28f};
    ps->gravityModifier = 0.35f;
    ps->startColorMin = Color(1.0f, 0.85f, 0.2f);
    ps->startColorMax = Color(1.0f, 0.45f, 0.1f);
    ps->colorOverLifetime = Gradient{
        {0, Color::white()}, {0.6f, Color(1, 0.6f, 0.4f, 0.9f)}, {1, Color(0.8f, 0.2f, 0.1f, 0)}};
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.3f);

    // A small moon with a trail, circling the blue sphere.
    GameObject* moon = GameObject::Create("Moon");
    moon->AddComponent<MeshRenderer>(Primitives::Get(PrimitiveType::Sphere),
                                     Material::Create("Moon", Color(1, 1, 1)));
    // No position is set here because Orbit overwrites it on every update.
    moon->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    auto* orbit = moon->AddComponent<Orbit>();
    orbit->centre = {1.5f, 1.0f, 1.2f};
    auto* trail = moon->AddComponent<TrailRenderer>();
    // At 2 radians per second on a radius of 1.5, 0.6 s of trail covers about 1.8 units of the
    // circle, ignoring the bobbing.
    trail->time = 0.6f;
    trail->startWidth = 0.16f;
    trail->endWidth = 0.0f;
    trail->colorGradient = Gradient{{0, Color(0.6f, 1, 1, 0.9f)}, {1, Color(0.2f, 0.5f, 1, 0)}};

    // Humanoids on the solid ground: one standing, one walking, one knocked over as a ragdoll.
    GameObject* floor = GameObject::Create("Ground collider");
    // The drawn ground has no collider of its own, so this invisible box carries the humanoids. It
    // is 1 high and centred at -0.5, which puts its top at y = 0, level with the drawn plane.
    floor->transform()->SetPosition({0, -0.5f, 4});
    floor->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
    // The prefab must be registered before it can be looked up by name below.
    Humanoid::RegisterPrefab();
    const Prefab humanoid = Prefab::Find(Humanoid::kPrefab);
    Instantiate(humanoid, Vector3(-1.3f, 0, -3.0f), Quaternion::Euler(0, 200, 0));
    Instantiate(humanoid, Vector3(0.7f, 0, -2.4f), Quaternion::Euler(0, 90, 0))
        ->AddComponent<CircleWalk>();
    Instantiate(humanoid, Vector3(-1.0f, 0, -4.3f), Quaternion::Euler(0, -90, 0))
        ->AddComponent<KnockDown>();

    GameObject::Create("Overlay")->AddComponent<Overlay>();
    AddLabelSamples();
}

int RegisterTestScene(World& world) { return world.RegisterScene("TestScene", BuildTestScene); }

}  // namespace Brisk
