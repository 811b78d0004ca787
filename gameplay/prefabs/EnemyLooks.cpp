// Index: palettes and shared materials | meshes (torso, cone) | part builders | looks | Build.
#include "gameplay/prefabs/EnemyLooks.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/characters/Humanoid.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "gameplay/FaceSkinTextureSetter.h"
#include "gameplay/HSV_Controller.h"
#include "gameplay/VictimCustomization.h"

using namespace Engine;

namespace {

// ---------------------------------------------------------------- palettes and materials

Color Hex(const char* hex) { return Color::FromHex(hex).value_or(Color::white()); }

// Colour pools of one enemy set. Build draws one shirt and one pants colour per enemy through
// Pick, so neither list may be empty, and makes one skin per look for each tone. The first tone is
// also the torso's starting skin, so tones needs an entry as well.
struct Palette {
    std::vector<Color> shirts, pants, tones;
    Color belt;
};

const Palette& PaletteOf(EnemyLooks::Set set) {
    static const Palette plain{
        {Hex("#D9483B"), Hex("#3A6FD8"), Hex("#3FA34D"), Hex("#E8C23A"), Hex("#8A4FC2"),
         Hex("#2BA3A0"), Hex("#E8822E"), Hex("#ECE6DA"), Hex("#7A7F88")},
        {Hex("#2A3A66"), Hex("#3C3F45"), Hex("#B8A27A"), Hex("#6B4A2E"), Hex("#202226"),
         Hex("#4A6A9A")},
        {Hex("#F4D5BD"), Hex("#E2B08E"), Hex("#C68E66"), Hex("#8E5B3C"), Hex("#5E3B27")},
        Hex("#3A2A1E")};
    // Copies plain's tones, so plain has to be initialised above it; local statics are built in
    // the order control reaches them, on the first call.
    static const Palette bonus{{Hex("#F2C230"), Hex("#FFD95A"), Hex("#F5B82E")},
                               {Hex("#C9971E"), Hex("#F4F0E6")},
                               plain.tones,
                               Hex("#8A6410")};
    static const Palette boss{{Hex("#2A2A33"), Hex("#5A1010")},
                              {Hex("#18181D")},
                              {Hex("#6DA34D"), Hex("#8A6FB0"), Hex("#B8503E")},
                              Hex("#C9A227")};
    switch (set) {
        case EnemyLooks::Set::Bonus:
            return bonus;
        case EnemyLooks::Set::Boss:
            return boss;
        case EnemyLooks::Set::Plain:
            break;
    }
    return plain;
}

// Build draws one of these per enemy. The hairs and the mustache share it, and the brows wear it
// darkened.
const Color kHairColors[] = {Hex("#1E1A18"), Hex("#3B2618"), Hex("#6A4326"),
                             Hex("#D8B25A"), Hex("#B4532A"), Hex("#9A9A9A")};
const Color kGold = Hex("#E5B72E");
const Color kInk = Hex("#16161A");

// Packs a colour into 24 bits, red highest. Each channel is clamped to 0..1 and rounded to 0..255,
// so (1, 0.5, 0) becomes 255, 128, 0 and the key 0xFF8000. Alpha is left out: colours that differ
// only in alpha get the same key.
std::uint32_t Key(const Color& c) {
    auto b = [](float v) {
        return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    };
    return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

// One shared material per colour for every part of every enemy: a crowd draws from a few
// materials, and a grey-out copies only the dying enemy's.
const std::shared_ptr<Material>& Shared(const char* kind, const Color& c) {
    // Callers keep the returned reference while asking for further materials, as MaleHats does
    // with its main colour and the black. That works because an unordered_map keeps references to
    // its elements valid when it grows; a container that moves its elements would break them.
    // Changing a returned material changes every part that wears it.
    static std::unordered_map<std::uint64_t, std::shared_ptr<Material>> cache;
    // The colour fills the low 24 bits and the hash of the kind sits above it, so the kind takes
    // part in the lookup too. The top 24 bits of a 64-bit hash are shifted out.
    const std::uint64_t key = std::uint64_t{Key(c)} | std::uint64_t{std::hash<std::string>{}(kind)}
                                                          << 24;
    auto& m = cache[key];
    if (!m) m = Material::Create(kind, c);
    return m;
}

// A factor below 1 darkens: 0.78 turns a channel of 0.5 into 0.39. Alpha becomes 1 whatever it
// was, and nothing is clamped, so a factor above 1 can push a channel past 1.
Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, 1.0f); }

// Returns a reference into the list, which must not be empty. Given a temporary list, the
// reference is good only until the end of the full expression: enough to pass it straight to
// Shared, but not to keep it in a reference variable.
template <class T>
const T& Pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(Random::Range(0, static_cast<int>(v.size())))];
}

// ---------------------------------------------------------------- meshes

// The torso in the chest bone's space: from the belt (y 0.03) to the shoulders (y 0.47), a
// rounded box in section, and the neck above it.
constexpr int kAround = 20;
// Ten bands need eleven rings of kAround + 1 = 21 vertices, which take indices 0 to 230. The two
// cap centres follow at 231 and 232, and the neck's 42 vertices start at 233.
constexpr int kRings = 10;
constexpr float kTorsoBottom = 0.03f, kTorsoTop = 0.47f;

struct Profile {
    float width, depth;
};

// Half width and depth of the section at height t (0 belt .. 1 shoulders) and the offset of
// its front, for the base body and each shape.
enum class Shape { Base, Female, Big, Muscled };

// A smooth hill: 1 at the centre, 0 from halfWidth outward, and flat at both places so that added
// bumps leave no crease. For t = 0.5, centre 0.35 and half width 0.3, d is 0.5 and the result is
// 0.75 squared, 0.5625.
float Bump(float t, float centre, float halfWidth) {
    const float d = (t - centre) / halfWidth;
    return d * d >= 1.0f ? 0.0f : (1.0f - d * d) * (1.0f - d * d);
}

