// Index: reading helpers | Parse | StandPoint, GroundRect | Check | catalogues and folders |
// Build | RegisterLevels.
#include "gameplay/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/Application.h"
#include "engine/ContentReader.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Quaternion.h"
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenPath.h"
#include "framework/LevelSettings.h"
#include "gameplay/Enemy.h"
#include "gameplay/Level.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using nlohmann::json;

namespace {

// An enemy closer than this to where the thrower stands attacks as soon as it stands there
// (the enemy's default attack distance), world units.
constexpr float kAttackDistance = 3.0f;
// Extra room kept between a travelling thrower and an enemy waiting in its zone, world units.
constexpr float kIdleMargin = 0.5f;
// How far an enemy's feet may be from the surface under it, world units.
constexpr float kStandTolerance = 0.05f;
// Ground around everything placed, and beyond the farthest point ahead, world units.
constexpr float kGroundMargin = 12.0f;
// Replaces kGroundMargin on the +z side only. With everything placed at x = z = 0 the derived
// ground runs from -12 to 12 in x and from -12 to 30 in z: 24 wide, 42 deep, centred at z = 9.
constexpr float kGroundAhead = 30.0f;
// Most points of a path the clearance check looks at (one per 0.1 units up to 2 km).
constexpr int kMaxPathSamples = 20000;
// Distances the whole clearance check of one level may measure (paths' samples times the
// enemies they pass), so that no authored file can make the checker slow.
constexpr double kClearanceBudget = 2e7;

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Counts from 0 like the JSON list it points into, so Index("zones", 2) gives "zones[2]", the
// entry Build turns into the object "Zone3".
std::string Index(const std::string& field, std::size_t i) {
    return field + "[" + std::to_string(i) + "]";
}

// An empty `field` stands for the document itself, so a top-level key is reported as "speed" and
// not as ".speed".
std::string Join(const std::string& field, const std::string& key) {
    return field.empty() ? key : field + "." + key;
}

// Up to three decimals, without trailing zeros: 0.9320 -> "0.932", 3 -> "3".
std::string Format(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    std::string s = buffer;
    // The decimal point stops the stripping, so 100 goes from "100.000" to "100." to "100" and
    // keeps its own zeros.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000" and is stripped to "-0"; it is shown as
    // plain "0".
    return s == "-0" ? "0" : s;
}

std::string Format(const Vector3& v) {
    return "[" + Format(v.x) + ", " + Format(v.y) + ", " + Format(v.z) + "]";
}

// A failure concerns the file as a whole, so it is reported with an empty field. The caller only
// has to stop on an empty result.
std::optional<json> ReadJson(const std::string& path, std::vector<LevelLoader::Problem>& problems) {
    std::string why;
    std::optional<json> document = Engine::ContentReader::ReadJson(path, why);
    if (!document) problems.push_back({FileNameOf(path), "", why});
    return document;
}

// A JSON number that stays finite as a float (1e39 is a finite double but an infinite float).
bool FiniteFloat(const json& v) {
    // Must come first: get<double>() throws on a value that is not a number, such as a string.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) &&
           std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Reads values of one level document, reporting every problem with its field.
class Reader {
public:
    // Holds a reference to the caller's list, so the list must outlive the reader. The reading
    // methods can be const and still add problems, because they append through that reference.
    Reader(std::string file, std::vector<LevelLoader::Problem>& problems)
        : file_(std::move(file)), problems_(problems) {}

    void Problem(const std::string& field, const std::string& message) const {
        problems_.push_back({file_, field, message});
    }

    // Returns false only when `v` is no object. An unknown key is reported but does not fail the
    // call, so a misspelt "positon" costs one problem while the correctly spelt keys beside it are
    // still read. Every key a caller reads must also be in its `known` list, or a valid document
    // is reported.
    bool Object(const json& v, const std::string& field,
                std::initializer_list<std::string_view> known) const {
        if (!v.is_object()) {
            Problem(field, "expected an object, got " + Engine::ContentReader::Preview(v));
            return false;
        }
        for (auto it = v.begin(); it != v.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Problem(Join(field, it.key()), "unknown key");
        return true;
    }

    // FiniteFloat has already ruled out values beyond float's range, so the narrowing here cannot
    // overflow: 1e39 is reported instead of becoming infinity.
    std::optional<float> Number(const json& v, const std::string& field) const {
        if (FiniteFloat(v)) return v.get<float>();
        Problem(field, "expected a number, got " + Engine::ContentReader::Preview(v));
        return std::nullopt;
    }

    // A number above `min` (or at least `min` when `inclusive`).
    std::optional<float> Bounded(const json& v, const std::string& field, float min,
                                 bool inclusive) const {
        auto n = Number(v, field);
        // Number has reported the problem already; returning here keeps it to one report per
        // value.
        if (!n) return std::nullopt;
        // With min 0, a value of 0 passes when `inclusive` (a camera radius) and is reported as
        // "must be above 0" when not (the level's speed).
        if (inclusive ? *n >= min : *n > min) return n;
        Problem(field, "must be " + std::string(inclusive ? "at least " : "above ") + Format(min) +
                           ", got " + Engine::ContentReader::Preview(v));
        return std::nullopt;
    }

    // Takes JSON booleans only; 0, 1 and "true" are reported, not converted.
    std::optional<bool> Bool(const json& v, const std::string& field) const {
        if (v.is_boolean()) return v.get<bool>();
        Problem(field, "expected true or false, got " + Engine::ContentReader::Preview(v));
        return std::nullopt;
    }

    std::optional<std::string> Name(const json& v, const std::string& field) const {
        // The type test must stay on the left: get_ref throws on a value that is not a string. An
        // empty name is refused like a wrong type, so the field keeps its default.
        if (v.is_string() && !v.get_ref<const std::string&>().empty()) return v.get<std::string>();
        Problem(field, "expected a prefab name, got " + Engine::ContentReader::Preview(v));
        return std::nullopt;
    }

    std::optional<Vector3> Vec3(const json& v, const std::string& field) const {
        // The size is tested before the elements are indexed. One bad component refuses the whole
        // vector, so a position is never half read.
        if (v.is_array() && v.size() == 3 &&
            std::all_of(v.begin(), v.end(), [](const json& c) { return FiniteFloat(c); }))
            return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        Problem(field, "expected [x, y, z], got " + Engine::ContentReader::Preview(v));
        return std::nullopt;
    }

    // The second number is a z coordinate but lands in Vector2::y; GroundRect and
    // StandsOnSomething read it from there. `positive` is for sizes, where an edge of 0 or less is
    // refused.
    std::optional<Vector2> Vec2(const json& v, const std::string& field, bool positive) const {
        if (v.is_array() && v.size() == 2 && std::all_of(v.begin(), v.end(), [&](const json& c) {
                return FiniteFloat(c) && (!positive || c.get<double>() > 0);
            }))
            return Vector2(v[0].get<float>(), v[1].get<float>());
        Problem(field, std::string(positive ? "expected [x, z] above 0" : "expected [x, z]") +
                           ", got " + Engine::ContentReader::Preview(v));
        return std::nullopt;
    }

    std::optional<Color> Colour(const json& v, const std::string& field) const {
        // A value that is no string and a string that is no colour both fall through to the one
        // report below.
        if (v.is_string())
            if (auto c = Color::FromHex(v.get_ref<const std::string&>())) return c;
        Problem(field, "expected a colour \"#RRGGBB\", got " + Engine::ContentReader::Preview(v));
        return std::nullopt;
    }

    // Reads an optional key. When the key is absent, or `read` returns nothing, `out` is left as
    // it was, so the default of the record survives: a speed of -1 is reported by Bounded and the
    // level keeps its default speed. `read` has to report its own problem, since nothing is
    // reported here.
    template <class T, class F>
    static void Set(const json& object, const char* key, T& out, F&& read) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        if (auto v = read(*it)) out = *v;
    }

    std::optional<Engine::PathType> PathKind(const json& v, const std::string& field) const {
        // Comparing the JSON value itself with a literal is simply false for another type, so a
        // number needs no separate test and ends in the report below. The match is case-sensitive:
        // "linear" is unknown.
        if (v == "Linear") return Engine::PathType::Linear;
        if (v == "CatmullRom") return Engine::PathType::CatmullRom;
        if (v == "CubicBezier") return Engine::PathType::CubicBezier;
        Problem(field, "unknown path kind " + Engine::ContentReader::Preview(v) +
                           " (expected \"Linear\", \"CatmullRom\" or \"CubicBezier\")");
        return std::nullopt;
    }

    void Colors(const json& v, LevelLoader::Colors& out) const {
        if (!Object(v, "colors",
                    {"ground", "platform", "skyTop", "skyHorizon", "skyGround", "ambient"}))
            return;
        // Makes the reading function for one colour. The inner lambda copies `key`, because the
        // outer parameter is gone by the time Set calls the result; the literals it points to live
        // on.
        auto colour = [&](const char* key) {
            return [this, key](const json& c) { return Colour(c, Join("colors", key)); };
        };
        Set(v, "ground", out.ground, colour("ground"));
        Set(v, "platform", out.platform, colour("platform"));
        Set(v, "skyTop", out.skyTop, colour("skyTop"));
        Set(v, "skyHorizon", out.skyHorizon, colour("skyHorizon"));
        Set(v, "skyGround", out.skyGround, colour("skyGround"));
        Set(v, "ambient", out.ambient, colour("ambient"));
    }

    // The three keys are read independently: a bad position is reported and keeps its default
    // while prefab and yaw still take effect.
    void Thrower(const json& v, LevelLoader::LevelData& out) const {
        if (!Object(v, "thrower", {"prefab", "position", "yaw"})) return;
        Set(v, "prefab", out.throwerPrefab,
            [&](const json& c) { return Name(c, "thrower.prefab"); });
        Set(v, "position", out.throwerPosition,
            [&](const json& c) { return Vec3(c, "thrower.position"); });
        Set(v, "yaw", out.throwerYaw, [&](const json& c) { return Number(c, "thrower.yaw"); });
    }

    void Ground(const json& v, LevelLoader::LevelData& out) const {
        if (!Object(v, "ground", {"center", "size"})) return;
        // Centre and size stay unset when absent or bad, which is how GroundRect knows which of
        // the two to derive from the level's contents.
        if (auto it = v.find("center"); it != v.end())
            if (auto c = Vec2(*it, "ground.center", false)) out.groundCenter = c;
        if (auto it = v.find("size"); it != v.end())
            if (auto s = Vec2(*it, "ground.size", true)) out.groundSize = s;
    }

    // Only `top` is essential. Without a readable one there is no platform; any other bad field is
    // reported and keeps its default, so one mistake in a colour does not remove the surface that
    // enemies stand on.
    std::optional<LevelLoader::Platform> Platform(const json& v, const std::string& field) const {
        if (!Object(v, field, {"top", "size", "yaw", "color", "edge", "tiled"}))
            return std::nullopt;
        LevelLoader::Platform p;
        const auto top = v.find("top");
        if (top == v.end()) {
            Problem(Join(field, "top"), "missing");
            return std::nullopt;
        }
        auto t = Vec3(*top, Join(field, "top"));
        if (!t) return std::nullopt;
        p.top = *t;
        if (auto it = v.find("size"); it != v.end()) {
            auto s = Vec3(*it, Join(field, "size"));
            // Vec3 accepts any finite numbers, so the sign is tested here: [2, 0, 2] is reported
            // and the default size stays. The second branch runs only for a vector that was read,
            // as Vec3 has reported the rest.
            if (s && s->x > 0 && s->y > 0 && s->z > 0)
                p.size = *s;
            else if (s)
                Problem(Join(field, "size"),
                        "every edge must be above 0, got " + Engine::ContentReader::Preview(*it));
        }
        Set(v, "yaw", p.yaw, [&](const json& c) { return Number(c, Join(field, "yaw")); });
        // The two colours are left unset rather than filled in, so that Build can take the level's
        // platform colour and work out an edge colour from the top actually used.
        if (auto it = v.find("color"); it != v.end())
            if (auto c = Colour(*it, Join(field, "color"))) p.color = c;
        if (auto it = v.find("edge"); it != v.end())
            if (auto c = Colour(*it, Join(field, "edge"))) p.edge = c;
        Set(v, "tiled", p.tiled, [&](const json& c) { return Bool(c, Join(field, "tiled")); });
        return p;
    }

    // Needs a readable position; without one the enemy is dropped after the report. The optional
    // fields stay unset when absent or bad, which tells Build to leave the prefab's own scale,
    // walkSpeed and HP alone.
    std::optional<LevelLoader::EnemySpot> Enemy(const json& v, const std::string& field) const {
        if (!Object(v, field,
                    {"position", "yaw", "prefab", "walkSpeed", "hp", "scale", "knockBack"}))
            return std::nullopt;
        LevelLoader::EnemySpot e;
        const auto pos = v.find("position");
        if (pos == v.end()) {
            Problem(Join(field, "position"), "missing");
            return std::nullopt;
        }
        auto p = Vec3(*pos, Join(field, "position"));
        if (!p) return std::nullopt;
        e.position = *p;
        if (auto it = v.find("yaw"); it != v.end())
            if (auto y = Number(*it, Join(field, "yaw"))) e.yaw = y;
        Set(v, "prefab", e.prefab, [&](const json& c) { return Name(c, Join(field, "prefab")); });
        // Set by the presence of the key, not by a successful read. With an unreadable name the
        // enemy therefore keeps the record's default prefab, and Parse does not replace it with
        // the level's enemyPrefab.
        e.prefabAuthored = v.contains("prefab");
        if (auto it = v.find("scale"); it != v.end()) {
            if (auto s = Number(*it, Join(field, "scale"))) {
                // Both limits are allowed values. A scale outside them is reported and left unset,
                // not clamped.
                if (*s >= LevelLoader::kMinEnemyScale && *s <= LevelLoader::kMaxEnemyScale)
                    e.scale = s;
                else
                    Problem(Join(field, "scale"),
                            "must be from " + Format(LevelLoader::kMinEnemyScale) + " to " +
                                Format(LevelLoader::kMaxEnemyScale) + ", got " +
                                Engine::ContentReader::Preview(*it));
            }
        }
        if (auto it = v.find("walkSpeed"); it != v.end())
            if (auto s = Bounded(*it, Join(field, "walkSpeed"), 0.0f, false)) e.walkSpeed = s;
        if (auto it = v.find("hp"); it != v.end()) {
            // Accepts 1 to 1000. A value written as 2.0 is a floating-point number in JSON's
            // parsed form and is refused. The range is tested as long long before narrowing to
            // int, so 4294967301 is reported instead of wrapping round to 5.
            if (it->is_number_integer() && it->get<long long>() >= 1 &&
                it->get<long long>() <= 1000)
                e.hp = it->get<int>();
            else
                Problem(Join(field, "hp"), "expected a whole number from 1, got " +
                                               Engine::ContentReader::Preview(*it));
        }
        Set(v, "knockBack", e.knockBack,
            [&](const json& c) { return Bool(c, Join(field, "knockBack")); });
        return e;
    }

    // Returns a zone even for a value that is no object, so that index i in level.zones remains
    // zones[i] of the document. Travel order, StandPoint and the field names in problems all rest
    // on that index.
    LevelLoader::Zone Zone(const json& v, const std::string& field) const {
        LevelLoader::Zone z;
        if (!Object(v, field, {"enemies", "camera", "path", "endZone", "lookAt"})) return z;
        if (auto it = v.find("enemies"); it != v.end()) {
            if (!it->is_array()) {
                Problem(Join(field, "enemies"), "expected a list of enemies");
            } else {
                // Unreadable enemies are left out one by one; the others still join the zone in
                // their listed order.
                for (std::size_t i = 0; i < it->size(); ++i)
                    if (auto e = Enemy((*it)[i], Index(Join(field, "enemies"), i)))
                        z.enemies.push_back(*e);
            }
        }
        if (auto it = v.find("camera"); it != v.end()) {
            const std::string cam = Join(field, "camera");
            if (Object(*it, cam, {"weight", "radius"})) {
                // A weight must be above 0, while a radius of 0 is allowed. Each keeps its default
                // when it is missing or refused.
                Set(*it, "weight", z.memberWeight,
                    [&](const json& c) { return Bounded(c, Join(cam, "weight"), 0.0f, false); });
                Set(*it, "radius", z.memberRadius,
                    [&](const json& c) { return Bounded(c, Join(cam, "radius"), 0.0f, true); });
            }
        }
        if (auto it = v.find("path"); it != v.end()) {
            if (!it->is_array()) {
                Problem(Join(field, "path"), "expected a list of [x, y, z] points");
            } else {
                for (std::size_t i = 0; i < it->size(); ++i)
                    if (auto p = Vec3((*it)[i], Index(Join(field, "path"), i)))
                        z.path.push_back(*p);
            }
        }
        Set(v, "endZone", z.endZone,
            [&](const json& c) { return Bool(c, Join(field, "endZone")); });
        if (auto it = v.find("lookAt"); it != v.end())
            if (auto p = Vec3(*it, Join(field, "lookAt"))) z.lookAt = p;
        return z;
    }

private:
    std::string file_;
    std::vector<LevelLoader::Problem>& problems_;
};

// The file name without folder and extension: "levels/Level1.json" gives "Level1", the name that
// level is registered under.
std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// A folder that does not exist sets `ec`, so the loop never runs and the result is empty. Callers
// that must tell "no folder" from "no files", as CheckFolder does, have to test for it themselves.
std::vector<std::string> JsonFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // Anything named like a document is listed, so that a folder or a pipe under a level's
    // name is reported when it is read rather than the level silently missing. The walk
    // stops quietly at an unreadable entry (a range-for would throw there).
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".json") out.push_back(it->path().string());
    // A directory is walked in no specified order; sorting makes problems and registered names
    // come out the same on every run. The order is by characters, so "Level10.json" comes before
    // "Level2.json".
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return FileNameOf(a) < FileNameOf(b);
    });
    return out;
}