// One point of the torso's surface. phi runs from +X (0) through the front, +Z (a quarter turn),
// and back around. The base half width and half depth are worked out first, the shape then scales
// them, and the front offset is added last, so a shape's factors act on the base profile.
Vector3 TorsoPoint(float t, float phi, Shape shape) {
    // Base profile: hips, a slight waist, a broad chest, rounded shoulders.
    float w = 0.17f - 0.01f * Bump(t, 0.35f, 0.3f) + 0.02f * Bump(t, 0.75f, 0.3f);
    float d = 0.10f + 0.01f * Bump(t, 0.7f, 0.3f);
    // Draws the shoulders in: at t = 1 the width falls to 0.78 and the depth to 0.7 of the
    // profile. With ten bands only the last ring lies above 0.9, so a change of kRings also
    // changes how round the shoulders look.
    if (t > 0.9f) {
        const float k = (t - 0.9f) / 0.1f;
        w *= 1.0f - 0.22f * k * k;
        d *= 1.0f - 0.3f * k * k;
    }
    float front = 0.0f;  // added to the front half (z > 0)
    switch (shape) {
        case Shape::Base:
            break;
        case Shape::Female:
            // The three bumps hardly meet, so each can be tuned alone. At t = 0.4 the hip bump has
            // ended (0.25) and the shoulder bump has not begun (0.75), which leaves a waist factor
            // of 1 - 0.14 = 0.86.
            w *= 1.0f + 0.06f * Bump(t, 0.0f, 0.25f) - 0.14f * Bump(t, 0.4f, 0.25f) -
                 0.1f * Bump(t, 0.95f, 0.2f);
            front = 0.045f * Bump(t, 0.7f, 0.14f);
            break;
        case Shape::Big:
            w *= 1.0f + 0.22f * Bump(t, 0.35f, 0.45f);
            d *= 1.0f + 0.15f * Bump(t, 0.4f, 0.5f);
            // The belly peaks at t = 0.32, between two rings; ring 3 (t = 0.3) is nearest and gets
            // about 0.089 of the 0.09.
            front = 0.09f * Bump(t, 0.32f, 0.32f);
            break;
        case Shape::Muscled:
            w *= 1.0f + 0.22f * Bump(t, 0.85f, 0.3f) - 0.05f * Bump(t, 0.2f, 0.25f);
            d *= 1.0f + 0.18f * Bump(t, 0.75f, 0.25f);
            front = 0.02f * Bump(t, 0.75f, 0.18f);
            break;
    }
    // A rounded box: |cos|^0.6 and |sin|^0.6 keep the sides flat and the corners soft.
    const float c = std::cos(phi), s = std::sin(phi);
    // The power is taken of the magnitude and the sign put back afterwards, because a negative
    // base with a fractional exponent gives NaN. At 45 degrees the result is 0.81 of the half
    // width, where an ellipse would have 0.71, and that fills out the corners.
    const float x = w * std::copysign(std::pow(std::fabs(c), 0.6f), c);
    float z = d * std::copysign(std::pow(std::fabs(s), 0.6f), s);
    // The offset fades with the square of the sine, so it is whole straight ahead, a quarter at 30
    // degrees from the side, and zero at the side, where the front half meets the back without a
    // step.
    if (z > 0) z += front * std::pow(std::fabs(s), 2.0f);
    return {x, kTorsoBottom + t * (kTorsoTop - kTorsoBottom), z};
}

// Geometry before it becomes a mesh. The lists in sub are shirt, trim, belt and skin, in the order
// of the materials Build gives the body. The skin must stay at index 3, the slot ApplySkin
// replaces.
struct TorsoBuild {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> sub[4];
};

// Vertices of the torso for one shape, in a fixed order (the same for every shape, so the
// differences are the blend shape's deltas), and the triangles of the four sub-meshes.
TorsoBuild BuildTorso(Shape shape) {
    TorsoBuild b;
    // Index of the first vertex of ring r: ring 2 starts at 42.
    auto ringStart = [](int r) { return static_cast<std::uint32_t>(r * (kAround + 1)); };
    for (int r = 0; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        // The last step repeats the position of the first with u = 1 instead of 0. Without this
        // extra vertex the final strip would run its texture backwards from 0.95 to 0.
        for (int i = 0; i <= kAround; ++i) {
            const float u = static_cast<float>(i) / kAround;
            b.v.push_back(TorsoPoint(t, u * 2.0f * Mathf::PI, shape));
            b.uv.push_back({u, t});
        }
    }
    // Sides: the lowest band is the belt, the top two the collar and shoulders.
    for (int r = 0; r < kRings; ++r) {
        // Band 0 goes to the belt, bands 1 to 7 to the shirt, and 8 and 9 to the trim.
        auto& list = r == 0 ? b.sub[2] : r >= kRings - 2 ? b.sub[1] : b.sub[0];
        for (int i = 0; i < kAround; ++i) {
            const std::uint32_t a = ringStart(r) + i, c = ringStart(r + 1) + i;
            // Clockwise from outside: the ring runs from +x toward +z.
            list.insert(list.end(), {a, c, c + 1, a, c + 1, a + 1});
        }
    }
    // Caps: the bottom closes the belt, the top the shoulders around the neck.
    const auto bottom = static_cast<std::uint32_t>(b.v.size());
    b.v.push_back({0, kTorsoBottom, 0});
    b.uv.push_back({0.5f, 0});
    const auto top = static_cast<std::uint32_t>(b.v.size());
    b.v.push_back({0, kTorsoTop, 0});
    b.uv.push_back({0.5f, 1});
    for (int i = 0; i < kAround; ++i) {
        // Both caps reuse the rim vertices of their ring, so the normals computed there blend side
        // and cap. The centre vertex is put first in each triangle; the winding pass below
        // recognises caps by it.
        b.sub[2].insert(b.sub[2].end(), {bottom, ringStart(0) + i + 1, ringStart(0) + i});
        b.sub[1].insert(b.sub[1].end(), {top, ringStart(kRings) + i, ringStart(kRings) + i + 1});
    }
    // The neck: a short cylinder of skin from inside the shoulders up into the head.
    constexpr float kNeckRadius = 0.055f, kNeckBottom = 0.42f, kNeckTop = 0.58f;
    // The neck has vertices of its own and does not go through TorsoPoint, so it is the same for
    // every shape and its position deltas in the blend shapes are zero. Its lower end is open,
    // hidden 0.05 below the shoulder cap.
    const auto neck = static_cast<std::uint32_t>(b.v.size());
    for (int r = 0; r <= 1; ++r)
        for (int i = 0; i <= kAround; ++i) {
            const float phi = static_cast<float>(i) / kAround * 2.0f * Mathf::PI;
            b.v.push_back({kNeckRadius * std::cos(phi), r ? kNeckTop : kNeckBottom,
                           kNeckRadius * std::sin(phi)});
            b.uv.push_back({static_cast<float>(i) / kAround, static_cast<float>(r)});
        }
    for (int i = 0; i < kAround; ++i) {
        const std::uint32_t a = neck + i, c = neck + kAround + 1 + i;
        b.sub[3].insert(b.sub[3].end(), {a, c, c + 1, a, c + 1, a + 1});
    }
    // Front faces wind as the engine's primitives do: the cross product of the first two
    // edges points out (away from the body's axis, or down and up for the caps).
    for (auto& list : b.sub)
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const Vector3 &p0 = b.v[list[t]], &p1 = b.v[list[t + 1]], &p2 = b.v[list[t + 2]];
            // Only the sign of the dot product matters, so the plain sum of the corners serves as
            // the outward direction; its height is dropped because the sides face away from an
            // upright axis. The swap leaves the first index alone, so a cap triangle keeps its
            // centre in front.
            Vector3 out;
            if (list[t] == bottom)
                out = Vector3::down();
            else if (list[t] == top)
                out = Vector3::up();
            else
                out = Vector3((p0.x + p1.x + p2.x), 0, (p0.z + p1.z + p2.z));
            if (Vector3::Dot(Vector3::Cross(p1 - p0, p2 - p0), out) < 0)
                std::swap(list[t + 1], list[t + 2]);
        }
    return b;
}

// Lets a throwaway mesh compute the normals of one shape. They come back in vertex order, so
// TorsoMesh can subtract the base normals entry by entry.
std::vector<Vector3> NormalsOf(const TorsoBuild& b) {
    Mesh m;
    m.SetVertices(b.v);
    for (int s = 0; s < 4; ++s) m.SetTriangles(b.sub[s], s);
    m.RecalculateNormals();
    return m.normals();
}

// ---------------------------------------------------------------- part builders

// Head space: the head's sphere (radius 0.13) is centred 0.12 above the head bone, its face
// toward +Z.
const Vector3 kHeadCentre{0, 0.12f, 0};
constexpr float kHeadRadius = 0.13f;

// A point at `radius` from the head's centre, `elevation` degrees up and `azimuth` degrees
// toward +X from straight ahead.
Vector3 OnHead(float elevation, float azimuth, float radius) {
    // Elevation 0 and azimuth 0 give the point straight ahead, radius along +Z from the centre.
    // For a lens, OnHead(11, 20, 0.137) gives roughly (0.046, 0.146, 0.126) in the head bone's
    // space.
    const float e = elevation * Mathf::Deg2Rad, a = azimuth * Mathf::Deg2Rad;
    return kHeadCentre +
           Vector3(std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)) * radius;
}

// Facing out of the head at that place, turned `roll` degrees about its own forward.
Quaternion OutOfHead(float elevation, float azimuth, float roll = 0.0f) {
    // Elevation is negated because a positive turn about X tips the forward axis down. Use the
    // same angles as for OnHead, so that the piece lies flat against the head at that point.
    return Quaternion::Euler(-elevation, azimuth, roll);
}

// Creates the objects of one enemy's parts and registers the optional ones with its customization
// component. It keeps only a reference to that component, which must outlive the builder.
class Parts {
public:
    explicit Parts(VictimCustomization& vc) : vc_(vc) {}

    // An empty part (a look's unit that is shown or hidden), listed with every optional part.
    GameObject* Part(Transform* parent, const std::string& name, bool optional = true) {
        GameObject* go = GameObject::Create(name, parent);
        // Being in this list is what lets ApplySkin hide the part before it shows a look. Noses
        // and eyebrows pass false, since ApplySkin switches those by sex each time.
        if (optional) vc_.allSkinGameObjects.emplace_back(go);
        return go;
    }

    // A part of one piece: the renderer on the part itself (one transform less to animate).
    GameObject* Solo(Transform* parent, const std::string& name, PrimitiveType type,
                     const Vector3& position, const Vector3& scale,
                     const std::shared_ptr<Material>& mat,
                     const Quaternion& rotation = Quaternion::identity(), bool optional = true) {
        GameObject* go = Part(parent, name, optional);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalRotation(rotation);
        go->transform()->SetLocalScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(Primitives::Get(type));
        r->SetSharedMaterial(mat);
        r->castShadows = false;
        return go;
    }

    static MeshRenderer* Piece(GameObject* part, const std::shared_ptr<Mesh>& mesh,
                               const Vector3& position, const Vector3& scale,
                               const Quaternion& rotation, const std::shared_ptr<Material>& mat) {
        // The piece is a child of the part, so showing or hiding the part takes all its pieces
        // along. Position, rotation and scale go on the child; the part's own transform is not
        // touched here.
        GameObject* go = GameObject::Create(part->name + ".Mesh", part->transform());
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalRotation(rotation);
        go->transform()->SetLocalScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(mat);
        r->castShadows = false;  // small bits: the body's shadow covers them
        return r;
    }
    // The argument order differs from the overload above: here the material comes before the
    // rotation, which may be left out.
    static MeshRenderer* Piece(GameObject* part, PrimitiveType type, const Vector3& position,
                               const Vector3& scale, const std::shared_ptr<Material>& mat,
                               const Quaternion& rotation = Quaternion::identity()) {
        return Piece(part, Primitives::Get(type), position, scale, rotation, mat);
    }

private:
    VictimCustomization& vc_;
};

// What the head builders share: the bone they attach to and the one hair colour of this enemy.
struct HeadParts {
    Transform* head;
    Color hair;
};

// A cap of hair over the top and back of the head, leaving the brows and eyes clear.
const Vector3 kHairCapAt = kHeadCentre + Vector3(0, 0.05f, -0.025f);
const Vector3 kHairCapSize{0.285f, 0.19f, 0.285f};
void HairCap(GameObject* part, const std::shared_ptr<Material>& m) {
    Parts::Piece(part, PrimitiveType::Sphere, kHairCapAt, kHairCapSize, m);
}