// A non-empty folder passes through unchanged, so applying this twice, as CheckFolder and then
// LevelFiles do, gives the same result.
std::string DefaultFolder(const std::string& folder) {
    return folder.empty() ? Engine::Application::ContentFile("levels") : folder;
}

// Whether the enemy's feet at `p` rest on the ground (y = 0 inside its rectangle) or on the top
// of a platform.
bool StandsOnSomething(const LevelLoader::LevelData& level, const Vector3& p) {
    Vector2 centre, size;
    level.GroundRect(centre, size);
    // The ground's edges count as ground. Vector2::y holds the z extent here.
    if (std::fabs(p.y) <= kStandTolerance && std::fabs(p.x - centre.x) <= size.x * 0.5f &&
        std::fabs(p.z - centre.y) <= size.y * 0.5f)
        return true;
    for (const LevelLoader::Platform& pl : level.platforms) {
        // The height is the cheap test and is made first; platforms at another level are skipped
        // without any rotation.
        if (std::fabs(p.y - pl.top.y) > kStandTolerance) continue;
        // Turns the offset back by the platform's yaw, so that the turned rectangle can be tested
        // along its own axes. For a platform 4 by 2 with yaw 90, a point 1.5 away along world x
        // becomes 1.5 along local z, beyond the half depth of 1, while 1.5 along world z becomes
        // local x and is within 2.
        const Vector3 local = Engine::Quaternion::Euler(0, -pl.yaw, 0) * (p - pl.top);
        if (std::fabs(local.x) <= pl.size.x * 0.5f && std::fabs(local.z) <= pl.size.z * 0.5f)
            return true;
    }
    return false;
}