std::vector<Ref<GameObject>> MaleHairs(Parts& p, const HeadParts& h) {
    const auto& m = Shared("Hair", h.hair);
    GameObject* shortHair =
        p.Solo(h.head, "Hair.Short", PrimitiveType::Sphere, kHairCapAt, kHairCapSize, m);
    GameObject* mohawk =
        p.Solo(h.head, "Hair.Mohawk", PrimitiveType::Cube,
               kHeadCentre + Vector3(0, 0.125f, -0.015f), {0.045f, 0.1f, 0.27f}, m);
    GameObject* afro = p.Solo(h.head, "Hair.Afro", PrimitiveType::Sphere,
                              kHeadCentre + Vector3(0, 0.075f, -0.06f), {0.34f, 0.3f, 0.34f}, m);
    // Build takes the mohawk from index 1 for its looks, so the order matters.
    return {shortHair, mohawk, afro};
}

std::vector<Ref<GameObject>> FemaleHairs(Parts& p, const HeadParts& h) {
    const auto& m = Shared("Hair", h.hair);
    GameObject* longHair = p.Part(h.head, "Hair.Long");
    HairCap(longHair, m);
    Parts::Piece(longHair, PrimitiveType::Cube, kHeadCentre + Vector3(0, -0.09f, -0.085f),
                 {0.27f, 0.28f, 0.08f}, m);
    GameObject* ponytail = p.Part(h.head, "Hair.Ponytail");
    HairCap(ponytail, m);
    // The turn about X brings the capsule's top toward the head and swings its lower end out
    // behind the neck.
    Parts::Piece(ponytail, PrimitiveType::Capsule, kHeadCentre + Vector3(0, -0.02f, -0.17f),
                 {0.07f, 0.09f, 0.07f}, m, Quaternion::Euler(25, 0, 0));
    GameObject* bun = p.Part(h.head, "Hair.Bun");
    HairCap(bun, m);
    Parts::Piece(bun, PrimitiveType::Sphere, kHeadCentre + Vector3(0, 0.14f, -0.07f),
                 {0.11f, 0.11f, 0.11f}, m);
    // Index 1 must stay the ponytail, which Build picks out for a look.
    return {longHair, ponytail, bun};
}

std::vector<Ref<GameObject>> MaleHats(Parts& p, const HeadParts& h) {
    // Drawn from the plain shirts whatever set is being built. The cap and the beanie share this
    // one draw, and the beanie's band wears it darkened.
    const Color colour = Pick(PaletteOf(EnemyLooks::Set::Plain).shirts);
    const auto& m = Shared("Hat", colour);
    GameObject* cap = p.Part(h.head, "Hat.Cap");
    Parts::Piece(cap, PrimitiveType::Sphere, kHeadCentre + Vector3(0, 0.06f, -0.005f),
                 {0.285f, 0.17f, 0.285f}, m);
    Parts::Piece(cap, PrimitiveType::Cube, kHeadCentre + Vector3(0, 0.075f, 0.15f),
                 {0.2f, 0.012f, 0.11f}, m, Quaternion::Euler(-8, 0, 0));
    GameObject* beanie = p.Part(h.head, "Hat.Beanie");
    Parts::Piece(beanie, PrimitiveType::Sphere, kHeadCentre + Vector3(0, 0.07f, -0.01f),
                 {0.29f, 0.22f, 0.29f}, m);
    // Slightly wider than the dome (0.295 against 0.29), so the band shows around it instead of
    // sinking into it.
    Parts::Piece(beanie, PrimitiveType::Cylinder, kHeadCentre + Vector3(0, 0.06f, -0.01f),
                 {0.295f, 0.02f, 0.295f}, Shared("Hat", Shade(colour, 0.8f)));
    GameObject* topHat = p.Part(h.head, "Hat.TopHat");
    const auto& black = Shared("Hat", kInk);
    Parts::Piece(topHat, PrimitiveType::Cylinder, kHeadCentre + Vector3(0, 0.2f, 0),
                 {0.2f, 0.09f, 0.2f}, black);
    Parts::Piece(topHat, PrimitiveType::Cylinder, kHeadCentre + Vector3(0, 0.11f, 0),
                 {0.34f, 0.008f, 0.34f}, black);
    return {cap, beanie, topHat};
}

std::vector<Ref<GameObject>> FemaleHats(Parts& p, const HeadParts& h) {
    GameObject* sunHat = p.Part(h.head, "Hat.SunHat");
    const auto& straw = Shared("Hat", Hex("#E6CF8E"));
    Parts::Piece(sunHat, PrimitiveType::Cylinder, kHeadCentre + Vector3(0, 0.08f, 0),
                 {0.44f, 0.006f, 0.44f}, straw);
    Parts::Piece(sunHat, PrimitiveType::Sphere, kHeadCentre + Vector3(0, 0.085f, -0.005f),
                 {0.27f, 0.17f, 0.27f}, straw);
    Parts::Piece(sunHat, PrimitiveType::Cylinder, kHeadCentre + Vector3(0, 0.1f, -0.005f),
                 {0.272f, 0.015f, 0.272f}, Shared("Hat", Hex("#C2413A")));
    GameObject* beret = p.Part(h.head, "Hat.Beret");
    Parts::Piece(beret, PrimitiveType::Sphere, kHeadCentre + Vector3(0.02f, 0.11f, -0.02f),
                 {0.31f, 0.08f, 0.31f},
                 Shared("Hat", Pick(PaletteOf(EnemyLooks::Set::Plain).shirts)),
                 Quaternion::Euler(0, 0, -10));
    return {sunHat, beret};
}