// Places the object relative to its parent. The rotation is replaced, not added to, so a turn that
// a prefab's root brings along is lost; the scale is left alone.
void SetChildPlace(GameObject& go, const Vector3& localPosition, float yaw) {
    go.transform()->SetLocalPosition(localPosition);
    go.transform()->SetLocalRotation(Engine::Quaternion::Euler(0, yaw, 0));
}

// Yaw (degrees about +Y) that faces from `from` toward `to` on the horizontal plane.
float YawToward(const Vector3& from, const Vector3& to) {
    const Vector3 d = to - from;
    // Two points one above the other give no direction, so the yaw is defined as 0.
    if (std::fabs(d.x) < 1e-6f && std::fabs(d.z) < 1e-6f) return 0.0f;
    // x comes first because yaw 0 faces +z: a target straight along +x gives 90 degrees, one along
    // -x gives -90.
    return std::atan2(d.x, d.z) * Engine::Mathf::Rad2Deg;
}

// Closest distance between the thrower at `p` and an enemy's feet anywhere on the horizontal
// segment a..b at height `y` (or on the ground below it, whichever is nearer).
float DistanceToWalk(const Vector3& p, const Vector3& a, const Vector3& b, float y) {
    const Vector2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // The position along the segment is clamped to its ends. With a = (0, 0, 0), b = (4, 0, 0) and
    // the thrower at (5, 0, 3), 20 / 16 becomes 1, so b is the nearest point and the distance is
    // the root of 1 + 9, about 3.16. When a equals b the length is 0 and t is set to 0, which
    // avoids dividing 0 by 0.
    const float t = len2 > 0 ? Engine::Mathf::Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0.0f;
    const float dx = ap.x - ab.x * t, dz = ap.y - ab.y * t;
    const float dy = std::min(std::fabs(p.y - y), std::fabs(p.y));
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Points along a walk of finite length, about one per 0.1 units but at most `most` (and at
// least 3), so that a walk thousands of units long, or a level of hundreds of zones, enemies
// and props, still checks in a moment: its walks are then sampled more coarsely.
std::vector<Vector3> SampleWalk(const Engine::TweenPath& path, double most) {
    // The length must be finite, as the cast to int below has no defined result for a NaN; callers
    // test this first. A length of 10 gives 100 steps and 101 points. `most` is raised to at least
    // 2, since std::clamp needs its lower bound not to exceed its upper: a `most` of 0.5 still
    // yields 3 points.
    const double length = static_cast<double>(path.length());
    const int samples = static_cast<int>(
        std::clamp(length / 0.1, 2.0, std::clamp(most, 2.0, static_cast<double>(kMaxPathSamples))));
    std::vector<Vector3> walk(static_cast<std::size_t>(samples) + 1);
    for (int n = 0; n <= samples; ++n)
        walk[static_cast<std::size_t>(n)] = path.Evaluate(static_cast<float>(n) / samples);
    return walk;
}

// A living enemy attacks a thrower within its attack distance, even one still standing idle in
// a later zone. The travel into zone i must keep clear of the enemies of zones i and later;
// the bodies of earlier zones are no threat.
void CheckPathClearance(const LevelLoader::LevelData& level, std::size_t i, const Reader& r) {
    // Needs i of at least 1, since i - 1 would wrap round at 0, and a zone with a path. Check
    // guarantees both by moving on to the next zone before it gets here.
    const LevelLoader::Zone& zone = level.zones[i];
    Engine::TweenPath path;
    path.Build(level.pathType, level.StandPoint(i - 1), zone.path);
    const float length = path.length();
    // Tested before any sampling, because SampleWalk turns the length into a count.
    if (!std::isfinite(length)) {
        r.Problem(Join(Index("zones", i), "path"),
                  "its length is not a finite number: its points are too far apart to travel");
        return;
    }
    std::size_t ahead = 0;
    for (std::size_t k = i; k < level.zones.size(); ++k) ahead += level.zones[k].enemies.size();
    // Besides saving work, this keeps the division by `ahead` below from dividing by zero.
    if (ahead == 0) return;
    // Each zone gets an equal share of the budget, divided among the enemies it must be measured
    // against. With 100 zones and 500 enemies ahead that is 2e7 / 100 / 500 = 400 steps; with 10
    // zones and 40 enemies it is 50000, which SampleWalk cuts to kMaxPathSamples.
    const std::vector<Vector3> walk =
        SampleWalk(path, kClearanceBudget / static_cast<double>(level.zones.size()) /
                             static_cast<double>(ahead));
    for (std::size_t k = i; k < level.zones.size(); ++k) {
        for (std::size_t j = 0; j < level.zones[k].enemies.size(); ++j) {
            const Vector3 a = level.zones[k].enemies[j].position;
            float nearest = Engine::Mathf::Infinity;
            // A waiting enemy does not walk, so its position is passed as both ends of the
            // segment, which shrinks to a point.
            for (const Vector3& p : walk) nearest = std::min(nearest, DistanceToWalk(p, a, a, a.y));
            // Reported below 3.5 units, the attack distance plus the margin. A path that passes at
            // 3.4 is therefore a problem although the message names 3 as the reach.
            if (nearest >= kAttackDistance + kIdleMargin) continue;
            const std::string who = Index(Join(Index("zones", k), "enemies"), j);
            r.Problem(Join(Index("zones", i), "path"),
                      "comes within " + Format(nearest) + " of " + who +
                          ", which knocks the thrower down within " + Format(kAttackDistance));
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- records

std::string LevelLoader::Problem::ToString() const {
    // Gives "file: field: message", or "file: message" when the problem concerns the whole
    // document and has no field.
    std::string s = file;
    if (!field.empty()) s += ": " + field;
    return s + ": " + message;
}

// An index past the end is treated as the last zone. The search runs back to zone 1 and never
// looks at zone 0, whose path is not travelled: with a path in zone 1 only, StandPoint(3) skips
// zones 3 and 2 and returns the last point of zone 1. StandPoint(0), or a level without zones,
// gives throwerPosition.
Vector3 LevelLoader::LevelData::StandPoint(std::size_t zone) const {
    // A zone without a path is reached without moving: the thrower stays where it was.
    for (std::size_t i = std::min(zone, zones.empty() ? 0 : zones.size() - 1); i >= 1; --i)
        if (!zones[i].path.empty()) return zones[i].path.back();
    return throwerPosition;
}

void LevelLoader::LevelData::GroundRect(Vector2& center, Vector2& size) const {
    // With both values authored there is nothing to derive, so the level's contents are not
    // walked.
    if (groundCenter && groundSize) {
        center = *groundCenter;
        size = *groundSize;
        return;
    }
    // Starting from the thrower keeps the box valid even for a level with nothing else in it.
    Vector3 lo = throwerPosition, hi = throwerPosition;
    auto take = [&](const Vector3& p) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    };
    for (const Platform& p : platforms) {
        // Half the diagonal is the farthest a corner can reach at any yaw, so the platform's turn
        // need not be known: a 3 by 4 platform takes 2.5 units on every side.
        const float r = 0.5f * std::sqrt(p.size.x * p.size.x + p.size.z * p.size.z);
        take(p.top - Vector3(r, 0, r));
        take(p.top + Vector3(r, 0, r));
    }
    for (const Zone& z : zones) {
        for (const EnemySpot& e : z.enemies) take(e.position);
        for (const Vector3& p : z.path) take(p);
        if (z.lookAt) take(*z.lookAt);
    }
    lo -= Vector3(kGroundMargin, 0, kGroundMargin);
    hi += Vector3(kGroundMargin, 0, kGroundAhead);
    const Vector2 autoCenter((lo.x + hi.x) * 0.5f, (lo.z + hi.z) * 0.5f);
    const Vector2 autoSize(hi.x - lo.x, hi.z - lo.z);
    // Each value falls back separately. A level that gives only a size has it centred on the
    // derived box, and one that gives only a centre gets the derived size around that centre.
    center = groundCenter.value_or(autoCenter);
    size = groundSize.value_or(autoSize);
}

// ---------------------------------------------------------------- parsing

std::optional<LevelLoader::LevelData> LevelLoader::Parse(const json& document,
                                                         const std::string& file,
                                                         std::vector<Problem>& problems) {
    // Returns nothing only when the document is no object or holds no list with at least one zone.
    // Every other mistake is reported and the level is still returned with defaults in place, so a
    // caller must look at `problems` as well as at the result.
    Reader r(file, problems);
    if (!document.is_object()) {
        r.Problem("", "expected an object holding a level");
        return std::nullopt;
    }
    // Called for its reports of unknown keys; the result is not needed, as the type was tested
    // just above. A new top-level key has to be added to this list, including those ParseSetPieces
    // reads.
    r.Object(
        document, "",
        {"speed", "path", "projectile", "thrownProjectile", "waitingNextOpponent", "enemyPrefab",
         "colors", "thrower", "ground", "platforms", "zones", "props", "walls", "victims"});
    LevelData level;
    // The name comes from the file, not from the document. It is the name the level's prefab is
    // registered under and the one that opens Build's warnings.
    level.name = StemOf(file);

    Reader::Set(document, "speed", level.speed,
                [&](const json& v) { return r.Bounded(v, "speed", 0.0f, false); });
    Reader::Set(document, "path", level.pathType,
                [&](const json& v) { return r.PathKind(v, "path"); });
    Reader::Set(document, "projectile", level.projectile,
                [&](const json& v) { return r.Name(v, "projectile"); });
    Reader::Set(document, "thrownProjectile", level.thrownProjectile,
                [&](const json& v) { return r.Name(v, "thrownProjectile"); });
    Reader::Set(document, "waitingNextOpponent", level.waitingNextOpponent,
                [&](const json& v) { return r.Bool(v, "waitingNextOpponent"); });
    Reader::Set(document, "enemyPrefab", level.enemyPrefab,
                [&](const json& v) { return r.Name(v, "enemyPrefab"); });
    if (auto it = document.find("colors"); it != document.end()) r.Colors(*it, level.colors);
    if (auto it = document.find("thrower"); it != document.end()) r.Thrower(*it, level);
    if (auto it = document.find("ground"); it != document.end()) r.Ground(*it, level);
    if (auto it = document.find("platforms"); it != document.end()) {
        if (!it->is_array()) {
            r.Problem("platforms", "expected a list of platforms");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i)
                if (auto p = r.Platform((*it)[i], Index("platforms", i)))
                    level.platforms.push_back(*p);
        }
    }

    const auto zones = document.find("zones");
    if (zones == document.end()) {
        r.Problem("zones", "missing: a level needs at least one zone");
        return std::nullopt;
    }
    if (!zones->is_array() || zones->empty()) {
        r.Problem("zones", "expected a list of at least one zone");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < zones->size(); ++i) {
        level.zones.push_back(r.Zone((*zones)[i], Index("zones", i)));
        // Hands the level's prefab to the enemies that name none. This depends on enemyPrefab
        // having been read above; reading the zones earlier would give them the default instead.
        for (EnemySpot& e : level.zones.back().enemies)
            if (!e.prefabAuthored) e.prefab = level.enemyPrefab;
    }
    // Reached only with usable zones, so mistakes in props, walls and victims first show up once
    // the zones can be read.
    ParseSetPieces(document, file, level, problems);
    return level;
}

std::optional<LevelLoader::LevelData> LevelLoader::ParseFile(const std::string& path,
                                                             std::vector<Problem>& problems) {
    auto document = ReadJson(path, problems);
    if (!document) return std::nullopt;
    return Parse(*document, FileNameOf(path), problems);
}

// ---------------------------------------------------------------- checking

void LevelLoader::Check(const LevelData& level, const std::string& file,
                        std::vector<Problem>& problems) {
    // Only reports; the level is not changed, and callers may still build it. The answers about
    // prefabs depend on what is registered when this runs.
    Reader r(file, problems);
    auto prefab = [&](const std::string& name, const std::string& field) {
        if (!Engine::Prefab::Exists(name)) r.Problem(field, "missing prefab \"" + name + "\"");
    };
    prefab(level.throwerPrefab, "thrower.prefab");
    prefab(level.projectile, "projectile");
    prefab(level.thrownProjectile, "thrownProjectile");
    prefab(level.enemyPrefab, "enemyPrefab");
    if (std::fabs(level.throwerPosition.y - kThrowerHeight) > 1e-3f)
        r.Problem("thrower.position", "stands at height " + Format(level.throwerPosition.y) +
                                          "; the thrower stands at " + Format(kThrowerHeight) +
                                          " in every zone");

    const std::size_t count = level.zones.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Zone& z = level.zones[i];
        const std::string field = Index("zones", i);
        const bool last = i + 1 == count;

        for (std::size_t j = 0; j < z.enemies.size(); ++j) {
            const EnemySpot& e = z.enemies[j];
            const std::string ef = Index(Join(field, "enemies"), j);
            // The level's enemyPrefab is reported once, above.
            if (e.prefabAuthored || e.prefab != level.enemyPrefab)
                prefab(e.prefab, Join(ef, "prefab"));
            if (!StandsOnSomething(level, e.position))
                r.Problem(Join(ef, "position"),
                          "nothing to stand on at " + Format(e.position) +
                              " (the ground's top is at y = 0, a platform's at its top)");
            const Vector3 stand = level.StandPoint(i);
            // The distance is measured on the ground plane, from where the thrower stands in this
            // zone. An enemy 2 along x and 2 along z away is at 2.83 and is reported; one at
            // exactly 3 is not.
            const float dx = e.position.x - stand.x, dz = e.position.z - stand.z;
            if (std::sqrt(dx * dx + dz * dz) < kAttackDistance)
                r.Problem(Join(ef, "position"), "within " + Format(kAttackDistance) +
                                                    " of where the thrower stands " +
                                                    Format(stand) + ": it attacks at once");
        }

        if (z.endZone) {
            if (!last)
                r.Problem(Join(field, "endZone"),
                          "only the last zone can be an end zone: arriving there wins the game");
            if (i == 0)
                r.Problem(Join(field, "endZone"),
                          "the first zone cannot be an end zone: nothing arrives there");
            if (!z.enemies.empty())
                r.Problem(Join(field, "enemies"),
                          "an end zone is enemy-free: these enemies would never fight");
            if (!z.lookAt)
                r.Problem(Join(field, "lookAt"),
                          "missing: an end zone needs the point the camera "
                          "looks at");
        } else {
            if (z.enemies.empty())
                r.Problem(Join(field, "enemies"),
                          "empty zone: an ordinary zone needs at least one enemy, or the level "
                          "never leaves it");
            if (z.lookAt)
                r.Problem(Join(field, "lookAt"),
                          "only an end zone looks at a point; this zone frames its enemies");
        }

        if (i == 0) {
            if (!z.path.empty())
                r.Problem(Join(field, "path"),
                          "the first zone is where the thrower starts; its "
                          "path is never travelled");
            // Zone 0 has no zone before it to travel from, so the path checks below, which use
            // zone i - 1, must not run for it.
            continue;
        }
        if (z.path.empty()) {
            r.Problem(Join(field, "path"), "no path into this zone");
            continue;
        }
        // Each curve takes two control points and an end point: 6 points make two curves, while 4
        // leave one over and are reported.
        if (level.pathType == Engine::PathType::CubicBezier && z.path.size() % 3 != 0)
            r.Problem(Join(field, "path"),
                      "a cubic Bezier path lists whole (control, control, end) triples; it has " +
                          std::to_string(z.path.size()) + " points");
        CheckPathClearance(level, i, r);
        // The path is known not to be empty here. Only its last point has to be at the thrower's
        // height; points on the way may rise and fall.
        const Vector3& end = z.path.back();
        if (std::fabs(end.y - kThrowerHeight) > 1e-3f)
            r.Problem(Index(Join(field, "path"), z.path.size() - 1),
                      "ends at height " + Format(end.y) + "; the thrower stands at " +
                          Format(kThrowerHeight) + " in a zone and would snap there");
    }
    CheckSetPieces(level, file, problems);
}

std::vector<LevelLoader::Problem> LevelLoader::CheckLevelFile(const std::string& path) {
    std::vector<Problem> problems;
    // A document that yields no level leaves just the parse problems; there is nothing to check
    // then.
    if (auto level = ParseFile(path, problems)) Check(*level, FileNameOf(path), problems);
    return problems;
}

// ---------------------------------------------------------------- catalogues and folders

std::vector<LevelLoader::Problem> LevelLoader::CheckCatalogueFile(const std::string& path) {
    std::vector<Problem> problems;
    const std::string file = FileNameOf(path);
    auto document = ReadJson(path, problems);
    if (!document) return problems;

    // The catalogue reader reports as "file: field: problem"; each becomes one problem here.
    Engine::LogCapture capture;
    auto settings = Brisk::LevelSettings::FromJson(*document, file);
    bool hasLevels = false;
    if (settings) {
        // CheckHasLevels runs on a copy, so that nothing it may change in the settings reaches the
        // loop over worldLevels.
        Brisk::LevelSettings probe = *settings;
        hasLevels = probe.CheckHasLevels();
        if (!hasLevels) {
            const bool step = probe.levelProgressionType == Brisk::LevelProgressionType::Step;
            problems.push_back({file, step ? "worldLevels" : "simpleLevels",
                                step ? "no level in the first world" : "no level in the list"});
        }
        // Looks at every world, whichever progression type is in use. An empty second world is
        // reported as worldLevels[1].subLevels.
        for (std::size_t i = 0; i < settings->worldLevels.size(); ++i)
            if (settings->worldLevels[i].subLevels.empty())
                problems.push_back({file, Index("worldLevels", i) + ".subLevels", "empty world"});
    }
    std::vector<Problem> reported;
    for (const Engine::LogEntry& e : capture.Entries()) {
        std::string message = e.message;
        // Takes a logged line apart. For the file "c.json", "c.json: worldLevels[0]: bad" loses
        // its prefix and splits at the first ": " into the field "worldLevels[0]" and the message
        // "bad". A line without a further ": " becomes a message with no field.
        const std::string prefix = file + ": ";
        if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
        const std::size_t colon = message.find(": ");
        if (colon == std::string::npos)
            reported.push_back({file, "", message});
        else
            reported.push_back({file, message.substr(0, colon), message.substr(colon + 2)});
    }
    // Puts what the catalogue reader said ahead of the conclusions drawn here, so the cause is
    // read before "no level in the list".
    problems.insert(problems.begin(), reported.begin(), reported.end());
    return problems;
}

// Level files are handled first and registered, then the catalogues that may refer to them. The
// registrations remain after the call, so checking a folder also changes which prefabs exist.
std::vector<LevelLoader::Problem> LevelLoader::CheckFolder(const std::string& folder) {
    const std::string dir = DefaultFolder(folder);
    std::vector<Problem> problems;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        problems.push_back({dir, "", "not a folder"});
        return problems;
    }
    for (const std::string& path : LevelFiles(dir)) {
        auto level = ParseFile(path, problems);
        if (!level) continue;
        // Comes before the move below, which empties `level`. Its findings do not stop the
        // registration: a level with problems still exists for a catalogue that names it, while
        // one that could not be parsed does not.
        Check(*level, FileNameOf(path), problems);
        // Registered, so the catalogues below can name it.
        auto shared = std::make_shared<const LevelData>(std::move(*level));
        // The builder can run long after this function has returned, so it holds a shared pointer
        // to the data. The data is const, as every instance of the level is built from the same
        // record.
        Engine::Prefab::Register(shared->name,
                                 [shared](GameObject& root) { Build(*shared, root); });
    }
    for (const std::string& path : CatalogueFiles(dir)) {
        auto found = CheckCatalogueFile(path);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

// Looks for the word anywhere in the name, in lower case only: "main_catalogue.json" is a
// catalogue, "Catalogue.json" counts as a level.
bool LevelLoader::IsCatalogueFile(const std::string& path) {
    return StemOf(path).find("catalogue") != std::string::npos;
}

// Together with CatalogueFiles this splits the folder's JSON files by one test, so each file is in
// exactly one of the two lists. Both keep the order by name.
std::vector<std::string> LevelLoader::LevelFiles(const std::string& folder) {
    auto files = JsonFiles(DefaultFolder(folder));
    files.erase(std::remove_if(files.begin(), files.end(), IsCatalogueFile), files.end());
    return files;
}

std::vector<std::string> LevelLoader::CatalogueFiles(const std::string& folder) {
    auto files = JsonFiles(DefaultFolder(folder));
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const std::string& f) { return !IsCatalogueFile(f); }),
                files.end());
    return files;
}