GameObject* Glasses(Parts& p, Transform* head, const std::string& name, const Color& frame,
                    const Color& lens) {
    GameObject* g = p.Part(head, name);
    const auto& f = Shared("Glasses", frame);
    const auto& l = Shared("Lens", lens);
    // The two passes mirror the piece in X through the sign of side. The lens radius of 0.137 lies
    // just outside the head's 0.13, which keeps the discs clear of the face.
    for (float side : {-1.0f, 1.0f}) {
        // Lenses: flat discs (the cylinder stood on its side) over the drawn eyes.
        Parts::Piece(g, PrimitiveType::Cylinder, OnHead(11, side * 20, 0.137f),
                     {0.062f, 0.004f, 0.056f}, l,
                     OutOfHead(11, side * 20) * Quaternion::Euler(90, 0, 0));
        Parts::Piece(g, PrimitiveType::Cube, kHeadCentre + Vector3(side * 0.128f, 0.03f, 0.02f),
                     {0.006f, 0.008f, 0.11f}, f);
    }
    Parts::Piece(g, PrimitiveType::Cube, OnHead(14, 0, 0.138f), {0.2f, 0.01f, 0.01f}, f,
                 OutOfHead(14, 0));
    return g;
}

std::vector<Ref<GameObject>> MaleFaceAccessories(Parts& p, const HeadParts& h) {
    GameObject* mustache = p.Part(h.head, "Mustache");
    const auto& m = Shared("Hair", h.hair);
    // A roll of 70 degrees either way lays the two capsules nearly flat, as mirror images that
    // meet under the nose.
    for (float side : {-1.0f, 1.0f})
        Parts::Piece(mustache, PrimitiveType::Capsule, OnHead(-13, side * 7, 0.13f),
                     {0.022f, 0.024f, 0.02f}, m, OutOfHead(-13, side * 7, side * 70));
    // Index 1 must stay the sunglasses, which Build gives to a boss look.
    return {Glasses(p, h.head, "Glasses", kInk, Hex("#CFE3EE")),
            Glasses(p, h.head, "Sunglasses", kInk, Hex("#1C1C22")), mustache};
}

std::vector<Ref<GameObject>> FemaleFaceAccessories(Parts& p, const HeadParts& h) {
    GameObject* earrings = p.Part(h.head, "Earrings");
    for (float side : {-1.0f, 1.0f})
        Parts::Piece(earrings, PrimitiveType::Sphere,
                     kHeadCentre + Vector3(side * 0.128f, -0.05f, 0.0f), {0.03f, 0.03f, 0.03f},
                     Shared("Gold", kGold));
    return {Glasses(p, h.head, "Glasses.F", Hex("#B8303A"), Hex("#E3EEF3")),
            Glasses(p, h.head, "Sunglasses.F", Hex("#7A4A2A"), Hex("#3A2418")), earrings};
}

GameObject* Eyebrows(Parts& p, const HeadParts& h, bool female) {
    // Not optional: both pairs of brows exist on each enemy, and ApplySkin shows the one that fits
    // the look's sex.
    GameObject* brows = p.Part(h.head, female ? "Eyebrows.F" : "Eyebrows", false);
    const auto& m = Shared("Hair", Shade(h.hair, 0.8f));
    for (float side : {-1.0f, 1.0f}) {
        // Male brows slant down toward the nose (a scowl at the thrower); female ones arch.
        const float roll = female ? -side * 6.0f : side * 16.0f;
        const Vector3 size =
            female ? Vector3(0.05f, 0.008f, 0.01f) : Vector3(0.055f, 0.016f, 0.014f);
        Parts::Piece(brows, PrimitiveType::Cube, OnHead(27, side * 20, kHeadRadius), size, m,
                     OutOfHead(27, side * 20, roll));
    }
    return brows;
}

// A nose wears the skin: its renderer joins the skin renderers.
GameObject* Nose(Parts& p, VictimCustomization& vc, const HeadParts& h, bool female) {
    // Both noses start in white skin and take the look's tone when ApplySkin dresses the skin
    // renderers.
    GameObject* nose = female
                           ? p.Solo(h.head, "Nose.F", PrimitiveType::Sphere, OnHead(-2, 0, 0.128f),
                                    {0.032f, 0.03f, 0.035f}, Shared("Skin", Color::white()),
                                    Quaternion::identity(), false)
                           : p.Solo(h.head, "Nose", PrimitiveType::Cube, OnHead(-1, 0, 0.13f),
                                    {0.034f, 0.055f, 0.045f}, Shared("Skin", Color::white()),
                                    OutOfHead(-8, 0), false);
    // Found on the nose itself because Solo puts the renderer there. A nose built from Part and
    // Piece would carry it on a child, and this lookup would miss it.
    vc.skinRenderers.emplace_back(nose->GetComponent<MeshRenderer>());
    return nose;
}

// ---------------------------------------------------------------- looks

struct Look {
    // One row of a set's table, before it is multiplied by the skin tones. The rows are filled by
    // position and the four flags are all bools, so swapping two still compiles and changes the
    // body: keep the order female, big, muscled, randomizing.
    const char* name;
    std::vector<GameObject*> parts;
    bool female, big, muscled, randomizing;
};

}  // namespace

// ---------------------------------------------------------------- meshes

const std::shared_ptr<Mesh>& EnemyLooks::TorsoMesh() {
    // Built on the first call and then shared by every enemy; each body sets only its own blend
    // shape weights. The normals are recalculated before they are read, because the later shapes
    // store differences from them.
    static const std::shared_ptr<Mesh> mesh = [] {
        const TorsoBuild base = BuildTorso(Shape::Base);
        auto m = std::make_shared<Mesh>();
        m->name = "Torso";
        m->SetVertices(base.v);
        m->SetUVs(base.uv);
        for (int s = 0; s < 4; ++s) m->SetTriangles(base.sub[s], s);
        m->RecalculateNormals();
        m->RecalculateBounds();
        const std::vector<Vector3> baseN = m->normals();
        // Index 0 and 1 as on every primitive, so the body squashes like them.
        for (const auto& [name, scale] : {std::pair{"Squash", Vector3(1.4f, 0.5f, 1.4f)},
                                          std::pair{"Stretch", Vector3(0.8f, 1.5f, 0.8f)}}) {
            // Scales about the bone's origin and stores the change: under Squash a shoulder vertex
            // at y 0.47 goes to 0.235, a delta of -0.235. The normal deltas are zero, so shading
            // keeps the normals of the unsquashed body.
            std::vector<Vector3> dv, dn(baseN.size(), Vector3::zero());
            for (const Vector3& p : base.v) dv.push_back(Vector3::Scale(p, scale) - p);
            m->AddBlendShape(name, std::move(dv), std::move(dn));
        }
        // The order fixes the indices: after Squash and Stretch these become 2, 3 and 4, the
        // numbers VictimCustomization uses for female, big and muscled. Add new shapes at the end.
        for (const auto& [name, shape] :
             {std::pair{"Female", Shape::Female}, std::pair{"Big", Shape::Big},
              std::pair{"Muscled", Shape::Muscled}}) {
            const TorsoBuild target = BuildTorso(shape);
            const std::vector<Vector3> n = NormalsOf(target);
            std::vector<Vector3> dv, dn;
            for (std::size_t i = 0; i < base.v.size(); ++i) {
                // Vertex i is the same place on both bodies. For Female, vertex 152 (ring 7, step
                // 5, straight ahead) moves 0.045 along +Z, the full front offset at t = 0.7.
                dv.push_back(target.v[i] - base.v[i]);
                dn.push_back(n[i] - baseN[i]);
            }
            m->AddBlendShape(name, std::move(dv), std::move(dn));
        }
        return m;
    }();
    return mesh;
}