// ---------------------------------------------------------------- building

void LevelLoader::Build(const LevelData& data, GameObject& root) {
    // Runs when a registered level's prefab is instantiated. It works from whatever Parse
    // returned, including levels Check complained about, so a missing thrower or enemy prefab
    // leads to a warning and not to a stop.
    Transform* levelT = root.transform();
    auto* level = root.AddComponent<Level>();
    level->speed = data.speed;
    level->pathSyst = data.pathType;
    level->waitingNextOpponent = data.waitingNextOpponent;
    level->projectileOnLevel = Engine::Prefab::Find(data.projectile);
    level->projectileOnLevel2 = Engine::Prefab::Find(data.thrownProjectile);

    // These settings are static, shared by the whole program: building a level replaces the sky
    // and ambient light at once, whatever was set before.
    Engine::RenderSettings::skyTopColor = data.colors.skyTop;
    Engine::RenderSettings::skyHorizonColor = data.colors.skyHorizon;
    Engine::RenderSettings::skyGroundColor = data.colors.skyGround;
    Engine::RenderSettings::ambientLight = data.colors.ambient;

    Vector2 groundCenter, groundSize;
    // The same rectangle StandsOnSomething tests against, so an enemy accepted by the check has
    // ground under it in the built level.
    data.GroundRect(groundCenter, groundSize);
    GameObject* ground = GameObject::Create(std::string(EnvironmentPrefabs::kGround), levelT);
    EnvironmentPrefabs::BuildGround(*ground);
    ground->transform()->SetLocalScale({groundSize.x, 1, groundSize.y});
    // The ground is one unit high, so lowering its centre by half a unit puts its top at y = 0,
    // the height StandsOnSomething expects.
    ground->transform()->SetLocalPosition({groundCenter.x, -0.5f, groundCenter.y});
    EnvironmentPrefabs::ApplyGroundLook(*ground, data.colors.ground, groundSize);

    for (std::size_t i = 0; i < data.platforms.size(); ++i) {
        const Platform& p = data.platforms[i];
        GameObject* go = GameObject::Create("Platform" + std::to_string(i + 1), levelT);
        if (p.tiled)
            EnvironmentPrefabs::BuildPlatform(*go);
        else
            EnvironmentPrefabs::BuildPlainPlatform(*go);
        go->transform()->SetLocalScale(p.size);
        // `top` is the centre of the upper face while the object is placed by its middle, so half
        // the height is taken off: a top at y = 2 with a height of 1 puts the object at 1.5.
        SetChildPlace(*go, p.top - Vector3(0, p.size.y * 0.5f, 0), p.yaw);
        // The platform's own colour wins over the level's. An edge colour that is not given is
        // derived from this result, so it follows whichever of the two was used.
        const Color top = p.color.value_or(data.colors.platform);
        EnvironmentPrefabs::SetColors(*go, top,
                                      p.edge.value_or(EnvironmentPrefabs::EdgeColor(top)));
    }

    if (Engine::Prefab thrower = Engine::Prefab::Find(data.throwerPrefab)) {
        GameObject* go = Engine::Instantiate(thrower, levelT);
        SetChildPlace(*go, data.throwerPosition, data.throwerYaw);
    } else {
        Engine::Debug::LogWarning(data.name + ": thrower.prefab: missing prefab \"" +
                                  data.throwerPrefab + "\"");
    }

    bool levelPrefabReported = false;
    for (std::size_t i = 0; i < data.zones.size(); ++i) {
        const Zone& z = data.zones[i];
        // Filled step by step below and moved into the level at the end of the loop body. One is
        // added for every zone in the data, so an index into PlatformZones is the same as in
        // data.zones.
        PlatformZone zone;
        zone.endZone = z.endZone;
        GameObject* zoneGo = GameObject::Create("Zone" + std::to_string(i + 1), levelT);
        Transform* zoneT = zoneGo->transform();

        const Vector3 stand = data.StandPoint(i);
        // Stays null in an end zone, where the camera looks at a fixed point and there is no group
        // for enemies to join.
        Engine::CameraTargetGroup* group = nullptr;
        if (z.endZone) {
            GameObject* look = GameObject::Create("LookTarget", zoneT);
            // The fallback is 10 units ahead of the thrower and 0.7 higher, so the zone has a
            // target even without a lookAt, which Check reports.
            look->transform()->SetLocalPosition(z.lookAt.value_or(stand + Vector3(0, 0.7f, 10)));
            zone.targetGroup = look->transform();
        } else {
            GameObject* groupGo =
                GameObject::Create(std::string(EnvironmentPrefabs::kZoneTargetGroup), zoneT);
            EnvironmentPrefabs::BuildZoneTargetGroup(*groupGo);
            group = groupGo->GetComponent<Engine::CameraTargetGroup>();
            // Where the enemies stand, so even an emptied group is looked at sensibly.
            Vector3 centre = stand + Vector3(0, 0, 10);
            // The mean of the enemies' positions: two at x = -2 and x = 4 give x = 1. The test
            // also prevents a division by zero; a zone without enemies keeps the point 10 units
            // ahead.
            if (!z.enemies.empty()) {
                centre = Vector3::zero();
                for (const EnemySpot& e : z.enemies) centre += e.position;
                centre /= static_cast<float>(z.enemies.size());
            }
            groupGo->transform()->SetLocalPosition(centre);
            zone.targetGroup = groupGo->transform();
        }

        for (std::size_t j = 0; j < z.enemies.size(); ++j) {
            const EnemySpot& e = z.enemies[j];
            Engine::Prefab prefab = Engine::Prefab::Find(e.prefab);
            // Only enemies that took the level's enemyPrefab get the fallback. One that names a
            // missing prefab itself is left out with a warning below.
            const bool levelsOwn = !e.prefabAuthored && e.prefab == data.enemyPrefab;
            if (!prefab && levelsOwn) {
                // A missing enemyPrefab falls back to the plain enemy, rather than leaving every
                // zone empty; said once per build.
                if (!levelPrefabReported)
                    Engine::Debug::LogWarning(data.name + ": enemyPrefab: missing prefab \"" +
                                              e.prefab + "\"; enemies use \"" +
                                              std::string(kEnemyPrefab) + "\"");
                levelPrefabReported = true;
                prefab = Engine::Prefab::Find(std::string(kEnemyPrefab));
            }
            // Also catches the case where the fallback prefab is missing as well. The enemy is
            // skipped before its holder is created, so neither the zone's list nor the camera
            // group refers to it; later enemies keep the number of their place in the list.
            if (!prefab) {
                Engine::Debug::LogWarning(data.name + ": " + Index("zones", i) + "." +
                                          Index("enemies", j) + ".prefab: missing prefab \"" +
                                          e.prefab + "\"");
                continue;
            }
            // The holder is what the camera frames: a defeated enemy removes its parent object
            // from the group.
            GameObject* holder = GameObject::Create("Enemy" + std::to_string(j + 1), zoneT);
            // Position and yaw go to the holder, which leaves the instance below it with the local
            // transform its prefab gave it. An enemy without a yaw faces the spot where the
            // thrower stands in this zone.
            SetChildPlace(*holder, e.position, e.yaw.value_or(YawToward(e.position, stand)));
            GameObject* go = Engine::Instantiate(prefab, holder->transform());
            // Multiplies the prefab's own scale instead of replacing it: 1.2 in the prefab and 1.5
            // in the document give 1.8. The holder is not scaled.
            if (e.scale) go->transform()->SetLocalScale(go->transform()->localScale() * *e.scale);
            if (e.knockBack) PropPrefabs::AddKnockBack(*go);
            // A prefab without an Enemy component is still placed and framed, but it does not
            // enter zone.enemies, and walkSpeed and hp have nothing to act on.
            if (Enemy* enemy = go->GetComponent<Enemy>()) {
                if (e.walkSpeed) enemy->walkSpeed = *e.walkSpeed;
                if (e.hp) enemy->HP = *e.hp;
                zone.enemies.push_back(enemy);
            }
            if (group) group->AddMember(holder->transform(), z.memberWeight, z.memberRadius);
        }

        // Path points become child objects, so they follow the level's root wherever it is placed.
        // Level turns them into world positions only when the travel starts.
        if (!z.path.empty()) {
            GameObject* path = GameObject::Create("Path", zoneT);
            for (std::size_t k = 0; k < z.path.size(); ++k) {
                GameObject* point =
                    GameObject::Create("Point" + std::to_string(k + 1), path->transform());
                point->transform()->SetLocalPosition(z.path[k]);
                zone.pointsToCome.push_back(point->transform());
            }
        }
        level->PlatformZones.push_back(std::move(zone));
    }
    BuildSetPieces(data, root);
}

// ---------------------------------------------------------------- props, walls and victims

namespace {

// Closest horizontal distance from `p` to the travel into zone i (its sampled path).
float HorizontalDistanceToTravel(const LevelLoader::LevelData& level, std::size_t i,
                                 const Vector3& p) {
    // Like CheckPathClearance it needs i of at least 1 and a path in zone i; outOfTheWay skips the
    // other zones before calling it.
    Engine::TweenPath path;
    path.Build(level.pathType, level.StandPoint(i - 1), level.zones[i].path);
    // A walk of infinite length is reported by the clearance check; nothing stands in it.
    if (!std::isfinite(path.length())) return Engine::Mathf::Infinity;
    // The clearance budget is shared among all set pieces, since each one measured samples the
    // path anew. The count is raised to at least 1 for the division below.
    const std::size_t pieces = level.props.size() + level.walls.size() + level.victims.size();
    float nearest = Engine::Mathf::Infinity;
    for (const Vector3& q :
         SampleWalk(path, kClearanceBudget / static_cast<double>(level.zones.size()) /
                              static_cast<double>(std::max<std::size_t>(pieces, 1))))
        nearest = std::min(nearest, std::hypot(q.x - p.x, q.z - p.z));
    return nearest;
}

// Room kept between a prop's footprint and the thrower passing or standing, world units.
constexpr float kPropClearance = 0.5f;

}  // namespace