const std::shared_ptr<Mesh>& EnemyLooks::ConeMesh() {
    // A cone with its base centre at the origin, radius 0.5 and its tip at y 1, so a piece's
    // position places the base and its Y scale is the height. Each of the 16 sides has four
    // vertices of its own and one shared normal, which gives flat facets.
    static const std::shared_ptr<Mesh> mesh = [] {
        constexpr int kSides = 16;
        std::vector<Vector3> v, n;
        std::vector<Vector2> uv;
        std::vector<std::uint32_t> tris;
        // The normal of a cone's side rises by radius over height for each unit outward, here 0.5
        // / 1. Another radius or height needs another value.
        const float slope = 0.5f;  // radius 0.5 over height 1
        for (int i = 0; i < kSides; ++i) {
            const float a0 = static_cast<float>(i) / kSides * 2 * Mathf::PI;
            const float a1 = static_cast<float>(i + 1) / kSides * 2 * Mathf::PI;
            const float am = (a0 + a1) * 0.5f;
            const auto base = static_cast<std::uint32_t>(v.size());
            const Vector3 side = Vector3(std::cos(am), slope, std::sin(am)).normalized();
            v.insert(v.end(), {{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)},
                               {0, 1, 0},
                               {0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)},
                               {0, 0, 0}});
            n.insert(n.end(), {side, side, side, Vector3::down()});
            uv.insert(uv.end(), {{0, 0}, {0.5f, 1}, {1, 0}, {0.5f, 0.5f}});
            // Each side adds its slanted triangle first and its base triangle second; the winding
            // pass below tells them apart by that order.
            tris.insert(tris.end(), {base, base + 1, base + 2});
            // The base: its own vertex copies of the rim would only change the normals; the
            // centre with the side's rim vertices is enough for a part seen from above.
            tris.insert(tris.end(), {base + 3, base + 2, base});
        }
        // Wind every triangle clockwise seen from outside, as the engine's primitives do.
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            const Vector3 f =
                Vector3::Cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
            // Six indices make one side: t = 0, 6, 12 and so on start a slanted triangle, tested
            // against its own normal, and t = 3, 9, 15 start a base triangle, tested against down.
            const Vector3 out = t % 6 == 0 ? n[tris[t]] : Vector3::down();
            if (Vector3::Dot(f, out) < 0) std::swap(tris[t + 1], tris[t + 2]);
        }
        auto m = std::make_shared<Mesh>();
        m->name = "Cone";
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(tris));
        m->RecalculateBounds();
        m->convex = true;
        return m;
    }();
    return mesh;
}

// ---------------------------------------------------------------- Build

void EnemyLooks::ListControllers(GameObject& root) {
    auto* vc = root.GetComponent<VictimCustomization>();
    if (!vc) return;
    // Emptied first, so a repeated call rebuilds the list instead of doubling it. Build does not
    // call this; it has to run once the controllers are on the character, and again if more are
    // added.
    vc->allHsvControllers.clear();
    for (auto* hsv : root.GetComponentsInChildren<HSV_Controller>(true))
        vc->allHsvControllers.emplace_back(hsv);
}