void LevelLoader::ParseSetPieces(const json& document, const std::string& file, LevelData& level,
                                 std::vector<Problem>& problems) {
    Reader r(file, problems);
    // Calls `each` with every entry of an optional list and the entry's field name. An absent key
    // is fine and does nothing; a value that is no list is reported once.
    auto list = [&](const char* key, auto&& each) {
        const auto it = document.find(key);
        if (it == document.end()) return;
        if (!it->is_array()) {
            r.Problem(key, "expected a list");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) each((*it)[i], Index(key, i));
    };
    // Reports a missing key but still returns the iterator, which is then v.end(). Callers fetch
    // all their required keys before testing any, so an entry that lacks two of them gets both
    // reports in one go.
    auto required = [&](const json& v, const std::string& field, const char* key) {
        const auto it = v.find(key);
        if (it == v.end()) r.Problem(Join(field, key), "missing");
        return it;
    };
    list("props", [&](const json& v, const std::string& field) {
        if (!r.Object(v, field, {"prefab", "position", "yaw"})) return;
        PropSpot p;
        const auto prefab = required(v, field, "prefab");
        const auto pos = required(v, field, "position");
        if (prefab == v.end() || pos == v.end()) return;
        auto name = r.Name(*prefab, Join(field, "prefab"));
        auto at = r.Vec3(*pos, Join(field, "position"));
        // Tested after both reads for the same reason: a bad name does not hide a bad position.
        if (!name || !at) return;
        p.prefab = *name;
        p.position = *at;
        Reader::Set(v, "yaw", p.yaw,
                    [&](const json& c) { return r.Number(c, Join(field, "yaw")); });
        level.props.push_back(p);
    });
    list("walls", [&](const json& v, const std::string& field) {
        if (!r.Object(v, field, {"center", "size", "yaw"})) return;
        Wall w;
        const auto centre = required(v, field, "center");
        const auto size = required(v, field, "size");
        if (centre == v.end() || size == v.end()) return;
        auto c = r.Vec3(*centre, Join(field, "center"));
        auto s = r.Vec3(*size, Join(field, "size"));
        if (!c || !s) return;
        // A wall with a bad size is dropped altogether, unlike a platform, which goes on with its
        // default size.
        if (!(s->x > 0 && s->y > 0 && s->z > 0)) {
            r.Problem(Join(field, "size"),
                      "every edge must be above 0, got " + Engine::ContentReader::Preview(*size));
            return;
        }
        w.center = *c;
        w.size = *s;
        Reader::Set(v, "yaw", w.yaw,
                    [&](const json& c2) { return r.Number(c2, Join(field, "yaw")); });
        level.walls.push_back(w);
    });
    list("victims", [&](const json& v, const std::string& field) {
        if (!r.Object(v, field, {"position", "yaw", "prefab"})) return;
        VictimSpot victim;
        const auto pos = required(v, field, "position");
        if (pos == v.end()) return;
        auto at = r.Vec3(*pos, Join(field, "position"));
        if (!at) return;
        victim.position = *at;
        // Left unset when not given, which makes Build turn the victim toward the thrower's
        // starting place.
        if (auto it = v.find("yaw"); it != v.end())
            if (auto y = r.Number(*it, Join(field, "yaw"))) victim.yaw = y;
        Reader::Set(v, "prefab", victim.prefab,
                    [&](const json& c) { return r.Name(c, Join(field, "prefab")); });
        level.victims.push_back(victim);
    });
}