// Turns a plain humanoid into one enemy of the set: recolours and reshapes the body, creates the
// variants of hair, hats, accessories and outfit, and fills the component's skins. It chooses no
// look itself; that is left to SkinningRandomizer or ApplySkin. Without a humanoid, head or spine
// it returns before anything is changed.
void EnemyLooks::Build(GameObject& root, Set set) {
    auto* humanoid = root.GetComponent<Humanoid>();
    if (!humanoid) return;
    Transform* head = humanoid->bone(HumanBone::Head);
    Transform* chest = humanoid->bone(HumanBone::Spine);
    if (!head || !chest) return;
    // Has to exist before the builder, which lists each optional part in it.
    auto* vc = root.AddComponent<VictimCustomization>();
    Parts p(*vc);
    const Palette& palette = PaletteOf(set);

    // Outfit colours of this enemy.
    const Color shirt = Pick(palette.shirts), pants = Pick(palette.pants);
    // The shirt covers the trunk and the upper arms only. The lower arms are left out because they
    // join the skin renderers below and show bare skin.
    for (HumanBone b : {HumanBone::Spine, HumanBone::UpperArmL, HumanBone::UpperArmR})
        humanoid->SetPartColor(b, shirt);
    for (HumanBone b : {HumanBone::Hips, HumanBone::UpperLegL, HumanBone::LowerLegL,
                        HumanBone::UpperLegR, HumanBone::LowerLegR})
        humanoid->SetPartColor(b, pants);

    // The body: the chest's mesh becomes the torso with its four materials.
    if (Transform* chestMesh = chest->Find("Spine.Mesh")) {
        // The torso is modelled directly in the bone's space, as are the positions of the outfit
        // parts below. An offset or scale left on this object would pull the body away from its
        // tie, straps and cape.
        chestMesh->SetLocalPosition(Vector3::zero());
        chestMesh->SetLocalScale(Vector3::one());
        if (auto* body = chestMesh->gameObject()->GetComponent<MeshRenderer>()) {
            body->SetMesh(TorsoMesh());
            const auto& own = humanoid->PartMaterials(HumanBone::Spine);
            // One material per sub-mesh, in the order shirt, trim, belt, skin. The shirt keeps the
            // humanoid's own material for that part if there is one, and the last slot holds the
            // first tone until ApplySkin replaces it.
            body->SetSharedMaterials({own.empty() ? Shared("Shirt", shirt) : own.front(),
                                      Shared("Trim", Shade(shirt, 0.78f)),
                                      Shared("Belt", palette.belt),
                                      Shared("Skin", palette.tones.front())});
            vc->characterSkinnedMeshRenderer = body;
        }
    }
    // Takes in whatever renderers hang below the forearm bones as well, so they get the same skin
    // tone as the body.
    for (HumanBone b : {HumanBone::LowerArmL, HumanBone::LowerArmR})
        if (Transform* arm = humanoid->bone(b))
            for (auto* r : arm->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
                vc->skinRenderers.emplace_back(r);
    if (Transform* headMesh = head->Find("Head.Mesh")) {
        // ApplySkin paints the face through this component. If the head has no such mesh, face
        // stays null and ApplySkin leaves the face out.
        auto* face = headMesh->gameObject()->AddComponent<FaceSkinTextureSetter>();
        face->renderer = headMesh->gameObject()->GetComponent<MeshRenderer>();
        vc->face = face;
    }

    // Drawn once per enemy, so hair, mustache and brows match whichever look is chosen later.
    const HeadParts h{head,
                      kHairColors[Random::Range(0, static_cast<int>(std::size(kHairColors)))]};
    vc->maleHairs = MaleHairs(p, h);
    vc->femaleHairs = FemaleHairs(p, h);
    vc->maleTopHeadAccessories = MaleHats(p, h);
    vc->femaleTopHeadAccessories = FemaleHats(p, h);
    vc->maleFaceAccessories = MaleFaceAccessories(p, h);
    vc->femaleFaceAccessories = FemaleFaceAccessories(p, h);
    vc->maleNose = Nose(p, *vc, h, false);
    vc->femaleNose = Nose(p, *vc, h, true);
    vc->maleEyebrows = Eyebrows(p, h, false);
    vc->femaleEyebrows = Eyebrows(p, h, true);
    // Looks use the very objects that are in the random lists. When Punk shows the mohawk,
    // ApplySkin finds an active entry in maleHairs and adds neither a second hair nor a hat.
    GameObject* mohawk = vc->maleHairs[1].get();
    GameObject* ponytail = vc->femaleHairs[1].get();
    GameObject* sunglasses = vc->maleFaceAccessories[1].get();

    // Outfit parts on the chest (front at z 0.11 on a plain torso).
    const auto& gold = Shared("Gold", kGold);
    GameObject* tie = p.Part(chest, "Tie");
    // The picked colour refers into a temporary list that is gone after this statement. Only the
    // material, which lives in the shared cache, is kept.
    const auto& tieMat =
        Shared("Tie", Pick(std::vector<Color>{Hex("#B0202A"), Hex("#1E2F66"), Hex("#2E6B3A")}));
    Parts::Piece(tie, PrimitiveType::Cube, {0, 0.42f, 0.108f}, {0.04f, 0.035f, 0.02f}, tieMat);
    // The small tilt brings the lower end forward by about 0.007, so the tie hangs slightly off
    // the chest.
    Parts::Piece(tie, PrimitiveType::Cube, {0, 0.29f, 0.11f}, {0.045f, 0.2f, 0.012f}, tieMat,
                 Quaternion::Euler(-4, 0, 0));
    GameObject* backpack = p.Part(chest, "Backpack");
    const auto& pack =
        Shared("Pack", Pick(std::vector<Color>{Hex("#2F5E3A"), Hex("#8A3A22"), Hex("#2B3F73")}));
    Parts::Piece(backpack, PrimitiveType::Cube, {0, 0.27f, -0.16f}, {0.28f, 0.3f, 0.12f}, pack);
    for (float side : {-1.0f, 1.0f})
        Parts::Piece(backpack, PrimitiveType::Cube, {side * 0.1f, 0.45f, -0.02f},
                     {0.035f, 0.025f, 0.24f}, pack);
    GameObject* suspenders = p.Part(chest, "Suspenders");
    const auto& strap = Shared("Strap", Hex("#3A2A1E"));
    // Two sides times two faces give four straps, a pair in front of the chest and a pair behind
    // it.
    for (float side : {-1.0f, 1.0f})
        for (float face : {-1.0f, 1.0f})
            Parts::Piece(suspenders, PrimitiveType::Cube, {side * 0.08f, 0.25f, face * 0.106f},
                         {0.026f, 0.42f, 0.01f}, strap);
    GameObject* buckle = p.Solo(chest, "BeltBuckle", PrimitiveType::Cube, {0, 0.06f, 0.105f},
                                {0.06f, 0.04f, 0.014f}, gold);
    GameObject* necklace = p.Part(chest, "Necklace");
    Parts::Piece(necklace, PrimitiveType::Cylinder, {0, 0.47f, 0.0f}, {0.14f, 0.006f, 0.14f}, gold);
    Parts::Piece(necklace, PrimitiveType::Sphere, {0, 0.4f, 0.1f}, {0.03f, 0.03f, 0.02f},
                 Shared("Gem", Hex("#3AB0D8")));
    GameObject* scarf = p.Part(chest, "Scarf");
    const auto& wool =
        Shared("Scarf", Pick(std::vector<Color>{Hex("#C23A3A"), Hex("#E0B43A"), Hex("#4A7AC8")}));
    Parts::Piece(scarf, PrimitiveType::Cylinder, {0, 0.47f, 0.0f}, {0.17f, 0.03f, 0.17f}, wool);
    Parts::Piece(scarf, PrimitiveType::Cube, {0.05f, 0.36f, 0.11f}, {0.05f, 0.18f, 0.015f}, wool,
                 Quaternion::Euler(0, 0, 8));

    std::vector<Look> looks;
    switch (set) {
        case Set::Plain:
            // A row's parts are shown together, and the last flag decides whether random extras
            // join them. Strongman has it off and stays without hair or hat; Sporty.F has it on
            // but already shows the ponytail, so only a face accessory is added.
            looks = {{"Casual", {}, false, false, false, true},
                     {"Office", {tie}, false, false, false, true},
                     {"Hiker", {backpack}, false, false, false, true},
                     {"Worker", {suspenders}, false, true, false, true},
                     {"Punk", {mohawk}, false, false, false, true},
                     {"Strongman", {buckle}, false, false, true, false},
                     {"Casual.F", {}, true, false, false, true},
                     {"Office.F", {necklace}, true, false, false, true},
                     {"Sporty.F", {ponytail, backpack}, true, false, true, true},
                     {"Cosy.F", {scarf}, true, true, false, true}};
            break;
        case Set::Bonus: {
            GameObject* hat = p.Part(head, "Hat.Party");
            const auto& paper = Shared(
                "Party", Pick(std::vector<Color>{Hex("#E83A8A"), Hex("#3AC8E8"), Hex("#8AE83A")}));
            Parts::Piece(hat, ConeMesh(), kHeadCentre + Vector3(0, 0.1f, 0),
                         {0.17f, 0.3f, 0.17f}, Quaternion::Euler(0, 0, 8), paper);
            // Sits on the tip of the tilted cone. A height of 0.3 leaning 8 degrees puts the tip
            // 0.3 x sin 8 = 0.042 to -X and 0.1 + 0.3 x cos 8 = 0.397 above the head's centre; a
            // change to the hat's height or tilt must be repeated here.
            Parts::Piece(hat, PrimitiveType::Sphere, kHeadCentre + Vector3(-0.042f, 0.397f, 0),
                         {0.055f, 0.055f, 0.055f}, Shared("Party", Color::white()));
            // Listed for both sexes so that ApplySkin sees a hat is already on. Every look of this
            // set shows it, so the random step adds no other hat and goes on to a hair.
            vc->maleTopHeadAccessories.emplace_back(hat);
            vc->femaleTopHeadAccessories.emplace_back(hat);
            GameObject* chain = p.Part(chest, "GoldChain");
            Parts::Piece(chain, PrimitiveType::Cylinder, {0, 0.46f, 0.0f}, {0.2f, 0.012f, 0.2f},
                         gold, Quaternion::Euler(-12, 0, 0));
            // Turned a quarter about X so that the flat disc faces forward, as a medal on the
            // chain.
            Parts::Piece(chain, PrimitiveType::Cylinder, {0, 0.36f, 0.112f}, {0.07f, 0.006f, 0.07f},
                         gold, Quaternion::Euler(90, 0, 0));
            looks = {{"Party", {hat, chain}, false, false, false, true},
                     {"Party.Big", {hat, buckle}, false, true, false, true},
                     {"Party.F", {hat, chain}, true, false, false, true}};
            break;
        }
        case Set::Boss: {
            GameObject* crown = p.Part(head, "Crown");
            Parts::Piece(crown, PrimitiveType::Cylinder, kHeadCentre + Vector3(0, 0.135f, 0),
                         {0.23f, 0.03f, 0.23f}, gold);
            for (int i = 0; i < 5; ++i) {
                // Five spikes 72 degrees apart. The added quarter turn puts the first one at +Z,
                // straight above the face.
                const float a = static_cast<float>(i) / 5 * 2 * Mathf::PI + Mathf::PI * 0.5f;
                Parts::Piece(crown, ConeMesh(),
                             kHeadCentre + Vector3(0.1f * std::cos(a), 0.16f, 0.1f * std::sin(a)),
                             {0.05f, 0.075f, 0.05f}, Quaternion::identity(), gold);
            }
            // Neither look below is randomizing, so this entry has no effect on them; it would
            // keep a second hat off a randomizing look that wears the crown.
            vc->maleTopHeadAccessories.emplace_back(crown);
            GameObject* pads = p.Part(chest, "ShoulderPads");
            const auto& metal = Shared("Metal", Hex("#4A4E58"));
            for (float side : {-1.0f, 1.0f}) {
                Parts::Piece(pads, PrimitiveType::Sphere, {side * 0.21f, 0.46f, 0},
                             {0.17f, 0.1f, 0.17f}, metal);
                // The sign of side makes each spike lean outward, away from the neck.
                Parts::Piece(pads, ConeMesh(), {side * 0.23f, 0.5f, 0}, {0.05f, 0.09f, 0.05f},
                             Quaternion::Euler(0, 0, -side * 25), gold);
            }
            GameObject* cape = p.Part(chest, "Cape");
            // Tilted so that the lower edge swings back, about 0.03 behind the middle of the
            // cloth, clear of the legs.
            Parts::Piece(cape, PrimitiveType::Cube, {0, 0.12f, -0.14f}, {0.44f, 0.66f, 0.02f},
                         Shared("Cape", Hex("#8A1620")), Quaternion::Euler(6, 0, 0));
            looks = {{"King", {crown, pads, cape, buckle}, false, true, true, false},
                     {"Warlord", {mohawk, sunglasses, pads, cape}, false, true, true, false}};
            break;
        }
    }

    // Every look in every tone of the set.
    for (const Look& look : looks)
        for (const Color& tone : palette.tones) {
            // Ten plain looks in five tones make 50 skins, the three bonus looks 15 and the two
            // boss looks 6 in three tones. Each is an equal choice in the random draw, and only
            // references to the parts are stored, so tones add no objects.
            Skins s;
            s.name = std::string(look.name) + "/" + tone.ToHex();
            for (GameObject* go : look.parts) s.gameObjects.emplace_back(go);
            // The cache hands out the same material for a tone in every look and every enemy, so
            // tinting it in place would recolour them all.
            s.bodySkinMat = Shared("Skin", tone);
            s.female = look.female;
            s.big = look.big;
            s.muscled = look.muscled;
            s.randomizing = look.randomizing;
            vc->skins.push_back(std::move(s));
        }
    // Done last and on the root, so the body and the parts built above grow together. It replaces
    // whatever local scale the root had.
    if (set == Set::Boss) root.transform()->SetLocalScale(Vector3::one() * kBossScale);
}