void LevelLoader::CheckSetPieces(const LevelData& level, const std::string& file,
                                 std::vector<Problem>& problems) {
    Reader r(file, problems);
    // Tells the caller whether the prefab exists, because a prop's clearance is only worth testing
    // when its prefab, and so its footprint, is known.
    auto prefab = [&](const std::string& name, const std::string& field) {
        if (Engine::Prefab::Exists(name)) return true;
        r.Problem(field, "missing prefab \"" + name + "\"");
        return false;
    };
    // Clear of where the thrower stands and of every travel between zones.
    auto outOfTheWay = [&](const Vector3& p, float radius, const std::string& field) {
        // Stops at the first conflict, so a badly placed piece gives one problem and not one per
        // zone. The radius is taken off the distance: a piece of radius 0.6 standing 1.0 from the
        // thrower leaves 0.4, less than kPropClearance, and is reported; at 1.2 it leaves 0.6 and
        // passes. A negative rest, where the thrower is inside the footprint, is shown as 0.
        for (std::size_t i = 0; i < level.zones.size(); ++i) {
            const Vector3 stand = level.StandPoint(i);
            const float d = std::hypot(stand.x - p.x, stand.z - p.z) - radius;
            if (d < kPropClearance) {
                r.Problem(field, "stands where the thrower stands in " + Index("zones", i) + " (" +
                                     Format(std::max(d, 0.0f)) + " from " + Format(stand) + ")");
                return;
            }
            // Without a path there is no travel to keep clear, and zone 0 has no zone before it to
            // start from.
            if (i == 0 || level.zones[i].path.empty()) continue;
            const float t = HorizontalDistanceToTravel(level, i, p) - radius;
            if (t < kPropClearance) {
                r.Problem(field, "stands in the way of the travel into " + Index("zones", i) +
                                     " (" + Format(std::max(t, 0.0f)) + " from its path)");
                return;
            }
        }
    };
    for (std::size_t i = 0; i < level.props.size(); ++i) {
        const PropSpot& p = level.props[i];
        const std::string field = Index("props", i);
        const bool known = prefab(p.prefab, Join(field, "prefab"));
        // On the ground, a platform, or the top of an earlier prop (a stack).
        bool stands = StandsOnSomething(level, p.position);
        // Only props listed before this one can carry it, so a stack has to be written from the
        // bottom up. If the lower prop stands at y = 0 and is 1 high, one at y = 1 rests on it as
        // long as its centre is within the lower one's footprint. A prop whose height is 0 carries
        // nothing.
        for (std::size_t j = 0; j < i && !stands; ++j) {
            const PropSpot& below = level.props[j];
            const float top = below.position.y + PropPrefabs::HeightOf(below.prefab);
            stands = PropPrefabs::HeightOf(below.prefab) > 0 &&
                     std::fabs(p.position.y - top) <= kStandTolerance &&
                     std::hypot(p.position.x - below.position.x, p.position.z - below.position.z) <=
                         PropPrefabs::FootprintOf(below.prefab);
        }
        if (!stands)
            r.Problem(Join(field, "position"),
                      "nothing to stand on at " + Format(p.position) +
                          " (the ground, a platform's top or the top of an earlier prop)");
        if (known)
            outOfTheWay(p.position, PropPrefabs::FootprintOf(p.prefab), Join(field, "position"));
    }
    for (std::size_t i = 0; i < level.victims.size(); ++i) {
        const VictimSpot& v = level.victims[i];
        const std::string field = Index("victims", i);
        prefab(v.prefab, Join(field, "prefab"));
        if (!StandsOnSomething(level, v.position))
            r.Problem(Join(field, "position"),
                      "nothing to stand on at " + Format(v.position) +
                          " (the ground's top is at y = 0, a platform's at its top)");
        // Victims use a fixed radius of 0.3, so with kPropClearance their centre must be at least
        // 0.8 from each standing place and path.
        outOfTheWay(v.position, 0.3f, Join(field, "position"));
    }
    // One prefab serves all walls, so it is looked up once and reported under "walls" without an
    // index. Where the walls stand is not tested.
    if (!level.walls.empty()) prefab(std::string(PropPrefabs::kInvisibleWall), "walls");
}

// Places everything directly under the level's root and belongs to no zone. A piece whose prefab
// is missing is skipped with a warning that names the same field as the check does.
void LevelLoader::BuildSetPieces(const LevelData& data, GameObject& root) {
    Transform* levelT = root.transform();
    for (std::size_t i = 0; i < data.props.size(); ++i) {
        const PropSpot& p = data.props[i];
        const Engine::Prefab prefab = Engine::Prefab::Find(p.prefab);
        if (!prefab) {
            Engine::Debug::LogWarning(data.name + ": " + Index("props", i) +
                                      ".prefab: missing prefab \"" + p.prefab + "\"");
            continue;
        }
        GameObject* go = Engine::Instantiate(prefab, levelT);
        SetChildPlace(*go, p.position, p.yaw);
    }
    if (!data.walls.empty()) {
        const Engine::Prefab wall = Engine::Prefab::Find(std::string(PropPrefabs::kInvisibleWall));
        // `wall` is part of the condition, so a missing prefab skips the whole loop and leads to
        // the single warning after it.
        for (std::size_t i = 0; wall && i < data.walls.size(); ++i) {
            const Wall& w = data.walls[i];
            GameObject* go = Engine::Instantiate(wall, levelT);
            go->name = "Wall" + std::to_string(i + 1);
            SetChildPlace(*go, w.center, w.yaw);
            // The size is applied as the scale. `center` is the middle of the wall, so unlike a
            // platform it needs no shift by half its height.
            go->transform()->SetLocalScale(w.size);
        }
        if (!wall)
            Engine::Debug::LogWarning(data.name + ": walls: missing prefab \"" +
                                      std::string(PropPrefabs::kInvisibleWall) + "\"");
    }
    for (std::size_t i = 0; i < data.victims.size(); ++i) {
        const VictimSpot& v = data.victims[i];
        const Engine::Prefab prefab = Engine::Prefab::Find(v.prefab);
        if (!prefab) {
            Engine::Debug::LogWarning(data.name + ": " + Index("victims", i) +
                                      ".prefab: missing prefab \"" + v.prefab + "\"");
            continue;
        }
        GameObject* go = Engine::Instantiate(prefab, levelT);
        // Stand point 0 is the thrower's starting position, so a victim without a yaw faces the
        // start of the level, whichever zone it stands near.
        SetChildPlace(*go, v.position, v.yaw.value_or(YawToward(v.position, data.StandPoint(0))));
    }
}

// ---------------------------------------------------------------- registering

std::vector<std::string> LevelLoader::RegisterLevels(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& path : LevelFiles(folder)) {
        // A fresh list for each file, so that the problems of one level are not logged again with
        // the next.
        std::vector<Problem> problems;
        auto level = ParseFile(path, problems);
        if (level) Check(*level, FileNameOf(path), problems);
        for (const Problem& p : problems) Engine::Debug::LogWarning(p.ToString());
        // Only a file that gave no level is left out. One with problems is registered after its
        // warnings, with defaults where fields could not be read, and its name joins the result in
        // file-name order.
        if (!level) continue;
        auto shared = std::make_shared<const LevelData>(std::move(*level));
        Engine::Prefab::Register(shared->name,
                                 [shared](GameObject& root) { Build(*shared, root); });
        names.push_back(shared->name);
    }
    return names;
}
